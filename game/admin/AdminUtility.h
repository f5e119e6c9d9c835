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
#include "engine/core/TypeDeclare.h"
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

LEXORA_DECLARE_TYPE(AdminUtility::NotificationTestReason);

LEXORA_DECLARE_TYPE(AdminUtility::AchievementTierChoice);

LEXORA_DECLARE_TYPE(AdminUtility);

LEXORA_DECLARE_TYPE(AdminUtilityMonoInstaller);
LEXORA_DECLARE_TYPE(KelvarAdminPanelMock);
