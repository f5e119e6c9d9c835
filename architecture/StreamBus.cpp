/*
 * Carries a payload through the followers of its stream type, one step at a time. Play stores the
 * payload and PlayNext calls the follower with the lowest uncalled key; the run then waits until
 * End leads to ContinueWithNext. The payload's State decides whether that call goes on or pauses,
 * and Finish clears up when no uncalled key is left.
 */
#include "architecture/StreamBus.h"

#include <optional>

namespace Quenor::Kelvar {

namespace Detail {
[[noreturn]] void ThrowStreamState(const Engine::TypeInfo& type, StreamState state);
}

std::string_view StreamStateName(StreamState state) {
    switch (state) {
        case StreamState::PendingPlay: return "PendingPlay";
        case StreamState::PendingPause: return "PendingPause";
        case StreamState::Paused: return "Paused";
        case StreamState::Playing: return "Playing";
        case StreamState::Finished: return "Finished";
    }
    return "";
}

// The shared holder dies with the bus, so weak copies of it tell whether the bus still exists.
StreamBus::StreamBus() : _self(std::make_shared<StreamBus*>(this)) {}
StreamBus::~StreamBus() = default;

void StreamBus::Play(const Engine::TypeInfo& type, std::shared_ptr<Stream> payload) {
    if (!payload || _streamPayloads.count(&type)) return;
    // A type known only as a link has no followers of its own: only concrete stream types are played.
    if (!GetCallbackMap(type)) return;
    payload->State = StreamState::Playing;
    std::weak_ptr<StreamBus*> self = _self;
    const Engine::TypeInfo* t = &type;
    payload->EndAction = [self, t] {
        if (auto bus = self.lock()) (*bus)->ContinueWithNext(*t);
    };
    // A payload played again still holds the keys of its last run, and followers under those keys
    // would be skipped.
    payload->StreamedPositions.clear();
    // Stored before the first step, because a follower may call End at once and ContinueWithNext
    // looks the payload up here.
    _streamPayloads[&type] = payload;
    PlayNext(type, payload);
}

void StreamBus::PlayNext(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload) {
    // The follower map is read afresh at every step: joiners with an uncalled key are called in this run.
    std::optional<std::int64_t> next;
    FollowerType follower;
    if (auto* map = GetCallbackMap(type)) {
        for (const auto& [key, f] : *map) {
            if (payload->StreamedPositions.count(key)) continue;
            // With keys 1, 3 and 5 and key 1 already called, this settles on 3.
            if (!next || key < *next) {
                next = key;
                follower = f;
            }
        }
    }
    if (!next) {
        Finish(type, *payload);
        return;
    }
    // Marked before the call: an End inside the follower re-enters PlayNext, which would otherwise
    // pick the same key again.
    payload->StreamedPositions.insert(*next);
    const std::uint64_t step = ++payload->_step;
    std::weak_ptr<StreamBus*> alive = _self;
    try {
        follower(*payload);
    } catch (...) {
        // A failed step counts as ended, so the run is not left waiting for an End that never comes.
        auto error = std::current_exception();
        // Hand on only if the follower did not. If step 2 called End before throwing, the next
        // follower has raised _step to 3 and the run has already moved on.
        bool handOn = !alive.expired() && GetPayload(type) == payload && payload->_step == step;
        std::exception_ptr rethrown;
        try {
            Detail::ReportFailure(error, follower.Target(), follower.TargetType(), follower.MethodName());
        } catch (...) {
            rethrown = std::current_exception();
        }
        if (handOn) ContinueWithNext(type);
        if (rethrown) std::rethrow_exception(rethrown);
    }
}

void StreamBus::Finish(const Engine::TypeInfo& type, Stream& payload) {
    payload.State = StreamState::Finished;
    _streamPayloads.erase(&type);
    if (!payload.IsMultipleUse()) RemoveAllListeners(type);
}

void StreamBus::ContinueWithNext(const Engine::TypeInfo& type) {
    auto payload = GetPayload(type);
    if (!payload) return;
    switch (payload->State) {
        case StreamState::Playing: PlayNext(type, payload); return;
        case StreamState::Paused: return;
        // A pause takes hold when the current follower ends, not in the middle of its step.
        case StreamState::PendingPause: payload->State = StreamState::Paused; return;
        default: Detail::ThrowStreamState(type, payload->State);
    }
}

void StreamBus::Pause(const Engine::TypeInfo& type) {
    auto payload = GetPayload(type);
    if (payload && payload->State == StreamState::Playing) payload->State = StreamState::PendingPause;
}

void StreamBus::Unpause(const Engine::TypeInfo& type) {
    auto payload = GetPayload(type);
    if (!payload) return;
    if (payload->State == StreamState::Paused) {
        // The step before the pause has ended, so the next follower must be called from here.
        payload->State = StreamState::Playing;
        PlayNext(type, payload);
    } else if (payload->State == StreamState::PendingPause) {
        // The current follower is still at work; taking the request back is enough, and its End
        // will continue the run.
        payload->State = StreamState::Playing;
    }
}

void StreamBus::Stop(const Engine::TypeInfo& type) {
    auto it = _streamPayloads.find(&type);
    if (it == _streamPayloads.end()) return;
    auto payload = it->second;
    // State is left as it was, unlike in Finish.
    _streamPayloads.erase(it);
    if (!payload->IsMultipleUse()) RemoveAllListeners(type);
}

std::shared_ptr<Stream> StreamBus::GetPayload(const Engine::TypeInfo& type) const {
    auto it = _streamPayloads.find(&type);
    return it == _streamPayloads.end() ? nullptr : it->second;
}

}  // namespace Quenor::Kelvar
