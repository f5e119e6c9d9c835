// The statue room: the player's statues as a horizontal gallery of cards swiped one at a time, each
// with its month, "new" badge, the statue turnable in 3D and its texts in a panel that drags open.
// The start card turns in as the claim popup's statue does; a tap on the statue zooms it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/museumkit/IRoomElement.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class PointerEventData;
class ScrollRect;
}  // namespace Engine
// The header uses these types only through pointers, references and a shared_ptr, all of which
// accept an incomplete type, so a name is enough here. Source files that call into them need the
// full headers.
class BaseButtonView;
class CloseStatueRoomSignal;
class CollectibleMenuHolderView;
class NavigationDotsHolder;
class OpenStatueRoomSignal;
class QuenorTMP;
class SalesBadge;
class ScrollRectEventRelay;
class SoundManager;
class StatueImage;
class StatueRoomPopupView;

// A card has two unrelated bases, so its Component and IRoomElement addresses can differ. Convert
// between them with static_cast or dynamic_cast, never by reinterpreting the pointer.
class StatueExhibitElement : public Engine::Component, public IRoomElement {
public:
    // Valid indexes run from 0 to 11. A calendar month counted from 1 has to drop by one first:
    // December, 12, is entry 11, and 12 itself would read past the end.
    static const std::array<const char*, 12> MonthLocalizationKeys;

    Engine::RectTransform* _rectTransform = nullptr;
    QuenorTMP* _monthTitle = nullptr;
    SalesBadge* _newBadge = nullptr;
    CollectibleMenuHolderView* _menuHolder = nullptr;
    int _maxBodyLines = 6;

    void Initialize(const StatueRoomEntry& entry, StatueRoomPopupView* roomView);
    void SetIsNewStatue(const std::string& statueId);
    void ActivatePreview(std::function<void()> onRotated);
    void DeactivatePreview();
    void SetRevealClickThrough(bool clickThrough);
    bool MoreInfoShowing() const { return _moreInfoShowing; }
    StatueImage* Image() const;
    CollectibleInfoSection* InfoSection() const;
    // Hands out the card's own copy by reference, so the result is good only as long as the card
    // lives.
    const CollectibleInfoSectionData& SectionData() const { return _sectionData; }
    QuenorTMP* MonthTitle() const { return _monthTitle; }
    SalesBadge* NewBadge() const { return _newBadge; }

    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    // Null on every statue card, so code that walks cards as IRoomElement has to test the result
    // before using it.
    Engine::RectTransform* PaintingRect() const override { return nullptr; }
    ViewportDragHandler* GetViewportDragHandler() const override;
    int BodyMaxLines() const override { return _maxBodyLines; }
    void EnableInput() override;
    void DisableInput() override;
    void ResetExpansion() override;
    void SetVisibility(float v) override;
    void SetExpansionProgress(float progress) override;
    void SetBodyExpanded(bool expanded) override;
    // The handler is dropped, not stored, so a callback bound through IRoomElement never runs for
    // a statue. Taps that open the zoom belong to the controller's HandleGalleryTapped and
    // TryOpenStatueZoom.
    void BindPaintingTap(std::function<void()>) override {}
    void SetPaintingVisible(bool) override {}

private:
    void Prime();
    bool _moreInfoShowing = false;
    bool _vdhInitialized = false;
    CollectibleInfoSectionData _sectionData;
};

// What the controller may ask of the view. Jumping to an arbitrary index is not part of it:
// SnapToStatue and SnapToStatueInstant exist only on the concrete class, while callers here get
// the adjacent and closest snaps.
class IStatueRoomPopupView : public IBasePopupView {
public:
    using CenteredChanged = std::function<void(IRoomElement* previous, IRoomElement* current)>;
    virtual QuenorTMP* Title() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* ShareButton() const = 0;
    // The leading :: is required. Inside the class the method's name hides the type of the same
    // name, so an unqualified return type would stop naming the class.
    virtual ::NavigationDotsHolder* NavigationDotsHolder() const = 0;
    virtual int CurrentStatueIndex() const = 0;
    virtual IRoomElement* CenteredElement() const = 0;
    virtual std::vector<IRoomElement*> AllElements() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual ScrollRectEventRelay* EventRelay() const = 0;
    virtual void SetOnCenteredChanged(CenteredChanged handler) = 0;
    virtual void BuildStatueGallery(const StatueRoomModel& model) = 0;
    virtual void SnapToAdjacentStatue(bool swipingLeft) = 0;
    virtual void SnapToClosestStatue() = 0;
    virtual StatueExhibitElement* GetCurrentExhibitElement() const = 0;
    virtual StatueExhibitElement* GetExhibitElement(int index) const = 0;
    // Returns the stored function itself so the caller can assign to it. There is one slot: a
    // second assignment replaces the first, and calling it while empty throws
    // std::bad_function_call.
    virtual std::function<void(int, int)>& OnStatueSnapCompleted() = 0;
    virtual std::function<void()>& OnGalleryReady() = 0;
    virtual void CleanupListeners() = 0;
    // An empty optional is a separate request from order 0, which is itself a usable sorting
    // order.
    virtual void SetSortingOverride(std::optional<int> order) = 0;
};

class StatueRoomPopupView : public BasePopup, public IStatueRoomPopupView {
public:
    static constexpr float MIN_SWIPE_DISTANCE = 30;

    Engine::ScrollRect* _scrollRect = nullptr;
    ScrollRectEventRelay* _scrollRectEventRelay = nullptr;
    Engine::RectTransform* _statueElementsHolder = nullptr;
    // Not owned: the pointed-to text must outlive the view, as a string literal does.
    const char* _statueExhibitElementPrefab = nullptr;   // a template name
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _shareButton = nullptr;
    ::NavigationDotsHolder* _navigationDotsHolder = nullptr;
    QuenorTMP* _title = nullptr;
    Engine::CanvasGroup* _galleryCanvasGroup = nullptr;
    Engine::Canvas* _rootCanvas = nullptr;
    float _snapDuration = 0.3f;

    ::Fade* GetFade() const override { return _fade; }
    void OpenAnimation() override;
    // The BasePopup:: prefix matters: without it the override would call itself endlessly.
    void CloseAnimation(std::function<void()> onAnimationEnd) override { BasePopup::CloseAnimation(std::move(onAnimationEnd)); }
    QuenorTMP* Title() const override { return _title; }
    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* ShareButton() const override { return _shareButton; }
    ::NavigationDotsHolder* NavigationDotsHolder() const override { return _navigationDotsHolder; }
    int CurrentStatueIndex() const override { return _currentStatueIndex; }
    IRoomElement* CenteredElement() const override;
    std::vector<IRoomElement*> AllElements() const override;
    Engine::ScrollRect* ScrollRect() const override { return _scrollRect; }
    ScrollRectEventRelay* EventRelay() const override { return _scrollRectEventRelay; }
    void SetOnCenteredChanged(CenteredChanged handler) override { _onCenteredChanged = std::move(handler); }
    void BuildStatueGallery(const StatueRoomModel& model) override;
    void SnapToAdjacentStatue(bool swipingLeft) override;
    void SnapToClosestStatue() override;
    // The index starts at 0, not -1, so before any card is built this asks for element 0 of an
    // empty list. What comes back then is decided entirely by GetExhibitElement.
    StatueExhibitElement* GetCurrentExhibitElement() const override { return GetExhibitElement(_currentStatueIndex); }
    StatueExhibitElement* GetExhibitElement(int index) const override;
    std::function<void(int, int)>& OnStatueSnapCompleted() override { return _onStatueSnapCompleted; }
    std::function<void()>& OnGalleryReady() override { return _onGalleryReady; }
    void CleanupListeners() override;
    void SetSortingOverride(std::optional<int> order) override;

    int FocusedStatueIndex() const { return _focusedStatueIndex; }
    int CurrentlyInViewIndex() const { return _currentlyInViewIndex; }
    int Count() const { return _count; }
    int GetClosestIndex() const;
    void SnapToStatue(int index);
    void SnapToStatueInstant(int index);
    const Engine::Sequence& SnapTween() const { return _snapTween; }
    void Update() override;
    void OnDestroy() override;

private:
    void OnBeginDrag(Engine::PointerEventData& e);
    void OnEndDrag(Engine::PointerEventData& e);
    void OnScrollValueChanged();
    float Target(int index) const;

    int _count = 0;
    int _currentStatueIndex = 0;
    // Starts at -1 so that no real card matches it. With the first card at 0, a comparison against
    // this field sees a change, while one against _currentStatueIndex, already 0, does not.
    int _focusedStatueIndex = -1;
    int _currentlyInViewIndex = -1;
    Engine::Vector2 _dragStartPosition;
    // Separate handles, so a snap can be stopped or replaced without disturbing a running title
    // fade.
    Engine::Sequence _snapTween, _titleFadeTween;
    // Plain pointers: clearing the vector frees no card.
    std::vector<StatueExhibitElement*> _exhibitElements;
    // -1 means nothing is pending; 0 can't serve for that, being the first card's index.
    int _deferredSnapIndex = -1;   // the first placement, a frame after the build
    int _deferredFrames = 0;
    int _defaultSortingOrder = 0;
    // Tells whether _defaultSortingOrder holds a captured value. The number alone can't, since its
    // initial 0 is also a legitimate order.
    bool _sortingCaptured = false;
    int _scrollListener = -1;
    // Ids start at -1, meaning no handler registered.
    int _beginDragId = -1, _endDragId = -1;
    bool _scrollSubscribed = false;
    CenteredChanged _onCenteredChanged;
    std::function<void(int, int)> _onStatueSnapCompleted;
    std::function<void()> _onGalleryReady;
};

class StatueRoomPopupViewController : public PlainViewController<IStatueRoomPopupView>,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(StatueRoomPopupViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void HandleOpenStatueRoomSignal(OpenStatueRoomSignal& signal);
    bool RevealComplete() const { return _revealComplete; }
    bool StatueZoomOpen() const { return _statueZoomOpen; }
    const Engine::Sequence& AppearSequence() const { return _appearSequence; }
    // The controller's own index, -1 until a statue is activated. It is kept apart from the view's
    // CurrentStatueIndex, which begins at 0, so the two disagree at first.
    int CurrentActiveIndex() const { return _currentActiveIndex; }

private:
    void HandleCenteredChanged(IRoomElement* previous, IRoomElement* current);
    void UpdateTitleAlpha(float v);
    void ActivateStatueAtIndex(int index);
    void PlayInitialReveal();
    void HandleBackgroundTapped();
    void HandleGalleryTapped(Engine::PointerEventData& e);
    // Unlike HandleGalleryTapped, this takes the event as a pointer, so a zoom can be requested
    // without one; e may then be null.
    void TryOpenStatueZoom(StatueExhibitElement* card, int index, Engine::PointerEventData* e);
    // Fits the view's OnStatueSnapCompleted slot, previous index first. Both arguments are ints,
    // so swapping them would compile without a warning.
    void OnSnapCompleted(int previous, int current);
    void HandleClose();
    void SubscribeTitle(IRoomElement* element);
    void DropTitle();
    // Every card's statue and render texture.
    void ReleasePreviews();
    void SkipReveal();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    // Null until a model is assigned.
    std::shared_ptr<StatueRoomModel> _model;
    int _currentActiveIndex = -1;
    RoomTitleFollower _title;
    Engine::Sequence _appearSequence;
    bool _revealComplete = false;
    bool _statueZoomOpen = false;
    int _relayClickId = -1;
    ScrollRectEventRelay* _relay = nullptr;
    // Watches the lifetime of what _relay points to, since a raw pointer can't show that its
    // object is gone. Check this before touching _relay, for example to remove _relayClickId. A
    // weak_ptr that was never set also reads as expired, so "never hooked" and "already destroyed"
    // look alike.
    std::weak_ptr<Engine::Component> _relayAlive;
    ::Fade* _backdrop = nullptr;
    // The same guard for _backdrop, which may be destroyed independently of the controller.
    std::weak_ptr<Engine::Component> _backdropAlive;
};

class StatueRoomPopupViewFactory : public Quenor::Kelvar::ObjectFactory<StatueRoomPopupView>,
                                   public Quenor::Kelvar::IViewSource<IStatueRoomPopupView> {
public:
    bool HasSafeArea = false;
    // A null parent is allowed and passed on as a null game object. This override would hide the
    // base's Spawn overloads, so the using-declaration below brings them back for callers holding
    // the concrete factory.
    IStatueRoomPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<StatueRoomPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    // The interface gives no access to the game object, hence the cast to the concrete view. A
    // null pointer or another implementation fails the cast and nothing is destroyed. Destroying
    // the game object removes the whole popup, not just this component.
    void Despawn(IStatueRoomPopupView* view) override {
        if (auto* v = dynamic_cast<StatueRoomPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<StatueRoomPopupView>::Spawn;
};

class StatueRoomInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class StatueRoomMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    // Null unless set from outside before Install runs; StatueRoomInstaller has no such view
    // reference.
    StatueRoomPopupView* _statueRoomPopupView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

// Each class defined in this header has its line here, the abstract interface included.
LEXORA_DECLARE_TYPE(StatueExhibitElement);
LEXORA_DECLARE_TYPE(IStatueRoomPopupView);
LEXORA_DECLARE_TYPE(StatueRoomPopupView);
LEXORA_DECLARE_TYPE(StatueRoomPopupViewFactory);
LEXORA_DECLARE_TYPE(StatueRoomPopupViewController);
LEXORA_DECLARE_TYPE(StatueRoomInstaller);
LEXORA_DECLARE_TYPE(StatueRoomMonoInstaller);
