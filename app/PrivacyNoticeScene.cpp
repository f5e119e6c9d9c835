/*
 * Lays a dark blue fill (30, 42, 58 out of 255) over the whole screen, then opens the notice popup
 * through its manager. The canvas sits at order -10, so canvases of higher order cover it.
 */
#include "app/PrivacyNoticeScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/privacy/PrivacyNoticeManager.h"

namespace Lexora::App {

void BuildPrivacyNoticeScene() {
    using namespace Engine;
    GameObject* backdrop = GameObject::Create("PrivacyNoticeBackdrop");
    backdrop->AddComponent<Canvas>()->SetSortingOrder(-10);
    auto* rect = RectTransform::Ensure(GameObject::Create("Fill", backdrop));
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->GameObject()->AddComponent<Image>()->SetColor(Color(0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 1));
    Quenor::Ostrel::Privacy::Internal::PrivacyNoticeManager::OpenPopup();
}

}  // namespace Lexora::App
