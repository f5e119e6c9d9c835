/*
 * Builds the example's object trees in code, registers them as named templates and assembles a
 * scene from them. RegisterExampleTemplates ties each name to a builder; BuildSceneContext fetches
 * the other templates by name and puts them into the fields of two installers, which it adds to
 * the context. BuildExampleScene then hands the scene context template to a creator object, whose
 * activation starts everything. The name constants are the only link between a builder and its
 * users, so both sides must use the same one.
 */
#include "app/example/ExampleScene.h"

#include "app/example/ExampleTypes.h"
#include "architecture/RootContextCreator.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lexora::Example {

namespace {

constexpr const char* SceneContextTemplate = "Example/SceneContext";
constexpr const char* SubcontextTemplate = "Example/Subcontext";
constexpr const char* SettingsContextTemplate = "Example/SettingsContext";
constexpr const char* MonoClassTemplate = "Example/ExampleMonoClass";
constexpr const char* MonoPoolableTemplate = "Example/ExampleMonoPoolable";
constexpr const char* ViewTemplate = "Example/ExampleView";

// Anchors on the parent's opposite corners with a zero size delta make the rectangle exactly as
// large as its parent, at whatever size that has.
void Stretch(Engine::RectTransform* rt) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void BuildView(Engine::GameObject& root) {
    auto* rt = Engine::RectTransform::Ensure(&root);
    // The size comes from the anchors alone: 80% of the parent's width and 20% of its height, so
    // 800 x 100 in a parent of 1000 x 500.
    rt->SetAnchors({0.1f, 0.4f}, {0.9f, 0.6f});
    rt->SetSizeDelta({0, 0});
    auto* view = root.AddComponent<ExampleView>();
    auto* passive = root.AddComponent<ExamplePassiveView>();
    view->_passiveView = passive;

    auto* background = Engine::GameObject::Create("Background", &root);
    Stretch(Engine::RectTransform::Ensure(background));
    passive->_background = background->AddComponent<Engine::Image>();
    passive->_background->SetColor(Engine::Color(0.1f, 0.3f, 0.6f, 1));

    auto* label = Engine::GameObject::Create("Title", &root);
    Stretch(Engine::RectTransform::Ensure(label));
    passive->_text = label->AddComponent<Engine::Text>();
    passive->_text->SetFontSize(28);
    passive->_text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
}

void BuildSceneContext(Engine::GameObject& root) {
    auto* context = root.AddComponent<K::Context>();
    context->SetHasViewer(true);
    root.AddComponent<K::ViewerSettings>()->properties->renderSpace = K::RenderSpace::Overlay;

    auto* installers = Engine::GameObject::Create("Installers", &root);
    auto* example = installers->AddComponent<ExampleMonoInstaller>();
    example->_prefab = Engine::Templates::Get(MonoClassTemplate);
    // This field takes a component, so the template is dereferenced here and has to be tested
    // first; an absent one leaves the field null. The plain template fields are only assigned and
    // need no test.
    if (auto* poolable = Engine::Templates::Get(MonoPoolableTemplate))
        example->_poolableObjectPrefab = poolable->GetComponent<ExampleMonoPoolableClass>();
    example->_subcontext = Engine::Templates::Get(SubcontextTemplate);
    if (auto* view = Engine::Templates::Get(ViewTemplate)) example->_viewPrefab = view->GetComponent<ExampleView>();
    auto* game = installers->AddComponent<GameExampleMonoInstaller>();
    game->_settingsContext = Engine::Templates::Get(SettingsContextTemplate);
    context->AddMonoInstaller(example);
    context->AddMonoInstaller(game);
}

}  // namespace

void RegisterExampleTemplates() {
    Engine::Templates::Register(MonoClassTemplate, [](Engine::GameObject& root) { root.AddComponent<ExampleMonoClass>(); });
    Engine::Templates::Register(MonoPoolableTemplate,
                                [](Engine::GameObject& root) { root.AddComponent<ExampleMonoPoolableClass>(); });
    Engine::Templates::Register(ViewTemplate, BuildView);
    Engine::Templates::Register(SubcontextTemplate, [](Engine::GameObject& root) {
        // ExampleInstaller is no component, so the context gets a reference to its type; the
        // component installers are added as instances instead.
        root.AddComponent<K::Context>()->AddInstaller(K::ClassTypeReference::Of<ExampleInstaller>());
        Engine::GameObject::Create("ExampleMonoInitializable", &root)->AddComponent<ExampleMonoInitializableClass>();
    });
    Engine::Templates::Register(SettingsContextTemplate, [](Engine::GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->AddMonoInstaller(root.AddComponent<ExampleViewMonoInstaller>());
    });
    // Registered last because its builder looks up four of the names above: they exist by then,
    // whenever the builder runs.
    Engine::Templates::Register(SceneContextTemplate, BuildSceneContext);
}

K::Context* BuildExampleScene() {
    // One name stands for the whole set, since the scene context is registered after all the
    // others. A second call therefore registers nothing.
    if (!Engine::Templates::Exists(SceneContextTemplate)) RegisterExampleTemplates();
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    if (!Engine::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto* holder = Engine::GameObject::Create("ExampleScene");
    // Kept inactive while the creator is added and filled in, so that Awake does not run before
    // contextPrefab and boundContext are set.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<K::SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get(SceneContextTemplate);
    creator->boundContext = K::BoundContext::None;
    holder->SetActive(true);   // Awake: copy the template, register and initialise the context
    return K::SceneContextCreator::sceneContext();
}

}  // namespace Lexora::Example
