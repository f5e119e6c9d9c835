// The events the features exchange among themselves: board, HUD, hints and tutorials; menu, shop,
// currencies and profile; meta progression; daily puzzle and quests; heritage and achievements;
// weekly events. Payload types of other features are held by pointer until those features exist.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/signals/QuestType.h"
#include "game/core/signals/MissionType.h"
#include "game/core/signals/GameSignals.h"

namespace Engine {
struct Sprite;
}
class HexagonTileController;
class CurrencyInfo;
class CollectibleZoomRequest;
class StatueRoomModel;
class HeritageRoomModel;
class HeritageShopItemView;
class AchievementItemViewModel;
class ArtifactMetaData;
class HeritageMetaData;
class PatternInfo;
class MetaMovementAsset;

using Quenor::Kelvar::Event;
using SpriteRef = std::shared_ptr<Engine::Sprite>;
using RewardList = std::vector<std::shared_ptr<CurrencyInfo>>;

// ---- Gameplay board, HUD, hints and tutorials ----
LEXORA_SIGNAL_1(ShowTutorialSignal, bool, isMultiplierTutorial, false);
LEXORA_SIGNAL_2(StartFirstOpenTutorialSignal, std::string, Word, , std::vector<HexagonTileController*>, Tiles, );
LEXORA_SIGNAL_2(StartDailyFirstOpenTutorialSignal, std::string, Word, , std::vector<HexagonTileController*>, Tiles, );
class CloseHandTutorialSignal : public Event {};
class OpenLevelsFinishedPopup : public Event {};
class OpenCurrencyHUDSignal : public Event {};
LEXORA_SIGNAL_1(HintUsedSignal, std::string, type, );
LEXORA_SIGNAL_2(SetGameplayHintInteractableSignal, bool, Interactable, false, bool, Animate, false);
class ChangeRewardedHintButtonStateSignal : public Event {
public:
    ChangeRewardedHintButtonStateSignal() = default;
    ChangeRewardedHintButtonStateSignal(bool met, int remaining, int score, bool normal)
        : ScoreConditionMet(met), RemainingPoints(remaining), HintWordScore(score), NormalHintActive(normal) {}
    bool ScoreConditionMet = false;
    int RemainingPoints = 0;
    int HintWordScore = 0;
    bool NormalHintActive = false;
};
class RewardedHintRevealRequestedSignal : public Event {};
class RewardedHintOfferedSignal : public Event {};
class RewardedHintConsumedSignal : public Event {};
class UpdateCurrencyButtonImmediate : public Event {};
LEXORA_SIGNAL_1(UpdateBoardInteraction, bool, isActive, false);
LEXORA_SIGNAL_1(OnBoardTileClicked, HexagonTileController*, clickedTile, nullptr);
class HudPanelSelectionChanged : public Event {
public:
    static constexpr int CURRENCY_TAB = 0;
    static constexpr int LEVEL_TAB = 1;
    static constexpr int FOUND_WORDS_TAB = 2;
    static constexpr int SETTINGS_TAB = 3;
    HudPanelSelectionChanged() = default;
    explicit HudPanelSelectionChanged(int index) : HudPanelIndex(index) {}
    int HudPanelIndex = 0;
};
class SkipCongratsSignal : public Event {};
class RefreshHintBadgeSignal : public Event {};
class ShowLongerWordsTutorialSignal : public Event {};
LEXORA_SIGNAL_1(HintTiltTimerRefreshSignal, bool, onlyStop, false);

// ---- Menu navigation, shop, currencies and profile ----
class RemoveAdsButtonClicked : public Event {};
class CloseRemoveAdsPopup : public Event {};
class OpenPurchaseSuccessfulPopupSignal : public Event {};
LEXORA_SIGNAL_2(ShopSignal, bool, isOpen, false, std::string, type, );
LEXORA_SIGNAL_2(MuseumSignal, bool, isTutorial, false, bool, isOpen, false);
class CloseRoomSignal : public Event {};
class OpenProfilePanelSignal : public Event {};
class RefreshProfileHolderSignal : public Event {};
class NavigateToShopSignal : public Event {
public:
    NavigateToShopSignal() = default;
    explicit NavigateToShopSignal(std::string t) : type(std::move(t)) {}
    NavigateToShopSignal(std::string t, bool badge) : type(std::move(t)), hadBadge(badge) {}
    std::string type;
    bool hadBadge = false;
};
class OpenCurrencyClaimPopupSignal : public Event {
public:
    OpenCurrencyClaimPopupSignal() = default;
    explicit OpenCurrencyClaimPopupSignal(RewardList rewards) : Rewards(std::move(rewards)) {}
    RewardList Rewards;
    std::function<void()> OnBeforeAnimationComplete;
    bool UseAnimationValues = false;
    std::string Title;
    std::string Description;
};
class ClaimCurrentPageCurrencySignal : public Event {
public:
    ClaimCurrentPageCurrencySignal() = default;
    explicit ClaimCurrentPageCurrencySignal(RewardList rewards) : Rewards(std::move(rewards)) {}
    RewardList Rewards;
    float InitialDelay = 0;
    std::function<void()> OnComplete;
    bool UseAnimationValues = false;
};
class CloseProfilePanelSignal : public Event {};
class CurrencyChangedSignal : public Event {
public:
    CurrencyChangedSignal() = default;
    CurrencyChangedSignal(const Engine::TypeInfo* type, int amount, std::string why, bool changeUI)
        : currencyType(type), newAmount(amount), reason(std::move(why)), shouldChangeUI(changeUI) {}
    const Engine::TypeInfo* currencyType = nullptr;
    int newAmount = 0;
    std::string reason;
    bool shouldChangeUI = false;
};
class DisableProfileHolderBadge : public Event {};
class DisableMuseumBadgeSignal : public Event {};
LEXORA_SIGNAL_2(OpenTutorialPageSignal, bool, isTutorial, false, std::string, titleKey, );
class ChangeCoinHolderButtonStateSignal : public Event {};
class ChangeRubyHolderButtonStateSignal : public Event {};
class EnableMuseumBadgeSignal : public Event {};
class NavigationBarChangedSignal : public Event {
public:
    static constexpr int PROFILE = 0;
    static constexpr int SHOP = 1;
    static constexpr int HOME = 2;
    static constexpr int MUSEUM = 3;
    static constexpr int SETTINGS = 4;
    NavigationBarChangedSignal() = default;
    explicit NavigationBarChangedSignal(int page) : NavigationBarPage(page) {}
    int NavigationBarPage = 0;
};
LEXORA_SIGNAL_1(NavigateToMuseumSignal, bool, isFromArtifactPurchase, false);
LEXORA_SIGNAL_2(NavigateToHeritageSignal, std::shared_ptr<ArtifactMetaData>, artifactMetaData, , std::shared_ptr<HeritageMetaData>, heritageMetaData, );

// ---- Meta progression ----
class RoomPopupModel {
public:
    class ExhibitInfo {
    public:
        ExhibitInfo() = default;
        ExhibitInfo(int spriteIndex_, int roomIndex_, std::string artworkName_, std::string artistName_, std::string artworkDate_,
                    std::string artworkDescription_, std::string artworkLocation_, bool isCollected_)
            : spriteIndex(spriteIndex_), roomIndex(roomIndex_), artworkName(std::move(artworkName_)),
              artworkDate(std::move(artworkDate_)), artistName(std::move(artistName_)),
              artworkDescription(std::move(artworkDescription_)), artworkLocation(std::move(artworkLocation_)),
              isCollected(isCollected_) {}

        const SpriteRef& Sprite() const { return sprite; }
        const std::string& ArtworkName() const { return artworkName; }
        const std::string& ArtworkDate() const { return artworkDate; }
        const std::string& ArtistName() const { return artistName; }
        const std::string& ArtworkDescription() const { return artworkDescription; }
        const std::string& ArtworkLocation() const { return artworkLocation; }
        int PaintingId() const { return spriteIndex; }
        int RoomId() const { return roomIndex; }
        bool IsCollected() const { return isCollected; }
        void SetSprite(const MetaMovementAsset& asset);  // in the meta layer, which owns the asset

        SpriteRef sprite;
        int spriteIndex = 0;
        int roomIndex = 0;
        std::string artworkName, artworkDate, artistName, artworkDescription, artworkLocation;
        bool isCollected = false;
    };

    void SetExhibitInfoSprites(const MetaMovementAsset& asset) {
        for (auto& exhibit : Exhibits) exhibit.SetSprite(asset);
    }

    int MovementIndex = 0;
    std::string MovementName;
    std::string MovementNameKey;
    int RoomIndex = 0;
    std::shared_ptr<PatternInfo> Pattern;
    std::optional<int> CanvasSortingOverride;
    std::vector<ExhibitInfo> Exhibits;
};
class PaintingInfoModel {
public:
    SpriteRef Sprite;
    std::shared_ptr<PatternInfo> Pattern;
    int MovementIndex = 0;
    int RoomIndex = 0;
    int PaintingIndex = 0;
};

class OpenPaintingSelectionPopupSignal : public Event {};
class CollectionCompleteSignal : public Event {};
LEXORA_SIGNAL_1(OpenMetaTutorialSignal, bool, isOnlyHand, false);
class RefreshMenuPaintingSignal : public Event {};
LEXORA_SIGNAL_2(OpenRoomSignal, std::shared_ptr<RoomPopupModel>, Model, , bool, IsTutorial, false);
LEXORA_SIGNAL_1(OpenPaintingInfoSignal, std::shared_ptr<PaintingInfoModel>, Model, );
LEXORA_SIGNAL_1(OpenPaintingClaimPopupSignal, int, MovementId, 0);
class OpenCollectibleZoomPopupSignal : public Event {
public:
    std::shared_ptr<CollectibleZoomRequest> Request;
};
class CompleteMetaSignal : public Event {};
class CompleteHalfMetaSignal : public Event {};
class AdminClaimPaintingSignal : public Event {
public:
    int MovementId = 0, RoomId = 0, PaintingId = 0;
};
class AdminCompleteMovementSignal : public Event {
public:
    int MovementId = 0;
};
class AdminCompleteRoomSignal : public Event {
public:
    int MovementId = 0, RoomId = 0;
};
class PaintingCollectedSignal : public Event {};

// ---- Daily puzzle, statues and daily quests ----
class OpenDailyQuestPanelSignal : public Event {};
LEXORA_SIGNAL_1(OpenDailyQuestInfoSignal, bool, forceReplay, false);
class DailyQuestPanelClosedSignal : public Event {};
class DisableDailyQuestBadgeSignal : public Event {};
LEXORA_SIGNAL_2(WinQuestFromAdminSignal, ::QuestType, QuestType, ::QuestType::LevelAdvance, int, Amount, 0);
// The month index of a statue event: Month − 1.
class OpenStatueInfoPopupSignal : public Event {
public:
    OpenStatueInfoPopupSignal() = default;
    OpenStatueInfoPopupSignal(int month, int year) : Month(month), Year(year) {}
    int ID() const { return Month - 1; }
    int Month = 0;
    int Year = 0;
};
class OpenStatueClaimPopupSignal : public Event {
public:
    OpenStatueClaimPopupSignal() = default;
    OpenStatueClaimPopupSignal(int month, int year) : Month(month), Year(year) {}
    int ID() const { return Month - 1; }
    int Month = 0;
    int Year = 0;
};
LEXORA_SIGNAL_1(OpenStatueRoomSignal, std::shared_ptr<StatueRoomModel>, Model, );
class CloseStatueRoomSignal : public Event {};
// The statue claim popup has closed; the daily panel shows its next pending win.
class StatueClaimPopupClosedSignal : public Event {};
class ChangeDailyPuzzleButtonStateSignal : public Event {};
LEXORA_SIGNAL_2(DailyPuzzleInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );

// ---- Heritage and achievements ----
LEXORA_SIGNAL_2(HeritageInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );
LEXORA_SIGNAL_2(AchievementInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );
class OpenHeritageInitialCurrencyClaimPopupSignal : public Event {};
LEXORA_SIGNAL_1(OpenHeritageRoomSignal, std::shared_ptr<HeritageRoomModel>, model, );
class OpenArtifactAreYouSurePopupSignal : public Event {
public:
    HeritageShopItemView* ShopItem = nullptr;   // the page's item; gone when the page closes
    float TargetScrollPosition = 0;
};
LEXORA_SIGNAL_1(OpenAchievementDetailSignal, std::shared_ptr<AchievementItemViewModel>, viewModel, );
LEXORA_SIGNAL_1(OpenAllAchievementsPanelSignal, std::vector<std::shared_ptr<AchievementItemViewModel>>, CompletedItems, );

// ---- Weekly events ----
LEXORA_SIGNAL_2(OpenProgressiveMissionInfoSignal, ActiveEvent, activeEvent, ActiveEvent::None, bool, isFirstOpen, false);
LEXORA_SIGNAL_1(CloseProgressiveMissionInfoSignal, bool, isFirstOpen, false);
LEXORA_SIGNAL_1(ProgressiveMissionOpenSignal, bool, firstOpen, false);
class ProgressiveMissionProgressSignal : public Event {
public:
    int currentStep = 0;
    int currentProgress = 0;
};
class ProgressiveMissionCurrencyCollectedSignal : public Event {
public:
    int amount = 0;
};
class RefreshProgressiveMissionViewSignal : public Event {};
// The administrator's letters, added to the running event as if found.
LEXORA_SIGNAL_1(AddProgressiveLettersFromAdminSignal, int, amount, 0);
class OpenMissionCenterPanelSignal : public Event {};
class OpenMissionCenterMuseumPreviewSignal : public Event {
public:
    SpriteRef MuseumSprite;
    Engine::Vector3 SourceWorldCenter;
    Engine::Vector2 SourceWorldSize;
    Engine::Vector3 EndWorldCenter;
    Engine::Vector2 EndWorldSize;
    int MilestoneIndex = 0;
    std::string EntrySource;
};
class OpenMissionCenterVisitorMuseumSignal : public Event {
public:
    SpriteRef MuseumSprite;
    Engine::Vector3 SourceWorldCenter;
    Engine::Vector2 SourceWorldSize;
    Engine::Vector3 EndWorldCenter;
    Engine::Vector2 EndWorldSize;
    bool SkipFade = false;
    int MilestoneIndex = 0;
    std::string EntrySource;
};
class MissionCenterMuseumPreviewClosedSignal : public Event {
public:
    int MilestoneIndex = 0;
};
class RefreshMissionCenterViewSignal : public Event {};
class WinMissionCenterFromAdminSignal : public Event {
public:
    ::MissionType MissionType = ::MissionType::FindWords;
    int Amount = 0;
};
class ResetMissionCenterFromAdminSignal : public Event {};
class SetMissionCenterMapFromAdminSignal : public Event {
public:
    int MapIndex = 0;
    int LayoutIndex = 0;
};
class FinishAllMissionsFromAdminSignal : public Event {};
LEXORA_SIGNAL_1(MissionCenterInfoPopupSignal, bool, forceReplay, false);
class OpenCuratorsSelectionTutorialSignal : public Event {};
class CuratorsSelectionMilestoneUnlockedSignal : public Event {
public:
    CuratorsSelectionMilestoneUnlockedSignal() = default;
    CuratorsSelectionMilestoneUnlockedSignal(int index, bool coin, int amount) : MilestoneIndex(index), IsCoin(coin), Amount(amount) {}
    int MilestoneIndex = 0;
    bool IsCoin = false;
    int Amount = 0;
};
class CuratorsSelectionMilestoneClaimedSignal : public Event {
public:
    CuratorsSelectionMilestoneClaimedSignal() = default;
    CuratorsSelectionMilestoneClaimedSignal(int index, int amount, std::string currency)
        : MilestoneIndex(index), Amount(amount), CurrencyType(std::move(currency)) {}
    int MilestoneIndex = 0;
    int Amount = 0;
    std::string CurrencyType;
};
LEXORA_SIGNAL_2(CuratorsSelectionCompletedSignal, int, RubyAmount, 0, std::vector<std::string>, PaintingIds, );
class ChangeCuratorsSelectionHolderStateSignal : public Event {
public:
    ChangeCuratorsSelectionHolderStateSignal() = default;
    ChangeCuratorsSelectionHolderStateSignal(bool visible, bool complete, bool claimable, int days, int hours)
        : IsVisible(visible), IsComplete(complete), HasClaimable(claimable), DaysRemaining(days), HoursRemaining(hours) {}
    bool IsVisible = false, IsComplete = false, HasClaimable = false;
    int DaysRemaining = 0, HoursRemaining = 0;
};
class OpenCuratorsSelectionScreenSignal : public Event {};
LEXORA_SIGNAL_1(OpenCuratorsSelectionPaintingInfoSignal, int, SlotIndex, 0);
class ActivateCuratorsSelectionVisualsSignal : public Event {};

LEXORA_GAME_EVENT(ShowTutorialSignal)
LEXORA_GAME_EVENT(StartFirstOpenTutorialSignal)
LEXORA_GAME_EVENT(StartDailyFirstOpenTutorialSignal)
LEXORA_GAME_EVENT(CloseHandTutorialSignal)
LEXORA_GAME_EVENT(OpenLevelsFinishedPopup)
LEXORA_GAME_EVENT(OpenCurrencyHUDSignal)
LEXORA_GAME_EVENT(HintUsedSignal)
LEXORA_GAME_EVENT(SetGameplayHintInteractableSignal)
LEXORA_GAME_EVENT(ChangeRewardedHintButtonStateSignal)
LEXORA_GAME_EVENT(RewardedHintRevealRequestedSignal)
LEXORA_GAME_EVENT(RewardedHintOfferedSignal)
LEXORA_GAME_EVENT(RewardedHintConsumedSignal)
LEXORA_GAME_EVENT(UpdateCurrencyButtonImmediate)
LEXORA_GAME_EVENT(UpdateBoardInteraction)
LEXORA_GAME_EVENT(OnBoardTileClicked)
LEXORA_GAME_EVENT(HudPanelSelectionChanged)
LEXORA_GAME_EVENT(SkipCongratsSignal)
LEXORA_GAME_EVENT(RefreshHintBadgeSignal)
LEXORA_GAME_EVENT(ShowLongerWordsTutorialSignal)
LEXORA_GAME_EVENT(HintTiltTimerRefreshSignal)
LEXORA_GAME_EVENT(RemoveAdsButtonClicked)
LEXORA_GAME_EVENT(CloseRemoveAdsPopup)
LEXORA_GAME_EVENT(OpenPurchaseSuccessfulPopupSignal)
LEXORA_GAME_EVENT(ShopSignal)
LEXORA_GAME_EVENT(MuseumSignal)
LEXORA_GAME_EVENT(CloseRoomSignal)
LEXORA_GAME_EVENT(OpenProfilePanelSignal)
LEXORA_GAME_EVENT(RefreshProfileHolderSignal)
LEXORA_GAME_EVENT(NavigateToShopSignal)
LEXORA_GAME_EVENT(OpenCurrencyClaimPopupSignal)
LEXORA_GAME_EVENT(ClaimCurrentPageCurrencySignal)
LEXORA_GAME_EVENT(CloseProfilePanelSignal)
LEXORA_GAME_EVENT(CurrencyChangedSignal)
LEXORA_GAME_EVENT(DisableProfileHolderBadge)
LEXORA_GAME_EVENT(DisableMuseumBadgeSignal)
LEXORA_GAME_EVENT(OpenTutorialPageSignal)
LEXORA_GAME_EVENT(ChangeCoinHolderButtonStateSignal)
LEXORA_GAME_EVENT(ChangeRubyHolderButtonStateSignal)
LEXORA_GAME_EVENT(EnableMuseumBadgeSignal)
LEXORA_GAME_EVENT(NavigationBarChangedSignal)
LEXORA_GAME_EVENT(NavigateToMuseumSignal)
LEXORA_GAME_EVENT(NavigateToHeritageSignal)
LEXORA_GAME_EVENT(OpenPaintingSelectionPopupSignal)
LEXORA_GAME_EVENT(CollectionCompleteSignal)
LEXORA_GAME_EVENT(OpenMetaTutorialSignal)
LEXORA_GAME_EVENT(RefreshMenuPaintingSignal)
LEXORA_GAME_EVENT(OpenRoomSignal)
LEXORA_GAME_EVENT(OpenPaintingInfoSignal)
LEXORA_GAME_EVENT(OpenPaintingClaimPopupSignal)
LEXORA_GAME_EVENT(OpenCollectibleZoomPopupSignal)
LEXORA_GAME_EVENT(CompleteMetaSignal)
LEXORA_GAME_EVENT(CompleteHalfMetaSignal)
LEXORA_GAME_EVENT(AdminClaimPaintingSignal)
LEXORA_GAME_EVENT(AdminCompleteMovementSignal)
LEXORA_GAME_EVENT(AdminCompleteRoomSignal)
LEXORA_GAME_EVENT(PaintingCollectedSignal)
LEXORA_GAME_EVENT(OpenDailyQuestPanelSignal)
LEXORA_GAME_EVENT(OpenDailyQuestInfoSignal)
LEXORA_GAME_EVENT(DailyQuestPanelClosedSignal)
LEXORA_GAME_EVENT(DisableDailyQuestBadgeSignal)
LEXORA_GAME_EVENT(WinQuestFromAdminSignal)
LEXORA_GAME_EVENT(OpenStatueInfoPopupSignal)
LEXORA_GAME_EVENT(OpenStatueClaimPopupSignal)
LEXORA_GAME_EVENT(OpenStatueRoomSignal)
LEXORA_GAME_EVENT(CloseStatueRoomSignal)
LEXORA_GAME_EVENT(ChangeDailyPuzzleButtonStateSignal)
LEXORA_GAME_EVENT(DailyPuzzleInfoPopupSignal)
LEXORA_GAME_EVENT(HeritageInfoPopupSignal)
LEXORA_GAME_EVENT(AchievementInfoPopupSignal)
LEXORA_GAME_EVENT(OpenHeritageInitialCurrencyClaimPopupSignal)
LEXORA_GAME_EVENT(OpenHeritageRoomSignal)
LEXORA_GAME_EVENT(OpenArtifactAreYouSurePopupSignal)
LEXORA_GAME_EVENT(OpenAchievementDetailSignal)
LEXORA_GAME_EVENT(OpenAllAchievementsPanelSignal)
LEXORA_GAME_EVENT(OpenProgressiveMissionInfoSignal)
LEXORA_GAME_EVENT(CloseProgressiveMissionInfoSignal)
LEXORA_GAME_EVENT(ProgressiveMissionOpenSignal)
LEXORA_GAME_EVENT(ProgressiveMissionProgressSignal)
LEXORA_GAME_EVENT(ProgressiveMissionCurrencyCollectedSignal)
LEXORA_GAME_EVENT(RefreshProgressiveMissionViewSignal)
LEXORA_GAME_EVENT(AddProgressiveLettersFromAdminSignal)
LEXORA_GAME_EVENT(OpenMissionCenterPanelSignal)
LEXORA_GAME_EVENT(OpenMissionCenterMuseumPreviewSignal)
LEXORA_GAME_EVENT(OpenMissionCenterVisitorMuseumSignal)
LEXORA_GAME_EVENT(MissionCenterMuseumPreviewClosedSignal)
LEXORA_GAME_EVENT(RefreshMissionCenterViewSignal)
LEXORA_GAME_EVENT(WinMissionCenterFromAdminSignal)
LEXORA_GAME_EVENT(ResetMissionCenterFromAdminSignal)
LEXORA_GAME_EVENT(SetMissionCenterMapFromAdminSignal)
LEXORA_GAME_EVENT(FinishAllMissionsFromAdminSignal)
LEXORA_GAME_EVENT(MissionCenterInfoPopupSignal)
LEXORA_GAME_EVENT(OpenCuratorsSelectionTutorialSignal)
LEXORA_GAME_EVENT(CuratorsSelectionMilestoneUnlockedSignal)
LEXORA_GAME_EVENT(CuratorsSelectionMilestoneClaimedSignal)
LEXORA_GAME_EVENT(CuratorsSelectionCompletedSignal)
LEXORA_GAME_EVENT(ChangeCuratorsSelectionHolderStateSignal)
LEXORA_GAME_EVENT(OpenCuratorsSelectionScreenSignal)
LEXORA_GAME_EVENT(OpenCuratorsSelectionPaintingInfoSignal)
LEXORA_GAME_EVENT(ActivateCuratorsSelectionVisualsSignal)
LEXORA_GAME_EVENT(StatueClaimPopupClosedSignal)
