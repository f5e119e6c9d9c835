// The library panel over a small declared tree (A/x, A/B/y, A/B/Run, A/B/Boom), tapped on screen:
// folders and back, the refresh after a method, a throwing method logged, and the tab's empty checker.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "architecture/Admin.h"
#include "architecture/BridgeFacades.h"
#include "architecture/Context.h"
#include "architecture/Installer.h"
#include "architecture/admin/KelvarAdminPanel.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UITestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace PanelTesting {

// Two displayed values and two buttons at different depths. Run raises both runs and _x, so a test
// can tell that the call happened (runs 0 to 1) apart from what the panel shows afterwards (_x 1
// to 11).
struct Tree {
    int _x = 1;
    int _y = 2;
    int runs = 0;
    void Run() {
        ++runs;
        _x += 10;
    }
    void Boom() { throw std::runtime_error("boom from the admin button"); }
};
LEXORA_TYPE(Tree, "Tests.Panel.Tree") {
    using Quenor::Kelvar::AdminMethodAttribute;
    using Quenor::Kelvar::AdminValueAttribute;
    // The last piece of a path is the label and what stands before it is the folder: x appears in
    // A, while y, Run and Boom appear in A/B.
    t.Field<&Tree::_x>("_x").Mark(AdminValueAttribute("A/x"));
    t.Field<&Tree::_y>("_y").Mark(AdminValueAttribute("A/B/y"));
    t.Method("Run", &Tree::Run).Mark(AdminMethodAttribute("A/B/Run"));
    t.Method("Boom", &Tree::Boom).Mark(AdminMethodAttribute("A/B/Boom"));
}

struct TreeInstaller : Quenor::Kelvar::DataAssetInstaller {
    std::shared_ptr<Tree> tree;
    // The installer hands over the fixture's own object, so a button tapped on screen changes the
    // same Tree that the test reads.
    void Install(Quenor::Kelvar::Context& c) override { c.Register<Tree>().FromInstance(tree).NonLazy(); }
};

// Admin mode must be on when a context registers, since the registries stay empty for services
// made while it is off.
struct OnSuperUser : Quenor::Kelvar::Ostrel::SuperUserPlaceholder {
    bool IsActive() override { return true; }
};

}  // namespace PanelTesting

namespace {

using namespace Engine;
using namespace PanelTesting;
namespace K = Quenor::Kelvar;

class LibraryPanel : public Engine::UITesting::UITest {
protected:
    // The super user is set here, before a test starts its context, and the templates are
    // registered before OpenPanel instantiates one of them.
    void SetUp() override {
        UITest::SetUp();
        Input::InstallFrameHook();
        Engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        K::Ostrel::SuperUser::Set(std::make_shared<OnSuperUser>());
        K::KelvarAdminTemplates::Register();
    }
    // The registries, the super user and the templates are static state, so entries left here
    // would show up as folders in the next test.
    void TearDown() override {
        K::AdminValueRegistry::Reset();
        K::AdminMethodRegistry::Reset();
        K::Ostrel::SuperUser::Reset();
        Templates::Reset();
        UITest::TearDown();
    }
    K::Context* StartTree() {
        auto* context = Engine::GameObject::Create("TreeContext")->AddComponent<K::Context>();
        auto installer = std::make_shared<TreeInstaller>();
        installer->tree = tree;
        context->AddDataAssetInstaller(installer);
        context->Register();
        context->Initialize();
        return context;
    }
    // Sets panel, which is null until then and which TapOn dereferences. The frame lets the new
    // panel come up before its parts are looked for.
    void OpenPanel() {
        Engine::GameObject* go = Templates::Instantiate(K::KelvarAdminTemplates::PANEL, canvasObject);
        panel = go->GetComponent<K::KelvarAdminPanel>();
        Frame();
    }
    // Depth-first search that does not enter inactive objects, so null means absent or hidden.
    // With equal names the first in child order wins.
    static Engine::GameObject* Part(Engine::GameObject* root, const std::string& name) {
        if (!root || !root->ActiveInHierarchy()) return nullptr;
        if (root->Name() == name) return root;
        for (Engine::GameObject* child : root->Children())
            if (Engine::GameObject* found = Part(child, name)) return found;
        return nullptr;
    }
    void TapOn(const std::string& name) {
        Engine::GameObject* go = Part(panel->GameObject(), name);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_NE(go, nullptr) << name;
        // Buttons made in the last frame may not be laid out yet, and the corners would then give
        // an old position.
        Canvas::ForceUpdateCanvases();
        const auto corners = RectTransform::Of(go)->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (100, 40) and
        // (300, 80) give (200, 60).
        const Vector2 p = RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        // Press and release each get a frame of their own at the same point, so the event system
        // sees a full click.
        Input::QueueMouseButton(0, true, p);
        Frame();
        Input::QueueMouseButton(0, false, p);
        Frame();
    }
    std::shared_ptr<Tree> tree = std::make_shared<Tree>();
    K::KelvarAdminPanel* panel = nullptr;
};

TEST_F(LibraryPanel, FoldersOpenFromTheRootListAndBackGoesUpOneLevel) {
    StartTree();
    OpenPanel();
    ASSERT_NE(Part(panel->GameObject(), "A"), nullptr);
    EXPECT_EQ(Part(panel->GameObject(), "Folder"), nullptr);
    TapOn("A");
    EXPECT_EQ(panel->SelectedPath(), "A");
    EXPECT_EQ(panel->Fields().count("x"), 1u);
    // A folder lists its direct values only: y lies below A as well, but belongs to A/B.
    EXPECT_EQ(panel->Fields().count("y"), 0u);
    ASSERT_NE(Part(panel->GameObject(), "B"), nullptr) << "the sub-folder button";
    EXPECT_EQ(Part(panel->GameObject(), "Run"), nullptr);
    TapOn("B");
    EXPECT_EQ(panel->SelectedPath(), "A/B");
    EXPECT_EQ(panel->Fields().count("y"), 1u);
    ASSERT_NE(Part(panel->GameObject(), "Run"), nullptr);
    EXPECT_EQ(panel->_title->GetText(), "A/B");
    TapOn("Back");
    EXPECT_EQ(panel->SelectedPath(), "A");
    TapOn("Back");
    EXPECT_NE(Part(panel->GameObject(), "RootList"), nullptr);
    EXPECT_EQ(Part(panel->GameObject(), "Folder"), nullptr);
}

TEST_F(LibraryPanel, AMethodRunsAndRefreshesItsFolderAndAThrowingOneIsLogged) {
    StartTree();
    OpenPanel();
    TapOn("A");
    TapOn("B");
    TapOn("Run");
    EXPECT_EQ(tree->runs, 1);
    EXPECT_EQ(tree->_x, 11);
    // Capturing starts after Run, so only the tap on Boom and what follows it can supply the
    // message.
    Debug::Capture log;
    TapOn("Boom");
    EXPECT_TRUE(log.Contains("boom from the admin button"));
    TapOn("Back");
    // The folder A was first shown while _x was 1, so "11" proves that its field was read anew.
    // Reaching this line also shows that the panel still works after the throw.
    EXPECT_EQ(panel->Fields().at("x").input->GetText(), "11");
}

TEST_F(LibraryPanel, TheTabButtonShowsOnlyWhileSomethingIsRegistered) {
    auto* tab = Engine::GameObject::Create("LibraryTab", canvasObject);
    auto* main = Engine::GameObject::Create("Main", canvasObject);
    auto* page = Engine::GameObject::Create("Library", canvasObject);
    auto* checker = tab->AddComponent<K::AdminEmptyChecker>();
    checker->_mainPanel = main;
    checker->_kvPanel = page;
    checker->_kvButton = tab->AddComponent<Image>();
    // Main is hidden by hand first, so finding it active below can only be the checker's doing.
    main->SetActive(false);
    Frame();
    EXPECT_FALSE(tab->ActiveSelf()) << "both registries empty";
    EXPECT_FALSE(page->ActiveSelf()) << "an open library page closes";
    EXPECT_TRUE(main->ActiveSelf());
    K::Context* context = StartTree();
    // No frame runs between the registration and this check. The tab is inactive by now, so the
    // checker has to react to the registry itself and not to a per-frame update.
    EXPECT_TRUE(tab->ActiveSelf()) << "the first registration shows it";
    Engine::DestroyImmediate(context->GameObject());
    EXPECT_FALSE(tab->ActiveSelf());
}

}  // namespace
