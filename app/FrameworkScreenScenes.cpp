#include "app/FrameworkScreenScenes.h"

#include <string>

#include "app/PrivacyScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BottomArea.h"
#include "framework/ads/TestAdPage.h"
#include "engine/core/Templates.h"
#include "framework/core/Localization.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/platform/NativePopup.h"
#include "framework/promotion/ArcadePromotionManager.h"
#include "framework/promotion/CrossPromotionPanel.h"
#include "framework/update/Updater.h"
#include "game/composition/GameplayScene.h"

namespace Lexora::App {

namespace {

using Quenor::Ostrel::Localization;

Quenor::Ostrel::NativeButton Answer(const char* key) {
    return {Localization::GetText(key), [key] { Engine::Debug::Log(std::string("Dialog answered: ") + key); }};
}

Quenor::Ostrel::NativeFormButton FormAnswer(const char* key) {
    return {Localization::GetText(key), [key](const std::string&) { Engine::Debug::Log(std::string("Form answered: ") + key); }};
}

// Reserves the strip as the banner controller does for a shown banner, once the scene's canvases are
// live (their scale sizes the strip); the strip is kept for the run.
class BannerStripReserver : public Engine::Component {
public:
    void Start() override {
        using namespace Quenor::Ostrel::Monetization;
        static BottomArea* strip = nullptr;
        delete strip;
        strip = new BottomArea();
        const BannerSize size = Internal::BaseBannerController::GetSize();
        strip->Activate(size);
        strip->SetBannerArea(true, size);
        Internal::TestBannerView::Show();
    }
};

}  // namespace

void BuildNativeAlertScene() {
    SceneBackdrop("NativeAlertBackdrop");
    Quenor::Ostrel::NativePopup::Prompt(Localization::GetText("NativeAlertTitle"), Localization::GetText("NativeAlertMessage"),
                                        Answer("NativeAlertRate"), Answer("NativeAlertLater"), Answer("NativeAlertNoThanks"));
}

void BuildEmailFormScene() {
    SceneBackdrop("EmailFormBackdrop");
    Quenor::Ostrel::NativePopup::PromptForm(Localization::GetText("EmailFormTitle"), Localization::GetText("EmailFormMessage"),
                                            "player@lexora.app", FormAnswer("Ok"), FormAnswer("Cancel"));
}

void BuildBannerStripScene() {
    GameplayScene::Build();
    Engine::GameObject::Create("BannerStripReserver")->AddComponent<BannerStripReserver>();
}

void BuildUpdatePopupScene() {
    SceneBackdrop("UpdatePopupBackdrop");
    Quenor::Ostrel::Updater::StartUpdateImmediate();
}

void BuildArcadePromotionScene() {
    SceneBackdrop("ArcadePromotionBackdrop");
    Quenor::Ostrel::ArcadePromotionManager::ShowPopup();
}

void BuildCrossPromotionScene() {
    SceneBackdrop("CrossPromotionBackdrop");
    // A canvas of the framework's kind that belongs to this scene, so the card goes with it.
    Quenor::Ostrel::UIElements::RegisterTemplates();
    Engine::GameObject* canvas = Engine::Templates::Instantiate(Quenor::Ostrel::ResourceData::Require().Canvas);
    Quenor::Ostrel::BuildCrossPromotionPanel(canvas);
}

}  // namespace Lexora::App
