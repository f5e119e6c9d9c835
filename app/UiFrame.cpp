#include "app/UiFrame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"

namespace Lexora::App {

void DrawUi(Engine::Renderer& renderer, Engine::RenderTexture* target) {
    // The window backend reports resizes to Application; the off-screen one follows Application. Either
    // way the canvases must see the size the renderer draws at before they lay out.
    if (!target && (Engine::Application::ScreenWidth() != renderer.ScreenWidth() ||
                    Engine::Application::ScreenHeight() != renderer.ScreenHeight()))
        Engine::Application::SetScreenSize(renderer.ScreenWidth(), renderer.ScreenHeight());
    Engine::DrawList list;
    Engine::UIRenderer::BuildDrawList(list);
    renderer.Draw(list, target);
}

void AttachUi(Engine::RenderBackend& backend) {
    backend.SetDrawCallback([](Engine::Renderer& renderer) { DrawUi(renderer); });
}

Engine::EventSystem* EnsureEventSystem() {
    if (auto* current = Engine::EventSystem::Current()) return current;
    auto* go = Engine::GameObject::Create("EventSystem");
    Engine::DontDestroyOnLoad(go);
    return go->AddComponent<Engine::EventSystem>();
}

}  // namespace Lexora::App
