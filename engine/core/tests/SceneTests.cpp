/*
 * Checks scene loading and templates through the lifecycle calls their objects receive. Scenes are
 * registered with a builder that runs at load, and listeners and recorder components write down
 * what happens in order. Loading takes effect either on the next frame or within the call, and it
 * replaces the active scene except for objects marked to be kept. Template originals stay outside
 * any scene and get no lifecycle calls, while copies made from them wake up once they are fully
 * built.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/tests/ObjectTestSupport.h"

namespace Engine::ObjectTesting {
namespace {

using Log = std::vector<std::string>;

class SceneTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The builders run at each load and not here, so registering creates no objects. The name
        // and the build index both lead to the same scene.
        SceneManager::Register("Menu", 1, [this](Scene&) {
            GameObject::Create("MenuRoot")->AddComponent<Recorder>(&log, "menu");
        });
        SceneManager::Register("Game", 2, [this](Scene&) {
            GameObject::Create("GameRoot")->AddComponent<Recorder>(&log, "game");
        });
        SceneManager::AddSceneLoadedListener([this](const std::string& n, int i) { events.push_back("loaded " + n + " " + std::to_string(i)); });
        SceneManager::AddSceneUnloadedListener([this](const std::string& n, int i) { events.push_back("unloaded " + n + " " + std::to_string(i)); });
    }
    Log events;
};

TEST_F(SceneTest, LoadCompletesOnTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(SceneManager::IsLoading());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "");
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Menu");
    EXPECT_EQ(SceneManager::ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(events, (Log{"loaded Menu 1"}));
    // The whole chain from awake to late update fits in the frame that completes the load; the new
    // objects do not wait for another frame to start.
    EXPECT_EQ(log, (Log{"menu:awake", "menu:enable", "menu:start", "menu:update", "menu:late"}));
}

TEST_F(SceneTest, UnloadDestroysTheSceneButNotKeptObjects) {
    GameObject* early = GameObject::Create("Early");   // made before the first load: joins the first scene
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Recorder>(&log, "kept");
    DontDestroyOnLoad(kept);
    auto weakEarly = WeakOf(early);
    SceneManager::LoadSceneImmediate("Menu");
    EXPECT_EQ(early->Scene(), &SceneManager::ActiveScene());
    // The load destroys these objects, so a raw pointer could not be tested afterwards. The check
    // that the weak reference is still alive here gives the later expired() its meaning.
    auto weakMenu = WeakOf(GameObject::Find("MenuRoot"));
    ASSERT_FALSE(weakMenu.expired());

    // Drops the awake and enable lines logged so far, so that only the effects of the second load
    // are compared.
    log.clear();
    SceneManager::LoadSceneImmediate("Game");
    EXPECT_TRUE(weakMenu.expired());
    EXPECT_TRUE(weakEarly.expired());
    EXPECT_TRUE(IsAlive(kept));
    EXPECT_EQ(kept->Scene()->Name(), SceneManager::KeptSceneName);
    EXPECT_EQ(events, (Log{"loaded Menu 1", "unloaded Menu 1", "loaded Game 2"}));
    // The old scene is torn down completely before the new one is built. No start line appears
    // because no frame has run, and the kept object logs nothing because it is neither disabled
    // nor enabled again.
    EXPECT_EQ(log, (Log{"menu:disable", "menu:destroy", "game:awake", "game:enable"}));
    EXPECT_EQ(SceneManager::AllRoots(), (std::vector<GameObject*>{kept, GameObject::Find("GameRoot")}));
}

TEST_F(SceneTest, RefusesUnknownScenesAndKeepingChildren) {
    Debug::Capture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(capture.Count(LogType::Error), 2u);

    SceneManager::LoadSceneImmediate("Menu");
    GameObject* child = GameObject::Create("Child", GameObject::Find("MenuRoot"));
    // Only root objects can be kept. For a child the call just warns, and the child later goes
    // down with its scene.
    DontDestroyOnLoad(child);
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    auto weakChild = WeakOf(child);
    ASSERT_TRUE(SceneManager::LoadScene(2));
    Frame();
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
}

// Reads its tree in Awake: a template's whole tree exists by then.
class ChildCounter : public Component {
public:
    void Awake() override { seen = static_cast<int>(GameObject()->ChildCount()); }
    // -1 means Awake has not run, which sets that apart from an Awake that saw no children.
    int seen = -1;
};

using TemplateTest = ObjectTest;

TEST_F(TemplateTest, InstantiatesUnderAParentWithAwakeAfterTheBuild) {
    Templates::Register("Panel", [](GameObject& root) {
        // Added before the children exist: if Awake ran right here it would count 0. The 2
        // expected below shows that Awake waits for the builder to finish.
        root.AddComponent<ChildCounter>();
        GameObject::Create("Title", &root);
        GameObject::Create("Body", &root)->AddComponent<ChildCounter>();
    });
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = Templates::Instantiate("Panel", canvas);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_EQ(panel->GetComponent<ChildCounter>()->seen, 2);
    EXPECT_FALSE(Templates::IsTemplate(panel));
    EXPECT_EQ(Templates::NameOf(panel), "");

    canvas->SetLocalPosition({5, 0, 0});
    GameObject* placed = Templates::Instantiate("Panel", Vector3(7, 1, 0), Quaternion::Identity(), canvas);
    ASSERT_NE(placed, nullptr);
    // The position passed in is a world position. With the parent at (5, 0, 0), world (7, 1, 0)
    // becomes local (2, 1, 0).
    EXPECT_EQ(placed->LocalPosition(), Vector3(2, 1, 0));
    EXPECT_EQ(canvas->ChildCount(), 2u);
}

TEST_F(TemplateTest, OriginalsAreTemplatesWithoutLifecycle) {
    Templates::Register("Item", [this](GameObject& root) {
        root.AddComponent<Recorder>(&log, "item");
        GameObject::Create("Icon", &root)->AddComponent<ChildCounter>();
    });
    GameObject* original = Templates::Get("Item");
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(Templates::IsTemplate(original));
    EXPECT_TRUE(Templates::IsTemplate(original->GetChild(0)));
    EXPECT_EQ(Templates::NameOf(original->GetChild(0)), "Item");
    EXPECT_EQ(original->Scene(), nullptr);
    // A frame is run to show that the original is not picked up later either: no awake, start or
    // update reaches it.
    Frame();
    EXPECT_TRUE(log.empty());

    GameObject* copy = Templates::Instantiate(original, Vector3(0, 3, 0), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Position(), Vector3(0, 3, 0));
    EXPECT_EQ(copy->Scene(), &SceneManager::ActiveScene());
    // The copy is awake and enabled when Instantiate returns; its start would come with a frame,
    // and none is run after the copy is made.
    EXPECT_EQ(log, (Log{"item:awake", "item:enable"}));

    // From a component of the original: the matching component of a new copy of its object.
    const ChildCounter* icon = original->GetChild(0)->GetComponent<ChildCounter>();
    ChildCounter* copiedIcon = Templates::Instantiate(icon, copy);
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_EQ(copiedIcon->GameObject()->Name(), "Icon");
    EXPECT_EQ(copiedIcon->GameObject()->Parent(), copy);
    // 0 and not -1: Awake did run on the copied icon, which has no children.
    EXPECT_EQ(copiedIcon->seen, 0);
    EXPECT_EQ(log.size(), 2u);   // the rest of the template was never awakened
}

TEST_F(TemplateTest, FailuresGiveNullAndLeaveNothingBehind) {
    Debug::Capture capture;
    Templates::Register("Broken", [](GameObject& root) {
        GameObject::Create("Part", &root);
        // Thrown after a child was already made, so a half-built tree exists at this moment and
        // has to be discarded instead of ending up under the parent.
        throw std::runtime_error("bad layout");
    });
    GameObject* parent = GameObject::Create("Parent");
    EXPECT_EQ(Templates::Instantiate("Broken", parent), nullptr);
    EXPECT_EQ(Templates::Instantiate("Missing", parent), nullptr);
    EXPECT_EQ(Templates::Instantiate(parent), nullptr);   // a scene object is no template
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "bad layout"));
    // The two errors come from the unknown name and from the scene object used as a template. The
    // builder's failure is logged as an exception and does not count here.
    EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

}  // namespace
}  // namespace Engine::ObjectTesting
