/*
 * Drives views from the open request to their return. A controller hands its operator to the
 * viewer, which opens it at once or lets it wait for its turn in the view stream; the operator
 * then moves between its states, with a routine on the viewer advancing timed transitions.
 * Completed closing runs the operator's reset action, through which the controller gives the view
 * back and the stream ends its turn. The viewer also sets up its canvas from the context's
 * properties, and it registers its installer when the program loads.
 */
#include "architecture/view/Viewer.h"

#include "architecture/BridgeFacades.h"
#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "architecture/SafeListenerExtensions.h"
#include "architecture/StreamBus.h"
#include "architecture/view/SafeAreaAdjuster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

// ---- ViewOperator ----

struct ViewOperatorAccess {
    // One routine serves both directions, as the state is read anew on each pass. With
    // OpeningDuration 0.5 and frames of 0.1 s, progress grows by 0.2; a Close during the wait at
    // 0.6 still lets it reach 0.8 and then shrinks it from there, without a jump. The operator is
    // passed by value so that the routine keeps it alive between frames.
    static Engine::Routine Transition(std::shared_ptr<ViewOperator> op) {
        for (;;) {
            const bool opening = op->_state == ViewState::Opening;
            if (opening) {
                if (op->_progress >= 1) { op->CompleteOpening(); break; }
                SafeListenerExtensions::SafeInvoke(op->WhileOpening, op->_progress);
            } else {
                if (op->_progress <= 0) { op->CompleteClosing(); break; }
                SafeListenerExtensions::SafeInvoke(op->WhileClosing, op->_progress);
            }
            co_await Engine::NextFrame();
            // The frame after a step still moves in that step's direction, even if it was reversed meanwhile.
            const float dt = Engine::Time::DeltaTime();
            // The durations are public and can change during the wait, so they are checked again
            // before dividing.
            if (opening) {
                if (op->OpeningDuration <= 0) { op->CompleteOpening(); break; }
                op->_progress = Engine::Mathf::Clamp01(op->_progress + dt / op->OpeningDuration);
            } else {
                if (op->ClosingDuration <= 0) { op->CompleteClosing(); break; }
                op->_progress = Engine::Mathf::Clamp01(op->_progress - dt / op->ClosingDuration);
            }
        }
        op->_routine = Engine::RoutineHandle();
    }
};

// Needed before completing at once: a routine left running after the state became Opened would
// take its closing branch, since it treats every state but Opening as closing.
void ViewOperator::StopRoutine() {
    if (_routine.Valid()) Engine::Routines::Stop(_routine);
    _routine = Engine::RoutineHandle();
}

void ViewOperator::StartRoutine(Viewer& viewer) {
    if (TransitionRunning()) return;   // a running routine turns round on its own
    // Requires the operator to be owned by a shared_ptr, as do the functions below that keep
    // themselves alive.
    auto self = shared_from_this();
    Engine::RoutineHandle handle = viewer.StartRoutine(ViewOperatorAccess::Transition(self));
    // The first step runs inside the start; a routine that already ended leaves no handle.
    if (!handle.IsDone()) _routine = handle;
}

void ViewOperator::Open(Viewer& viewer) {
    if (_state == ViewState::Opening || _state == ViewState::Opened) return;
    // Listeners may drop the last outside reference while this function still runs.
    auto keep = shared_from_this();
    // Progress is left alone, so opening a closing view goes on from where it stands. The state
    // changes before the event, so listeners already see Opening.
    _state = ViewState::Opening;
    SafeListenerExtensions::SafeInvoke(OnStartedOpening);
    if (OpeningDuration <= 0) {
        StopRoutine();
        CompleteOpening();
        return;
    }
    StartRoutine(viewer);
}

void ViewOperator::Close(Viewer& viewer) {
    if (_state == ViewState::Closing || _state == ViewState::Closed) return;
    auto keep = shared_from_this();
    _state = ViewState::Closing;
    SafeListenerExtensions::SafeInvoke(OnStartedClosing);
    // With the default duration of zero the view has completed closing and run its reset before
    // Close returns; a controller's operator pointer is null by then.
    if (ClosingDuration <= 0) {
        StopRoutine();
        CompleteClosing();
        return;
    }
    StartRoutine(viewer);
}

void ViewOperator::OpenImmediately(Viewer&) {
    if (_state == ViewState::Opened) return;
    auto keep = shared_from_this();
    // A view already opening has raised its started event, so only the rest of the transition is
    // cut short.
    if (_state != ViewState::Opening) {
        _state = ViewState::Opening;
        SafeListenerExtensions::SafeInvoke(OnStartedOpening);
    }
    StopRoutine();
    CompleteOpening();
}

void ViewOperator::CloseImmediately(Viewer&) {
    if (_state == ViewState::Closed) return;
    auto keep = shared_from_this();
    if (_state != ViewState::Closing) {
        _state = ViewState::Closing;
        SafeListenerExtensions::SafeInvoke(OnStartedClosing);
    }
    StopRoutine();
    CompleteClosing();
}

void ViewOperator::CompleteOpening() {
    _progress = 1;
    // Sent even when there was no animation, so listeners that place the view by progress still
    // get the end value. They see Opening; the completed event comes after the change to Opened.
    SafeListenerExtensions::SafeInvoke(WhileOpening, 1.0f);
    _state = ViewState::Opened;
    SafeListenerExtensions::SafeInvoke(OnCompletedOpening);
}

void ViewOperator::CompleteClosing() {
    auto keep = shared_from_this();   // the reset below drops the controller's reference
    _progress = 0;
    SafeListenerExtensions::SafeInvoke(WhileClosing, 0.0f);
    _state = ViewState::Closed;
    // Raised before the reset, because child controllers listen here to close themselves while the
    // parent's view has not yet gone back to its source.
    SafeListenerExtensions::SafeInvoke(OnCompletedClosing);
    // Copied and cleared before the call, so that the actions run once and the member is already
    // empty while they run.
    Delegate<> reset = ResetViewAction;
    ResetViewAction.Clear();
    reset();
}

// ---- ViewerProperties ----

Engine::Vector2Int ViewerProperties::ReferenceResolution() const {
    Engine::Vector2Int r = manualReferenceScreen;
    // The preset applies only when both numbers are zero. Making it even rounds down: 375 x 667
    // becomes 374 x 666.
    if (r.x == 0 && r.y == 0) r = {375, referenceScreen == ReferenceScreen::Narrow9195 ? 813 : 667};
    if (makeReferenceEven) r = {r.x - r.x % 2, r.y - r.y % 2};
    return r;
}

Engine::Rect ViewerProperties::SafeArea() { return Ostrel::NativeData::SafeArea(); }
Engine::Vector2Int ViewerProperties::ScreenSize() { return Ostrel::NativeData::ScreenSize(); }

// ---- Viewer ----

Viewer::Viewer() : _stream(std::make_shared<ViewStream>()) {}

void Viewer::Awake() {
    _rect = Engine::RectTransform::Ensure(GameObject());
    _canvas = GameObject()->GetComponent<Engine::Canvas>();
    if (!_canvas) _canvas = GameObject()->AddComponent<Engine::Canvas>();
    if (!GameObject()->GetComponent<Engine::CanvasScaler>()) GameObject()->AddComponent<Engine::CanvasScaler>();
}

void Viewer::Initialize() {
    // Awake sets the canvas and adds only components that are absent, so running it from here as
    // well does no harm.
    if (!_canvas) Awake();
    auto props = ContextExtensions::Resolve<ViewerProperties>(this);
    auto* canvas = _canvas;
    // The cast relies on RenderSpace having the same numbers as the engine's render modes.
    canvas->SetRenderMode(static_cast<Engine::RenderMode>(props->renderSpace));
    if (props->renderSpace != RenderSpace::Overlay) {
        auto camera = ContextExtensions::Resolve<Engine::Camera>(this);
        canvas->SetWorldCamera(camera.get());
        if (props->overridePlaneDistance) canvas->SetPlaneDistance(props->planeDistance);
    }
    // A nonzero id wins over the name; with neither set the canvas keeps its layer.
    if (props->sortingLayerId != 0) canvas->SetSortingLayerId(props->sortingLayerId);
    else if (!props->sortingLayerName.empty()) canvas->SetSortingLayerName(props->sortingLayerName);
    canvas->SetOverrideSorting(props->overrideSorting);
    canvas->SetSortingOrder(props->sortingOrder);
    canvas->SetPixelPerfect(props->pixelPerfect);
    canvas->SetVertexColorAlwaysGammaSpace(props->forceGammaColorSpace);

    auto* scaler = GameObject()->GetComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    const Engine::Vector2Int ref = props->ReferenceResolution();
    scaler->SetReferenceResolution({static_cast<float>(ref.x), static_cast<float>(ref.y)});
    scaler->Handle();

    if (props->hasRaycaster && !GameObject()->GetComponent<Engine::GraphicRaycaster>())
        GameObject()->AddComponent<Engine::GraphicRaycaster>();
    _rect = Engine::RectTransform::Ensure(GameObject());
}

void Viewer::Open(const std::shared_ptr<ViewOperator>& op, bool forceOpen, int queuePriority) {
    if (forceOpen) {
        op->Open(*this);
    } else {
        // Weak references keep a waiting entry from holding a view or the stream alive.
        std::weak_ptr<ViewOperator> weak = op;
        std::weak_ptr<ViewStream> stream = _stream;
        Viewer* self = this;
        ContextExtensions::FollowStream<ViewStream>(this, Callback<ViewStream&>([weak, stream, self](ViewStream&) {
            auto o = weak.lock();
            auto s = stream.lock();
            if (!o || !s) {
                if (s) s->End();   // the view is gone: nothing holds the queue
                return;
            }
            o->Open(*self);
            // The turn ends with the reset, not with the start of closing, so a view reopened
            // while closing keeps its place in the queue.
            o->ResetViewAction += Callback<>([stream] {
                if (auto s2 = stream.lock()) s2->End();
            });
        }), queuePriority);
    }
    // Reached by forced opens too. A stream in another state is not played again.
    if (_stream->State == StreamState::PendingPlay || _stream->State == StreamState::Finished)
        ContextExtensions::PlayStream<ViewStream>(this, _stream);
}

void Viewer::InstallInto(Context& context) {
    auto* go = Engine::GameObject::Create("Viewer", context.GameObject());
    auto* viewer = go->AddComponent<Viewer>();
    auto* settings = context.GameObject()->GetComponent<ViewerSettings>();
    auto props = settings && settings->properties ? settings->properties : std::make_shared<ViewerProperties>();
    context.Register<ViewerProperties>().FromInstance(props).NonLazy();
    context.Register<Viewer>().FromInstance(viewer).NonLazy();
    context.RegisterStream<ViewStream>();
}

void Viewer::InstallViewerInstaller() { Context::SetViewerInstaller(&Viewer::InstallInto); }

namespace {
// The initializer exists for its side effect: it hands the installer to Context during static
// initialization.
[[maybe_unused]] const bool viewerInstalled = (Viewer::InstallViewerInstaller(), true);
}

// ---- ViewControllerBase ----

Engine::Canvas* ViewControllerBase::canvas() const { return viewer ? viewer->GetCanvas() : nullptr; }

float ViewControllerBase::topSafeAreaHeight() const {
    if (!viewer || !safeAreaRect) return 0;
    // The anchor is a fraction of the viewer's height: at 812 high and a top anchor of 2304 /
    // 2436, about 44 units remain above.
    return viewer->Rect()->GetRect().height * (1 - safeAreaRect->AnchorMax().y);
}

float ViewControllerBase::bottomSafeAreaHeight() const {
    if (!viewer || !safeAreaRect) return 0;
    return viewer->Rect()->GetRect().height * safeAreaRect->AnchorMin().y;
}

// A closing view still counts as open, so it can take children. A view waiting in the queue does
// not, as its operator is still Closed; Close has no effect on it either.
bool ViewControllerBase::isOpen() const {
    if (!_viewOperator) return false;
    const ViewState s = _viewOperator->State();
    return s == ViewState::Opening || s == ViewState::Opened || s == ViewState::Closing;
}

void ViewControllerBase::Close() {
    // After a reset there is no operator, so closing again does nothing.
    if (_viewOperator && viewer) _viewOperator->Close(*viewer);
}

void ViewControllerBase::CloseImmediately() {
    if (_viewOperator && viewer) _viewOperator->CloseImmediately(*viewer);
}

Engine::RectTransform* ViewControllerBase::CreateSafeAreaAdjuster() {
    auto* go = Engine::GameObject::Create("SafeAreaAdjuster", viewer->GameObject());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
    // Zero offsets make the edges coincide with the anchors that the adjuster sets.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* adjuster = go->AddComponent<SafeAreaAdjuster>();
    // Set before Calculate, which reads it through Apply; the rectangle also has to exist by then,
    // or Calculate throws.
    adjuster->isBannerAreaEnabled = affectedByBanner();
    adjuster->Calculate();
    return rect;
}

void ViewControllerBase::DestroySafeArea(Engine::RectTransform* rect) {
    if (rect && Engine::IsAlive(rect->GameObject())) Engine::Destroy(rect->GameObject());
}

}  // namespace Quenor::Kelvar

// Type descriptions of Viewer.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(ViewerProperties, "Quenor.Kelvar.ViewerProperties") {
    LEXORA_FIELD(overrideSorting); LEXORA_FIELD(sortingLayerId); LEXORA_FIELD(sortingLayerName); LEXORA_FIELD(sortingOrder);
    LEXORA_FIELD(hasRaycaster); LEXORA_FIELD(pixelPerfect); LEXORA_FIELD(forceGammaColorSpace); LEXORA_FIELD(renderSpace);
    LEXORA_FIELD(manualReferenceScreen); LEXORA_FIELD(referenceScreen); LEXORA_FIELD(makeReferenceEven);
    LEXORA_FIELD(overridePlaneDistance); LEXORA_FIELD(planeDistance);
}
LEXORA_TYPE(ViewStream, "Quenor.Kelvar.ViewStream") { t.Base<Stream>(); }
LEXORA_TYPE(Viewer, "Quenor.Kelvar.Viewer") { t.Base<Engine::Component>().Interface<IInitializable>().NoFactory(); }
// The class is abstract, hence no factory. The viewer comes by injection, which has to happen
// before a controller's Open, as that uses it without a null check.
LEXORA_TYPE(ViewControllerBase, "Quenor.Kelvar.ViewController") {
    t.NoFactory();
    LEXORA_FIELD(viewer).Mark(ResolveAttribute{});
}
}  // namespace Quenor::Kelvar
