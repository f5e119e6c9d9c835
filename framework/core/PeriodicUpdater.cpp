/*
 * Keeps a list of interval timers and advances them all in one pass, which the engine hub calls
 * while the list has entries. Adding the first timer subscribes the pass and erasing the last one
 * unsubscribes it. Adds and removals made while a pass runs are queued and applied in their order
 * when it ends, so the loop can hold references into the list. At its end the pass asks the frame
 * loop for the earliest frame a timer needs.
 */
#include "framework/core/PeriodicUpdater.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"

namespace Quenor::Ostrel {

namespace {

// For a removal only the callback matters; the data stays at its defaults.
struct Pending {
    bool add;
    Listener<float> callback;
    PeriodicUpdater::UpdateData data;
};

struct UpdaterState {
    std::vector<std::pair<Listener<float>, PeriodicUpdater::UpdateData>> timers;   // in order of registration
    std::vector<Pending> pending;   // changes made during a pass
    bool updating = false;
};

UpdaterState& State() {
    static UpdaterState s;
    return s;
}

const Listener<>& Pass() {
    static const Listener<> pass(&PeriodicUpdater::PeriodicUpdate, "PeriodicUpdate");
    return pass;
}

void Store(const Listener<float>& callback, const PeriodicUpdater::UpdateData& data) {
    auto& timers = State().timers;
    // Taken before the insertion: only the step from empty to one timer subscribes, so replacing a
    // timer does not subscribe the pass twice.
    bool wasEmpty = timers.empty();
    auto it = std::find_if(timers.begin(), timers.end(), [&](auto& t) { return t.first == callback; });
    if (it != timers.end()) it->second = data;
    else timers.emplace_back(callback, data);
    if (wasEmpty) BaseEngineHub::AddUpdateListener(Pass());
}

void Erase(const Listener<float>& callback) {
    auto& timers = State().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](auto& t) { return t.first == callback; });
    if (it == timers.end()) return;
    timers.erase(it);
    if (timers.empty()) BaseEngineHub::RemoveUpdateListener(Pass());
}

}  // namespace

void PeriodicUpdater::AddPeriodicUpdateListener(Listener<float> callback, float interval, bool updateOnPause,
                                                PauseReason validPauseReason, bool onTime) {
    if (!callback) return;
    UpdateData data{0, interval, updateOnPause, validPauseReason, onTime};
    if (State().updating) State().pending.push_back({true, std::move(callback), data});
    else Store(callback, data);
}

void PeriodicUpdater::RemovePeriodicUpdateListener(const Listener<float>& callback) {
    if (!callback) return;
    if (State().updating) State().pending.push_back({false, callback, {}});
    else Erase(callback);
}

void PeriodicUpdater::PeriodicUpdate() {
    UpdaterState& s = State();
    // A callback that calls this again returns here, before a second EndPass could end the outer
    // pass early.
    if (s.updating) return;
    s.updating = true;
    // Being a destructor, this also runs when the pass is left by an exception. The flag is
    // cleared and the queue moved out before the changes are applied.
    struct EndPass {
        UpdaterState& s;
        ~EndPass() {
            s.updating = false;
            auto pending = std::move(s.pending);
            s.pending.clear();
            for (auto& p : pending) {
                if (p.add) Store(p.callback, p.data);
                else Erase(p.callback);
            }
        }
    } end{s};

    const bool paused = AppPauseTracker::IsPaused();
    const PauseReason reasons = AppPauseTracker::GetPauseReason();
    const float dt = Engine::Time::UnscaledDeltaTime();
    double nextDue = std::numeric_limits<double>::infinity();
    // The list does not change during the pass: changes wait in `pending`.
    for (std::size_t i = 0; i < s.timers.size(); ++i) {
        auto& [callback, data] = s.timers[i];
        // A skipped timer gathers no time and asks for no frame, so it resumes from where it
        // stood.
        if (paused && (!data.UpdateOnPause || !SharesFlag(data.ValidPauseReason, reasons))) continue;
        data.DeltaTime += dt;
        // With an interval of 1 and frames of 0.4, the sums are 0.4, 0.8 and 1.2: the third frame
        // fires with 1.2. An interval of 0 fires on each pass that reaches it.
        if (data.DeltaTime >= data.UpdateInterval) {
            float elapsed = data.DeltaTime;
            data.DeltaTime = 0;
            Listener<float> call = callback;
            ListenerControlExtensions::SafeInvoke(call, elapsed);
        }
        // Timers at 0.75 of 1 and 0.5 of 2 have 0.25 and 1.5 left, so the frame is asked for in
        // 0.25. A timer that has just fired counts its full interval.
        if (data.OnTime && data.UpdateInterval > 0) nextDue = std::min(nextDue, double(data.UpdateInterval - data.DeltaTime));
    }
    if (nextDue < std::numeric_limits<double>::infinity()) Engine::FrameLoop::Instance().RequestFrameIn(nextDue);
}

bool PeriodicUpdater::IsUpdating() { return State().updating; }
// Changes still queued during a pass are not counted.
std::size_t PeriodicUpdater::Count() { return State().timers.size(); }

void PeriodicUpdater::Reset() { State() = UpdaterState{}; }

}  // namespace Quenor::Ostrel
