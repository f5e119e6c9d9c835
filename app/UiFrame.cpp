#include "app/UiFrame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace Lexora::App {

namespace {
void BuildUiList(Engine::Renderer& renderer, Engine::DrawList& list, bool screen) {
    // The window backend reports resizes to Application; the off-screen one follows Application. Either
    // way the canvases must see the size the renderer draws at before they lay out.
    if (screen && (Engine::Application::ScreenWidth() != renderer.ScreenWidth() ||
                   Engine::Application::ScreenHeight() != renderer.ScreenHeight()))
        Engine::Application::SetScreenSize(renderer.ScreenWidth(), renderer.ScreenHeight());
    Engine::UIRenderer::BuildDrawList(list);
}
}  // namespace

void DrawUi(Engine::Renderer& renderer, Engine::RenderTexture* target) {
    Engine::DrawList list;
    BuildUiList(renderer, list, !target);
    renderer.Draw(list, target);
}

void AttachUi(Engine::RenderBackend& backend) {
    // The backend draws the list, or skips it when unchanged under the loop's WhenChanged policy.
    backend.SetDrawListCallback([](Engine::Renderer& renderer, Engine::DrawList& list) { BuildUiList(renderer, list, true); });
}

Engine::EventSystem* EnsureEventSystem() {
    if (auto* current = Engine::EventSystem::Current()) return current;
    auto* go = Engine::GameObject::Create("EventSystem");
    Engine::DontDestroyOnLoad(go);
    return go->AddComponent<Engine::EventSystem>();
}

}  // namespace Lexora::App
