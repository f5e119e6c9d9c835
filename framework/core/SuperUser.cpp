#include "framework/core/SuperUser.h"

#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/RC.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/UIElements.h"

namespace Quenor::Ostrel {

namespace {

struct State {
    ListenerDelegate<> adminActivated;
    bool listeningForFetches = false;
    std::function<void()> reloadAdComponents;
    std::function<void()> startConsole;
    std::optional<std::string> targetCode;
    Engine::Vector2 screenSize{1, 1};
    Engine::RoutineHandle gesture;
    bool gestureRunning = false;
    bool warnedUndrawable = false;
};

State& S() {
    static State state;
    return state;
}

// The log asks while it is being made, and the stores it reads may log: a nested question answers
// "not stored" instead of going round again.
thread_local bool asking = false;

template <class F> bool AskStore(F&& question) {
    if (asking) return false;
    asking = true;
    bool answer = false;
    try {
        answer = question();
    } catch (const std::exception&) {
        answer = false;   // an unreadable store holds no code and no flag
    }
    asking = false;
    return answer;
}

std::string DefaultSuperUserCode() {
    const char* value = std::getenv(SuperUser::DEFAULT_CODE_SETTING);
    return value ? value : "";
}

// The stored code, or the default code when none is stored; empty for none.
std::string StoredOrDefaultCode() {
    std::string code;
    if (PersistentData::TryGet(SuperUser::CODE_KEY, code, SuperUser::DOMAIN)) return code;
    return DefaultSuperUserCode();
}

// A failing admin object (a missing template) is logged; the other steps still run.
template <class F> void GuardedStep(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(SuperUser::LOG_TAG, std::string(what) + " failed: " + e.what());
    }
}

void ShowAdminObject(Engine::GameObject* (*object)(), bool shown) {
    if (Engine::GameObject* go = object()) go->SetActive(shown);
}

}  // namespace

bool SuperUser::IsActive() {
    if (Engine::Application::IsEditor() || Initializer::IsDebug) return true;
    // Against the key read at Init: a later fetch or a panel override of the key leaves the mode as it is.
    const std::optional<std::string>& target = S().targetCode;
    if (!target || target->empty()) return false;
    return AskStore([&target] { return StoredOrDefaultCode() == *target; });
}

bool SuperUser::VerboseModeActive() {
    if (AskStore([] { return PersistentData::Get(VERBOSE_KEY, false, DOMAIN); })) return true;
    return Engine::Application::ProductName().find("Ostrel") != std::string::npos;
}

void SuperUser::SetLogLevel(LogLevel level) {
    if (level == LogLevel::Verbose) {
        Log::SetLogRate(LogLevel::Verbose);
        PersistentData::Set(VERBOSE_KEY, true, DOMAIN);
        Log::Verbose(LOG_TAG, "Verbose mode activated");
        return;
    }
    PersistentData::Delete(VERBOSE_KEY, DOMAIN);
    Log::SetLogRate(IsActive() ? LogLevel::Info : LogLevel::Suppress);
}

bool SuperUser::HasForcedAdsStatus() { return PersistentData::Has(FORCED_ADS_KEY, DOMAIN); }

bool SuperUser::GetForcedAds() {
    try {
        return PersistentData::Get(FORCED_ADS_KEY, 0, DOMAIN) == FORCED_ADS_ON;
    } catch (const std::exception&) {
        return false;   // a value that is not a number is not 9999
    }
}

void SuperUser::ForceAds(bool force) {
    PersistentData::Set(FORCED_ADS_KEY, force ? FORCED_ADS_ON : 0, DOMAIN);
    if (S().reloadAdComponents) S().reloadAdComponents();
}

void SuperUser::RevokeForcedAdsStatus() {
    PersistentData::Delete(FORCED_ADS_KEY, DOMAIN);
    if (S().reloadAdComponents) S().reloadAdComponents();
}

void SuperUser::SetAdComponentsReloader(std::function<void()> reload) { S().reloadAdComponents = std::move(reload); }

void SuperUser::SetForcedMediation(const std::string& value) {
    if (value.empty()) PersistentData::Delete(FORCE_MEDIATION_KEY, DOMAIN);
    else PersistentData::Set(FORCE_MEDIATION_KEY, value, DOMAIN);
}

bool SuperUser::HasForcedMediation() { return PersistentData::Has(FORCE_MEDIATION_KEY, DOMAIN); }
std::string SuperUser::GetForcedMediation() { return PersistentData::Get(FORCE_MEDIATION_KEY, std::string(), DOMAIN); }
void SuperUser::SetScreenshotActive(bool active) { PersistentData::Set(SCREENSHOT_ACTIVE_KEY, active, DOMAIN); }
bool SuperUser::GetScreenshotActive() { return PersistentData::Get(SCREENSHOT_ACTIVE_KEY, false, DOMAIN); }

std::string SuperUser::GetModifiedRemoteConfigString() {
    return PersistentData::Get(MODIFIED_REMOTE_CONFIG_KEY, std::string(), DOMAIN);
}

void SuperUser::SetModifiedRemoteConfigString(const std::string& text) { PersistentData::Set(MODIFIED_REMOTE_CONFIG_KEY, text, DOMAIN); }

void SuperUser::CloseAdminPanel() {
    if (auto* panel = UIElements::AdminPanel()) panel->SetActive(false);
}

void SuperUser::Deactivate() {
    for (Engine::GameObject* go : {UIElements::AdminPanel(), UIElements::AdminPanelButton(), UIElements::HeaderArea()})
        if (go) go->SetActive(false);
    PersistentData::Delete(CODE_KEY, DOMAIN);
    PersistentData::Set(FULLY_BLOCKED_KEY, std::string("true"), DOMAIN);
    SetForcedMediation("");
    SetModifiedRemoteConfigString("");
    SetLogLevel(LogLevel::Suppress);
}

void SuperUser::Init() {
    auto& s = S();
    s.targetCode = RC::DEZ_admin_key.GetStringValue();
    const Engine::Vector2Int size = NativeData::ScreenSize();
    s.screenSize = Engine::Vector2(static_cast<float>(size.x > 0 ? size.x : 1), static_cast<float>(size.y > 0 ? size.y : 1));
    const bool firstInit = !s.listeningForFetches;
    s.listeningForFetches = true;
    if (IsActive()) {
        if (firstInit) RemoteConfigManager::AddFetchListener(Listener<>([] { OnKeyChange(); }, "SuperUser.KeyChange"));
        ConfigureAdminComponents();
        return;
    }
    ListenForTaps();
    if (firstInit) RemoteConfigManager::AddFetchListener(Listener<>([] { ListenForTaps(); }, "SuperUser.ListenForTaps"));
}

Engine::Vector2 SuperUser::GetScreenViewPoint(Engine::Vector2 pixels) {
    const Engine::Vector2 size = S().screenSize;
    return Engine::Vector2(pixels.x / size.x, pixels.y / size.y);
}

SuperUser::Condition SuperUser::DigitTap(char digit) {
    return [digit](Engine::Vector2 p) {
        const int column = static_cast<int>(3 * p.x), row = static_cast<int>(3 * p.y);
        return static_cast<int>('7') - 3 * row + column == static_cast<int>(static_cast<unsigned char>(digit));
    };
}

SuperUser::Conditions SuperUser::MinusPattern() {
    return {[](Engine::Vector2 p) { return p.x < 0.5f; }, [](Engine::Vector2 p) { return p.x > 0.5f; }};
}

SuperUser::Conditions SuperUser::PlusPattern() {
    return {[](Engine::Vector2 p) { return p.y > 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f; },
            [](Engine::Vector2 p) { return p.x < 0.5f; }, [](Engine::Vector2 p) { return p.x > 0.5f; }};
}

SuperUser::Conditions SuperUser::CrossPattern() {
    return {[](Engine::Vector2 p) { return p.y > 0.5f && p.x < 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f && p.x > 0.5f; },
            [](Engine::Vector2 p) { return p.y > 0.5f && p.x > 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f && p.x < 0.5f; }};
}

SuperUser::Conditions SuperUser::EqualPattern() {
    return {[](Engine::Vector2 p) { return p.y > 0.5f && p.x < 0.5f; }, [](Engine::Vector2 p) { return p.y > 0.5f && p.x > 0.5f; },
            [](Engine::Vector2 p) { return p.y < 0.5f && p.x < 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f && p.x > 0.5f; }};
}

SuperUser::Conditions SuperUser::ExclamationPattern() {
    return {[](Engine::Vector2 p) { return p.y > 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f; },
            [](Engine::Vector2 p) { return p.y < 0.5f; }, [](Engine::Vector2 p) { return p.y < 0.5f; }};
}

SuperUser::Conditions SuperUser::Pattern(char sign) {
    switch (sign) {
        case '-': return MinusPattern();
        case '=': return EqualPattern();
        case 'x': return CrossPattern();
        case '!': return ExclamationPattern();
        default: return PlusPattern();
    }
}

SuperUser::Conditions SuperUser::BuildConditions(const std::string& code) {
    Conditions conditions;
    for (char c : code) {
        if (c >= '0' && c <= '9') {
            conditions.push_back(DigitTap(c));
            conditions.push_back(DigitTap(c));
        } else {
            for (auto& condition : Pattern(c)) conditions.push_back(std::move(condition));
        }
    }
    for (auto& condition : CrossPattern()) conditions.push_back(std::move(condition));
    return conditions;
}

bool SuperUser::IsListening() { return S().gestureRunning; }

void SuperUser::ListenForTaps() {
    auto& s = S();
    RoutineRunner::Stop(s.gesture);
    s.gesture = {};
    s.gestureRunning = false;
    const std::optional<std::string>& code = s.targetCode;
    if (!code || code->empty() || *code == BLOCKING_KEY) return;
    // A 0 lies in no cell of the keypad inside the screen: such a key cannot be drawn.
    if (code->find('0') != std::string::npos) {
        if (!s.warnedUndrawable) Log::Warning(LOG_TAG, "The admin key cannot be drawn (it holds a 0): gesture entry is off");
        s.warnedUndrawable = true;
        return;
    }
    auto conditions = std::make_shared<const Conditions>(BuildConditions(*code));
    s.gestureRunning = true;
    s.gesture = RoutineRunner::Invoke(MouseDownPhase(0, std::move(conditions)));
}

void SuperUser::Advance(int index, const std::shared_ptr<const Conditions>& conditions, bool pressNext) {
    const int count = static_cast<int>(conditions->size());
    auto& s = S();
    if (index == count - 1) {
        // The trailing cross: verbose logging, and entry is over until the next restart.
        s.gestureRunning = false;
        s.gesture = {};
        SetLogLevel(LogLevel::Verbose);
        return;
    }
    if (index == count - 5) Activate();
    if (!s.gestureRunning) return;   // activation restarted or ended entry
    s.gesture = RoutineRunner::Invoke(pressNext ? MouseDownPhase(index + 1, conditions) : MouseUpPhase(index + 1, conditions));
}

Engine::Routine SuperUser::MouseDownPhase(int currentSwipeIndex, std::shared_ptr<const Conditions> conditions) {
    co_await Engine::NextFrame();
    int i = currentSwipeIndex;
    for (;;) {
        if (Engine::Input::GetMouseButtonDown(0)) {
            if ((*conditions)[i](GetScreenViewPoint(Engine::Input::MousePosition()))) {
                Advance(i, conditions, false);
                co_return;
            }
            i = 0;
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine SuperUser::MouseUpPhase(int currentSwipeIndex, std::shared_ptr<const Conditions> conditions) {
    co_await Engine::NextFrame();
    for (;;) {
        if (Engine::Input::GetMouseButtonUp(0)) {
            if ((*conditions)[currentSwipeIndex](GetScreenViewPoint(Engine::Input::MousePosition()))) {
                Advance(currentSwipeIndex, conditions, true);
            } else {
                S().gesture = RoutineRunner::Invoke(MouseDownPhase(0, conditions));
            }
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

void SuperUser::Activate() {
    if (IsActive() || PersistentData::Get(FULLY_BLOCKED_KEY, false, DOMAIN)) return;
    PersistentData::Set(CODE_KEY, S().targetCode.value_or(std::string()), DOMAIN);
    ConfigureAdminComponents();
    NotifyAdminActivated();
}

void SuperUser::ConfigureAdminComponents() {
    GuardedStep("Loading the remote-config overrides", [] { RemoteConfigPanel::ParseCustomRemoteConfigParams(); });
    Log::SetLogRate(VerboseModeActive() ? LogLevel::Verbose : LogLevel::Info);
    GuardedStep("Showing the admin button", [] { ShowAdminObject(&UIElements::AdminPanelButton, true); });
    GuardedStep("Showing the header area", [] { ShowAdminObject(&UIElements::HeaderArea, true); });
    GuardedStep("Showing the screenshot button", [] { ShowAdminObject(&UIElements::ScreenShotButton, GetScreenshotActive()); });
    GuardedStep("Starting the developer console", [] {
        if (S().startConsole) S().startConsole();
    });
    AnalyticsReport::LogEvent("admin_activated");
}

void SuperUser::SetDeveloperConsoleStarter(std::function<void()> start) { S().startConsole = std::move(start); }

void SuperUser::OnKeyChange() {
    auto& s = S();
    std::optional<std::string> key = RC::DEZ_admin_key.GetStringValue();
    if (key == s.targetCode) return;
    if (s.targetCode && StoredOrDefaultCode() == *s.targetCode) {
        Deactivate();
        if (key != std::optional<std::string>(BLOCKING_KEY)) PersistentData::Delete(FULLY_BLOCKED_KEY, DOMAIN);
    }
    s.targetCode = std::move(key);
    ListenForTaps();
}

void SuperUser::AddAdminActivatedListener(Listener<> listener) { S().adminActivated.Add(std::move(listener)); }
void SuperUser::RemoveAdminActivatedListener(const Listener<>& listener) { S().adminActivated.Remove(listener); }

void SuperUser::NotifyAdminActivated() {
    auto entries = S().adminActivated.Snapshot();
    if (!entries) return;
    for (const auto& entry : *entries) entry();
}

void SuperUser::Reset() {
    auto& s = S();
    s.adminActivated.Clear();
    s.listeningForFetches = false;
    RoutineRunner::Stop(s.gesture);
    s.gesture = {};
    s.gestureRunning = false;
    s.targetCode.reset();
    s.warnedUndrawable = false;
    PurchaseResult = 1;
    BannerStats = {};
    RewardedStats = {};
    InterStats = {};
}

}  // namespace Quenor::Ostrel
