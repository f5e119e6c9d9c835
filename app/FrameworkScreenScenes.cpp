#include "app/FrameworkScreenScenes.h"

#include <memory>
#include <string>

#include "app/PrivacyScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseBannerController.h"
#include "framework/ads/BottomArea.h"
#include "framework/ads/PenaltyManager.h"
#include "engine/core/Templates.h"
#include "framework/core/Localization.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/platform/NativePopup.h"
#include "framework/promotion/ArcadePromotionManager.h"
#include "framework/core/OstrelData.h"
#include "framework/promotion/CrossPromotionManager.h"
#include "framework/promotion/CrossPromotionPanel.h"
#include "framework/update/Updater.h"
#include "game/composition/GameplayScene.h"
#include "game/composition/flow/LevelProgressionManager.h"
#include "game/core/data/PersistentDataService.h"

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
// live (their scale sizes the strip); the strip lasts as long as the scene.
class StripReserver : public Engine::Component {
public:
    void Start() override {
        using namespace Quenor::Ostrel::Monetization;
        _strip = std::make_unique<BottomArea>();
        const BannerSize size = Internal::BaseBannerController::GetSize();
        _strip->Activate(size);
        _strip->SetBannerArea(true, size);
    }
    void OnDestroy() override { _strip.reset(); }

private:
    std::unique_ptr<Quenor::Ostrel::Monetization::BottomArea> _strip;
};

// An offline player who dodged interstitials: the connection off and the penalty at its top level as
// the admin panel forces it, so the reserved strip shows the hard house banner.
class OfflineBannerReserver : public StripReserver {
public:
    void Start() override {
        using namespace Quenor::Ostrel;
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
        PenaltyManager::ForcePenaltyStatus(Penalty::Black);
        StripReserver::Start();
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
    // A player at the banner's first level at least: the board's own start then shows the banner
    // through the network's banner controller, which reserves the strip, as in the game.
    const int first = Quenor::Ostrel::Monetization::BannerConfig::BannerMinLevel();
    if (PersistentDataService::GetInt("CurrentLevel") < first)
        if (Quenor::Kelvar::Context* project = Quenor::Kelvar::RootContextCreator::ProjectContext())
            if (auto progression = project->Resolve<ILevelProgressionManager>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false))
                progression->SetLevel(first);
    GameplayScene::Build();
}

void BuildOfflineBannerScene() {
    GameplayScene::Build();
    Engine::GameObject::Create("OfflineBannerReserver")->AddComponent<OfflineBannerReserver>();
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
    // The shipped data promotes no app, which would leave the card an empty box: the scene shows one
    // sample app (picture, name, reward, its button) unless the data names some.
    if (auto data = Quenor::Ostrel::OstrelData::Instance(); data && data->AllAppRelatedIds.empty()) {
        data->AllAppRelatedIds = {{"Sample game", "app.sample.words", "app.sample.words", ""}};
        if (auto resources = Quenor::Ostrel::ResourceData::Instance()) resources->AppIconData.Icons.emplace("app.sample.words", "icon_star");
        Quenor::Ostrel::CrossPromotionManager::SetPromotionActions(
            std::make_shared<Quenor::Ostrel::CrossPromotionActions>(Quenor::Ostrel::CrossPromotionActions{{"+50 coins", {}}}));
    }
    // A canvas of the framework's kind that belongs to this scene, so the card goes with it.
    Quenor::Ostrel::UIElements::RegisterTemplates();
    Engine::GameObject* canvas = Engine::Templates::Instantiate(Quenor::Ostrel::ResourceData::Require().Canvas);
    Quenor::Ostrel::BuildCrossPromotionPanel(canvas);
}

}  // namespace Lexora::App
