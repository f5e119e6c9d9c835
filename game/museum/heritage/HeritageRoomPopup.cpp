/*
 * Opens the heritage room: a horizontal gallery of the owned artifacts with one text panel, or an
 * empty room when there are none. The open signal clears what the last opening built, builds the
 * pictures, computes for each the content position that centres it, and starts the opening
 * animation. From then on drags, snaps and scroll changes compare the content's position with
 * those stored positions to choose the closest artifact, and its texts follow. Gallery drags and
 * text animations switch the viewport drag handler off while they run and on again when they end.
 */
#include "game/museum/heritage/HeritageRoomPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/museum/heritage/ArtifactInfo.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/ArtifactItemView.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Engine::Ease;
using Engine::Vector2;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Runs one teardown step and logs what it throws, so that a failing step does not keep the next
// ones from running.
template <class F> void Guarded(const char* what, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[HeritageRoom] ") + what + ": " + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string("[HeritageRoom] ") + what);
    }
}

}  // namespace

// ---- view ----

void HeritageRoomPopUpView::SetFadeRaycast(bool on) {
    if (fade) fade->SetRaycastTarget(on);
}

void HeritageRoomPopUpView::SetSortingOverride(std::optional<int> order) {
    if (!order || !sortingCanvas) return;
    sortingCanvas->SetOverrideSorting(true);
    sortingCanvas->SetSortingOrder(*order);
}

float HeritageRoomPopUpView::ViewportSize() const {
    Engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
    return viewport ? viewport->GetRect().Size()[Axis()] : 0;
}

// Lays the elements along the scroll axis and stores in _centring the content position that
// centres each. With a viewport of 1000, two elements of 800, pivot 0.5, spacing 50 and
// accountForElementSizeAtEdges on, the margin is 800, the pivots land at 1200 and 2100 and the
// total is 3300. Spacing counts twice between neighbours, once after an element and once before
// the next, so the gap is 100.
void HeritageRoomPopUpView::BuildRoomScroll(const std::vector<Engine::RectTransform*>& elements, int activeIndex) {
    _elements = elements;
    _count = static_cast<int>(elements.size());
    _centring.clear();
    _totalSize = 0;
    // The old state is already cleared here, so an empty list leaves no stale positions for
    // GetClosestElementIndex.
    if (!content || elements.empty()) return;
    const int d = Axis();
    const float viewport = ViewportSize();
    const float margin = std::min(viewport, elements[0]->GetRect().Size()[d]);
    std::vector<float> positions;
    float p = 0;
    for (int i = 0; i < _count; ++i) {
        const float size = elements[i]->GetRect().Size()[d], pivot = elements[i]->Pivot()[d];
        if (i == 0) p = margin + (accountForElementSizeAtEdges ? size * pivot : 0);
        else p += spacing + size * pivot;
        positions.push_back(p);
        const float rest = size * (1 - pivot);
        if (i == _count - 1) p = margin + p + (accountForElementSizeAtEdges ? rest : 0);
        else p += spacing + rest;
    }
    _totalSize = p;
    Vector2 sizeDelta = content->SizeDelta();
    // A rect's size is its size delta plus its anchor span times the parent's size, so the span's
    // part is taken off: a total of 3300 gives a delta of 3300 with both anchors at one point and
    // 2300 when stretched over a viewport of 1000.
    sizeDelta[d] = _totalSize - (content->AnchorMax()[d] - content->AnchorMin()[d]) * viewport;
    content->SetSizeDelta(sizeDelta);
    for (int i = 0; i < _count; ++i) {
        Engine::RectTransform* e = elements[i];
        Vector2 min = e->AnchorMin(), max = e->AnchorMax();
        // Both anchors go to their midpoint on this axis, so the position below depends on one
        // reference point. At 1200 of 3300 the offset is 1200 with the anchors at 0 and -450 with
        // them at 0.5.
        const float g = (min[d] + max[d]) / 2;
        min[d] = max[d] = g;
        e->SetAnchors(min, max);
        Vector2 position = e->AnchoredPosition();
        position[d] = positions[i] - g * _totalSize;
        e->SetAnchoredPosition(position);
    }
    const float contentSize = content->GetRect().Size()[d];
    const float contentAnchorMiddle = (content->AnchorMin()[d] + content->AnchorMax()[d]) / 2;
    for (Engine::RectTransform* e : elements) {
        // Turns the anchored position back into a distance from the content's start, the same as
        // positions[i].
        const float r = e->AnchoredPosition()[d] + (e->AnchorMin()[d] + e->AnchorMax()[d]) / 2 * _totalSize;
        Vector2 target = content->AnchoredPosition();
        // Puts that distance at the middle of the viewport. With the content's anchor and pivot at
        // 0, the elements at 1200 and 2100 give 500 - 1200 = -700 and -1600, so later elements
        // have smaller targets.
        target[d] = viewport * (0.5f - contentAnchorMiddle) - r + contentSize * content->Pivot()[d];
        _centring.push_back(target);
    }
    if (activeIndex >= 0 && activeIndex < _count) content->SetAnchoredPosition(_centring[activeIndex]);
}

// Compares the content's position with the stored targets. A tie keeps the lower index, as the
// test is strict: between -700 and -1600, -1150 gives 0. Without elements the result is also 0, so
// SnapTo still checks the index.
int HeritageRoomPopUpView::GetClosestElementIndex() const {
    if (!content || _centring.empty()) return 0;
    const int d = Axis();
    const float now = content->AnchoredPosition()[d];
    int best = 0;
    for (int i = 1; i < static_cast<int>(_centring.size()); ++i)
        if (std::abs(_centring[i][d] - now) < std::abs(_centring[best][d] - now)) best = i;
    return best;
}

Vector2 HeritageRoomPopUpView::GetAnchorToCenterElement(int index) const {
    // An index out of range returns the current position, so moving there moves nothing.
    if (index < 0 || index >= static_cast<int>(_centring.size())) return content ? content->AnchoredPosition() : Vector2();
    return _centring[index];
}

IHeritageRoomPopUpView* HeritageRoomPopUpViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<HeritageRoomPopUpView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void HeritageRoomPopUpViewFactory::Despawn(IHeritageRoomPopUpView* view) {
    if (auto* v = dynamic_cast<HeritageRoomPopUpView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- opening ----

void HeritageRoomOpeningAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    // Cannot be skipped: the scroll and the drag handler are locked here and come back when the
    // sequence completes.
    mainAnimation.SetSkippable(false);
    Engine::Sequence& s = mainAnimation.Sequence();
    s.AppendInterval(1.0f);
    if (!view) return;
    HeritageRoomPopUpView* v = view;
    Engine::ScrollRect* scroll = v->scrollRect;
    if (scroll) scroll->SetHorizontal(false);
    if (scaledElement) {
        scaledElement->SetLocalScale({1.05f, 1.05f, 1});
        s.Insert(0, Engine::DOScale(*scaledElement, 1.0f, 1.0f).SetEase(Ease::OutQuart));
    }
    if (v->title) {
        auto* rect = Engine::RectTransform::Ensure(v->title->GameObject());
        // The stored rest position is used, not the current one, since a killed opening may have
        // left the title part of the way.
        const Vector2 rest = v->titleRestPosition;
        rect->SetAnchoredPosition(rest + Vector2(0, 25));
        AnimationExtensions::SetAlpha(v->title, 0);
        s.Insert(0, Engine::DOAnchorPos(*rect, rest, 1.0f).SetEase(Ease::OutCirc));
        s.Insert(0, Engine::DOFade(*v->title, 1.0f, 1.0f).SetEase(Ease::OutCirc));
    }
    if (v->backToHeritagesButton && v->backToHeritagesButton->selfCanvasGroup) {
        v->backToHeritagesButton->selfCanvasGroup->SetAlpha(0);
        s.Insert(0, Engine::DOFade(*v->backToHeritagesButton->selfCanvasGroup, 1.0f, 1.0f));
    }
    CollectibleInfoSection* section = v->infoSection;
    if (HasClaim && section) {
        AnimationExtensions::SetAlpha(section->_nameText, 0);
        // The body is hidden twice, by its alpha and by the fader. At 0.1 seconds the alpha
        // returns and the fader takes over, writing the text until 1.1.
        if (section->_bodyTextFader) section->_bodyTextFader->SetValue(0);
        if (v->viewportDragHandler) v->viewportDragHandler->Disable();
        if (section->_separatorTitle) s.Insert(0, section->_separatorTitle->DOAppear(1.0f, true));
        if (section->_nameText) s.Insert(0.1f, Engine::DOFade(*section->_nameText, 1.0f, 1.0f).SetEase(Ease::OutQuad));
        if (section->_bodyTextFader) {
            QuenorTMP* body = section->_bodyText;
            s.InsertCallback(0.1f, [body] { AnimationExtensions::SetAlpha(body, 1); });
            s.Insert(0.1f, HandWrittenWriterExtensions::DOWrite(*section->_bodyTextFader, 1.0f, 1.0f).SetEase(Ease::OutQuad));
        }
    } else if (!HasClaim && v->emptyDescription) {
        auto* rect = Engine::RectTransform::Ensure(v->emptyDescription->GameObject());
        const Vector2 rest = v->emptyDescriptionRestPosition;
        rect->SetAnchoredPosition(rest - Vector2(0, 45));
        AnimationExtensions::SetAlpha(v->emptyDescription, 0);
        s.Insert(0.2f, Engine::DOAnchorPos(*rect, rest, 1.0f).SetEase(Ease::OutCirc));
        s.Insert(0.2f, Engine::DOFade(*v->emptyDescription, 1.0f, 1.0f).SetEase(Ease::OutCirc));
    }
    const bool claim = HasClaim;
    // At the end the gallery scrolls again and the panel takes input (a reopening restores the scroll).
    auto restore = [v, scroll, claim] {
        if (scroll) scroll->SetHorizontal(true);
        if (claim && v->viewportDragHandler) v->viewportDragHandler->Enable();
    };
    // With all parts present this runs at 1.1 seconds with artifacts and at 1.2 without, when the
    // last inserted tween ends. A kill does not run it.
    s.OnComplete(restore);
}

// ---- controller ----

HeritageRoomPopUpViewController::~HeritageRoomPopUpViewController() {
    // The snap and text sequences hold a bare this in their callbacks, so they are stopped before
    // the controller goes.
    snapAnimation.Kill();
    infoAnimation.Kill();
    if (openAnimator) openAnimator->KillAnimations();
}

HeritageRoomPopUpView* HeritageRoomPopUpViewController::RoomView() const { return dynamic_cast<HeritageRoomPopUpView*>(view); }

void HeritageRoomPopUpViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenHeritageRoomSignal>(this, KELVAR_BIND(this, OnOpen));
}

void HeritageRoomPopUpViewController::Dismiss() {
    Guarded("unfollow", [this] { KelvarExtensions::TryUnfollowEvent<OpenHeritageRoomSignal>(this, KELVAR_BIND(this, OnOpen)); });
    Guarded("pictures", [this] {
        // The item pointers are bare and go with the view, so they are touched just while its
        // handle is alive.
        if (!_builtView.expired())
            for (ArtifactItemView* item : artifactItemViews)
                if (item) item->SetPaintingVisible(true);
        artifactZoomOpen = false;
    });
    Guarded("sequences", [this] {
        infoAnimation.Kill();
        snapAnimation.Kill();
    });
    Guarded("listeners", [this] { Unlisten(); });
}

void HeritageRoomPopUpViewController::Unlisten() {
    HeritageRoomPopUpView* v = _builtView.expired() ? nullptr : RoomView();
    if (!v) return;
    if (v->scrollRect && _valueChangedId >= 0) v->scrollRect->OnValueChanged().RemoveListener(_valueChangedId);
    if (v->eventRelay) {
        v->eventRelay->OnBeginDragEvent().Unsubscribe(_beginDragId);
        v->eventRelay->OnEndDragEvent().Unsubscribe(_endDragId);
        v->eventRelay->OnClickEvent().Unsubscribe(_clickId);
    }
    _valueChangedId = _beginDragId = _endDragId = _clickId = -1;
    if (v->horizontalForwarder) v->horizontalForwarder->Disable();
    // These callbacks hold this, so they are cleared as well as the handler being disabled.
    if (ViewportDragHandler* drag = v->viewportDragHandler) {
        drag->OnPaintingVisibilityChanged = nullptr;
        drag->OnExpansionProgressChanged = nullptr;
        drag->Disable();
    }
}

// What the last opening built goes: destroyed when its view is still there (a reopening), forgotten
// when the view went with them.
void HeritageRoomPopUpViewController::ForgetGallery(bool destroy) {
    snapAnimation.Kill();
    infoAnimation.Kill();
    if (openAnimator) openAnimator->KillAnimations();
    if (destroy) {
        // A killed opening leaves the gallery locked.
        if (HeritageRoomPopUpView* v = RoomView(); v && v->scrollRect) v->scrollRect->SetHorizontal(true);
        // Listeners go before the items, so that a scroll or drag event cannot reach a destroyed
        // picture.
        Unlisten();
        for (ArtifactItemView* item : artifactItemViews)
            if (item) Engine::Destroy(item->GameObject());
        if (_emptyBackground) Engine::Destroy(_emptyBackground);
    }
    _valueChangedId = _beginDragId = _endDragId = _clickId = -1;
    artifactItemViews.clear();
    artifactInfos.clear();
    _emptyBackground = nullptr;
}

void HeritageRoomPopUpViewController::OnOpen(OpenHeritageRoomSignal& signal) {
    if (!signal.model) return;
    // Copied before Open, so the values below do not depend on the signal's model staying as it
    // was.
    const HeritageRoomModel model = *signal.model;
    Open(true);
    HeritageRoomPopUpView* v = RoomView();
    if (!v) return;
    // The weak handle is checked as well as the address, because a new view could be created at
    // the address of a destroyed one.
    const bool sameView = !_builtView.expired() && _builtView.lock().get() == v;
    ForgetGallery(sameView);
    if (!sameView) {
        _builtView = v->WeakHandle();
        BaseButtonModel back(K::Callback<>([this] { OnBack(); }));
        if (v->backToHeritagesButton) v->backToHeritagesButton->InitializeButton(back);
        BaseButtonModel dim(K::Callback<>([this] { CollapseIfExpanded(); }));
        if (v->fadeButton) v->fadeButton->InitializeButton(dim);
    }

    // Set before BuildGallery, which sorts the pictures one above this order.
    sortingOverride = model.canvasSortingOverride;
    v->SetSortingOverride(sortingOverride);
    artifactZoomOpen = false;
    if (_soundManager) _soundManager->PlayHeritageMusic(0);
    if (v->title) v->title->SetText(model.heritageMetaData.heritageName);

    ownedArtifactMeta = model.completedArtifactMetaData;
    const int n = static_cast<int>(ownedArtifactMeta.size());
    Engine::RectTransform* scaled = nullptr;
    if (n >= 1) {
        if (v->emptyDescription) v->emptyDescription->GameObject()->SetActive(false);
        // Opens at the last owned artifact: with three, index 2.
        BuildGallery(n - 1);
        if (ArtifactItemView* last = artifactItemViews.back()) scaled = last->RectTransform();
    } else {
        if (v->emptyDescription) {
            v->emptyDescription->GameObject()->SetActive(true);
            v->emptyDescription->SetText(Quenor::Ostrel::Localization::GetText("HeritageCollectionEmptyInfo"));
        }
        if (v->infoSection) v->infoSection->GameObject()->SetActive(false);
        if (v->navigationDotsHolder) v->navigationDotsHolder->GameObject()->SetActive(false);
        if (v->content) {
            // Stretched over the parent with no extra size, so there is nothing to scroll;
            // BuildGallery puts the gallery's anchors back.
            v->content->SetAnchors({0, 0}, {1, 1});
            v->content->SetSizeDelta({0, 0});
        }
        if (v->emptyBackgroundPrefab && v->rootTr) {
            _emptyBackground = Engine::Templates::Instantiate(v->emptyBackgroundPrefab, v->rootTr->GameObject());
            if (_emptyBackground) scaled = Engine::RectTransform::Ensure(_emptyBackground);
        }
    }
    auto animator = std::make_shared<HeritageRoomOpeningAnimator>();
    animator->view = v;
    animator->scaledElement = scaled;
    animator->HasClaim = n >= 1;
    animator->SetLinkTarget(v->GameObject());
    openAnimator = animator;
    // Comes last because the opening hides and locks parts that the code above has just set up,
    // such as the drag handler that BuildGallery enabled.
    animator->Animate();
}

// Moves the picture's anchors and pivot to the top centre without moving it on screen, so
// OnVisibility can scale it from its top edge. The collapsed height is read last, because the
// anchored position changes with both. The item's size must be set before.
void HeritageRoomPopUpViewController::FixArtifactAnchors(ArtifactItemView& item) {
    Engine::RectTransform* picture = item.PaintingRect();
    if (!picture) return;
    RectTransformUtilities::SetAnchorsKeepVisual(picture, {0.5f, 1}, {0.5f, 1});
    RectTransformUtilities::SetPivotKeepVisual(picture, {0.5f, 1});
    item.scrollData.artifactCollapsedY = picture->AnchoredPosition().y;
}

void HeritageRoomPopUpViewController::BuildGallery(int activeIndex) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->content) return;
    const int n = static_cast<int>(ownedArtifactMeta.size());
    // The gallery's strip: from the viewport's left edge, its full height.
    v->content->SetAnchors(v->contentAnchorMin, v->contentAnchorMax);
    v->content->SetSizeDelta({v->content->SizeDelta().x, 0});
    std::vector<Engine::RectTransform*> rects;
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* original = _heritageService ? _heritageService->LoadArtifactViewPrefab(ownedArtifactMeta[i].id) : nullptr;
        Engine::GameObject* copy = original ? Engine::Templates::Instantiate(original, v->content->GameObject()) : nullptr;
        ArtifactItemView* item = copy ? copy->GetComponent<ArtifactItemView>() : nullptr;
        if (!item || !item->RectTransform()) {
            // Without its template the artifact keeps an empty place, so the texts and dots stay in step.
            Engine::GameObject* place = Engine::GameObject::Create("MissingArtifact", v->content->GameObject());
            Engine::RectTransform* rect = Engine::RectTransform::Ensure(place);
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetSizeDelta(v->elementSize);
            // The null keeps artifactItemViews in step with artifactInfos; users of the list check
            // for it.
            artifactItemViews.push_back(nullptr);
            rects.push_back(rect);
            continue;
        }
        artifactItemViews.push_back(item);
        Engine::RectTransform* rect = item->RectTransform();
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(v->elementSize);
        rect->SetAnchoredPosition({0, 0});
        if (Engine::RectTransform* picture = item->PaintingRect()) {
            auto* canvas = picture->GameObject()->AddComponent<Engine::Canvas>();
            canvas->SetOverrideSorting(true);
            // One above the room's order, so 40 gives 41; without an order it is 32.
            canvas->SetSortingOrder(sortingOverride ? *sortingOverride + 1 : 32);
            // A nested canvas takes taps only through a raycaster of its own.
            picture->GameObject()->AddComponent<Engine::GraphicRaycaster>();
        }
        // Just the outer ends are open: the right wing of the last picture and the left wing of
        // the first. A single artifact has both open.
        item->SetRightWingOpen(i == n - 1);
        item->SetLeftWingOpen(i == 0);
        FixArtifactAnchors(*item);
        item->BindPaintingTap([this, i] { OpenZoom(i); });
        item->BindBackgroundTap([this] { CollapseIfExpanded(); });
        rects.push_back(rect);
    }
    // Needs the final sizes of all rects, and has to come before artifactInfos is filled, which
    // stores the centring positions computed here.
    v->BuildRoomScroll(rects, activeIndex);
    for (int i = 0; i < n; ++i) {
        const ArtifactMetaData& meta = ownedArtifactMeta[i];
        artifactInfos.push_back({meta.artifactName, meta.description, meta.date, meta.location, v->GetAnchorToCenterElement(i)});
    }
    if (v->scrollRect) _valueChangedId = v->scrollRect->OnValueChanged().AddListener([this](Vector2) { OnScroll(); });
    if (v->eventRelay) {
        _beginDragId = v->eventRelay->OnBeginDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnBeginDrag(e); });
        _endDragId = v->eventRelay->OnEndDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnEndDrag(e); });
        _clickId = v->eventRelay->OnClickEvent().Subscribe([this](Engine::PointerEventData&) { CollapseIfExpanded(); });
    }
    if (v->navigationDotsHolder) {
        v->navigationDotsHolder->GameObject()->SetActive(n > 1);
        if (n > 1) v->navigationDotsHolder->Initialize(n, activeIndex);
    }
    focusedElementIndex = closestElementIndex = activeIndex;
    if (v->infoSection) {
        v->infoSection->GameObject()->SetActive(true);
        AnimationExtensions::SetAlpha(v->infoSection->_bodyText, 0);
    }
    ApplyTexts(activeIndex);
    v->content->SetAnchoredPosition(v->GetAnchorToCenterElement(activeIndex));

    if (ViewportDragHandler* drag = v->viewportDragHandler) {
        drag->SetPreviewCollapsedHeight(0);
        drag->Initialize();
        drag->Enable();
        // Set after Initialize and Enable, so nothing those two report reaches the handlers.
        drag->OnPaintingVisibilityChanged = [this](float value) { OnVisibility(value); };
        drag->OnExpansionProgressChanged = [this](float value) { OnExpansion(value); };
    }
    if (v->horizontalForwarder) {
        v->horizontalForwarder->SetRoomScrollRect(v->scrollRect);
        v->horizontalForwarder->Enable();
    }
    // Taps pass the backdrop while the text is collapsed; OnExpansion turns the raycast on.
    v->SetFadeRaycast(false);
}

void HeritageRoomPopUpViewController::ApplyTexts(int index) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->infoSection || index < 0 || index >= static_cast<int>(artifactInfos.size())) return;
    const ArtifactSlot& slot = artifactInfos[index];
    // Both bodies are kept, so OnExpansion can switch between them without truncating again.
    infoFullBody = slot.description;
    infoTruncatedBody = ArtifactDescription::Truncate(v->infoSection->_bodyText, slot.description);
    infoShowingTruncated = true;
    CollectibleInfoSectionData data;
    data.Name = slot.artifactName;
    data.Body = infoFullBody;
    data.BodyTruncated = infoTruncatedBody;
    data.Date = slot.date;
    data.Location = slot.location;
    v->infoSection->SetData(data);
}

// The content's position as a fractional artifact index, clamped to the ends. With targets -700,
// -1600 and -2500, x = -1150 gives 0.5 and x = -1780 gives 1 + 180 / 900 = 1.2. Fewer than two
// artifacts give 0.
float HeritageRoomPopUpViewController::FractionalIndex(float x) const {
    const int n = static_cast<int>(artifactInfos.size());
    if (n < 2) return 0;
    auto at = [this](int i) { return artifactInfos[i].targetContentAnchorPosition.x; };
    const bool decreasing = at(0) > at(1);
    auto beyondFirst = [&](float value) { return decreasing ? value >= at(0) : value <= at(0); };
    auto beyondLast = [&](float value) { return decreasing ? value <= at(n - 1) : value >= at(n - 1); };
    if (beyondFirst(x)) return 0;
    if (beyondLast(x)) return static_cast<float>(n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        const float a = at(i), b = at(i + 1);
        const bool inside = decreasing ? (x <= a && x >= b) : (x >= a && x <= b);
        // Equal neighbours would divide by zero, so they count as the lower index.
        if (inside) return i + (a == b ? 0 : Clamp01((x - a) / (b - a)));
    }
    return static_cast<float>(n - 1);
}

void HeritageRoomPopUpViewController::SetDragHandlerEnabled(bool on) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->viewportDragHandler) return;
    if (on) v->viewportDragHandler->Enable();
    else v->viewportDragHandler->Disable();
}

void HeritageRoomPopUpViewController::OnBeginDrag(Engine::PointerEventData& e) {
    // The finger takes over from a running snap. The killed snap's completion does not run, but
    // SnapTo starts a new one when the drag ends.
    snapAnimation.Kill();
    dragStartPosition = e.position;
    // Unscaled, so a changed time scale does not alter what counts as a quick swipe.
    dragStartTime = static_cast<float>(Engine::Time::UnscaledTime());
    focusedElementIndex = view ? view->GetClosestElementIndex() : 0;
    SetDragHandlerEnabled(false);
}

void HeritageRoomPopUpViewController::OnEndDrag(Engine::PointerEventData& e) {
    const float dx = e.position.x - dragStartPosition.x;
    const float elapsed = static_cast<float>(Engine::Time::UnscaledTime()) - dragStartTime;
    const int n = static_cast<int>(artifactInfos.size());
    int target = view ? view->GetClosestElementIndex() : 0;
    // A quick drag within the distance limits moves one artifact on from where it began, even if
    // that one is still closest; other drags settle on the nearest. From index 2 a swipe to the
    // left goes to 3, clamped to the last.
    if (elapsed < MaxSwipeSeconds && std::abs(dx) >= MIN_SWIPE_DISTANCE && std::abs(dx) <= MAX_SWIPE_DISTANCE)
        target = std::clamp(focusedElementIndex + (dx > 0 ? -1 : 1), 0, std::max(0, n - 1));
    SnapTo(target);
}

void HeritageRoomPopUpViewController::SnapTo(int index) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->content || index < 0 || index >= static_cast<int>(artifactInfos.size())) return;
    // False when the artifact is already the current one, for instance because OnScroll switched
    // to it during the drag; its texts are then left alone.
    const bool animateTexts = index != closestElementIndex;
    if (v->navigationDotsHolder) v->navigationDotsHolder->AnimateToElement(index);
    snapAnimation.Kill();
    // Leftover inertia would pull against the tween.
    if (v->scrollRect) v->scrollRect->StopMovement();
    snapAnimation = Engine::Tweens::Sequence();
    snapAnimation.Append(
        Engine::DOAnchorPosX(*v->content, artifactInfos[index].targetContentAnchorPosition.x, SnapSeconds).SetEase(Ease::OutCubic));
    snapAnimation.OnComplete([this, index, animateTexts] {
        focusedElementIndex = closestElementIndex = index;
        // With a text animation started below, that animation's own end turns the drag handler
        // back on.
        if (!animateTexts) SetDragHandlerEnabled(true);
    });
    snapAnimation.SetLink(v->GameObject());
    if (animateTexts) AnimateInfoTexts(index);
}

void HeritageRoomPopUpViewController::OnScroll() {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->content) return;
    const float position = FractionalIndex(v->content->AnchoredPosition().x);
    const int nearest = static_cast<int>(std::nearbyint(position));   // a half goes to the even neighbour
    // Switches within 0.35 of an artifact: coming from 0, position 0.6 keeps the texts and 0.7
    // switches to 1. The band between keeps small movements around the middle from flipping the
    // texts.
    if (std::abs(position - nearest) > 0.35f || nearest == closestElementIndex) return;
    if (v->navigationDotsHolder) v->navigationDotsHolder->AnimateToElement(nearest);
    // Called before closestElementIndex changes, because it uses that index to reset the picture
    // being left.
    AnimateInfoTexts(nearest);
    closestElementIndex = nearest;
}

// Exchanges the panel's texts in one sequence: the old ones fade until 0.2 seconds, are replaced
// while invisible, and then separator, name and body return from 0.2, 0.3 and 0.4, ending at 1.4.
void HeritageRoomPopUpViewController::AnimateInfoTexts(int index) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v || !v->infoSection) return;
    CollectibleInfoSection* section = v->infoSection;
    if (v->viewportDragHandler) v->viewportDragHandler->CollapseText();
    // OnVisibility may have faded the title and moved the picture, so both go back to their
    // collapsed look.
    AnimationExtensions::SetAlpha(v->title, 1);
    if (closestElementIndex >= 0 && closestElementIndex < static_cast<int>(artifactItemViews.size()))
        if (ArtifactItemView* item = artifactItemViews[closestElementIndex]; item && item->PaintingRect()) {
            item->PaintingRect()->SetLocalScale({1, 1, 1});
            item->PaintingRect()->SetAnchoredPosition({0, item->scrollData.artifactCollapsedY});
        }
    // Off until OnComplete at the end; a call that interrupts this one kills that completion and
    // brings its own.
    SetDragHandlerEnabled(false);
    infoAnimation.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (section->_nameText) s.Insert(0, Engine::DOFade(*section->_nameText, 0.0f, 0.2f).SetEase(Ease::OutQuad));
    SeparatorTitle* separator = section->_separatorTitle;
    if (separator && separator->CanvasGroup()) s.Insert(0, Engine::DOFade(*separator->CanvasGroup(), 0.0f, 0.2f).SetEase(Ease::OutQuad));
    if (section->_bodyText) s.Insert(0, Engine::DOFade(*section->_bodyText, 0.0f, 0.2f).SetEase(Ease::OutQuad));
    s.InsertCallback(0.2f, [this, section, separator, index] {
        if (separator) {
            separator->GameObject()->SetActive(false);
            separator->SetToClosedVersion();
            // The group was faded to 0 above; it becomes opaque while the object is inactive, so
            // nothing flashes.
            if (separator->CanvasGroup()) separator->CanvasGroup()->SetAlpha(1);
        }
        if (section->_bodyTextFader) section->_bodyTextFader->SetValue(0);
        AnimationExtensions::SetAlpha(section->_bodyText, 0);
        if (section->_bodyText) section->_bodyText->GameObject()->SetActive(true);
        ApplyTexts(index);
    });
    if (separator) {
        // Inserted after the exchange at the same time, which has to deactivate and reset the
        // separator first.
        s.InsertCallback(0.2f, [separator] { separator->GameObject()->SetActive(true); });
        s.Insert(0.2f, separator->DOAppearFromClosedVersion(1.0f));
    }
    if (section->_nameText) s.Insert(0.3f, Engine::DOFade(*section->_nameText, 1.0f, 1.0f).SetEase(Ease::OutQuad));
    if (section->_bodyTextFader) {
        QuenorTMP* body = section->_bodyText;
        s.InsertCallback(0.4f, [body] { AnimationExtensions::SetAlpha(body, 1); });
        s.Insert(0.4f, HandWrittenWriterExtensions::DOWrite(*section->_bodyTextFader, 1.0f, 1.0f).SetEase(Ease::OutQuad));
    }
    s.OnComplete([this] { SetDragHandlerEnabled(true); });
    s.SetLink(v->GameObject());
    infoAnimation = s;
}

// The value runs from 1, collapsed, to 0, fully open. The title is gone at 0.2 and fades by the
// square: a value of 0.6 gives 0.5 and so an alpha of 0.25.
void HeritageRoomPopUpViewController::OnVisibility(float value) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v) return;
    const float a = Clamp01((value - 0.2f) / 0.8f);
    AnimationExtensions::SetAlpha(v->title, a * a);
    if (closestElementIndex < 0 || closestElementIndex >= static_cast<int>(artifactItemViews.size())) return;
    ArtifactItemView* item = artifactItemViews[closestElementIndex];
    if (!item) return;
    // The closest picture makes room for the opening text: 0 collapsed, 1 with the text fully open.
    const float b = Clamp01(value / 0.8f);
    const float t = Clamp01(1 - std::pow(1 - b, 1.5f));
    // A smoothstep turned round, so opened is 0 from 0.8 upwards and 1 at 0. For a value of 0.4, b
    // is 0.5, t about 0.65 and opened about 0.29.
    const float opened = 1 - (3 * t * t - 2 * t * t * t);
    item->SetVisibility(opened);
    // An item with a preview gets just SetVisibility; the others have their picture scaled and
    // moved here.
    if (item->preview || !item->PaintingRect()) return;
    const HeritageScrollData& d = item->scrollData;
    const float scale = d.artifactCollapsedScale + (d.artifactExpendedScale - d.artifactCollapsedScale) * opened;
    item->PaintingRect()->SetLocalScale({scale, scale, 1});
    item->PaintingRect()->SetAnchoredPosition({item->PaintingRect()->AnchoredPosition().x,
                                               d.artifactCollapsedY + (d.artifactExpendedY - d.artifactCollapsedY) * opened});
}

void HeritageRoomPopUpViewController::OnExpansion(float e) {
    HeritageRoomPopUpView* v = RoomView();
    if (!v) return;
    const bool truncated = e < ArtifactDescription::FullTextProgress;
    // The text is set just when the progress crosses the limit, not on each call.
    if (truncated != infoShowingTruncated && v->infoSection && v->infoSection->_bodyText) {
        infoShowingTruncated = truncated;
        v->infoSection->_bodyText->SetText(truncated ? infoTruncatedBody : infoFullBody);
        if (truncated && v->infoSection->_bodyTextFader) v->infoSection->_bodyTextFader->SetValue(1);
    }
    AnimationExtensions::SetAlpha(v->fade, 0.8f * e);
    v->SetFadeRaycast(e > 0.01f);
    // The gallery scrolls sideways just while the text is fully collapsed, so one drag cannot do
    // both.
    if (v->scrollRect) v->scrollRect->SetHorizontal(e <= 0);
    if (v->horizontalForwarder) {
        if (e <= 0) v->horizontalForwarder->Enable();
        else v->horizontalForwarder->Disable();
    }
}

void HeritageRoomPopUpViewController::CollapseIfExpanded() {
    HeritageRoomPopUpView* v = RoomView();
    ViewportDragHandler* drag = v ? v->viewportDragHandler : nullptr;
    // In any other state the call does nothing, so the tap handlers can call it without checking
    // first.
    if (drag && drag->ExpansionState == ViewportDragHandler::ExpansionStates::Expanded) drag->CollapseText();
}

void HeritageRoomPopUpViewController::OpenZoom(int index) {
    // One zoom at a time; the flag is cleared by the zoom's close callback.
    if (artifactZoomOpen || index < 0 || index >= static_cast<int>(artifactItemViews.size())) return;
    ArtifactItemView* item = artifactItemViews[index];
    if (!item || !item->PaintingRect() || !item->image) return;
    std::shared_ptr<Engine::Sprite> sprite = item->image->GetSprite();
    artifactZoomOpen = true;
    item->SetPaintingVisible(false);
    // A reopening may destroy the item while the zoom is open, so the callback checks this handle
    // before touching it.
    std::weak_ptr<Engine::Component> alive = item->WeakHandle();
    auto onClosed = [this, item, alive] {
        artifactZoomOpen = false;
        if (!alive.expired()) item->SetPaintingVisible(true);
    };
    auto request = CollectibleZoomRequest::ForHeritage(sprite, true, "heritage_room", onClosed, ownedArtifactMeta[index].id);
    ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*item->PaintingRect(), request));
}

void HeritageRoomPopUpViewController::OnBack() {
    if (openAnimator) openAnimator->KillAnimations();
    if (_soundManager) {
        _soundManager->StopMusic(false);
        _soundManager->PlayMainMenuMusic();
    }
    CloseImmediately();
}

// Type descriptions of HeritageRoomPopup.h.
LEXORA_TYPE(IHeritageRoomPopUpView, "IHeritageRoomPopUpView") { t.NoFactory(); }
LEXORA_TYPE(HeritageRoomPopUpView, "HeritageRoomPopUpView") { t.Base<Engine::Component>().Interface<IHeritageRoomPopUpView>(); }
LEXORA_TYPE(HeritageRoomPopUpViewController, "HeritageRoomPopUpViewController") {
    t.Base<Quenor::Kelvar::ViewController<IHeritageRoomPopUpView>>();
    // Both fields are checked for null before use: without the sound manager the room is silent,
    // without the service it shows placeholders.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(HeritageRoomPopUpViewFactory, "HeritageRoomPopUpViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IHeritageRoomPopUpView>>();
}
