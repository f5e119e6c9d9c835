/*
 * Drives view controllers through a real context: an installer registers a view source and several
 * popup types, and each test resolves controllers and opens and closes them. A controller spawns
 * its view from the source on opening and gives it back on closing, which the recording source
 * makes visible. Unforced opens go through a queue ordered by priority, forced opens show at once,
 * and a child open depends on its parent. Transitions advance only when a test steps a frame on
 * the manual clock, so progress values can be worked out exactly. Further tests cover the viewer's
 * canvas, its reference resolution and failures while making a controller or a view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "architecture/Exceptions.h"
#include "architecture/Installer.h"
#include "architecture/view/ViewController.h"
#include "architecture/view/tests/ViewTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace Quenor::Kelvar;

namespace ViewTesting {

// Empty on purpose: the tests need only its identity and its game object.
struct PopupView : Engine::Component {};

// Makes views under the given parent and destroys them when they come back.
struct RecordingSource : IViewSource<PopupView> {
    int spawned = 0;
    // Addresses of views that were given back. The objects are destroyed straight afterwards, so
    // these pointers may be compared but not dereferenced.
    std::vector<PopupView*> returned;
    PopupView* Spawn(Engine::RectTransform* parent) override {
        ++spawned;
        auto* go = Engine::GameObject::Create("PopupView", parent ? parent->GameObject() : nullptr);
        go->AddComponent<Engine::RectTransform>();
        return go->AddComponent<PopupView>();
    }
    void Despawn(PopupView* view) override {
        returned.push_back(view);
        Engine::DestroyImmediate(view->GameObject());
    }
};

// One controller class per popup, so a context can hold several.
template <int N> class Popup : public ViewController<PopupView> {
public:
    bool hasSafeArea() const override { return safeArea; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    // Copies the durations to the operator when the view is built, so a test must set them before
    // Open; a later change has no effect on that view. The callbacks write into this object's own
    // list.
    void Build() override {
        ++builds;
        viewOperator()->OpeningDuration = openingDuration;
        viewOperator()->ClosingDuration = closingDuration;
        viewOperator()->WhileOpening += Callback<float>([this](float p) { opening.push_back(p); });
        viewOperator()->OnCompletedOpening += Callback<>([this] { opening.push_back(-1); });
    }
    bool safeArea = false;
    float openingDuration = 0, closingDuration = 0;
    int builds = 0;
    // -1 lies outside the 0 to 1 progress range, so it cannot be mistaken for a report, and its
    // place in the list shows the order of the two events.
    std::vector<float> opening;   // progress reports; -1 marks the completed opening
};

// Gives every instantiation its own type name, such as Tests.View.Popup2 for N = 2, and links it
// to its controller base.
template <int N> void LexoraDescribeType(Engine::TypeBuilder<Popup<N>>& t) {
    t.Name("Tests.View.Popup" + std::to_string(N));
    t.template Base<ViewController<PopupView>>();
}

// Lets a test write its registrations as a lambda in place of a new installer class.
struct FnInstaller : DataAssetInstaller {
    std::function<void(Context&)> body;
    explicit FnInstaller(std::function<void(Context&)> b) : body(std::move(b)) {}
    void Install(Context& c) override { body(c); }
};

namespace {

class ViewControllerTest : public ViewTest {
protected:
    // Everything that shapes the context comes before Register and Initialize: the viewer flag,
    // the render space and the installer. With the Overlay render space no camera has to be
    // registered.
    void SetUp() override {
        ViewTest::SetUp();
        source = std::make_shared<RecordingSource>();
        auto* go = Engine::GameObject::Create("Ctx");
        context = go->AddComponent<Context>();
        context->SetHasViewer(true);
        go->AddComponent<ViewerSettings>()->properties->renderSpace = RenderSpace::Overlay;
        // A local copy lets the installer share ownership of the source without capturing the
        // fixture.
        auto src = source;
        context->AddDataAssetInstaller(std::make_shared<FnInstaller>([src](Context& c) {
            // The source is registered under its interface, which is the type a controller asks
            // for. The converted pointer shares ownership with the fixture, so the counters the
            // test reads are those of the source in use.
            c.Register<IViewSource<PopupView>>().FromInstance(std::shared_ptr<IViewSource<PopupView>>(src));
            c.Register<Popup<1>>().FromNew();
            c.Register<Popup<2>>().FromNew();
            c.Register<Popup<3>>().FromNew();
            c.Register<Popup<4>>().FromNew();
        }));
        context->Register();
        context->Initialize();
    }
    template <int N> std::shared_ptr<Popup<N>> Get() { return context->Resolve<Popup<N>>(); }

    Context* context = nullptr;
    std::shared_ptr<RecordingSource> source;
};

TEST_F(ViewControllerTest, ViewerIsMadeWithItsCanvasAndScaler) {
    auto viewer = context->Resolve<Viewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GameObject()->Name(), "Viewer");
    EXPECT_EQ(viewer->GameObject()->Parent(), context->GameObject());
    auto* scaler = viewer->GameObject()->GetComponent<Engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->ReferenceResolution(), Engine::Vector2(375, 667));
    EXPECT_EQ(scaler->GetScreenMatchMode(), Engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NE(viewer->GameObject()->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(Get<1>()->viewer, viewer);
}

// A smaller number goes first. While a (5) is shown, b (1) and c (5) wait; closing a shows b
// although its number is lower than that of the view shown before it, and closing b shows c.
TEST_F(ViewControllerTest, QueuedPopupsShowOneAtATimeByPriority) {
    auto a = Get<1>();
    auto b = Get<2>();
    auto c = Get<3>();
    a->Open(false, 5);
    EXPECT_TRUE(a->isOpen());   // the idle queue shows it within the call
    b->Open(false, 1);
    c->Open(false, 5);
    EXPECT_NE(b->view, nullptr);   // built and waiting
    EXPECT_FALSE(b->isOpen());
    EXPECT_FALSE(c->isOpen());
    a->Close();
    EXPECT_FALSE(a->isOpen());
    EXPECT_TRUE(b->isOpen());
    EXPECT_FALSE(c->isOpen());
    b->Close();
    EXPECT_TRUE(c->isOpen());
    c->Close();
    // The run is over; the next open starts a new one.
    a->Open(false, 9);
    EXPECT_TRUE(a->isOpen());
}

// z (1) arrives last but goes ahead of x and y (both 5). The shown view (3) is not interrupted for
// it. Equal priorities keep the order in which they were opened, so x comes before y.
TEST_F(ViewControllerTest, LaterLowerPriorityOvertakesTheWaitingNotTheShown) {
    auto shown = Get<4>();
    auto x = Get<1>();
    auto y = Get<2>();
    auto z = Get<3>();
    shown->Open(false, 3);
    x->Open(false, 5);
    y->Open(false, 5);
    z->Open(false, 1);
    EXPECT_TRUE(shown->isOpen());
    shown->Close();
    EXPECT_TRUE(z->isOpen());
    z->Close();
    EXPECT_TRUE(x->isOpen());
    EXPECT_FALSE(y->isOpen());
    x->Close();
    EXPECT_TRUE(y->isOpen());
}

TEST_F(ViewControllerTest, ForcedOpenShowsAtOnceWithoutDelayingTheQueue) {
    auto queued = Get<1>();
    auto forced = Get<2>();
    auto next = Get<3>();
    // The queued and forced views are open together, which shows that a forced open neither waits
    // for the queue nor takes its slot.
    queued->Open(false, 0);
    next->Open(false, 0);
    forced->Open(true, 0);
    EXPECT_TRUE(forced->isOpen());
    EXPECT_TRUE(queued->isOpen());
    forced->Close();
    EXPECT_FALSE(next->isOpen());   // only the queued view's closing moves the queue
    queued->Close();
    EXPECT_TRUE(next->isOpen());
}

TEST_F(ViewControllerTest, OpenWhileOpenIsIgnoredAndOpenWhileClosingReopensTheSameView) {
    auto p = Get<1>();
    p->openingDuration = 0.5f;
    p->closingDuration = 0.5f;
    p->Open(true, 0);
    p->Open(true, 0);
    EXPECT_EQ(source->spawned, 1);
    // Five frames of 0.1 s cover the 0.5 s opening.
    for (int i = 0; i < 5; ++i) Frame(0.1);
    ASSERT_EQ(p->viewOperator()->State(), ViewState::Opened);
    p->Open(true, 0);
    p->Close();
    Frame(0.1);
    Frame(0.1);
    ASSERT_EQ(p->viewOperator()->State(), ViewState::Closing);
    const float progress = p->viewOperator()->Progress();
    // Closing runs progress backwards from 1: two frames of 0.1 s out of 0.5 s take off 0.4,
    // leaving 0.6. The reopening continues from there, so the view does not jump, and it is
    // neither spawned nor built again.
    EXPECT_NEAR(progress, 0.6f, 1e-5f);
    p->Open(true, 0);
    EXPECT_EQ(p->viewOperator()->State(), ViewState::Opening);
    EXPECT_EQ(source->spawned, 1);
    EXPECT_EQ(p->builds, 1);
    EXPECT_NEAR(p->viewOperator()->Progress(), progress, 1e-6f);
}

TEST_F(ViewControllerTest, OpeningStepsFollowTheManualClock) {
    auto p = Get<1>();
    p->openingDuration = 0.5f;
    p->Open(true, 0);
    // The first report, 0, comes within the Open call, before any frame has run.
    EXPECT_EQ(p->opening, (std::vector<float>{0}));
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_EQ(p->opening, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(p->viewOperator()->State(), ViewState::Opening);
    Frame(0.1);
    // Each 0.1 s frame adds 0.1 / 0.5 = 0.2. The last frame reports the full value 1 before the
    // completion callback runs, so a listener can rely on having seen the end value.
    EXPECT_EQ(p->opening, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1, -1}));
    EXPECT_EQ(p->viewOperator()->State(), ViewState::Opened);
    EXPECT_FALSE(p->viewOperator()->TransitionRunning());
}

TEST_F(ViewControllerTest, ChildClosesWithItsParentAndNeedsAnOpenParent) {
    auto parent = Get<1>();
    auto child = Get<2>();
    {
        Engine::Debug::Capture capture;
        // The parent is checked before anything is spawned, so a refused open logs an error,
        // leaves the child closed and uses no view.
        child->Open(parent.get(), nullptr);
        EXPECT_TRUE(capture.Contains("Parent view controller is not open. Cannot open child view."));
    }
    EXPECT_FALSE(child->isOpen());
    EXPECT_EQ(source->spawned, 0);
    parent->Open(true, 0);
    // The rectangle names the place for the child's view, here the parent's own view. It can be
    // read only after the parent has opened, because the view does not exist before that.
    child->Open(parent.get(), Engine::RectTransform::Of(parent->view->GameObject()));
    EXPECT_TRUE(child->isOpen());
    EXPECT_EQ(child->view->GameObject()->Parent(), parent->view->GameObject());
    parent->Close();
    EXPECT_FALSE(child->isOpen());
    EXPECT_EQ(child->view, nullptr);
}

TEST_F(ViewControllerTest, ClosingGivesTheViewBackAndForgetsItsPieces) {
    NotchedPhone();
    // The viewer was set up on the 1000 x 2000 screen, so its canvas has to take on the new size
    // before heights are read from it.
    Engine::Canvas::ForceUpdateCanvases();
    auto p = Get<1>();
    p->safeArea = true;
    p->Open(true, 0);
    ASSERT_NE(p->safeAreaRect, nullptr);
    EXPECT_EQ(p->safeAreaRect->GameObject()->Name(), "SafeAreaAdjuster");
    EXPECT_EQ(p->view->GameObject()->Parent(), p->safeAreaRect->GameObject());
    // The viewer is 375 x 812 reference units on this screen.
    EXPECT_NEAR(p->topSafeAreaHeight(), 812 * (1 - 2304.0f / 2436), 1e-2f);
    // Expand uses the smaller of 1125 / 375 = 3 and 2436 / 667 = 3.65, so one reference unit is 3
    // pixels. The 102 pixels at the bottom become 34 units and the 132 at the top become 44.
    EXPECT_NEAR(p->bottomSafeAreaHeight(), 812 * (102.0f / 2436), 1e-2f);
    PopupView* view = p->view;
    // Taken before Close, which clears safeAreaRect. The weak handle lets the test watch the
    // object die without keeping it alive.
    std::weak_ptr<Engine::GameObject> safeObject = p->safeAreaRect->GameObject()->WeakHandle();
    p->Close();
    EXPECT_EQ(p->view, nullptr);
    EXPECT_EQ(p->viewOperator(), nullptr);
    EXPECT_EQ(p->safeAreaRect, nullptr);
    EXPECT_EQ(source->returned, (std::vector<PopupView*>{view}));
    Frame();
    EXPECT_TRUE(safeObject.expired());   // destroyed with the frame
}

// One row of the table: the manual size, the preset, the rounding flag and the resolution they
// should give.
struct ReferenceCase {
    Engine::Vector2Int manual;
    ReferenceScreen preset;
    bool even;
    Engine::Vector2Int expected;
};

// A manual size of {0, 0} means the preset decides; otherwise the manual size wins, whatever the
// preset. Rounding to even goes down in both cases: 375 x 667 becomes 374 x 666, and 751 x 1333
// becomes 750 x 1332.
TEST(ViewerPropertiesTest, ReferenceResolution) {
    const ReferenceCase cases[] = {
        {{0, 0}, ReferenceScreen::Standard916, false, {375, 667}},
        {{0, 0}, ReferenceScreen::Narrow9195, false, {375, 813}},
        {{0, 0}, ReferenceScreen::Standard916, true, {374, 666}},
        {{751, 1333}, ReferenceScreen::Narrow9195, true, {750, 1332}},
        {{751, 1333}, ReferenceScreen::Standard916, false, {751, 1333}},
    };
    for (const auto& c : cases) {
        ViewerProperties p;
        p.manualReferenceScreen = c.manual;
        p.referenceScreen = c.preset;
        p.makeReferenceEven = c.even;
        EXPECT_EQ(p.ReferenceResolution(), c.expected) << c.manual.x << "x" << c.manual.y;
    }
}

}  // namespace
}  // namespace ViewTesting

namespace ViewTesting {
namespace {

// A source whose first spawn fails.
struct FailingOnceSource : RecordingSource {
    bool failed = false;
    PopupView* Spawn(Engine::RectTransform* parent) override {
        if (!failed) {
            failed = true;
            throw std::runtime_error("no view");
        }
        return RecordingSource::Spawn(parent);
    }
};

class ViewFailureTest : public ViewTest {
protected:
    // Builds a context whose parts can be left out. With camera set, no ViewerSettings component
    // is added, so the default settings apply, and a camera is registered for the viewer to find.
    // The source may be null only when withSource is false, as it is not registered then.
    Context* MakeContext(bool withSource, std::shared_ptr<RecordingSource> src, bool camera = false) {
        auto* go = Engine::GameObject::Create("Ctx");
        auto* ctx = go->AddComponent<Context>();
        ctx->SetHasViewer(true);
        if (!camera) go->AddComponent<ViewerSettings>()->properties->renderSpace = RenderSpace::Overlay;
        Engine::Camera* cam = camera ? Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>() : nullptr;
        ctx->AddDataAssetInstaller(std::make_shared<FnInstaller>([withSource, src, cam](Context& c) {
            if (withSource) c.Register<IViewSource<PopupView>>().FromInstance(std::shared_ptr<IViewSource<PopupView>>(src));
            if (cam) c.Register<Engine::Camera>().FromInstance(cam);
            c.Register<Popup<1>>().FromNew();
        }));
        ctx->Register();
        ctx->Initialize();
        return ctx;
    }
};

TEST_F(ViewFailureTest, ControllerWithoutAViewSourceCannotBeMade) {
    Context* ctx = MakeContext(false, nullptr);
    // Registering and initializing succeed without the source; the missing dependency shows only
    // when the controller is resolved.
    EXPECT_THROW(ctx->Resolve<Popup<1>>(), ServiceResolutionException);
}

TEST_F(ViewFailureTest, AFailedSpawnLeavesTheControllerClosedAndTheNextOpenStartsAfresh) {
    auto src = std::make_shared<FailingOnceSource>();
    Context* ctx = MakeContext(true, src);
    auto p = ctx->Resolve<Popup<1>>();
    // The exception passes through Open to the caller. The operator remains but does not count as
    // open, so the second call is not ignored as an open on an open view. That call spawns the
    // single view counted below.
    EXPECT_THROW(p->Open(true, 0), std::runtime_error);
    ASSERT_NE(p->viewOperator(), nullptr);
    EXPECT_FALSE(p->isOpen());
    p->Open(true, 0);
    EXPECT_TRUE(p->isOpen());
    EXPECT_EQ(src->spawned, 1);
}

TEST_F(ViewFailureTest, CameraCanvasTakesTheContextsCamera) {
    Context* ctx = MakeContext(true, std::make_shared<RecordingSource>(), true);
    auto viewer = ctx->Resolve<Viewer>();
    EXPECT_EQ(viewer->GetCanvas()->GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_NE(viewer->GetCanvas()->WorldCamera(), nullptr);
}

}  // namespace
}  // namespace ViewTesting
