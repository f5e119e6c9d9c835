/*
 * Carries out the admin panel's actions and describes them to the type registry, which is where
 * the panel's entries get their labels. Edited values arrive through Set methods or go straight
 * into marked fields. Buttons then read those stored values and send a signal, call a game service
 * or write persistent data. Some setters act at once, so entering a coin count already changes the
 * inventory. Services resolved as optional are tested for null before use, and what depends on
 * them is skipped, mostly with a warning. Several actions end by closing the panel or quitting the
 * application.
 */
#include "game/admin/AdminUtility.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/core/PersistentData.h"
#include "framework/core/SuperUser.h"
#include "framework/platform/NotificationManager.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

namespace {

void Say(const std::string& line) { Engine::Debug::Log(line); }
void CloseAdminPanel() { Quenor::Ostrel::SuperUser::CloseAdminPanel(); }
std::string Name(const std::any& value) { return K::AdminValueRegistry::ToText(value); }
// Pairs the enum's type description with its number, so ToText gets both and the log can show a
// name where a bare integer would say little.
template <class E> std::string EnumName(E value) {
    return Name(K::AdminEnumValue{&Engine::TypeOf<E>(), static_cast<std::int64_t>(value)});
}

}  // namespace

void AdminUtility::Warn(const std::string& what) { Engine::Debug::LogWarning("[Admin] " + what); }

// Maps a test reason to the reason text passed along with the notification. There is no default
// case, so a compiler with switch warnings on can point out an enumerator added without a string.
// A value outside the four cases drops out of the switch and reaches the throw.
std::string AdminUtility::GetProductionReasonString(NotificationTestReason reason) {
    switch (reason) {
        case NotificationTestReason::DailyQuest: return "DailyQuestNotification";
        case NotificationTestReason::DailyPuzzle: return "DailyPuzzleNotification";
        case NotificationTestReason::ProgressiveMission: return "ProgressiveMissionNotification";
        case NotificationTestReason::GeneralGame: return "GeneralGameNotification";
    }
    throw std::out_of_range("no notification reason " + std::to_string(static_cast<int>(reason)));
}

// Short name for titles and logs. It does not throw, so the catch block in ScheduleQaNotification
// can call it even for a value that GetProductionReasonString has just refused.
const char* AdminUtility::ReasonName(NotificationTestReason reason) {
    static const char* const names[] = {"DailyQuest", "DailyPuzzle", "ProgressiveMission", "GeneralGame"};
    // The table order must follow the enumerators' numeric values. The mask keeps the index within
    // 0 to 3, which fits exactly four names; a fifth name would need a different bound.
    return names[static_cast<int>(reason) & 3];
}

// ---- Meta ----

void AdminUtility::SetMovementId(int v) { _adminMovementId = std::clamp(v, 1, 14); }
// Has a lower bound but no upper one: 0 or -3 becomes 1, while 9 is kept as entered.
void AdminUtility::SetRoomId(int v) { _adminRoomId = std::max(v, 1); }
void AdminUtility::SetPaintingId(int v) { _adminPaintingId = std::max(v, 1); }

// Acts as a switch: the text passed in is ignored, and any write from the panel flips the stored
// flag. The parameter is there because the panel writes a property by calling its setter with a
// value.
void AdminUtility::SetTestProgress(std::string) {
    PersistentDataService::SetBool("MetaProgressTest", !PersistentDataService::GetBool("MetaProgressTest"));
}

// Read from persistent data on each call, with no field behind it, so the panel shows the stored
// state.
std::string AdminUtility::QuickPaintingMode() const { return PersistentDataService::GetBool("QuickPaintingMode") ? "ON" : "OFF"; }

// Also ignores its text and flips the stored flag. The current painting's progress is cleared
// before quitting, because the clearing has to be saved while the application still runs. With no
// meta progress service the flag still flips and the application still quits.
void AdminUtility::SetQuickPaintingMode(std::string) {
    PersistentDataService::SetBool("QuickPaintingMode", !PersistentDataService::GetBool("QuickPaintingMode"));
    ResetCurrentPaintingProgress();
    Engine::Application::Quit();
}

// Follows the saved ids downwards: current movement, its current room, that room's current
// painting. If a link is missing, it returns without saving anything. An already collected
// painting is left as it is.
void AdminUtility::ResetCurrentPaintingProgress() {
    if (!_playerMetaProgressService) {
        Warn("No meta progress: the current painting's progress stays");
        return;
    }
    // The id comes from persistent data, not from _adminMovementId, so the movement chosen in the
    // panel has no influence here.
    const int movementId = PersistentDataService::GetInt("CurrentMovementId");
    auto progress = _playerMetaProgressService->LoadMetaMovementProgress(movementId);
    if (!progress) return;
    auto room = std::find_if(progress->rooms.begin(), progress->rooms.end(), [&](const auto& r) { return r.id == progress->currentRoomId; });
    if (room == progress->rooms.end()) return;
    auto painting = std::find_if(room->paintings.begin(), room->paintings.end(), [&](const auto& p) { return p.id == room->currentPaintingId; });
    if (painting == room->paintings.end() || painting->isCollected) return;
    // The iterators point into the loaded progress object, so this write changes the very object
    // that is saved next. Copying the room or painting out first would lose the change.
    painting->currentProgress = 0;
    _playerMetaProgressService->SaveMetaMovementProgress(*progress, movementId);
}

// Sends the three ids chosen in the panel as one signal. Nothing here checks that the painting
// exists in that room; the log line records the request, not its result.
void AdminUtility::ClaimPainting() {
    auto signal = std::make_shared<AdminClaimPaintingSignal>();
    signal->MovementId = _adminMovementId;
    signal->RoomId = _adminRoomId;
    signal->PaintingId = _adminPaintingId;
    K::ContextExtensions::SendEvent(this, signal);
    Say("[Admin] -> ClaimPainting " + std::to_string(_adminMovementId) + "/" + std::to_string(_adminRoomId) + "/" +
        std::to_string(_adminPaintingId));
}

void AdminUtility::CompleteRoom() {
    auto signal = std::make_shared<AdminCompleteRoomSignal>();
    signal->MovementId = _adminMovementId;
    signal->RoomId = _adminRoomId;
    K::ContextExtensions::SendEvent(this, signal);
    Say("[Admin] -> CompleteRoom " + std::to_string(_adminMovementId) + "/" + std::to_string(_adminRoomId));
}

void AdminUtility::CompleteMovement() {
    auto signal = std::make_shared<AdminCompleteMovementSignal>();
    signal->MovementId = _adminMovementId;
    K::ContextExtensions::SendEvent(this, signal);
    Say("[Admin] -> CompleteMovement " + std::to_string(_adminMovementId));
}

// ---- Level, data, currency ----

void AdminUtility::SetTargetLevel(int v) {
    _targetLevel = v;
    if (v <= 0) return;
    // The number is stored before these checks, so the panel keeps showing a refused level. Zero
    // and negative levels stop above, and levels at the cap stop here. Without a mapper there is
    // no cap check and any positive level is sent.
    if (_levelLoopMapper && _levelLoopMapper->IsCapReached(v)) return;
    K::ContextExtensions::SendEvent(this, std::make_shared<ChangeLevelSignal>(v));
}

void AdminUtility::SetUserName(std::string v) {
    _userName = std::move(v);
    // Reads the field, because v has been moved from by now and its content can no longer be
    // relied on.
    PersistentDataService::SetString("UserName", _userName);
}

// Wipes two separate stores, the persistent data and the engine's preferences, and then quits.
// Clearing just one would leave the other's values for the next start.
void AdminUtility::ResetPrefs() {
    Quenor::Ostrel::PersistentData::DeleteAll();
    Engine::PlayerPrefs::DeleteAll();
    Engine::Application::Quit();
}

// The number is an amount to add, not a new total: entering 5 twice adds 10 hints. The menu scene
// is loaded afterwards.
void AdminUtility::SetHintCount(int v) {
    _hintCount = v;
    _playerInventory->AddCurrency<Hint>(v, "Admin");
    _sceneManager->LoadMenu(false);
}

// Shared by the coin and ruby setters. The flag alone picks the currency; the name passed first is
// unused.
void AdminUtility::AddCurrency(const char*, int amount, bool coin) {
    if (coin) _playerInventory->AddCurrency<Coin>(amount, "Admin");
    else _playerInventory->AddCurrency<Ruby>(amount, "Admin");
    if (_animationComponentHelper) {
        CurrencyHolderView* holder = coin ? _animationComponentHelper->currentPageCoinHolderButton : _animationComponentHelper->currentPageRubyHolderButton;
        // Shows the total read back from the inventory, not the amount just added: with 100 coins
        // and 50 added, the holder is given 150. It must therefore come after AddCurrency. A page
        // may have no holder for this currency, hence the null test.
        if (holder) holder->SetCurrencyAmount(coin ? _playerInventory->Get<Coin>() : _playerInventory->Get<Ruby>());
    }
    CloseAdminPanel();
}

void AdminUtility::SetCoinCount(int v) {
    _coinCount = v;
    AddCurrency("Coin", v, true);
}

void AdminUtility::SetRubyCount(int v) {
    _rubyCount = v;
    AddCurrency("Ruby", v, false);
}

// The value is ignored; writing the property is what triggers the win. In the main menu it returns
// early, sending nothing and leaving the panel open.
void AdminUtility::SetWinLevel(int) {
    if (Engine::SceneManager::ActiveScene().Name() == "MainMenu") return;
    K::ContextExtensions::SendEvent(this, std::make_shared<WinLevelFromAdminSignal>());
    CloseAdminPanel();
}

// ---- Quests and the mission center ----

void AdminUtility::EnterQuest() {
    // Quest type and amount are fields the panel writes directly, so they go out as entered, with
    // no range check on the way.
    K::ContextExtensions::SendEvent(this, std::make_shared<WinQuestFromAdminSignal>(_questType, _amount));
    Say("[Admin] -> OnQuestProgress " + EnumName(_questType));
}

void AdminUtility::AddMissionCenterProgress() {
    auto signal = std::make_shared<WinMissionCenterFromAdminSignal>();
    signal->MissionType = _missionCenterType;
    signal->Amount = _missionCenterAmount;
    K::ContextExtensions::SendEvent(this, signal);
    Say("[Admin] -> OnMissionCenterProgress " + EnumName(_missionCenterType) + " +" + std::to_string(_missionCenterAmount));
}

void AdminUtility::ResetMissionCenter() {
    K::ContextExtensions::SendEvent(this, std::make_shared<ResetMissionCenterFromAdminSignal>());
    Say("[Admin] -> OnMissionCenterReset");
}

void AdminUtility::SetNewMission() {
    auto signal = std::make_shared<SetMissionCenterMapFromAdminSignal>();
    // The map choice travels as its plain enum number. The variant is offered in the panel as 0 or
    // 1, but this method does not check it again.
    signal->MapIndex = static_cast<int>(_missionCenterMap);
    signal->LayoutIndex = _missionCenterVariantIndex;
    K::ContextExtensions::SendEvent(this, signal);
    Say("[Admin] -> OnMissionCenterSetMap map=" + std::to_string(signal->MapIndex) + " variant=" + std::to_string(signal->LayoutIndex));
}

void AdminUtility::FinishAllMissions() {
    K::ContextExtensions::SendEvent(this, std::make_shared<FinishAllMissionsFromAdminSignal>());
    Say("[Admin] -> OnMissionCenterFinishAllMissions");
}

// ---- Notifications ----

void AdminUtility::ScheduleQaNotification(NotificationTestReason reason, int delaySeconds) {
    try {
        const std::string reasonText = GetProductionReasonString(reason);
        const std::string name = ReasonName(reason);
        // The delay is counted from the moment of this call, so it works as a relative wait: 10
        // means ten seconds from now.
        const Engine::DateTime fireTime = Engine::WallClock::Now().AddSeconds(delaySeconds);
        Quenor::Ostrel::NotificationManager::CreateSingleNotification("[QA] " + name, "Tap to test " + name + " routing", fireTime,
                                                                     reasonText, std::nullopt);
        Say("[Admin] -> Scheduled QA notification reason='" + reasonText + "' in " + std::to_string(delaySeconds) + "s");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[Admin] Failed to schedule QA notification for reason ") + ReasonName(reason) + ": " + e.what());
    }
}

void AdminUtility::ScheduleSelected() {
    ScheduleQaNotification(_notificationTestReason, 10);
    CloseAdminPanel();
}

void AdminUtility::ScheduleAll() {
    int delay = 10;
    for (auto reason : {NotificationTestReason::DailyQuest, NotificationTestReason::DailyPuzzle, NotificationTestReason::ProgressiveMission,
                        NotificationTestReason::GeneralGame}) {
        ScheduleQaNotification(reason, delay);
        // Spaces the four notifications three seconds apart: they are due after 10, 13, 16 and 19
        // seconds, in the order of the list.
        delay += 3;
    }
    CloseAdminPanel();
}

// ---- Progressive missions and the daily puzzle ----

void AdminUtility::SetLetterCount(int v) {
    _letterCount = v;
    if (!_progressiveMissionService) {
        Warn("No progressive missions: the letters are not added");
        return;
    }
    // Zero and negative counts are stored and shown in the panel but add no progress. The number
    // is an increment, so entering 3 twice adds 6.
    if (v > 0) _progressiveMissionService->AddProgress(v);
}

// Answers false when there is no daily puzzle service, so the panel can read it at any time.
bool AdminUtility::FreeUnlockMode() const { return _dailyPuzzleService && _dailyPuzzleService->IsAdminFreeUnlockMode(); }

void AdminUtility::SetFreeUnlockMode(bool on) {
    if (!_dailyPuzzleService) {
        Warn("No daily puzzle: free unlock mode stays");
        return;
    }
    _dailyPuzzleService->SetAdminFreeUnlockMode(on);
}

// Without the service the mode reads as false, so this asks for true and ends in the setter's
// warning, changing nothing.
void AdminUtility::ToggleFreeUnlockMode() { SetFreeUnlockMode(!FreeUnlockMode()); }

void AdminUtility::EnterDailyPuzzle() {
    // Month and year are fields written without a setter, so they are checked here, before
    // DaysInMonth and the date are built from them. A bad value throws to the caller, for example
    // month 13, while a missing service merely warns.
    if (_month < 1 || _month > 12) throw std::out_of_range("Month " + std::to_string(_month) + " is outside 1 to 12");
    if (_year < 1 || _year > 9999) throw std::out_of_range("Year " + std::to_string(_year) + " is outside the calendar");
    if (!_dailyPuzzleService) {
        Warn("No daily puzzle: the calendar stays");
        return;
    }
    // Moves the debug date to the chosen month's last day before any days are completed: year 2024
    // with month 2 gives 29 February. CompleteDays then runs with that date already set.
    _dailyPuzzleService->SetDebugDate(Engine::DateTime(_year, _month, Engine::DateTime::DaysInMonth(_year, _month)));
    _dailyPuzzleService->CompleteDays(_year, _month, _daysCompleted);
    CloseAdminPanel();
}

// ---- Achievements ----

void AdminUtility::SetAchievementPercent(int v) { _achievementPercent = std::clamp(v, 0, 100); }

// Changes no achievement data. Seven buttons share it through two registrations below, so a change
// here affects all of them.
void AdminUtility::WarnAndClose() {
    Engine::Debug::LogWarning(ReleaseWarning);
    CloseAdminPanel();
}

void AdminUtility::WarnOnly() { Engine::Debug::LogWarning(ReleaseWarning); }

void AdminUtility::InjectEmpty() {
    if (!_achievementProgressService) return Warn("No achievements: nothing injected");
    // Passes an empty list through the same call that InjectZeroed uses. The log line below is
    // written whatever the service does with it, so it does not prove that the guard fired.
    _achievementProgressService->CachePlatformAchievements({});
    Say("[Admin] Achievements -> Inject Empty (guard should fire)");
}

// Feeds five tier ids with both numbers at zero through the service's caching call. How the
// service reacts has to be read from its own state or log, since nothing is checked here.
void AdminUtility::InjectZeroed() {
    if (!_achievementProgressService) return Warn("No achievements: nothing injected");
    std::vector<AchievementPlatformCache::Entry> entries;
    for (const char* id : {"thejourney_I", "thejourney_II", "thejourney_III", "artcollector_I", "wordcollector_I"})
        entries.push_back({id, 0.0f, 0.0});
    _achievementProgressService->CachePlatformAchievements(entries);
    Say("[Admin] Achievements -> Inject Zeroed (regression guard should fire)");
}

// Type descriptions of AdminUtility.h.
LEXORA_TYPE(AdminUtility::NotificationTestReason, "AdminUtility+NotificationTestReason") {
    using R = AdminUtility::NotificationTestReason;
    // These texts are registered separately from the ReasonName table, so a renamed or added
    // reason has to be changed in both.
    t.Value("DailyQuest", R::DailyQuest).Value("DailyPuzzle", R::DailyPuzzle).Value("ProgressiveMission", R::ProgressiveMission);
    t.Value("GeneralGame", R::GeneralGame);
}
// Registers the tier choices by position: the index in the table becomes the enum value. The order
// must match the enum's declaration, or the panel would show one tier and store another. For
// example, index 10 is artcollector_I, 18 is wordcollector_I and 27 is truelexora_I.
LEXORA_TYPE(AdminUtility::AchievementTierChoice, "AdminUtility+AchievementTierChoice") {
    using A = AdminUtility::AchievementTierChoice;
    static const char* const names[] = {
        "thejourney_I", "thejourney_II", "thejourney_III", "thejourney_IV", "thejourney_V",
        "thejourney_VI", "thejourney_VII", "thejourney_VIII", "thejourney_IX", "thejourney_X",
        "artcollector_I", "artcollector_II", "artcollector_III", "artcollector_IV",
        "artcollector_V", "artcollector_VI", "artcollector_VII", "artcollector_VIII",
        "wordcollector_I", "wordcollector_II", "wordcollector_III", "wordcollector_IV", "wordcollector_V",
        "wordcollector_VI", "wordcollector_VII", "wordcollector_VIII", "wordcollector_IX",
        "truelexora_I", "truelexora_II", "truelexora_III", "truelexora_IV", "truelexora_V",
        "truelexora_VI", "truelexora_VII", "truelexora_VIII", "truelexora_IX", "truelexora_X"};
    // The bound equals the table's length: 10 + 8 + 9 + 10 = 37. A new tier needs both the name
    // and this number; a larger bound alone would read past the end of the table.
    for (int i = 0; i < 37; ++i) t.Value(names[i], static_cast<A>(i));
}
LEXORA_TYPE(AdminUtility, "AdminUtility") {
    using Quenor::Kelvar::AdminMethodAttribute;
    using Quenor::Kelvar::AdminValueAttribute;
    using Quenor::Kelvar::ResolveAttribute;
    using T = AdminUtility;
    t.Module("Game").Interface<Quenor::Kelvar::IInitializable>();
    // The inventory and the scene manager are marked without the false argument, and the methods
    // here use them with no null check. The services marked with false are tested before use.
    // Changing a mark means revisiting the methods that use the field.
    LEXORA_FIELD(_playerInventory).Private().Mark(ResolveAttribute{});
    LEXORA_FIELD(_sceneManager).Private().Mark(ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionService).Private().Mark(ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(ResolveAttribute{false});
    LEXORA_FIELD(_playerMetaProgressService).Private().Mark(ResolveAttribute{false});
    LEXORA_FIELD(_achievementProgressService).Private().Mark(ResolveAttribute{false});
    LEXORA_FIELD(_levelLoopMapper).Private().Mark(ResolveAttribute{false});

    // Values, in the panel's order (the panel writes a property through its Set… method).
    t.Method("MovementId", &T::MovementId).Mark(AdminValueAttribute("Meta/Movement ID (1\xE2\x80\x93" "14)"));
    // The setter is registered without a label of its own. Its name is the property's name with
    // Set in front, so the two strings have to be renamed together.
    t.Method("SetMovementId", &T::SetMovementId);
    // The label is split into two literals because a hex escape takes in every hex digit that
    // follows. Joined up, the 4 would become part of the last escape. The painting label needs no
    // split, as N is not a hex digit.
    t.Method("RoomId", &T::RoomId).Mark(AdminValueAttribute("Meta/Room ID (1\xE2\x80\x93" "4)"));
    t.Method("SetRoomId", &T::SetRoomId);
    t.Method("PaintingId", &T::PaintingId).Mark(AdminValueAttribute("Meta/Painting ID (1\xE2\x80\x93N)"));
    t.Method("SetPaintingId", &T::SetPaintingId);
    t.Method("TestProgress", &T::TestProgress).Mark(AdminValueAttribute("Meta/Progress => 1"));
    t.Method("SetTestProgress", &T::SetTestProgress);
    t.Method("QuickPaintingMode", &T::QuickPaintingMode).Mark(AdminValueAttribute("Meta/Quick Painting Mode"));
    t.Method("SetQuickPaintingMode", &T::SetQuickPaintingMode);
    t.Method("TargetLevel", &T::TargetLevel).Mark(AdminValueAttribute("Level/TargetLevel"));
    t.Method("SetTargetLevel", &T::SetTargetLevel);
    t.Method("UserName", &T::UserName).Mark(AdminValueAttribute("Data/UserName"));
    t.Method("SetUserName", &T::SetUserName);
    t.Method("HintCount", &T::HintCount).Mark(AdminValueAttribute("Hint/Count"));
    t.Method("SetHintCount", &T::SetHintCount);
    t.Method("CoinCount", &T::CoinCount).Mark(AdminValueAttribute("Coin/Count"));
    t.Method("SetCoinCount", &T::SetCoinCount);
    t.Method("RubyCount", &T::RubyCount).Mark(AdminValueAttribute("Ruby/Count"));
    t.Method("SetRubyCount", &T::SetRubyCount);
    t.Method("WinLevel", &T::WinLevel).Mark(AdminValueAttribute("Win Level/Win"));
    t.Method("SetWinLevel", &T::SetWinLevel);
    // Marked fields are written by the panel directly, so no setter can clamp or react. A limit
    // has to sit in the option list, as with the variant, or in the method that uses the value.
    LEXORA_FIELD(_questType).Private().Mark(AdminValueAttribute("Museum Tour/Quests"));
    LEXORA_FIELD(_amount).Private().Mark(AdminValueAttribute("Museum Tour/Amount"));
    LEXORA_FIELD(_missionCenterType).Private().Mark(AdminValueAttribute("Mission Center/Mission Type"));
    LEXORA_FIELD(_missionCenterAmount).Private().Mark(AdminValueAttribute("Mission Center/Amount"));
    LEXORA_FIELD(_missionCenterMap).Private().Mark(AdminValueAttribute("Mission Center/Map"));
    // The list restricts the choice offered to 0 and 1, which SetNewMission passes on as the
    // layout index.
    LEXORA_FIELD(_missionCenterVariantIndex).Private().Mark(AdminValueAttribute("Mission Center/Variant", std::vector<int>{0, 1}));
    LEXORA_FIELD(_notificationTestReason).Private().Mark(AdminValueAttribute("Notifications/Reason"));
    t.Method("LetterCount", &T::LetterCount).Mark(AdminValueAttribute("ProgressiveMission/Count"));
    t.Method("SetLetterCount", &T::SetLetterCount);
    LEXORA_FIELD(_month).Private().Mark(AdminValueAttribute("DailyPuzzle/Month"));
    LEXORA_FIELD(_year).Private().Mark(AdminValueAttribute("DailyPuzzle/Year"));
    t.Method("FreeUnlockMode", &T::FreeUnlockMode).Mark(AdminValueAttribute("DailyPuzzle/Free Unlock Mode"));
    t.Method("SetFreeUnlockMode", &T::SetFreeUnlockMode);
    LEXORA_FIELD(_daysCompleted).Private().Mark(AdminValueAttribute("DailyPuzzle/DaysCompleted"));
    LEXORA_FIELD(_achievementTierChoice).Private().Mark(AdminValueAttribute("Achievements/Tier ID"));
    // Shown and edited through a method pair, so the setter can clamp: 150 is stored as 100 and -5
    // as 0.
    t.Method("AchievementPercent", &T::AchievementPercent).Mark(AdminValueAttribute("Achievements/Percent (0-100)"));
    t.Method("SetAchievementPercent", &T::SetAchievementPercent);

    // Buttons.
    t.Method("ClaimPainting", &T::ClaimPainting).Mark(AdminMethodAttribute("Meta/Claim Single Painting"));
    t.Method("CompleteRoom", &T::CompleteRoom).Mark(AdminMethodAttribute("Meta/Complete Room"));
    t.Method("CompleteMovement", &T::CompleteMovement).Mark(AdminMethodAttribute("Meta/Complete Entire Movement"));
    t.Method("ResetPrefs", &T::ResetPrefs).Mark(AdminMethodAttribute("Data/ResetPrefs"));
    t.Method("EnterQuest", &T::EnterQuest).Mark(AdminMethodAttribute("Museum Tour/Enter"));
    t.Method("AddMissionCenterProgress", &T::AddMissionCenterProgress).Mark(AdminMethodAttribute("Mission Center/Add Progress"));
    t.Method("ResetMissionCenter", &T::ResetMissionCenter).Mark(AdminMethodAttribute("Mission Center/Reset"));
    t.Method("SetNewMission", &T::SetNewMission).Mark(AdminMethodAttribute("Mission Center/Set New Mission"));
    t.Method("FinishAllMissions", &T::FinishAllMissions).Mark(AdminMethodAttribute("Mission Center/Finish All Missions"));
    t.Method("ScheduleSelected", &T::ScheduleSelected).Mark(AdminMethodAttribute("Notifications/Schedule Selected (10s)"));
    t.Method("ScheduleAll", &T::ScheduleAll).Mark(AdminMethodAttribute("Notifications/Schedule All (10s, staggered)"));
    t.Method("ToggleFreeUnlockMode", &T::ToggleFreeUnlockMode).Mark(AdminMethodAttribute("DailyPuzzle/Toggle Free Unlock Mode"));
    t.Method("EnterDailyPuzzle", &T::EnterDailyPuzzle).Mark(AdminMethodAttribute("DailyPuzzle/Enter"));
    // The release build's achievement mutations: a warning, then the panel closes (or stays open).
    t.Method("WarnAndClose", &T::WarnAndClose)
        .Mark(AdminMethodAttribute("Achievements/Unlock All"))
        .Mark(AdminMethodAttribute("Achievements/Lock All"))
        .Mark(AdminMethodAttribute("Achievements/Reset To Defaults"))
        .Mark(AdminMethodAttribute("Achievements/Remove All"));
    t.Method("InjectEmpty", &T::InjectEmpty).Mark(AdminMethodAttribute("Achievements/Inject Empty (guard test)"));
    t.Method("InjectZeroed", &T::InjectZeroed).Mark(AdminMethodAttribute("Achievements/Inject Zeroed (guard test)"));
    // One method, two buttons: each Mark adds another label to the same registration. Unlike
    // WarnAndClose, it leaves the panel open.
    t.Method("WarnOnly", &T::WarnOnly)
        .Mark(AdminMethodAttribute("Achievements/Null Cache (never fetched)"))
        .Mark(AdminMethodAttribute("Achievements/Reset Seen Masks"));
    // Registers WarnAndClose a second time under a different name, with three more labels. The
    // registered name differs from the C++ method's, so a search for WarnAndClose2 in the class
    // finds nothing.
    t.Method("WarnAndClose2", &T::WarnAndClose)
        .Mark(AdminMethodAttribute("Achievements/Apply Tier"))
        .Mark(AdminMethodAttribute("Achievements/Unlock Tier"))
        .Mark(AdminMethodAttribute("Achievements/Lock Tier"));
}
// Registers just the base type, with no values or buttons, so the registry knows this class as a
// MonoInstaller.
LEXORA_TYPE(AdminUtilityMonoInstaller, "AdminUtilityMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(KelvarAdminPanelMock, "KelvarAdminPanelMock") { t.Base<Engine::Component>(); }
