// The achievements' own screens over the museum page: the detail popup of one unlocked tier (its
// card enlarged, the time it is looked at, the card shared as a picture), the panel of every unlocked
// tier grouped by category, and the three info pages. Their controllers and factories are registered
// in the museum page's context.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "game/achievements/AchievementItemView.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/services/MonoActionService.h"
#include "game/ui/text/EngagedTimer.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
// The header uses these types only through pointers and references, so declaring them is enough
// and their headers are included in the .cpp.
class AspectRatioFitter;
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class AchievementInfoPopupSignal;
class BaseButtonView;
class ForwardVerticalScroll;
class NavigationBarChangedSignal;
class OpenAchievementDetailSignal;
class OpenAllAchievementsPanelSignal;
class QuenorTMP;
class UICaptureAndShare;

// ---- the detail popup ----

// The store pages a shared card links to (data/assets/achievements/AchievementShareSettings.json).
class AchievementShareSettings {
public:
    static constexpr const char* AssetPath = "assets/achievements/AchievementShareSettings.json";
    // Replaces the first marker in the share text, and googlePlayLink the second.
    std::string appStoreLink;
    std::string googlePlayLink;
    // The shipped asset; empty links (logged) when it is missing or unreadable.
    static const AchievementShareSettings& Shipped();
};

// What the controller needs from the popup, free of the concrete component. The accessors may
// return null for parts a view lacks, and the controller tests those it uses.
class IAchievementDetailPopupView {
public:
    virtual ~IAchievementDetailPopupView() = default;
    // Several accessors have the same name as the engine type they return. Inside such a class the
    // type has to be written with its namespace, as here.
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::Canvas* Canvas() const = 0;
    virtual BaseButtonView* BackButton() const = 0;
    virtual BaseButtonView* ShareButton() const = 0;
    virtual AchievementItemView* ItemView() const = 0;
    virtual Engine::RawImage* SharePreviewImage() const = 0;
    virtual Engine::AspectRatioFitter* SharePreviewAspectRatioFitter() const = 0;
    virtual Engine::GameObject* PreviewBody() const = 0;
    virtual BaseButtonView* PreviewShareButton() const = 0;
    virtual BaseButtonView* PreviewCloseButton() const = 0;
    virtual ::Fade* PreviewFade() const = 0;
    virtual ::Fade* GetFade() const = 0;
    // The callback runs when the animation has finished and may be empty. The same holds for
    // CloseAnimation.
    virtual void OpenAnimation(std::function<void()> onAnimationEnd) = 0;
    virtual void CloseAnimation(std::function<void()> onComplete) = 0;
    // Begins the capture and returns before the picture exists.
    virtual void CaptureForPreview(Engine::Camera* camera) = 0;
    // True when a picture was there and was passed on for sharing, false when nothing was shared.
    virtual bool ShareCaptured(const std::string& shareText, const std::string& title) = 0;
    // Also hides the preview and stops a capture that is still running, so it can be called at any
    // stage of sharing.
    virtual void CleanupCapturedImage() = 0;
};

// Animates the popup and owns the running sequence and the running capture. Closing and sharing
// decisions are left to the controller.
class AchievementDetailPopupView : public BasePopup, public IAchievementDetailPopupView {
public:
    static constexpr const char* ShareImageName = "achievement_share";

    // The class neither assigns nor deletes these pointers; it just uses the objects they point
    // to.
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Canvas* _canvas = nullptr;
    BaseButtonView* backButton = nullptr;
    BaseButtonView* shareButton = nullptr;
    AchievementItemView* achievementItemView = nullptr;
    // Fades the card on closing and is set back to full alpha on opening.
    Engine::CanvasGroup* cardCanvasGroup = nullptr;
    UICaptureAndShare* captureAndShare = nullptr;
    Engine::RawImage* sharePreviewImage = nullptr;
    Engine::AspectRatioFitter* sharePreviewAspectRatioFitter = nullptr;
    Engine::GameObject* previewBody = nullptr;
    BaseButtonView* previewShareButton = nullptr;
    BaseButtonView* previewCloseButton = nullptr;
    ::Fade* previewFade = nullptr;

    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    Engine::Canvas* Canvas() const override { return _canvas; }
    BaseButtonView* BackButton() const override { return backButton; }
    BaseButtonView* ShareButton() const override { return shareButton; }
    AchievementItemView* ItemView() const override { return achievementItemView; }
    Engine::RawImage* SharePreviewImage() const override { return sharePreviewImage; }
    Engine::AspectRatioFitter* SharePreviewAspectRatioFitter() const override { return sharePreviewAspectRatioFitter; }
    Engine::GameObject* PreviewBody() const override { return previewBody; }
    BaseButtonView* PreviewShareButton() const override { return previewShareButton; }
    BaseButtonView* PreviewCloseButton() const override { return previewCloseButton; }
    ::Fade* PreviewFade() const override { return previewFade; }
    ::Fade* GetFade() const override { return _fade; }
    void OpenAnimation(std::function<void()> onAnimationEnd) override;
    void CloseAnimation(std::function<void()> onComplete) override;
    // Sends a call made through the parameterless form to the same animation, with no callback.
    void OpenAnimation() override { OpenAnimation(nullptr); }
    void CaptureForPreview(Engine::Camera* camera) override;
    bool ShareCaptured(const std::string& shareText, const std::string& title) override;
    void CleanupCapturedImage() override;
    void OnDestroy() override;

private:
    // Shared by opening and closing. Each kills the old sequence before it stores a new one, so at
    // most one runs.
    Engine::Sequence _animation;
    // The capture under way, if there is one. It is stopped by a new capture, by the cleanup and
    // when the object is destroyed.
    Engine::RoutineHandle _capture;
};

// Holds the state of the detail popup: which tier is shown, whether its time is running, whether
// it is in share mode and whether it is closing. OnOpen may be called again without a close in
// between and then moves on to the new tier.
class AchievementDetailPopupViewController : public PlainViewController<IAchievementDetailPopupView>,
                                             public Quenor::Kelvar::IInitializable,
                                             public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(AchievementDetailPopupViewController)

public:
    static constexpr const char* TimeEvent = "time_spent_in_achievement_detail";
    // Sorting order of the popup's canvas in share mode; outside it the order is 0 and not
    // overridden.
    static constexpr int ShareSortingOrder = 200;

    void Initialize() override;
    // There is nothing to build ahead, since OnOpen opens the view when it is needed.
    void Build() override {}
    void Dismiss() override;
    void OnOpen(OpenAchievementDetailSignal& signal);
    void OnNavigationBarChanged(NavigationBarChangedSignal& signal);
    void OnApplicationQuit();
    // Logs the running session and may be called repeatedly: without a session it does nothing.
    void FlushDetailSession();
    void ClosePopup();
    // True from a successful OnOpen until the session is flushed. It is already false while the
    // closing animation plays.
    bool IsTiming() const { return _isOpen; }
    bool InShareMode() const { return _shareMode; }
    // Keeps the last tier after the popup has closed, so a non-null result does not mean that the
    // popup is open.
    const std::shared_ptr<AchievementItemViewModel>& CurrentViewModel() const { return _currentViewModel; }
    // The text with its first "%@" made the App Store link and the next the Google Play one.
    static std::string ShareText(const std::string& info, const AchievementShareSettings& links);

private:
    void OnShareClicked();
    void OnPreviewShareClicked();
    void ClosePreview();
    // Call it before a capture with true, and after the preview is gone with false.
    void SetShareMode(bool on);

    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    std::shared_ptr<MonoActionService> _monoActionService;
    // Exists only when _monoActionService was there at Initialize; otherwise a session counts 0
    // seconds.
    std::unique_ptr<EngagedTimer> _detailTimer;
    // A shared reference, so that the tier can still be named when its session is logged.
    std::shared_ptr<AchievementItemViewModel> _currentViewModel;
    // Tells Dismiss whether the popup's object still exists before it touches the view.
    std::weak_ptr<Engine::GameObject> _viewObject;
    // Means that a viewing is being timed, not that the popup is visible.
    bool _isOpen = false;
    bool _shareMode = false;
    // Set from the start of the closing animation until its callback, and cleared by OnOpen.
    bool _closing = false;
};

// Makes and destroys the popup for its controller. The using line brings back the base class's
// Spawn overloads, which the override of the same name would hide.
class AchievementDetailPopupViewFactory : public Quenor::Kelvar::ObjectFactory<AchievementDetailPopupView>,
                                          public Quenor::Kelvar::IViewSource<IAchievementDetailPopupView> {
public:
    IAchievementDetailPopupView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IAchievementDetailPopupView* view) override;
    using Quenor::Kelvar::ObjectFactory<AchievementDetailPopupView>::Spawn;
};

// ---- the panel of every unlocked tier ----

class AllAchievementsCategoryGroupView : public Engine::Component {
public:
    QuenorTMP* title = nullptr;
    Engine::RectTransform* content = nullptr;
    // When present it is given the panel's scroll view through SetVerticalScroll.
    ForwardVerticalScroll* forwardVerticalScroll = nullptr;   // optional

    QuenorTMP* Title() const { return title; }
    Engine::RectTransform* Content() const { return content; }
    void SetVerticalScroll(Engine::ScrollRect* scroll);
    // Destroys all children of content, so pooled tiles must be back in the pool before it is
    // called.
    void ClearItems();
};

// The panel as its controller sees it. Without a content object or a group template the panel
// opens with its title but no groups.
class IAllAchievementsPanelView {
public:
    virtual ~IAllAchievementsPanelView() = default;
    virtual BaseButtonView* BackButton() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual Engine::RectTransform* Content() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual const char* CategoryGroupTemplate() const = 0;   // a template name
    virtual const char* ItemTemplate() const = 0;            // a template name; the tiles come from the pool
    virtual void OpenAnimation() = 0;
    // The controller hands its cleanup over as onComplete, so the tiles stay in place until the
    // animation has ended.
    virtual void CloseAnimation(std::function<void()> onComplete) = 0;
};

// Adds no behaviour of its own: it hands out its parts and leaves both animations to BasePopup.
class AllAchievementsPanelView : public BasePopup, public IAllAchievementsPanelView {
public:
    BaseButtonView* backButton = nullptr;
    QuenorTMP* title = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    const char* categoryGroupTemplate = nullptr;
    const char* itemTemplate = nullptr;

    BaseButtonView* BackButton() const override { return backButton; }
    QuenorTMP* Title() const override { return title; }
    Engine::RectTransform* Content() const override { return content; }
    Engine::ScrollRect* ScrollRect() const override { return scrollRect; }
    const char* CategoryGroupTemplate() const override { return categoryGroupTemplate; }
    const char* ItemTemplate() const override { return itemTemplate; }
    // The base class is named explicitly, because the plain name would call this override again
    // without end.
    void OpenAnimation() override { BasePopup::OpenAnimation(); }
    void CloseAnimation(std::function<void()> onComplete) override { BasePopup::CloseAnimation(std::move(onComplete)); }
};

// Builds the panel anew on each opening and takes it down on closing. In between it keeps the
// tiles' badges in step with the progress service.
class AllAchievementsPanelViewController : public PlainViewController<IAllAchievementsPanelView>,
                                           public Quenor::Kelvar::IInitializable,
                                           public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(AllAchievementsPanelViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void OnOpen(OpenAllAchievementsPanelSignal& signal);
    void OnNavigationBarChanged(NavigationBarChangedSignal& signal);
    // Refreshes the badges of the tiles on show and does nothing while none are built.
    void OnUnseenStateChanged();
    void ClosePanel();
    // The category's name: the title without a trailing Roman numeral and the blanks before it.
    static std::string GroupTitle(const std::string& tierTitle);
    // The models grouped by category, groups in the order their category first occurs.
    static std::vector<std::vector<std::shared_ptr<AchievementItemViewModel>>> Group(
        const std::vector<std::shared_ptr<AchievementItemViewModel>>& models);

    // The references are weak, so an entry may have expired and has to be locked before use.
    const std::vector<std::weak_ptr<AllAchievementsCategoryGroupView>>& Groups() const { return _categoryGroupInstances; }
    const std::vector<std::shared_ptr<AchievementItemViewController>>& ItemControllers() const { return _itemControllers; }

private:
    // Empties all three lists below, and may be called when nothing has been built.
    void ClearBuilt();

    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    std::shared_ptr<AchievementItemViewPool> _achievementItemViewPool;
    std::vector<std::weak_ptr<AllAchievementsCategoryGroupView>> _categoryGroupInstances;
    // Runs parallel to _itemViews: entry i of one belongs to entry i of the other. Add to both or
    // to neither, since ClearBuilt pairs them by index.
    std::vector<std::shared_ptr<AchievementItemViewController>> _itemControllers;
    std::vector<std::weak_ptr<AchievementItemView>> _itemViews;   // the controllers' tiles, to see which still exist
    // Keeps a second close request from starting another animation.
    bool _closing = false;
};

// Works like the detail popup's factory, for the panel.
class AllAchievementsPanelViewFactory : public Quenor::Kelvar::ObjectFactory<AllAchievementsPanelView>,
                                        public Quenor::Kelvar::IViewSource<IAllAchievementsPanelView> {
public:
    IAllAchievementsPanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IAllAchievementsPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<AllAchievementsPanelView>::Spawn;
};

// ---- the info pages ----

class IAchievementInfoView {
public:
    virtual ~IAchievementInfoView() = default;
    // Gives the controller the general info page interface, so that this one need not repeat its
    // methods.
    virtual IInfoView& Pages() = 0;
};

class AchievementInfoView : public InfoView, public IAchievementInfoView {
public:
    // The view is its own set of pages, so the reference lives just as long as the view.
    IInfoView& Pages() override { return *this; }
    // Fills in the localized texts and then starts the step animation. A title set earlier is
    // overwritten.
    void Initialize() override;
};

// Shows the info pages once per stored SeenKey unless a replay is forced, and forwards backdrop
// taps to them until they report that they are done.
class AchievementInfoViewController : public PlainViewController<IAchievementInfoView>,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(AchievementInfoViewController)

public:
    // Key of the stored flag. With another value, players who have seen the pages would get them
    // again.
    static constexpr const char* SeenKey = "AchievementInfoSeen";
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void OnInfo(AchievementInfoPopupSignal& signal);
    // True from the opening until the pages have called back to close.
    bool Showing() const { return _showing; }

private:
    void OnBackdrop();
    void Closed();
    bool _showing = false;
    // Records that OnBackdrop is attached to the backdrop button, so that it is added once and
    // taken off in Closed.
    bool _fadeAttached = false;
};

// Works like the other two factories, for the info pages.
class AchievementInfoViewFactory : public Quenor::Kelvar::ObjectFactory<AchievementInfoView>,
                                   public Quenor::Kelvar::IViewSource<IAchievementInfoView> {
public:
    IAchievementInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IAchievementInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<AchievementInfoView>::Spawn;
};

// Each type declared here has its LEXORA_TYPE description at the end of the .cpp; a new type needs
// an entry in both places.
LEXORA_DECLARE_TYPE(AchievementShareSettings);
LEXORA_DECLARE_TYPE(IAchievementDetailPopupView);
LEXORA_DECLARE_TYPE(AchievementDetailPopupView);
LEXORA_DECLARE_TYPE(AchievementDetailPopupViewController);
LEXORA_DECLARE_TYPE(AchievementDetailPopupViewFactory);
LEXORA_DECLARE_TYPE(AllAchievementsCategoryGroupView);
LEXORA_DECLARE_TYPE(IAllAchievementsPanelView);
LEXORA_DECLARE_TYPE(AllAchievementsPanelView);
LEXORA_DECLARE_TYPE(AllAchievementsPanelViewController);
LEXORA_DECLARE_TYPE(AllAchievementsPanelViewFactory);
LEXORA_DECLARE_TYPE(IAchievementInfoView);
LEXORA_DECLARE_TYPE(AchievementInfoView);
LEXORA_DECLARE_TYPE(AchievementInfoViewController);
LEXORA_DECLARE_TYPE(AchievementInfoViewFactory);
