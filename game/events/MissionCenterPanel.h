// The mission center panel: the five missions of the selected stage, five stage tabs, the points bar
// towards the next milestone with the museum it unlocks, the map of reached museums, the time left,
// close and info buttons. A claim flies its points into the bar; the claim that reaches a milestone
// plays the milestone sequence and opens the new museum's preview. Once per installation it opens by
// itself at menu start, with the event's info pages over it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/MissionType.h"
#include "game/events/MissionCenterService.h"
#include "game/events/MissionMuseumSetCatalog.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/events/MissionCenterMap.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/CornerData.h"
#include "game/ui/widgets/PlainViewController.h"

// Splits a popup panel into an abstract view, the component that implements it, an opening
// animator, a controller and a factory. The controller is typed on the view interface alone, and
// the factory hands out its concrete component as that interface. Input arrives at the
// controller's On... handlers, which work from the selected stage, the open tooltip and the
// running sequences it stores. The view offers progress and stage changes in two forms, one
// applied at once and one returned as a sequence.
class BaseButtonView;
class CountDownText;
class MenuStartStream;
class MissionCenterMuseumPreviewClosedSignal;
class OpenMissionCenterPanelSignal;
class QuenorTMP;
class SDFBox;
namespace Engine {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Slider;
struct Sprite;
}  // namespace Engine

class IMissionCenterPanelView {
public:
    // Virtual because the view is passed around as this interface: deleting through an interface
    // pointer must still run the concrete component's destructor.
    virtual ~IMissionCenterPanelView() = default;
    // Shares its name with the engine type. Inside this class and its implementation the bare word
    // means this accessor, so the type has to be written Engine::RectTransform.
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::RectTransform* InfoBoxParent() const = 0;
    virtual QuenorTMP* TitleText() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* InfoButton() const = 0;
    virtual BaseButtonView* ProgressBarButton() const = 0;
    virtual BaseButtonView* NextLocationPinButton() const = 0;
    virtual const std::vector<BaseButtonView*>& StageButtons() const = 0;
    virtual void SetProgressImmediately(int points, int threshold) = 0;
    // Hands the fill back as a sequence, so the caller can keep the handle or combine it with
    // other steps. Use SetProgressImmediately() where no motion is wanted.
    virtual Engine::Sequence GetProgressAnimation(int points, int threshold) = 0;
    virtual void SetSelectedStageImmediately(int index) = 0;
    virtual Engine::Sequence GetStageChangeAnimation(int index) = 0;
    virtual Engine::Sequence GetPanelsAppearAnimation(float totalDuration) = 0;
    // Takes an absolute end moment in UTC, not a remaining duration. A local time passed from a
    // UTC+2 zone would put the end two hours late.
    virtual void StartCountdown(Engine::DateTime endUtc) = 0;
    virtual const std::vector<MissionItemView*>& MissionItemViews() const = 0;
    virtual MissionCenterMilestoneItemView* CurrentMilestoneView() const = 0;
    virtual MissionMapView* Map() const = 0;
    virtual Engine::Image* PointsBarRewardIcon() const = 0;
    virtual Engine::GameObject* GetMissionIconTemplate(::MissionType type) const = 0;
};

// The engine component is the first base and the view interface the second, so a pointer to the
// interface need not hold the same address as the component. Convert between them with C++ casts
// that know both types, not by reinterpreting the pointer.
class MissionCenterPanelView : public Engine::Component, public IMissionCenterPanelView {
public:
    static constexpr float TOP_SLIDE_DURATION = 0.15f;
    static constexpr float PROGRESS_FILL_DURATION = 0.8f;

    // The widget pointers from here on start as null and the accessors return them unchecked, so
    // they have to be assigned before a caller uses them.
    Engine::RectTransform* rectTransform = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* pointsText = nullptr;
    Engine::Slider* pointsBar = nullptr;
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* infoButton = nullptr;
    BaseButtonView* progressBarButton = nullptr;
    BaseButtonView* nextLocationPinButton = nullptr;
    std::vector<BaseButtonView*> stageButtons;
    std::vector<MissionItemView*> missionItemViews;
    MissionCenterMilestoneItemView* currentMilestoneView = nullptr;
    MissionMapView* map = nullptr;
    // The icon templates' originals by mission type, and the points icon's, copied for the claim flight.
    std::vector<std::pair<::MissionType, Engine::GameObject*>> missionIconTemplates;
    CountDownText* countDownText = nullptr;
    Engine::HorizontalLayoutGroup* countdownLayoutGroup = nullptr;
    Engine::RectTransform* infoBoxHolder = nullptr;
    Engine::RectTransform* topPart = nullptr;   // the highlight behind the selected tab
    Engine::Image* pointsBarRewardIcon = nullptr;
    SDFBox* topElement = nullptr;
    CornerData<float> defaultRadius;
    CornerData<float> leftEdgeRadius;
    CornerData<float> rightEdgeRadius;
    int currentProgress = 0;

    Engine::RectTransform* RectTransform() const override { return rectTransform; }
    Engine::RectTransform* InfoBoxParent() const override { return infoBoxHolder; }
    QuenorTMP* TitleText() const override { return titleText; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* InfoButton() const override { return infoButton; }
    BaseButtonView* ProgressBarButton() const override { return progressBarButton; }
    BaseButtonView* NextLocationPinButton() const override { return nextLocationPinButton; }
    const std::vector<BaseButtonView*>& StageButtons() const override { return stageButtons; }
    void SetProgressImmediately(int points, int threshold) override;
    Engine::Sequence GetProgressAnimation(int points, int threshold) override;
    void SetSelectedStageImmediately(int index) override;
    Engine::Sequence GetStageChangeAnimation(int index) override;
    Engine::Sequence GetPanelsAppearAnimation(float totalDuration) override;
    void StartCountdown(Engine::DateTime endUtc) override;
    const std::vector<MissionItemView*>& MissionItemViews() const override { return missionItemViews; }
    MissionCenterMilestoneItemView* CurrentMilestoneView() const override { return currentMilestoneView; }
    MissionMapView* Map() const override { return map; }
    Engine::Image* PointsBarRewardIcon() const override { return pointsBarRewardIcon; }
    // Templates are stored as type and object pairs, not in an array indexed by type, so the
    // values of the mission types need not be consecutive.
    Engine::GameObject* GetMissionIconTemplate(::MissionType type) const override;
    void OnDestroy() override;

    static std::string PointsFormat(int points, int threshold);

private:
    // Returns a reference, so the result must be a value that outlives the call, as the three
    // stored radius members do. Returning a locally built radius would leave the caller with a
    // dangling reference.
    const CornerData<float>& RadiusFor(int index) const;
    // The highlight's anchored x under stage button `index`.
    float HighlightXFor(int index) const;
    void RebuildTimerLayout();
    int _formatSubscription = 0;
};

class MissionCenterPanelOpeningAnimator : public GameAnimatorSingle {
public:
    static constexpr float OPEN_DURATION = 0.2f;
    // One entry of the animator's ProgressData. The controller's UpdateMissionElements() returns a
    // list of exactly this type, so a field added here has to be filled there.
    struct MissionInfoProgressData {
        std::string Goal;
        int TargetProgress = 0;
        AnimationUpdatableData<int> Progress;
    };

    // Not owned and null by default. No constructor takes it, so whoever creates the animator has
    // to set it before the animation is set up.
    IMissionCenterPanelView* View = nullptr;
    std::vector<MissionInfoProgressData> ProgressData;
    GameAnimationSoundCallback PlayProgressBar;
    GameAnimationSoundCallback PlayProgressBarFilled;
    std::shared_ptr<GameAnimation> panelAppearAnimation;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    void SetupPanelAppear(GameAnimation& animation);
};

class MissionCenterPanelViewController : public PlainViewController<IMissionCenterPanelView>,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MissionCenterPanelViewController)

public:
    static constexpr const char* PopupId = "MissionCenter";
    static constexpr int Priority = 9;
    static constexpr const char* SeenKey = "IsMissionCenterSeen";
    // Tooltip ids share one number range. Rows count up from 0 and -1 is the idle value of
    // _openInfoBoxIndex, so the two fixed tooltips take -2 and -3. With five rows, ids 0 to 4 are
    // rows; a new fixed tooltip needs another unused negative number, never -1.
    static constexpr int PROGRESS_BAR_INFO_ID = -2;
    static constexpr int NEXT_LOCATION_PIN_INFO_ID = -3;

    MissionCenterPanelViewController();
    ~MissionCenterPanelViewController() override;
    bool hasFade() const override { return true; }
    void Initialize() override;
    // Does nothing at this stage, so setup added to the panel belongs in Initialize() or in the
    // code that opens it.
    void Build() override {}
    void Dismiss() override;

    void OnOpenPanel(OpenMissionCenterPanelSignal& signal);
    void HandleMenuStart(MenuStartStream& stream);
    void OnClaimMission(int row);
    void OnStageSelected(int index);
    void OnMuseumSlotClicked(int slot);
    void OnMuseumPreviewClosed(MissionCenterMuseumPreviewClosedSignal& signal);
    void OnProgressBarButtonClicked();
    void OnNextLocationPinClicked();
    void OnInfoClicked();
    void OnCloseClicked();

    int SelectedStage() const { return _selectedStage; }
    int OpenInfoBoxIndex() const { return _openInfoBoxIndex; }
    InfoBoxSmall* CurrentInfoBox() const { return _infoBox; }
    // Lends the animator without giving up ownership. The result is null while none has been
    // created and dangles once the controller replaces or destroys it.
    MissionCenterPanelOpeningAnimator* OpeningAnimator() const { return _openingAnimator.get(); }
    // The texts the panel shows (for a row's goal and its tooltip).
    std::string GetMissionName(int type, int required) const;
    std::pair<int, int> MilestoneProgress() const;
    std::string RowTooltipText(int row) const;
    // A claimed milestone's museum: its preview (a first opening, from `source` or its slot) or its
    // visitor museum.
    void OpenMuseum(int k, bool firstOpen, const std::string& entrySource, const Engine::Vector3* sourceCenter,
                    const Engine::Vector2* sourceSize);

private:
    void BindButtons();
    void SetupMissionIcons();
    std::vector<MissionCenterPanelOpeningAnimator::MissionInfoProgressData> UpdateMissionElements();
    void RefreshMilestoneAndMap();
    // The sprite type is only forward declared here, which shared_ptr allows. Code that reads the
    // sprite's contents has to include its definition.
    std::shared_ptr<Engine::Sprite> MuseumOf(int k) const;
    int MilestoneCount() const;
    void AnimateMissionItemClaim(int row, int progress, int target);
    // Receives the stage as an argument, so a fill can stay tied to the stage it was started for
    // even if _selectedStage changes meanwhile.
    void AnimateTotalProgressFill(int progress, int target, int stage);
    void PlayMilestoneClaimAnimation(int k);
    void ShowInfoBox(int id, Engine::RectTransform* target, const std::string& text, float gap, bool leftAnchor);
    void CloseInfoBoxImmediately();
    void PointsTooltip(int id, BaseButtonView* button, float gap);
    bool IsProgressiveWeekend() const;
    void SetMenuBlocked(bool blocked);
    // Takes a pointer to a SoundManager member function, written as &SoundManager:: plus the name.
    // It must return void, take no parameters and not be const; another signature does not
    // convert, even if its parameters have defaults.
    void Play(void (SoundManager::*sound)());

    std::shared_ptr<MissionCenterService> _missionCenterService;
    std::shared_ptr<MissionMuseumSetCatalog> _missionMuseumSetCatalog;
    std::shared_ptr<MissionMapCatalog> _missionMapCatalog;
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;
    std::shared_ptr<ProgressiveMissionService> _progressiveMissionService;
    std::shared_ptr<ProgressiveMissionIconInfos> _progressiveMissionIconInfos;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<InteractionManager> _interactionManager;

    // Belongs together with _openInfoBoxIndex: null goes with -1, and an open box goes with its
    // id. Change both in the same step, or the accessors report a tooltip that does not match.
    InfoBoxSmall* _infoBox = nullptr;
    int _openInfoBoxIndex = -1;
    int _selectedStage = 0;
    Engine::Sequence _stagePanelChangeAnimation;
    // A list, unlike the single handles beside it, because a second row can be claimed while the
    // first is still converting. One handle would lose track of the earlier sequence.
    std::vector<Engine::Sequence> _rowClaimAnimations;   // rows converting to their claimed look
    Engine::Sequence _totalProgressBarAnimation;
    std::unique_ptr<MissionCenterPanelOpeningAnimator> _openingAnimator;
    bool _following = false;
    // Opened by the menu's queue: the close reports to it, and lifts the menu's block.
    bool _openedByQueue = false;
    bool _blockedMenu = false;
    bool _blockedAll = false;
    bool _claimReachedMilestone = false;
    // Lifetime marker whose number means nothing. A delayed callback can hold a weak_ptr to it and
    // stop once that has expired; holding a shared_ptr copy would keep the marker alive and defeat
    // the check. Members are destroyed in reverse order, so as the last one it goes first, before
    // the animator, sequences and services above. Keep it last.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class MissionCenterPanelViewFactory : public Quenor::Kelvar::ObjectFactory<MissionCenterPanelView>,
                                      public Quenor::Kelvar::IViewSource<IMissionCenterPanelView> {
public:
    bool HasSafeArea = false;
    // Declaring Spawn here hides the base factory's functions of that name, which is why the using
    // line below brings them back.
    IMissionCenterPanelView* Spawn(Engine::RectTransform* parent) override;
    // Receives the interface, while the base factory works with the concrete component, so the
    // pointer has to be cast down to that class first.
    void Despawn(IMissionCenterPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<MissionCenterPanelView>::Spawn;
};

LEXORA_DECLARE_TYPE(IMissionCenterPanelView);
LEXORA_DECLARE_TYPE(MissionCenterPanelView);
LEXORA_DECLARE_TYPE(MissionCenterPanelViewController);
LEXORA_DECLARE_TYPE(MissionCenterPanelViewFactory);
