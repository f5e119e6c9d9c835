/*
 * Builds three look-at scenes in the same two steps: SceneBackdrop makes the full-screen fill,
 * then a framework manager opens its own popup. No handle is kept, so the managers own what
 * follows.
 */
#include "app/PrivacyScenes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Log.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PrivacyNoticeManager.h"

namespace Lexora::App {

void SceneBackdrop(const char* name) {
    using namespace Engine;
    GameObject* backdrop = GameObject::Create(name);
    backdrop->AddComponent<Canvas>()->SetSortingOrder(-10);
    auto* rect = RectTransform::Ensure(GameObject::Create("Fill", backdrop));
    // Anchors at opposite corners with a zero size delta make the fill follow the canvas at any
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->GameObject()->AddComponent<Image>()->SetColor(Color(0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f, 1));
}

void BuildPrivacyNoticeScene() {
    SceneBackdrop("PrivacyNoticeBackdrop");
    Quenor::Ostrel::Privacy::Internal::PrivacyNoticeManager::OpenPopup();
}

void BuildPrivacyPanelScene() {
    SceneBackdrop("PrivacyPanelBackdrop");
    // Forced, as the settings reopen it: also outside California.
    Quenor::Ostrel::Privacy::GdprManager::AskConsentAsync(true);
}

void BuildPreATTPopupScene() {
    SceneBackdrop("PreATTPopupBackdrop");
    // The callback here just logs the answer; it doesn't itself ask for the platform's prompt.
    Quenor::Ostrel::Privacy::Internal::NativeConsentManager::ShowPreATTPopup(
        [] { Quenor::Ostrel::Log::Info("PRV", "Pre-prompt answered; the platform's prompt comes next"); });
}

}  // namespace Lexora::App
