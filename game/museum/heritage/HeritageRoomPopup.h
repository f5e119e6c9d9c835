// A heritage's room: its owned artifacts in a horizontal gallery that snaps to one at a time (the most
// recently acquired first), page dots, the artifact's texts in a panel that drags open, a tap on an
// artifact zooming it full screen; a heritage without artifacts shows an empty room with its text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/services/SoundManager.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
// Forward declarations are enough here, because this header holds or passes these types only as
// pointers and references; code that calls into them needs their full headers.
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class PointerEventData;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class ArtifactItemView;
class BaseButtonView;
class BodyContentHorizontalForwarder;
class CollectibleInfoSection;
class NavigationDotsHolder;
class OpenHeritageRoomSignal;
class QuenorTMP;
class ScrollRectEventRelay;
class ViewportDragHandler;

// The controller's base is typed on this interface, while the fields behind it live in
// HeritageRoomPopUpView. Anything the controller should reach without the concrete class has to be
// added here and overridden there.
class IHeritageRoomPopUpView {
public:
    virtual ~IHeritageRoomPopUpView() = default;
    virtual QuenorTMP* Title() const = 0;
    virtual QuenorTMP* EmptyDescription() const = 0;
    // Yields a template's name, not a built object: the empty room still has to be made from it.
    virtual const char* EmptyBackgroundPrefab() const = 0;
    virtual BaseButtonView* BackToHeritagesButton() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual ScrollRectEventRelay* EventRelay() const = 0;
    virtual Engine::RectTransform* RootTr() const = 0;
    virtual Engine::RectTransform* Content() const = 0;
    virtual CollectibleInfoSection* InfoSection() const = 0;
    virtual ViewportDragHandler* GetViewportDragHandler() const = 0;
    virtual BodyContentHorizontalForwarder* HorizontalForwarder() const = 0;
    // The leading :: is required. Inside this class the plain name means the method itself, which
    // hides the type of the same name.
    virtual ::NavigationDotsHolder* NavigationDotsHolder() const = 0;
    virtual Engine::CanvasGroup* GradientsCanvasGroup() const = 0;
    virtual Engine::Image* Fade() const = 0;
    virtual BaseButtonView* FadeButton() const = 0;
    virtual void SetFadeRaycast(bool on) = 0;
    // An empty optional is a case of its own, distinct from any order given as a number, 0
    // included.
    virtual void SetSortingOverride(std::optional<int> order) = 0;
    virtual void BuildRoomScroll(const std::vector<Engine::RectTransform*>& elements, int activeIndex) = 0;
    virtual int GetClosestElementIndex() const = 0;
    virtual Engine::Vector2 GetAnchorToCenterElement(int index) const = 0;
};

// The pointers start null and are filled by BuildHeritageRoom when the template is built. They are
// plain pointers into the view's own object tree, so they are not to be deleted through the view
// or kept after it is gone.
class HeritageRoomPopUpView : public Engine::Component, public IHeritageRoomPopUpView {
public:
    // The values match the axis numbers that Axis() returns, 0 for x and 1 for y.
    enum class Direction { Horizontal = 0, Vertical = 1 };

    QuenorTMP* title = nullptr;
    QuenorTMP* emptyDescription = nullptr;
    // The text is not copied. The pointer must refer to a string that outlives the view, as the
    // name constant set by the template builder does.
    const char* emptyBackgroundPrefab = nullptr;   // a template name
    BaseButtonView* backToHeritagesButton = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    ScrollRectEventRelay* eventRelay = nullptr;
    Engine::RectTransform* rootTr = nullptr;
    Engine::RectTransform* content = nullptr;
    CollectibleInfoSection* infoSection = nullptr;
    ViewportDragHandler* viewportDragHandler = nullptr;
    BodyContentHorizontalForwarder* horizontalForwarder = nullptr;
    ::NavigationDotsHolder* navigationDotsHolder = nullptr;
    Engine::CanvasGroup* gradientsCanvasGroup = nullptr;
    Engine::Image* fade = nullptr;
    BaseButtonView* fadeButton = nullptr;
    Engine::Canvas* sortingCanvas = nullptr;
    Direction direction = Direction::Horizontal;
    float spacing = 20;
    bool accountForElementSizeAtEdges = false;
    // In the 375 by 270 gallery a centred artifact of this size leaves (375 - 220) / 2 = 77.5 on
    // either side and (270 - 250) / 2 = 10 above and below.
    Engine::Vector2 elementSize{220, 250};   // each artifact's place in the gallery
    // Where the template puts them: the opening moves them from there and back.
    Engine::Vector2 titleRestPosition, emptyDescriptionRestPosition;
    // The gallery strip's anchors (the empty room stretches the content over the viewport).
    Engine::Vector2 contentAnchorMin{0, 0}, contentAnchorMax{0, 1};

    QuenorTMP* Title() const override { return title; }
    QuenorTMP* EmptyDescription() const override { return emptyDescription; }
    const char* EmptyBackgroundPrefab() const override { return emptyBackgroundPrefab; }
    BaseButtonView* BackToHeritagesButton() const override { return backToHeritagesButton; }
    Engine::ScrollRect* ScrollRect() const override { return scrollRect; }
    ScrollRectEventRelay* EventRelay() const override { return eventRelay; }
    Engine::RectTransform* RootTr() const override { return rootTr; }
    Engine::RectTransform* Content() const override { return content; }
    CollectibleInfoSection* InfoSection() const override { return infoSection; }
    ViewportDragHandler* GetViewportDragHandler() const override { return viewportDragHandler; }
    BodyContentHorizontalForwarder* HorizontalForwarder() const override { return horizontalForwarder; }
    ::NavigationDotsHolder* NavigationDotsHolder() const override { return navigationDotsHolder; }
    Engine::CanvasGroup* GradientsCanvasGroup() const override { return gradientsCanvasGroup; }
    Engine::Image* Fade() const override { return fade; }
    BaseButtonView* FadeButton() const override { return fadeButton; }
    void SetFadeRaycast(bool on) override;
    void SetSortingOverride(std::optional<int> order) override;
    void BuildRoomScroll(const std::vector<Engine::RectTransform*>& elements, int activeIndex) override;
    int GetClosestElementIndex() const override;
    Engine::Vector2 GetAnchorToCenterElement(int index) const override;
    float TotalSize() const { return _totalSize; }

private:
    // Turns the direction into a component index, so the same layout arithmetic can serve x or y.
    // Values other than Horizontal fall to 1.
    int Axis() const { return direction == Direction::Horizontal ? 0 : 1; }
    float ViewportSize() const;
    std::vector<Engine::RectTransform*> _elements;
    std::vector<Engine::Vector2> _centring;
    float _totalSize = 0;
    int _count = 0;
};

// The room's entrance: the scaled element (the last artifact or the empty room) settles from 1.05, the
// title slides down into place, then the artifact's texts or the empty text come in. Not skippable.
class HeritageRoomOpeningAnimator : public GameAnimatorSingle {
public:
    HeritageRoomPopUpView* view = nullptr;
    // Starting at 1.05, a 220 by 250 artifact place covers 231 by 262.5, which still fits the
    // gallery's height of 270.
    Engine::RectTransform* scaledElement = nullptr;
    bool HasClaim = false;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// The texts are held by value, so a slot stays readable whatever happens to the data it was filled
// from. The position belongs to the gallery's content, not to the artifact itself.
struct ArtifactSlot {
    std::string artifactName, description, date, location;
    Engine::Vector2 targetContentAnchorPosition;
};

// Lives longer than a single view: it is registered as a non-lazy object of the context, while
// views come and go through the factory. State tied to a view therefore has to be checked against
// _builtView before it is used again.
class HeritageRoomPopUpViewController : public PlainViewController<IHeritageRoomPopUpView>,
                                        public Quenor::Kelvar::IInitializable,
                                        public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(HeritageRoomPopUpViewController)

public:
    static constexpr float MIN_SWIPE_DISTANCE = 30;
    static constexpr float MAX_SWIPE_DISTANCE = 800;
    static constexpr float MaxSwipeSeconds = 0.5f;
    static constexpr float SnapSeconds = 0.3f;

    ~HeritageRoomPopUpViewController() override;
    void Initialize() override;
    // Does nothing, so no gallery may be expected after this call; the artifacts are set up
    // through BuildGallery.
    void Build() override {}
    void Dismiss() override;

    void OnOpen(OpenHeritageRoomSignal& signal);
    // Where the gallery's content stands along x, as a fractional element index.
    float FractionalIndex(float contentX) const;

    // This index and the closest one both start at 0, which is also the valid index of a first
    // artifact. Check that ArtifactItemViews is not empty before using either to look something
    // up.
    int FocusedElementIndex() const { return focusedElementIndex; }
    int ClosestElementIndex() const { return closestElementIndex; }
    bool ArtifactZoomOpen() const { return artifactZoomOpen; }
    // Refers to the controller's own list, so it changes when the gallery is rebuilt or forgotten.
    // Do not hold the reference or the pointers in it across an opening.
    const std::vector<ArtifactItemView*>& ArtifactItemViews() const { return artifactItemViews; }
    const std::vector<ArtifactSlot>& ArtifactInfos() const { return artifactInfos; }
    // Null until an animator has been assigned, so test it before use.
    const std::shared_ptr<HeritageRoomOpeningAnimator>& OpenAnimator() const { return openAnimator; }
    bool InfoShowingTruncated() const { return infoShowingTruncated; }
    const std::string& InfoTruncatedBody() const { return infoTruncatedBody; }

private:
    void ForgetGallery(bool destroy);
    void Unlisten();
    void BuildGallery(int activeIndex);
    void FixArtifactAnchors(ArtifactItemView& item);
    void ApplyTexts(int index);
    void SnapTo(int index);
    void AnimateInfoTexts(int index);
    void OnBeginDrag(Engine::PointerEventData& e);
    void OnEndDrag(Engine::PointerEventData& e);
    void OnScroll();
    void OnVisibility(float v);
    void OnExpansion(float e);
    void CollapseIfExpanded();
    void OpenZoom(int index);
    void OnBack();
    void SetDragHandlerEnabled(bool on);
    // Gives the concrete view, needed for what the interface does not offer, such as elementSize,
    // the rest positions and the content's anchors.
    HeritageRoomPopUpView* RoomView() const;

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<HeritageService> _heritageService;

    std::vector<ArtifactMetaData> ownedArtifactMeta;
    std::vector<ArtifactItemView*> artifactItemViews;
    std::vector<ArtifactSlot> artifactInfos;
    std::optional<int> sortingOverride;
    bool artifactZoomOpen = false;
    int focusedElementIndex = 0;
    int closestElementIndex = 0;
    Engine::Vector2 dragStartPosition;
    float dragStartTime = 0;
    // The snap and the text change have separate handles, so either can be stopped or restarted
    // without touching the other.
    Engine::Sequence snapAnimation;
    Engine::Sequence infoAnimation;
    std::shared_ptr<HeritageRoomOpeningAnimator> openAnimator;
    std::string infoFullBody, infoTruncatedBody;
    // Starts true to match the panel, which starts at its collapsed height.
    bool infoShowingTruncated = true;
    // The view the gallery and the buttons were set up on (a closed view goes with its children).
    std::weak_ptr<Engine::Component> _builtView;
    // A plain pointer with no hold on the object. Like the entries of artifactItemViews it dangles
    // once the view is destroyed, and _builtView, being weak, is what can reveal that.
    Engine::GameObject* _emptyBackground = nullptr;
    // -1 means no listener is held. Each subscription keeps its own id, so that it can be removed
    // on its own and reset to -1.
    int _beginDragId = -1, _endDragId = -1, _clickId = -1, _valueChangedId = -1;
};

class HeritageRoomPopUpViewFactory : public Quenor::Kelvar::ObjectFactory<HeritageRoomPopUpView>,
                                     public Quenor::Kelvar::IViewSource<IHeritageRoomPopUpView> {
public:
    bool HasSafeArea = false;
    // Declaring Spawn here hides the base factory's overloads of that name; the using line below
    // brings them back for callers.
    IHeritageRoomPopUpView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IHeritageRoomPopUpView* view) override;
    using Quenor::Kelvar::ObjectFactory<HeritageRoomPopUpView>::Spawn;
};

LEXORA_DECLARE_TYPE(IHeritageRoomPopUpView);
LEXORA_DECLARE_TYPE(HeritageRoomPopUpView);
LEXORA_DECLARE_TYPE(HeritageRoomPopUpViewController);
LEXORA_DECLARE_TYPE(HeritageRoomPopUpViewFactory);
