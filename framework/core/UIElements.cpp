#include "framework/core/UIElements.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/ResourceData.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Vector2;

struct Cache {
    std::weak_ptr<Engine::GameObject> canvas, loadingBlocker, adminPanelButton, adminPanel, screenShotButton, headerArea;
};

Cache& Objects() {
    static Cache c;
    return c;
}

Engine::GameObject* Live(const std::weak_ptr<Engine::GameObject>& handle) {
    auto go = handle.lock();
    return go && Engine::IsAlive(go.get()) ? go.get() : nullptr;
}

Engine::RectTransform* Stretch(Engine::GameObject& go) {
    auto* rect = Engine::RectTransform::Ensure(&go);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    return rect;
}

// A small square button at an upper corner.
void CornerButton(Engine::GameObject& go, float x, Engine::Color color) {
    auto* rect = Engine::RectTransform::Ensure(&go);
    rect->SetAnchors(Vector2(x, 1), Vector2(x, 1));
    rect->SetPivot(Vector2(x, 1));
    rect->SetSizeDelta(Vector2(120, 120));
    go.AddComponent<Engine::Image>()->SetColor(color);
}

Engine::GameObject* Make(const std::string& templateName, Engine::GameObject* parent) {
    UIElements::RegisterTemplates();
    if (templateName.empty() || !Engine::Templates::Exists(templateName))
        throw std::runtime_error("The UI template '" + templateName + "' is missing");
    return Engine::Templates::Instantiate(templateName, parent);
}

Engine::GameObject* UnderCanvas(std::weak_ptr<Engine::GameObject>& cached, const std::string& templateName) {
    if (auto* live = Live(cached)) return live;
    Engine::GameObject* go = Make(templateName, UIElements::CanvasTransform());
    cached = Engine::WeakOf(go);
    return go;
}

std::vector<std::function<void()>>& Providers() {
    static std::vector<std::function<void()>> providers;
    return providers;
}

}  // namespace

void UIElements::AddTemplateProvider(std::function<void()> registerTemplates) { Providers().push_back(std::move(registerTemplates)); }

void UIElements::RegisterTemplates() {
    for (const auto& provide : Providers()) provide();
    auto add = [](const char* name, Engine::Templates::Builder build) {
        if (!Engine::Templates::Exists(name)) Engine::Templates::Register(name, std::move(build));
    };
    add("OstrelCanvas", [](Engine::GameObject& root) {
        Engine::RectTransform::Ensure(&root);
        auto* canvas = root.AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(1000);   // above the game's screens
        auto* scaler = root.AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(Vector2(1080, 1920));
        scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
        root.AddComponent<Engine::GraphicRaycaster>();
    });
    add("OstrelLoadingBlocker", [](Engine::GameObject& root) {
        Stretch(root);
        auto* image = root.AddComponent<Engine::Image>();
        image->SetColor(Engine::Color(0, 0, 0, 0.6f));
        image->SetRaycastTarget(true);   // swallows input while loading
        // The purchases library's spinner, when it is part of the program.
        if (const Engine::TypeInfo* spinnerType = Engine::TypeRegistry::FindByName("Quenor.Ostrel.LoadingIndicator")) {
            Engine::GameObject* spinner = Engine::GameObject::Create("Spinner", &root);
            auto* rect = Engine::RectTransform::Ensure(spinner);
            rect->SetSizeDelta(Vector2(160, 160));
            spinner->AddComponent<Engine::Image>();   // the spinner shows its own sprite
            spinner->AddComponent(*spinnerType);
        }
    });
    add("OstrelAdminPanelButton", [](Engine::GameObject& root) { CornerButton(root, 1, Engine::Color(1, 0.3f, 0.3f, 0.8f)); });
    add("OstrelScreenShotButton", [](Engine::GameObject& root) { CornerButton(root, 0, Engine::Color(0.3f, 0.6f, 1, 0.8f)); });
    add("OstrelAdminPanel", [](Engine::GameObject& root) {
        Stretch(root);
        root.AddComponent<Engine::Image>()->SetColor(Engine::Color(0.1f, 0.1f, 0.12f, 0.95f));
    });
    add("OstrelHeaderArea", [](Engine::GameObject& root) {
        auto* rect = Engine::RectTransform::Ensure(&root);
        rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        rect->SetPivot(Vector2(0.5f, 1));
        rect->SetSizeDelta(Vector2(0, 0));   // the safe-area adjuster gives it its height
    });
}

Engine::GameObject* UIElements::CanvasTransform() {
    auto& cached = Objects().canvas;
    if (auto* live = Live(cached)) return live;
    Engine::GameObject* go = Make(ResourceData::Require().Canvas, nullptr);
    Engine::DontDestroyOnLoad(go);
    cached = Engine::WeakOf(go);
    return go;
}

Engine::GameObject* UIElements::LoadingBlocker() {
    auto& cached = Objects().loadingBlocker;
    if (auto* live = Live(cached)) return live;
    const std::string& custom = DeveloperData::Require().CustomLoadingBlocker;
    Engine::GameObject* go;
    if (!custom.empty()) {
        RegisterTemplates();
        Engine::GameObject* original = Engine::Templates::Get(custom);
        if (!original) throw std::runtime_error("The UI template '" + custom + "' is missing");
        bool ownCanvas = original->GetComponent<Engine::Canvas>() != nullptr;
        go = Make(custom, ownCanvas ? nullptr : CanvasTransform());
    } else {
        go = Make(ResourceData::Require().LoadingBlocker, CanvasTransform());
    }
    cached = Engine::WeakOf(go);
    return go;
}

Engine::GameObject* UIElements::AdminPanelButton() {
    return UnderCanvas(Objects().adminPanelButton, ResourceData::Require().AdminPanelButton);
}

Engine::GameObject* UIElements::AdminPanel() {
    auto& cached = Objects().adminPanel;
    if (auto* live = Live(cached)) return live;
    Engine::GameObject* go = UnderCanvas(cached, ResourceData::Require().AdminPanel);
    go->SetActive(false);
    return go;
}

Engine::GameObject* UIElements::ScreenShotButton() {
    return UnderCanvas(Objects().screenShotButton, ResourceData::Require().ScreenShotButton);
}

Engine::GameObject* UIElements::HeaderArea() { return UnderCanvas(Objects().headerArea, ResourceData::Require().HeaderArea); }

void UIElements::Reset() { Objects() = Cache{}; }

}  // namespace Quenor::Ostrel
