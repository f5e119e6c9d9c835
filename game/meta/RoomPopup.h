// A movement's room in the museum: its collected paintings side by side in a horizontal gallery that
// snaps one into the middle (the last one first), page dots, the centred painting's texts in a panel
// that drags open and fades the title, a tap on the painting zooming it; a movement without collected
// paintings shows the empty-gallery text.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/museumkit/IRoomElement.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
// Splits a room popup into a view interface, a component that implements it, a controller and a
// factory that supplies views. The view builds its gallery from a RoomPopupModel, keeps the
// exhibits in one vector and has a single callback slot for changes of the centred one; the
// controller has a handler with the same parameters. The controller also holds the model and the
// asset loader, and takes the signals that open and close the room. The types declared here are
// used only through pointers, references and smart pointers, so forward declarations are enough.
class Canvas;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class PointerEventData;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class BaseButtonView;
class CloseRoomSignal;
class ExhibitElement;
class NavigationDotsHolder;
class OpenRoomSignal;
class PatternInfo;
class QuenorTMP;
class RoomPopupModel;
class ScrollRectEventRelay;
class TexturedBackground;

// The controller and the view source are both parameterised on this interface and not on
// RoomPopupView, so another implementation can be supplied without changing the controller's type.
class IRoomPopupView {
public:
    using CenteredChanged = std::function<void(IRoomElement* previous, IRoomElement* current)>;
    virtual ~IRoomPopupView() = default;
    virtual QuenorTMP* Title() const = 0;
    virtual void BuildRoomScroll(const RoomPopupModel& model) = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* BackToMovementsButton() const = 0;
    // The wall behind the gallery: a tap there collapses the centred exhibit's text.
    virtual BaseButtonView* BackgroundButton() const = 0;
    virtual Engine::HorizontalLayoutGroup* BackToMovementsHorizontal() const = 0;
    virtual IRoomElement* CenteredElement() const = 0;
    // RoomPopupView returns its own vector here, not a copy, so the reference must not outlive the
    // view, and a loop over it must not run while the list is being rebuilt.
    virtual const std::vector<ExhibitElement*>& AllElements() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual ScrollRectEventRelay* EventRelay() const = 0;
    virtual void SetOnCenteredChanged(CenteredChanged handler) = 0;
    virtual void SetBackground(const PatternInfo& pattern) = 0;
    // The order is optional because 0 is itself a usable sorting order and could not also mean "no
    // override".
    virtual void SetSortingOverride(std::optional<int> order) = 0;
};

class RoomPopupView : public Engine::Component, public IRoomPopupView {
public:
    static constexpr float FRAME_WIDTH = 80;
    static constexpr float PAINTING_SPACING = 110;
    static constexpr float MIN_SWIPE_DISTANCE = 30;

    // These fields start null and are assigned from outside. The getters return them unchecked, so
    // a part left unassigned reaches the caller as null.
    Engine::ScrollRect* _scrollRect = nullptr;
    ScrollRectEventRelay* _scrollRectEventRelay = nullptr;
    Engine::RectTransform* _paintingsHolder = nullptr;
    // Only the pointer is held, so the characters must live as long as the view, as those of a
    // string literal do.
    const char* _itemTemplate = nullptr;   // a template name
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _backToMovementsButton = nullptr;
    BaseButtonView* _backgroundButton = nullptr;
    QuenorTMP* _backToMovementsLabel = nullptr;
    BaseButtonView* _nextGalleryButton = nullptr;
    BaseButtonView* _previousGalleryButton = nullptr;
    Engine::GameObject* _emptyCollectionObj = nullptr;
    Engine::GameObject* _collectionObj = nullptr;
    Engine::HorizontalLayoutGroup* _backToMovementsHorizontal = nullptr;
    Engine::Image* _texturedBackground = nullptr;
    Engine::GameObject* _swipeContainer = nullptr;
    QuenorTMP* _swipeText = nullptr;
    Engine::Image* _swipeArrowLeft = nullptr;
    Engine::Image* _swipeArrowRight = nullptr;
    ::NavigationDotsHolder* _navigationDotsHolder = nullptr;
    QuenorTMP* _galleryCountText = nullptr;
    QuenorTMP* _emptyGalleryText = nullptr;
    QuenorTMP* _title = nullptr;
    Engine::Canvas* _rootCanvas = nullptr;
    float _snapDuration = 0.3f;

    QuenorTMP* Title() const override { return _title; }
    void BuildRoomScroll(const RoomPopupModel& model) override;
    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* BackToMovementsButton() const override { return _backToMovementsButton; }
    BaseButtonView* BackgroundButton() const override { return _backgroundButton; }
    Engine::HorizontalLayoutGroup* BackToMovementsHorizontal() const override { return _backToMovementsHorizontal; }
    IRoomElement* CenteredElement() const override;
    const std::vector<ExhibitElement*>& AllElements() const override { return _exhibitElements; }
    Engine::ScrollRect* ScrollRect() const override { return _scrollRect; }
    ScrollRectEventRelay* EventRelay() const override { return _scrollRectEventRelay; }
    // There is one slot: a second call replaces the earlier handler, and passing an empty function
    // clears it.
    void SetOnCenteredChanged(CenteredChanged handler) override { _onCenteredChanged = std::move(handler); }
    void SetBackground(const PatternInfo& pattern) override;
    void SetSortingOverride(std::optional<int> order) override;

    int GetClosestExhibitIndex() const;
    void SnapToPainting(int index);
    void SnapToClosestPainting();
    void SnapToAdjacentPainting(bool swipingLeft);
    // This and GetPaintingScreenWidth take references, so a pointer from the exhibit list has to
    // be non-null before it is dereferenced for them.
    float GetCenteredPosition(const Engine::RectTransform& rect) const;
    float GetPaintingScreenWidth(const ExhibitElement& element) const;
    void ShowSwipeText();
    void HideSwipeText();
    int FocusedPaintingIndex() const { return _focusedPaintingIndex; }
    int CurrentlyInViewPaintingIndex() const { return _currentlyInViewPaintingIndex; }
    void OnDestroy() override;

private:
    void OnBeginDrag(Engine::PointerEventData& e);
    void OnEndDrag(Engine::PointerEventData& e);
    void OnScrolled();
    void Listen();
    // The index is signed like the two index fields, which start at -1. Used directly as a vector
    // subscript, -1 would turn into a huge unsigned number and read out of bounds.
    ExhibitElement* ElementAt(int index) const;

    // The vector does not own the exhibits: clearing it destroys none of them, and destroying an
    // exhibit leaves a dangling entry until the list is rebuilt.
    std::vector<ExhibitElement*> _exhibitElements;
    int _count = 0;
    // Both indices start at -1, which no painting has, so even the first painting, index 0,
    // differs from the starting value.
    int _currentlyInViewPaintingIndex = -1;
    int _focusedPaintingIndex = -1;
    // Kept as members so that a later call can still reach an animation an earlier one started; a
    // local handle would be lost when its method returned.
    Engine::Sequence _snapAnimation, _swipeAnimSequence, _hideSwipeAnimation;
    bool _swipeHidden = false;
    Engine::Vector2 _dragStartPosition;
    int _defaultSortingOrder = 0;
    // Needed beside _defaultSortingOrder, whose initial 0 is also a valid order: the number alone
    // cannot tell a captured 0 from nothing captured yet.
    bool _sortingCaptured = false;
    bool _listening = false;
    // Empty until SetOnCenteredChanged is called. Calling an empty std::function throws, so it has
    // to be tested before each use.
    CenteredChanged _onCenteredChanged;
};

class RoomPopupViewController : public PlainViewController<IRoomPopupView>,
                                public Quenor::Kelvar::IInitializable,
                                public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(RoomPopupViewController)

public:
    static constexpr const char* SecondTutorialKey = "SecondMetaTutorialSeen";

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void HandleOpenRoomSignal(OpenRoomSignal& signal);
    void HandleCenteredChanged(IRoomElement* previous, IRoomElement* current);
    void UpdateTitleAlpha(float visibility);
    bool PaintingZoomOpen() const { return _paintingZoomOpen; }

private:
    // The parameter is unnamed because nothing in the signal is read: whichever CloseRoomSignal
    // arrives, this popup closes.
    void OnClose(CloseRoomSignal&) { Close(); }
    void Subscribe(IRoomElement* element);
    void DropSubscription();
    void CollapseCentred();
    void OpenPaintingZoom(ExhibitElement* element, int index);

    // Shared ownership keeps the loader and the model alive for as long as the controller holds
    // them, whoever else lets go.
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
    std::shared_ptr<RoomPopupModel> _model;
    RoomTitleFollower _title;
    bool _paintingZoomOpen = false;
    int _clickId = -1;
    Engine::Sequence _relayout;
};

// Makes the concrete RoomPopupView but is offered as a source of IRoomPopupView, so users of the
// source depend on the interface alone.
class RoomPopupViewFactory : public Quenor::Kelvar::ObjectFactory<RoomPopupView>,
                             public Quenor::Kelvar::IViewSource<IRoomPopupView> {
public:
    bool HasSafeArea = false;
    // Declaring this overload hides the Spawn overloads inherited from
    // ObjectFactory<RoomPopupView>; the using declaration at the end of the class makes them
    // callable again.
    IRoomPopupView* Spawn(Engine::RectTransform* parent) override;
    // The interface is the second base of RoomPopupView, so this pointer need not have the
    // component's address. Getting back to the component takes a static_cast or dynamic_cast, not
    // a reinterpretation of the pointer.
    void Despawn(IRoomPopupView* view) override;
    using Quenor::Kelvar::ObjectFactory<RoomPopupView>::Spawn;
};

LEXORA_DECLARE_TYPE(IRoomPopupView);
LEXORA_DECLARE_TYPE(RoomPopupView);
LEXORA_DECLARE_TYPE(RoomPopupViewController);
LEXORA_DECLARE_TYPE(RoomPopupViewFactory);
