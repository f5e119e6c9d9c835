// The framework's own UI objects, made from the templates named in ResourceData on first use and
// again whenever the object was destroyed. The canvas survives scene changes; the others live
// under it (a custom loading blocker with a canvas of its own stands alone in its scene).
#pragma once

#include <functional>

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

class UIElements {
public:
    static Engine::GameObject* CanvasTransform();
    static Engine::GameObject* LoadingBlocker();
    static Engine::GameObject* AdminPanelButton();
    // Made inactive.
    static Engine::GameObject* AdminPanel();
    static Engine::GameObject* ScreenShotButton();
    static Engine::GameObject* HeaderArea();

    // Registers the framework's templates ("OstrelCanvas", "OstrelLoadingBlocker", ...) unless an
    // application registered its own under those names; the providers' templates come first.
    static void RegisterTemplates();
    // A library's own templates (the admin tools' panel, button and header area), registered by
    // RegisterTemplates before the plain stand-ins; kept across Reset.
    static void AddTemplateProvider(std::function<void()> registerTemplates);
    static void Reset();   // tests: forget the cached objects
};

}  // namespace Quenor::Ostrel
