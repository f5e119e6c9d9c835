// The game's QA back end: admin values and buttons (shown by the library tab of the admin panel) that
// jump to or win a level, add currency, steer the meta progress, feed quests, the mission center and
// the progressive missions, move the daily-puzzle calendar, fire QA notifications and probe the
// achievement cache. Each drives one of the game's services or sends an admin event to its feature.
// The services of layers that can be switched off are optional: an action that needs a missing one
// logs a warning under "[Admin]".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "architecture/Admin.h"
#include "architecture/Installer.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/MissionType.h"
#include "game/core/signals/QuestType.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/MissionMapCatalog.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/meta/PlayerMetaProgressService.h"

class AdminUtility : public Quenor::Kelvar::IInitializable {
    LEXORA_REFLECT(AdminUtility)
public:
    enum class NotificationTestReason : std::int32_t { DailyQuest = 0, DailyPuzzle = 1, ProgressiveMission = 2, GeneralGame = 3 };
    enum class AchievementTierChoice : std::int32_t {
        thejourney_I, thejourney_II, thejourney_III, thejourney_IV, thejourney_V,
        thejourney_VI, thejourney_VII, thejourney_VIII, thejourney_IX, thejourney_X,
        artcollector_I, artcollector_II, artcollector_III, artcollector_IV,
        artcollector_V, artcollector_VI, artcollector_VII, artcollector_VIII,
        wordcollector_I, wordcollector_II, wordcollector_III, wordcollector_IV, wordcollector_V,
        wordcollector_VI, wordcollector_VII, wordcollector_VIII, wordcollector_IX,
        truelexora_I, truelexora_II, truelexora_III, truelexora_IV, truelexora_V,
        truelexora_VI, truelexora_VII, truelexora_VIII, truelexora_IX, truelexora_X,
    };
    static constexpr const char* ReleaseWarning = "[Admin] Achievement debug mutations disabled in release builds";

    static std::string GetProductionReasonString(NotificationTestReason reason);
    static const char* ReasonName(NotificationTestReason reason);

    void Initialize() override {}

    // ---- Values (properties: the getter and its Set…) ----
    int MovementId() const { return _adminMovementId; }
    void SetMovementId(int v);
    int RoomId() const { return _adminRoomId; }
    void SetRoomId(int v);
    int PaintingId() const { return _adminPaintingId; }
    void SetPaintingId(int v);
    std::string TestProgress() const { return ""; }
    void SetTestProgress(std::string text);
    std::string QuickPaintingMode() const;
    void SetQuickPaintingMode(std::string text);
    int TargetLevel() const { return _targetLevel; }
    void SetTargetLevel(int v);
    std::string UserName() const { return _userName; }
    void SetUserName(std::string v);
    int HintCount() const { return _hintCount; }
    void SetHintCount(int v);
    int CoinCount() const { return _coinCount; }
    void SetCoinCount(int v);
    int RubyCount() const { return _rubyCount; }
    void SetRubyCount(int v);
    int WinLevel() const { return 0; }
    void SetWinLevel(int v);
    int LetterCount() const { return _letterCount; }
    void SetLetterCount(int v);
    bool FreeUnlockMode() const;
    void SetFreeUnlockMode(bool on);
    int AchievementPercent() const { return _achievementPercent; }
    void SetAchievementPercent(int v);

    // ---- Buttons ----
    void ClaimPainting();
    void CompleteRoom();
    void CompleteMovement();
    void ResetPrefs();
    void EnterQuest();
    void AddMissionCenterProgress();
    void ResetMissionCenter();
    void SetNewMission();
    void FinishAllMissions();
    void ScheduleSelected();
    void ScheduleAll();
    void ToggleFreeUnlockMode();
    void EnterDailyPuzzle();
    void WarnAndClose();
    void WarnOnly();
    void InjectEmpty();
    void InjectZeroed();

private:
    void ScheduleQaNotification(NotificationTestReason reason, int delaySeconds);
    void ResetCurrentPaintingProgress();
    void AddCurrency(const char* type, int amount, bool coin);
    static void Warn(const std::string& what);

    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<ISceneManager> _sceneManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<ProgressiveMissionService> _progressiveMissionService;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<IPlayerMetaProgressService> _playerMetaProgressService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    std::shared_ptr<ILevelLoopMapper> _levelLoopMapper;

    int _adminMovementId = 1;
    int _adminRoomId = 1;
    int _adminPaintingId = 1;
    int _targetLevel = 0;
    std::string _userName;
    int _hintCount = 0, _coinCount = 0, _rubyCount = 0;
    QuestType _questType = QuestType::LevelAdvance;
    int _amount = 0;
    MissionType _missionCenterType = MissionType::FindWords;
    int _missionCenterAmount = 0;
    MissionMapArea _missionCenterMap = MissionMapArea::Asia;
    int _missionCenterVariantIndex = 0;
    NotificationTestReason _notificationTestReason = NotificationTestReason::DailyQuest;
    int _letterCount = 0;
    int _month = 0;
    int _year = 2026;
    int _daysCompleted = 0;
    AchievementTierChoice _achievementTierChoice = AchievementTierChoice::thejourney_III;
    int _achievementPercent = 0;
};

// A scene installer that registers nothing.
class AdminUtilityMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context&) override {}
};

// Stands where the library panel would be in scenes built without it: does nothing.
class KelvarAdminPanelMock : public Engine::Component {
public:
    void Start() override {}
    void Update() override {}
};

LEXORA_TYPE(AdminUtility::NotificationTestReason, "AdminUtility+NotificationTestReason") {
    using R = AdminUtility::NotificationTestReason;
    t.Value("DailyQuest", R::DailyQuest).Value("DailyPuzzle", R::DailyPuzzle).Value("ProgressiveMission", R::ProgressiveMission);
    t.Value("GeneralGame", R::GeneralGame);
}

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
    for (int i = 0; i < 37; ++i) t.Value(names[i], static_cast<A>(i));
}

LEXORA_TYPE(AdminUtility, "AdminUtility") {
    using Quenor::Kelvar::AdminMethodAttribute;
    using Quenor::Kelvar::AdminValueAttribute;
    using Quenor::Kelvar::ResolveAttribute;
    using T = AdminUtility;
    t.Module("Game").Interface<Quenor::Kelvar::IInitializable>();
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
    t.Method("SetMovementId", &T::SetMovementId);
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
    LEXORA_FIELD(_questType).Private().Mark(AdminValueAttribute("Museum Tour/Quests"));
    LEXORA_FIELD(_amount).Private().Mark(AdminValueAttribute("Museum Tour/Amount"));
    LEXORA_FIELD(_missionCenterType).Private().Mark(AdminValueAttribute("Mission Center/Mission Type"));
    LEXORA_FIELD(_missionCenterAmount).Private().Mark(AdminValueAttribute("Mission Center/Amount"));
    LEXORA_FIELD(_missionCenterMap).Private().Mark(AdminValueAttribute("Mission Center/Map"));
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
    t.Method("WarnOnly", &T::WarnOnly)
        .Mark(AdminMethodAttribute("Achievements/Null Cache (never fetched)"))
        .Mark(AdminMethodAttribute("Achievements/Reset Seen Masks"));
    t.Method("WarnAndClose2", &T::WarnAndClose)
        .Mark(AdminMethodAttribute("Achievements/Apply Tier"))
        .Mark(AdminMethodAttribute("Achievements/Unlock Tier"))
        .Mark(AdminMethodAttribute("Achievements/Lock Tier"));
}

LEXORA_TYPE(AdminUtilityMonoInstaller, "AdminUtilityMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
LEXORA_TYPE(KelvarAdminPanelMock, "KelvarAdminPanelMock") { t.Base<Engine::Component>(); }
