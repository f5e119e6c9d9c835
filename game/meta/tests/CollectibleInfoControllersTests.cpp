// The collectible claim and info bases in a context of their own: opened by their event, a tap
// skipping the appear, the close, and the teardown with the context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "architecture/Installer.h"
#include "architecture/view/tests/ViewTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/signals/GameSignals.h"
#include "game/meta/CollectibleInfoControllers.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace CollectibleControllerTesting {

namespace K = Quenor::Kelvar;

// Runs small claim and info controllers inside a real container context and checks how they open,
// skip, close and dismiss. Both listen for this one event, so a single Send opens both popups.
// Each gets its view from a TestSource, which builds it out of bare game objects, and answers the
// event with Open and then PlayAppear, passing the event's name on as the section's name text. The
// tests then advance the manual clock and read the view's fields directly. The context must be
// registered and initialized before the controllers are resolved or an event is sent.
class OpenTestCollectibleSignal : public K::Event {
public:
    std::string name;
};

// A claim popup and an info popup with a backdrop, a panel, a section, a button and a drag handler.
class TestCollectibleView : public BasePopup, public ICollectibleClaimPopupView, public ICollectibleInfoPopupView {
public:
    BaseButtonView* button = nullptr;
    BaseButtonView* share = nullptr;
    ViewportDragHandler* drag = nullptr;
    CollectibleMenuHolderView* holder = nullptr;

    ::Fade* GetFade() const override { return _fade; }
    // Does nothing, so the motion the tests observe comes from the controllers' own sequences.
    void OpenAnimation() override {}
    // With no animation to wait for, the end is reported at once; an empty callback is accepted.
    void CloseAnimation(std::function<void()> end) override {
        if (end) end();
    }
    ICollectibleImage* Image() const override { return nullptr; }
    // One button plays two roles: it is the claim button through one interface and the close
    // button through the other. The popups still don't share it, since each spawn builds a view of
    // its own.
    BaseButtonView* ClaimButton() const override { return button; }
    BaseButtonView* CloseButton() const override { return button; }
    BaseButtonView* ShareButton() const override { return share; }
    ViewportDragHandler* GetViewportDragHandler() const override { return drag; }
    Engine::CanvasGroup* PanelCanvasGroup() const override { return _panelCanvasGroup; }
    CollectibleMenuHolderView* MenuHolder() const override { return holder; }
};

// One template serves both popup interfaces: the object built is the same class each time, and
// only the interface it is returned as differs.
template <class TView> struct TestSource : K::IViewSource<TView> {
    TView* Spawn(Engine::RectTransform* parent) override {
        auto* go = Engine::GameObject::Create("TestCollectibleView", parent ? parent->GameObject() : nullptr);
        go->AddComponent<Engine::RectTransform>();
        auto* v = go->AddComponent<TestCollectibleView>();
        auto* backdrop = Engine::GameObject::Create("Fade", go);
        backdrop->AddComponent<Engine::RectTransform>();
        v->_fade = backdrop->AddComponent<::Fade>();
        v->_fade->canvasGroup = backdrop->AddComponent<Engine::CanvasGroup>();
        v->_fade->button = backdrop->AddComponent<K::Button>();
        v->_panelCanvasGroup = go->AddComponent<Engine::CanvasGroup>();
        auto button = [go](const char* name) {
            auto* b = Engine::GameObject::Create(name, go);
            b->AddComponent<Engine::RectTransform>();
            auto* view = b->AddComponent<BaseButtonView>();
            view->selfCanvasGroup = b->AddComponent<Engine::CanvasGroup>();
            return view;
        };
        v->button = button("Button");
        v->share = button("Share");
        auto* drag = Engine::GameObject::Create("Description", go);
        drag->AddComponent<Engine::RectTransform>();
        v->drag = drag->AddComponent<ViewportDragHandler>();
        v->drag->_canvasGroup = drag->AddComponent<Engine::CanvasGroup>();
        v->holder = go->AddComponent<CollectibleMenuHolderView>();
        v->holder->_preview = go->AddComponent<CollectiblePreview>();
        // The opening test expects to find this 140 again as the drag handler's
        // _previewCollapsedHeight.
        v->holder->_preview->_collapsedHeight = 140;
        v->holder->_infoSection = go->AddComponent<CollectibleInfoSection>();
        auto* name = Engine::GameObject::Create("Name", go);
        name->AddComponent<Engine::RectTransform>();
        // Only the name text is assigned; the section's other parts stay as they were created, so
        // the appear has to work with a partly filled section.
        v->holder->_infoSection->_nameText = name->AddComponent<QuenorTMP>();
        return v;
    }
    void Despawn(TView* view) override {
        // The cast goes from the interface to the concrete view, because the interface alone does
        // not give the game object. A null pointer or a view of another class yields null and is
        // left alone.
        if (auto* v = dynamic_cast<TestCollectibleView*>(view)) Engine::DestroyImmediate(v->GameObject());
    }
};

class TestClaimController : public BaseCollectibleClaimController<OpenTestCollectibleSignal, ICollectibleClaimPopupView> {
public:
    void Build() override {}
    void OnSignal(OpenTestCollectibleSignal& signal) override {
        // The popup is opened first, because PlayAppear animates the parts of its view.
        Open(true, 0);
        PlayAppear({signal.name, "", "", "", "", ""});
    }
    void OnDismiss() override { ++dismissed; }
    // A count and not a flag, so that a second dismissal would show.
    int dismissed = 0;
};

class TestInfoController : public BaseCollectibleInfoController<OpenTestCollectibleSignal, ICollectibleInfoPopupView> {
public:
    void Build() override {}
    void OnSignal(OpenTestCollectibleSignal& signal) override {
        Open(true, 0);
        PlayAppear({signal.name, "", "", "", "", ""});
    }
    void OnAppearComplete() override { ++appeared; }
    int appeared = 0;
};

LEXORA_TYPE(CollectibleControllerTesting::OpenTestCollectibleSignal, "Tests.OpenTestCollectibleSignal") {
    t.Base<Quenor::Kelvar::Event>();
}
LEXORA_TYPE(CollectibleControllerTesting::TestCollectibleView, "Tests.TestCollectibleView") { t.Base<BasePopup>(); }
LEXORA_TYPE(CollectibleControllerTesting::TestClaimController, "Tests.TestClaimController") {
    t.Base<Quenor::Kelvar::ViewController<ICollectibleClaimPopupView>>();
}
LEXORA_TYPE(CollectibleControllerTesting::TestInfoController, "Tests.TestInfoController") {
    t.Base<Quenor::Kelvar::ViewController<ICollectibleInfoPopupView>>();
}

namespace {

// Wraps a function as an installer, so a fixture can write its registrations in place. The
// function must not be empty, since calling an empty std::function throws.
struct FnInstaller : K::DataAssetInstaller {
    std::function<void(K::Context&)> body;
    explicit FnInstaller(std::function<void(K::Context&)> b) : body(std::move(b)) {}
    void Install(K::Context& c) override { body(c); }
};

class CollectibleControllers : public ViewTesting::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        auto* go = Engine::GameObject::Create("Ctx");
        context = go->AddComponent<K::Context>();
        context->SetHasViewer(true);
        go->AddComponent<K::ViewerSettings>()->properties->renderSpace = K::RenderSpace::Overlay;
        // The installer has to be added before Register and Initialize, or the event, the sources
        // and the controllers would be missing when they are resolved.
        context->AddDataAssetInstaller(std::make_shared<FnInstaller>([](K::Context& c) {
            c.RegisterEvent<OpenTestCollectibleSignal>();
            // Each interface is bound to its own source instance, so the claim and the info popup
            // are separate objects even though they share a class.
            c.Register<K::IViewSource<ICollectibleClaimPopupView>>().FromInstance(std::make_shared<TestSource<ICollectibleClaimPopupView>>());
            c.Register<K::IViewSource<ICollectibleInfoPopupView>>().FromInstance(std::make_shared<TestSource<ICollectibleInfoPopupView>>());
            // NonLazy has the container create the controllers without waiting for somebody to ask
            // for them; they have to exist already to hear the event.
            c.Register<TestClaimController>().FromNew().NonLazy();
            c.Register<TestInfoController>().FromNew().NonLazy();
        }));
        context->Register();
        context->Initialize();
        claim = context->Resolve<TestClaimController>();
        info = context->Resolve<TestInfoController>();
    }
    void Send(const std::string& name) {
        auto signal = std::make_shared<OpenTestCollectibleSignal>();
        signal->name = name;
        context->SendEvent(signal, nullptr);
    }
    // t is a length of time from now, not a point on a timeline: RunTo(0.65) followed by
    // RunTo(0.1) plays 0.75 s in all.
    void RunTo(double t) {
        for (double at = 0; at + 1e-6 < t; at += 0.01) Frame(0.01);
    }
    static TestCollectibleView* View(ICollectibleClaimPopupView* v) { return dynamic_cast<TestCollectibleView*>(v); }
    static TestCollectibleView* View(ICollectibleInfoPopupView* v) { return dynamic_cast<TestCollectibleView*>(v); }

    K::Context* context = nullptr;
    std::shared_ptr<TestClaimController> claim;
    std::shared_ptr<TestInfoController> info;
};

TEST_F(CollectibleControllers, TheEventOpensTheClaimPopupAndATapSkipsItsAppearOnce) {
    // With no appear running there is nothing to skip and the result is true. During the appear
    // the same call completes it and returns false, so a series of taps gets false once and true
    // from then on.
    EXPECT_TRUE(claim->SkipMainAnimation()) << "nothing playing";
    Send("Harbour at Dawn");
    ASSERT_TRUE(claim->view && info->view);
    TestCollectibleView* v = View(claim->view);
    EXPECT_EQ(v->holder->InfoSection()->_nameText->GetText(), "Harbour at Dawn");
    EXPECT_FLOAT_EQ(v->drag->_previewCollapsedHeight, 140) << "room left for the shrunken preview";
    // 0.3 s is before the button's turn in the appear, so finding it active after the skip shows
    // that the skip brought it in.
    RunTo(0.3);
    EXPECT_FALSE(v->button->GameObject()->ActiveSelf());
    EXPECT_FALSE(claim->SkipMainAnimation()) << "it was playing";
    EXPECT_TRUE(v->button->GameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(v->button->SelfCanvasGroup()->Alpha(), 1);
    EXPECT_TRUE(v->drag->IsEnabled());
    EXPECT_TRUE(claim->SkipMainAnimation()) << "already complete";

    TestCollectibleView* infoView = View(info->view);
    EXPECT_EQ(info->appeared, 0);
    EXPECT_FALSE(info->SkipMainAnimation());
    EXPECT_EQ(info->appeared, 1) << "its completion ran within the tap";
    EXPECT_TRUE(infoView->share->GameObject()->ActiveSelf());
}

TEST_F(CollectibleControllers, CloseDuringTheAppearKillsItAndReportsAfterSevenTenths) {
    Send("Quiet Room");
    TestCollectibleView* v = View(claim->view);
    RunTo(0.3);
    int closed = 0;
    // Closing has to kill the appear and not complete it: completing would show the button, which
    // the check further down expects to be still inactive.
    claim->PlayClose([&] { ++closed; });
    EXPECT_FALSE(claim->AppearSequence().IsActive());
    EXPECT_FALSE(v->_fade->button->Interactable());
    // The close lasts 0.7 s, so its callback has to fall between the samples at 0.65 and 0.75.
    RunTo(0.65);
    EXPECT_EQ(closed, 0);
    RunTo(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(v->button->GameObject()->ActiveSelf()) << "left as the killed appear had it";
    EXPECT_NEAR(v->_panelCanvasGroup->Alpha(), 0, 1e-4f);
    // A null callback is allowed. The info popup opened with the same event, so 1.05 s of its own
    // timeline have played by now.
    info->PlayClose(nullptr);
    RunTo(0.8);
    EXPECT_FALSE(info->CloseSequence().IsActive());
}

TEST_F(CollectibleControllers, DismissStopsFollowingTheEvent) {
    // Only the claim controller is dismissed, and before any event. The info controller opening
    // afterwards proves that the event went out, so the claim view stays null because its
    // controller no longer listens.
    claim->Dismiss();
    EXPECT_EQ(claim->dismissed, 1);
    Send("After");
    EXPECT_EQ(claim->view, nullptr);
    EXPECT_NE(info->view, nullptr);
}

}  // namespace

}  // namespace CollectibleControllerTesting
