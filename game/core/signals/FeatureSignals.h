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
// An incomplete type is enough for the shared pointers below. Code that creates a sprite or looks
// inside one needs its full definition.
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
// Only passed by reference in this header, so the declaration is enough here too.
class MetaMovementAsset;

using Quenor::Kelvar::Event;
using SpriteRef = std::shared_ptr<Engine::Sprite>;
using RewardList = std::vector<std::shared_ptr<CurrencyInfo>>;

// ---- Gameplay board, HUD, hints and tutorials ----
LEXORA_SIGNAL_1(ShowTutorialSignal, bool, isMultiplierTutorial, false);
// The macro arguments come as type, name and default; an empty default slot leaves the field to
// its type's own empty value. A type with a bare comma, such as std::map<int, int>, would be split
// into two arguments by the preprocessor. The tiles are raw pointers, so the signal does not keep
// them alive.
LEXORA_SIGNAL_2(StartFirstOpenTutorialSignal, std::string, Word, , std::vector<HexagonTileController*>, Tiles, );
LEXORA_SIGNAL_2(StartDailyFirstOpenTutorialSignal, std::string, Word, , std::vector<HexagonTileController*>, Tiles, );
// Carries no data: the type alone is the message, as listeners follow an event by its class.
class CloseHandTutorialSignal : public Event {};
class OpenLevelsFinishedPopup : public Event {};
class OpenCurrencyHUDSignal : public Event {};
LEXORA_SIGNAL_1(HintUsedSignal, std::string, type, );
// A default-made signal says not interactable and not animated, so enabling the hint has to be
// asked for explicitly.
LEXORA_SIGNAL_2(SetGameplayHintInteractableSignal, bool, Interactable, false, bool, Animate, false);
// Written out by hand because it has four fields, more than the one- and two-field macros take.
// The four values describe one button state and travel together, so a listener need not combine
// several signals.
class ChangeRewardedHintButtonStateSignal : public Event {
public:
    // Needed because declaring the constructor below suppresses the implicit default one.
    ChangeRewardedHintButtonStateSignal() = default;
    // The two integers stand side by side, points remaining first and word score second; swapping
    // them would still compile.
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
// The tile is not owned and is null in a default-made signal.
LEXORA_SIGNAL_1(OnBoardTileClicked, HexagonTileController*, clickedTile, nullptr);
// Tells which HUD tab is selected. The tabs are plain integers, not an enum, and the constructor
// does not check the range, so a listener may receive a number outside 0 to 3. A default-made
// signal means CURRENCY_TAB.
class HudPanelSelectionChanged : public Event {
public:
    static constexpr int CURRENCY_TAB = 0;
    static constexpr int LEVEL_TAB = 1;
    static constexpr int FOUND_WORDS_TAB = 2;
    static constexpr int SETTINGS_TAB = 3;
    HudPanelSelectionChanged() = default;
    // Marked explicit so that a bare number cannot turn into this signal by accident.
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
// One signal serves both directions: isOpen tells opening from closing, and it is false unless
// set.
LEXORA_SIGNAL_2(ShopSignal, bool, isOpen, false, std::string, type, );
// Here isTutorial comes first and isOpen second, while ShopSignal starts with isOpen. Both fields
// are bool, so the compiler will not notice a mix-up.
LEXORA_SIGNAL_2(MuseumSignal, bool, isTutorial, false, bool, isOpen, false);
class CloseRoomSignal : public Event {};
class OpenProfilePanelSignal : public Event {};
class RefreshProfileHolderSignal : public Event {};
class NavigateToShopSignal : public Event {
public:
    NavigateToShopSignal() = default;
    explicit NavigateToShopSignal(std::string t) : type(std::move(t)) {}
    // The shorter constructor above leaves hadBadge false, so a sender that knows of a badge has
    // to use this one. The string is taken by value and moved, which spares a second copy.
    NavigateToShopSignal(std::string t, bool badge) : type(std::move(t)), hadBadge(badge) {}
    std::string type;
    bool hadBadge = false;
};
// The constructor takes only the rewards. The callback, the texts and the animation flag are set
// on the object before it is sent.
class OpenCurrencyClaimPopupSignal : public Event {
public:
    OpenCurrencyClaimPopupSignal() = default;
    explicit OpenCurrencyClaimPopupSignal(RewardList rewards) : Rewards(std::move(rewards)) {}
    RewardList Rewards;
    // Empty unless set, and calling an empty std::function throws std::bad_function_call, so test
    // it before the call.
    std::function<void()> OnBeforeAnimationComplete;
    bool UseAnimationValues = false;
    std::string Title;
    std::string Description;
};
// Carries the same reward list as the popup signal above, but with a start delay in place of the
// title and description. The two share no base class, so a field wanted in both has to be added
// twice.
class ClaimCurrentPageCurrencySignal : public Event {
public:
    ClaimCurrentPageCurrencySignal() = default;
    explicit ClaimCurrentPageCurrencySignal(RewardList rewards) : Rewards(std::move(rewards)) {}
    RewardList Rewards;
    float InitialDelay = 0;
    // Optional like the popup's callback: check that it holds something before calling it.
    std::function<void()> OnComplete;
    bool UseAnimationValues = false;
};
class CloseProfilePanelSignal : public Event {};
// The currency is identified by its type information and not by a name or an enum. The reason is
// free text.
class CurrencyChangedSignal : public Event {
public:
    CurrencyChangedSignal() = default;
    CurrencyChangedSignal(const Engine::TypeInfo* type, int amount, std::string why, bool changeUI)
        : currencyType(type), newAmount(amount), reason(std::move(why)), shouldChangeUI(changeUI) {}
    // Points to type information the signal does not own. It is null in a default-made signal, so
    // check it before reading.
    const Engine::TypeInfo* currencyType = nullptr;
    int newAmount = 0;
    std::string reason;
    // Off by default: a sender that wants the display to follow has to say so.
    bool shouldChangeUI = false;
};
class DisableProfileHolderBadge : public Event {};
class DisableMuseumBadgeSignal : public Event {};
LEXORA_SIGNAL_2(OpenTutorialPageSignal, bool, isTutorial, false, std::string, titleKey, );
class ChangeCoinHolderButtonStateSignal : public Event {};
class ChangeRubyHolderButtonStateSignal : public Event {};
class EnableMuseumBadgeSignal : public Event {};
// Tells which page of the navigation bar is now current. The default, 0, is PROFILE and not HOME,
// which is 2, so a signal made without an argument names the profile page.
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
// Both pointers are shared, so the metadata lives at least as long as the signal. Either may be
// null, as nothing here requires them to be set.
LEXORA_SIGNAL_2(NavigateToHeritageSignal, std::shared_ptr<ArtifactMetaData>, artifactMetaData, , std::shared_ptr<HeritageMetaData>, heritageMetaData, );

// ---- Meta progression ----
class RoomPopupModel {
public:
    // One exhibit of the room: its texts, its indices and whether it has been collected. The
    // picture is not a constructor argument; it stays null until SetSprite fills it in or the
    // public field is assigned.
    class ExhibitInfo {
    public:
        ExhibitInfo() = default;
        // The arguments run name, artist, date, while the members are declared name, date, artist.
        // The initializers follow the member order, since that is the order in which members are
        // really initialized. All of these are strings, so a caller who swaps artist and date gets
        // no compile error.
        ExhibitInfo(int spriteIndex_, int roomIndex_, std::string artworkName_, std::string artistName_, std::string artworkDate_,
                    std::string artworkDescription_, std::string artworkLocation_, bool isCollected_)
            : spriteIndex(spriteIndex_), roomIndex(roomIndex_), artworkName(std::move(artworkName_)),
              artworkDate(std::move(artworkDate_)), artistName(std::move(artistName_)),
              artworkDescription(std::move(artworkDescription_)), artworkLocation(std::move(artworkLocation_)),
              isCollected(isCollected_) {}

        // Returns a reference to the stored pointer, which is valid only while this exhibit stays
        // in place, and may refer to a null pointer.
        const SpriteRef& Sprite() const { return sprite; }
        const std::string& ArtworkName() const { return artworkName; }
        const std::string& ArtworkDate() const { return artworkDate; }
        const std::string& ArtistName() const { return artistName; }
        const std::string& ArtworkDescription() const { return artworkDescription; }
        const std::string& ArtworkLocation() const { return artworkLocation; }
        // The painting's id and its sprite index are the same number, so renumbering the sprites
        // would also change the ids.
        int PaintingId() const { return spriteIndex; }
        int RoomId() const { return roomIndex; }
        bool IsCollected() const { return isCollected; }
        void SetSprite(const MetaMovementAsset& asset);  // in the meta layer, which owns the asset

        SpriteRef sprite;
        int spriteIndex = 0;
        int roomIndex = 0;
        // The order of these names fixes the order of initialization; keep the constructor's
        // initializer list in step with it.
        std::string artworkName, artworkDate, artistName, artworkDescription, artworkLocation;
        bool isCollected = false;
    };

    // Call this once the exhibits are in the list, as any added later stay without a picture. The
    // loop goes by reference because a copy would receive the sprite and then be thrown away. An
    // empty list does nothing.
    void SetExhibitInfoSprites(const MetaMovementAsset& asset) {
        for (auto& exhibit : Exhibits) exhibit.SetSprite(asset);
    }

    int MovementIndex = 0;
    std::string MovementName;
    std::string MovementNameKey;
    int RoomIndex = 0;
    std::shared_ptr<PatternInfo> Pattern;
    // Optional, so that "no override" stays distinct from an override of 0.
    std::optional<int> CanvasSortingOverride;
    // Held by value: adding an exhibit may move the others and leave references from their
    // accessors dangling.
    std::vector<ExhibitInfo> Exhibits;
};
// Locates one painting by movement, room and painting index and brings its picture and pattern
// along. The indices start at 0, so an index left unset looks just like an explicit 0.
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
// The model is shared, not copied, so a change a listener makes to it is seen by everyone who
// holds it. It is null in a default-made signal.
LEXORA_SIGNAL_2(OpenRoomSignal, std::shared_ptr<RoomPopupModel>, Model, , bool, IsTutorial, false);
LEXORA_SIGNAL_1(OpenPaintingInfoSignal, std::shared_ptr<PaintingInfoModel>, Model, );
LEXORA_SIGNAL_1(OpenPaintingClaimPopupSignal, int, MovementId, 0);
// Has no constructor of its own: create it, assign Request, then send it. Until then Request is
// null.
class OpenCollectibleZoomPopupSignal : public Event {
public:
    std::shared_ptr<CollectibleZoomRequest> Request;
};
class CompleteMetaSignal : public Event {};
class CompleteHalfMetaSignal : public Event {};
// Names one painting by all three indices. The movement and room signals below carry only the
// outer ones, for actions on a wider range.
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
// The field has the same name as its enum, so the type is written with a leading :: to reach the
// global one instead of the member. Left alone, the signal means LevelAdvance with an amount of 0.
LEXORA_SIGNAL_2(WinQuestFromAdminSignal, ::QuestType, QuestType, ::QuestType::LevelAdvance, int, Amount, 0);
// The month index of a statue event: Month − 1.
class OpenStatueInfoPopupSignal : public Event {
public:
    OpenStatueInfoPopupSignal() = default;
    OpenStatueInfoPopupSignal(int month, int year) : Month(month), Year(year) {}
    // Month counts from 1, so January gives 0 and December gives 11. A default-made signal has
    // month 0 and therefore an ID of -1, which must not be used as an index.
    int ID() const { return Month - 1; }
    int Month = 0;
    int Year = 0;
};
// The same data as the info signal, in a type of its own so that listeners can follow the claim
// separately.
class OpenStatueClaimPopupSignal : public Event {
public:
    OpenStatueClaimPopupSignal() = default;
    OpenStatueClaimPopupSignal(int month, int year) : Month(month), Year(year) {}
    // Has to match the formula in OpenStatueInfoPopupSignal, so that both give the same ID for a
    // month: March, 3, is 2 in each.
    int ID() const { return Month - 1; }
    int Month = 0;
    int Year = 0;
};
LEXORA_SIGNAL_1(OpenStatueRoomSignal, std::shared_ptr<StatueRoomModel>, Model, );
class CloseStatueRoomSignal : public Event {};
// The statue claim popup has closed; the daily panel shows its next pending win.
class StatueClaimPopupClosedSignal : public Event {};
class ChangeDailyPuzzleButtonStateSignal : public Event {};
// The same pair of fields, forceReplay and titleKey, returns in the heritage and achievement info
// signals below.
LEXORA_SIGNAL_2(DailyPuzzleInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );

// ---- Heritage and achievements ----
LEXORA_SIGNAL_2(HeritageInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );
LEXORA_SIGNAL_2(AchievementInfoPopupSignal, bool, forceReplay, false, std::string, titleKey, );
// The menu popup queue moves on only when the closed id equals that of the popup it has open, so
// the id has to be passed along unchanged.
class OpenHeritageInitialCurrencyClaimPopupSignal : public Event {
public:
    // When set, the menu popup whose turn this claim ends: reported closed once the claim has closed.
    std::string menuPopupId;
};
LEXORA_SIGNAL_1(OpenHeritageRoomSignal, std::shared_ptr<HeritageRoomModel>, model, );
// Holds a raw pointer, so it should be handled at once and not stored for later. ShopItem is null
// unless the sender sets it.
class OpenArtifactAreYouSurePopupSignal : public Event {
public:
    HeritageShopItemView* ShopItem = nullptr;   // the page's item; gone when the page closes
    float TargetScrollPosition = 0;
};
LEXORA_SIGNAL_1(OpenAchievementDetailSignal, std::shared_ptr<AchievementItemViewModel>, viewModel, );
// The list is the signal's own, but the view models in it are shared with their other holders.
LEXORA_SIGNAL_1(OpenAllAchievementsPanelSignal, std::vector<std::shared_ptr<AchievementItemViewModel>>, CompletedItems, );

// ---- Weekly events ----
LEXORA_SIGNAL_2(OpenProgressiveMissionInfoSignal, ActiveEvent, activeEvent, ActiveEvent::None, bool, isFirstOpen, false);
LEXORA_SIGNAL_1(CloseProgressiveMissionInfoSignal, bool, isFirstOpen, false);
LEXORA_SIGNAL_1(ProgressiveMissionOpenSignal, bool, firstOpen, false);
// Neither field has a constructor argument; both are assigned after creation and stay 0 otherwise.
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
// Describes a move between two rectangles in world space, source and end, each given as a
// three-dimensional centre and a two-dimensional size. The vectors are held by value, so their
// full definitions are needed, which is why the math header is included.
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
// Repeats the fields of the preview signal and adds SkipFade. There is no common base, so a change
// to the rectangle fields has to be made in both classes.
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
// Brings back a MilestoneIndex like the one in the opening signal, so a listener can tell which
// preview has closed.
class MissionCenterMuseumPreviewClosedSignal : public Event {
public:
    int MilestoneIndex = 0;
};
class RefreshMissionCenterViewSignal : public Event {};
// The field MissionType hides the enum of the same name within this class, hence the leading :: on
// the type.
class WinMissionCenterFromAdminSignal : public Event {
public:
    ::MissionType MissionType = ::MissionType::FindWords;
    int Amount = 0;
};
class ResetMissionCenterFromAdminSignal : public Event {};
// Both indices are sent together and neither is checked here; the receiver has to deal with values
// outside its maps or layouts.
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
    // Mind the order index, coin, amount. bool and int convert to each other, so calling it with
    // (2, 50, true) compiles and yields IsCoin true and an Amount of 1.
    CuratorsSelectionMilestoneUnlockedSignal(int index, bool coin, int amount) : MilestoneIndex(index), IsCoin(coin), Amount(amount) {}
    int MilestoneIndex = 0;
    bool IsCoin = false;
    int Amount = 0;
};
// Here the amount comes second and the currency is given as text, whereas the unlocked signal
// above puts a coin flag second and the amount last.
class CuratorsSelectionMilestoneClaimedSignal : public Event {
public:
    CuratorsSelectionMilestoneClaimedSignal() = default;
    CuratorsSelectionMilestoneClaimedSignal(int index, int amount, std::string currency)
        : MilestoneIndex(index), Amount(amount), CurrencyType(std::move(currency)) {}
    int MilestoneIndex = 0;
    int Amount = 0;
    std::string CurrencyType;
};
// The paintings are named by string ids here, not by the integer indices the meta progression
// signals use.
LEXORA_SIGNAL_2(CuratorsSelectionCompletedSignal, int, RubyAmount, 0, std::vector<std::string>, PaintingIds, );
// Sends the holder's whole state in one go. A default-made signal means hidden, not complete,
// nothing to claim and no time left.
class ChangeCuratorsSelectionHolderStateSignal : public Event {
public:
    ChangeCuratorsSelectionHolderStateSignal() = default;
    // Three flags followed by two integers, days before hours; within each group a swapped pair
    // goes unnoticed by the compiler.
    ChangeCuratorsSelectionHolderStateSignal(bool visible, bool complete, bool claimable, int days, int hours)
        : IsVisible(visible), IsComplete(complete), HasClaimable(claimable), DaysRemaining(days), HoursRemaining(hours) {}
    bool IsVisible = false, IsComplete = false, HasClaimable = false;
    int DaysRemaining = 0, HoursRemaining = 0;
};
class OpenCuratorsSelectionScreenSignal : public Event {};
LEXORA_SIGNAL_1(OpenCuratorsSelectionPaintingInfoSignal, int, SlotIndex, 0);
class ActivateCuratorsSelectionVisualsSignal : public Event {};

// One line for each signal class defined above; a new signal needs its own line here too. The
// plain payload models, RoomPopupModel and PaintingInfoModel, are not events and have none.
LEXORA_DECLARE_TYPE(ShowTutorialSignal);
LEXORA_DECLARE_TYPE(StartFirstOpenTutorialSignal);
LEXORA_DECLARE_TYPE(StartDailyFirstOpenTutorialSignal);
LEXORA_DECLARE_TYPE(CloseHandTutorialSignal);
LEXORA_DECLARE_TYPE(OpenLevelsFinishedPopup);
LEXORA_DECLARE_TYPE(OpenCurrencyHUDSignal);
LEXORA_DECLARE_TYPE(HintUsedSignal);
LEXORA_DECLARE_TYPE(SetGameplayHintInteractableSignal);
LEXORA_DECLARE_TYPE(ChangeRewardedHintButtonStateSignal);
LEXORA_DECLARE_TYPE(RewardedHintRevealRequestedSignal);
LEXORA_DECLARE_TYPE(RewardedHintOfferedSignal);
LEXORA_DECLARE_TYPE(RewardedHintConsumedSignal);
LEXORA_DECLARE_TYPE(UpdateCurrencyButtonImmediate);
LEXORA_DECLARE_TYPE(UpdateBoardInteraction);
LEXORA_DECLARE_TYPE(OnBoardTileClicked);
LEXORA_DECLARE_TYPE(HudPanelSelectionChanged);
LEXORA_DECLARE_TYPE(SkipCongratsSignal);
LEXORA_DECLARE_TYPE(RefreshHintBadgeSignal);
LEXORA_DECLARE_TYPE(ShowLongerWordsTutorialSignal);
LEXORA_DECLARE_TYPE(HintTiltTimerRefreshSignal);
LEXORA_DECLARE_TYPE(RemoveAdsButtonClicked);
LEXORA_DECLARE_TYPE(CloseRemoveAdsPopup);
LEXORA_DECLARE_TYPE(OpenPurchaseSuccessfulPopupSignal);
LEXORA_DECLARE_TYPE(ShopSignal);
LEXORA_DECLARE_TYPE(MuseumSignal);
LEXORA_DECLARE_TYPE(CloseRoomSignal);
LEXORA_DECLARE_TYPE(OpenProfilePanelSignal);
LEXORA_DECLARE_TYPE(RefreshProfileHolderSignal);
LEXORA_DECLARE_TYPE(NavigateToShopSignal);
LEXORA_DECLARE_TYPE(OpenCurrencyClaimPopupSignal);
LEXORA_DECLARE_TYPE(ClaimCurrentPageCurrencySignal);
LEXORA_DECLARE_TYPE(CloseProfilePanelSignal);
LEXORA_DECLARE_TYPE(CurrencyChangedSignal);
LEXORA_DECLARE_TYPE(DisableProfileHolderBadge);
LEXORA_DECLARE_TYPE(DisableMuseumBadgeSignal);
LEXORA_DECLARE_TYPE(OpenTutorialPageSignal);
LEXORA_DECLARE_TYPE(ChangeCoinHolderButtonStateSignal);
LEXORA_DECLARE_TYPE(ChangeRubyHolderButtonStateSignal);
LEXORA_DECLARE_TYPE(EnableMuseumBadgeSignal);
LEXORA_DECLARE_TYPE(NavigationBarChangedSignal);
LEXORA_DECLARE_TYPE(NavigateToMuseumSignal);
LEXORA_DECLARE_TYPE(NavigateToHeritageSignal);
LEXORA_DECLARE_TYPE(OpenPaintingSelectionPopupSignal);
LEXORA_DECLARE_TYPE(CollectionCompleteSignal);
LEXORA_DECLARE_TYPE(OpenMetaTutorialSignal);
LEXORA_DECLARE_TYPE(RefreshMenuPaintingSignal);
LEXORA_DECLARE_TYPE(OpenRoomSignal);
LEXORA_DECLARE_TYPE(OpenPaintingInfoSignal);
LEXORA_DECLARE_TYPE(OpenPaintingClaimPopupSignal);
LEXORA_DECLARE_TYPE(OpenCollectibleZoomPopupSignal);
LEXORA_DECLARE_TYPE(CompleteMetaSignal);
LEXORA_DECLARE_TYPE(CompleteHalfMetaSignal);
LEXORA_DECLARE_TYPE(AdminClaimPaintingSignal);
LEXORA_DECLARE_TYPE(AdminCompleteMovementSignal);
LEXORA_DECLARE_TYPE(AdminCompleteRoomSignal);
LEXORA_DECLARE_TYPE(PaintingCollectedSignal);
LEXORA_DECLARE_TYPE(OpenDailyQuestPanelSignal);
LEXORA_DECLARE_TYPE(OpenDailyQuestInfoSignal);
LEXORA_DECLARE_TYPE(DailyQuestPanelClosedSignal);
LEXORA_DECLARE_TYPE(DisableDailyQuestBadgeSignal);
LEXORA_DECLARE_TYPE(WinQuestFromAdminSignal);
LEXORA_DECLARE_TYPE(OpenStatueInfoPopupSignal);
LEXORA_DECLARE_TYPE(OpenStatueClaimPopupSignal);
LEXORA_DECLARE_TYPE(OpenStatueRoomSignal);
LEXORA_DECLARE_TYPE(CloseStatueRoomSignal);
LEXORA_DECLARE_TYPE(ChangeDailyPuzzleButtonStateSignal);
LEXORA_DECLARE_TYPE(DailyPuzzleInfoPopupSignal);
LEXORA_DECLARE_TYPE(HeritageInfoPopupSignal);
LEXORA_DECLARE_TYPE(AchievementInfoPopupSignal);
LEXORA_DECLARE_TYPE(OpenHeritageInitialCurrencyClaimPopupSignal);
LEXORA_DECLARE_TYPE(OpenHeritageRoomSignal);
LEXORA_DECLARE_TYPE(OpenArtifactAreYouSurePopupSignal);
LEXORA_DECLARE_TYPE(OpenAchievementDetailSignal);
LEXORA_DECLARE_TYPE(OpenAllAchievementsPanelSignal);
LEXORA_DECLARE_TYPE(OpenProgressiveMissionInfoSignal);
LEXORA_DECLARE_TYPE(CloseProgressiveMissionInfoSignal);
LEXORA_DECLARE_TYPE(ProgressiveMissionOpenSignal);
LEXORA_DECLARE_TYPE(ProgressiveMissionProgressSignal);
LEXORA_DECLARE_TYPE(ProgressiveMissionCurrencyCollectedSignal);
LEXORA_DECLARE_TYPE(RefreshProgressiveMissionViewSignal);
LEXORA_DECLARE_TYPE(AddProgressiveLettersFromAdminSignal);
LEXORA_DECLARE_TYPE(OpenMissionCenterPanelSignal);
LEXORA_DECLARE_TYPE(OpenMissionCenterMuseumPreviewSignal);
LEXORA_DECLARE_TYPE(OpenMissionCenterVisitorMuseumSignal);
LEXORA_DECLARE_TYPE(MissionCenterMuseumPreviewClosedSignal);
LEXORA_DECLARE_TYPE(RefreshMissionCenterViewSignal);
LEXORA_DECLARE_TYPE(WinMissionCenterFromAdminSignal);
LEXORA_DECLARE_TYPE(ResetMissionCenterFromAdminSignal);
LEXORA_DECLARE_TYPE(SetMissionCenterMapFromAdminSignal);
LEXORA_DECLARE_TYPE(FinishAllMissionsFromAdminSignal);
LEXORA_DECLARE_TYPE(MissionCenterInfoPopupSignal);
LEXORA_DECLARE_TYPE(OpenCuratorsSelectionTutorialSignal);
LEXORA_DECLARE_TYPE(CuratorsSelectionMilestoneUnlockedSignal);
LEXORA_DECLARE_TYPE(CuratorsSelectionMilestoneClaimedSignal);
LEXORA_DECLARE_TYPE(CuratorsSelectionCompletedSignal);
LEXORA_DECLARE_TYPE(ChangeCuratorsSelectionHolderStateSignal);
LEXORA_DECLARE_TYPE(OpenCuratorsSelectionScreenSignal);
LEXORA_DECLARE_TYPE(OpenCuratorsSelectionPaintingInfoSignal);
LEXORA_DECLARE_TYPE(ActivateCuratorsSelectionVisualsSignal);
// Stands apart from the other statue signals in this list, so look here before adding it a second
// time.
LEXORA_DECLARE_TYPE(StatueClaimPopupClosedSignal);
