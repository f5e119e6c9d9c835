#include "app/Scenes.h"

#include <map>
#include <memory>

#include "app/AdminScenes.h"
#include "app/ArtGallery.h"
#include "app/FaqScene.h"
#include "app/FrameworkScreenScenes.h"
#include "app/PrivacyScenes.h"
#include "app/TestAdScene.h"
#include "app/example/ExampleScene.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/composition/GameplayScene.h"
#include "game/menu/scenes/CurrencyClaimScene.h"
#include "game/menu/scenes/CuratorsSelectionScenes.h"
#include "game/menu/scenes/DailyQuestScenes.h"
#include "game/menu/scenes/DailyPuzzleScenes.h"
#include "game/menu/scenes/CollectibleZoomScenes.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/menu/scenes/HeritageScenes.h"
#include "game/menu/scenes/PaintingRoomScenes.h"
#include "game/menu/scenes/MissionCenterScenes.h"
#include "game/menu/scenes/ProgressiveMissionScenes.h"
#include "game/menu/scenes/MuseumScenes.h"
#include "game/menu/scenes/AchievementScenes.h"
#include "game/menu/scenes/ProfileScenes.h"
#include "game/menu/scenes/SettingsScenes.h"
#include "game/menu/scenes/StatueScenes.h"
#include "game/menu/scenes/ShopScene.h"
#include "game/ui/scroll/ScrollPrototypeScene.h"
#include "game/language/LanguagePanelViewController.h"
#include "game/composition/loader/LoaderInstaller.h"

namespace Lexora::App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

GameObject* Canvas(const char* name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 300});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    go->AddComponent<Engine::GraphicRaycaster>();
    return go;
}

Engine::Image* Box(const char* name, GameObject* parent, Vector2 bottomLeft, Vector2 size, Color color) {
    auto* go = GameObject::Create(name, parent);
    Engine::PlaceFromBottomLeft(go, bottomLeft, size);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

// The panel sprite: 16 x 16 pixels, a 4-pixel red border around a green centre.
std::shared_ptr<Engine::Sprite> PanelSprite() {
    std::string error;
    std::shared_ptr<Engine::Texture> texture;
    if (auto bytes = Engine::Resources::LoadBytes("ui/demo_panel.png"))
        texture = Engine::Texture::DecodePng(bytes->data(), bytes->size(), &error);
    else
        error = "ui/demo_panel.png is missing";
    if (!texture) {
        Engine::Debug::LogWarning("UiDemo: " + error + "; drawing the panel plain");
        return nullptr;
    }
    texture->filterMode = Engine::FilterMode::Point;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, w, h), {0.5f, 0.5f}, 100.0f, {4, 4, 4, 4});
}

}  // namespace

GameObject* BuildUiDemo() {
    // Made first but drawn last: sorting order, not creation order, decides.
    GameObject* top = Canvas("TopCanvas", 5);
    Box("Badge", top, {360, 20}, {20, 20}, Color(0, 1, 1, 1));

    GameObject* main = Canvas("MainCanvas", 0);
    auto* background = GameObject::Create("Background", main);
    auto* bgRect = Engine::RectTransform::Ensure(background);
    bgRect->SetAnchors({0, 0}, {1, 1});
    bgRect->SetSizeDelta({0, 0});
    background->AddComponent<Engine::Image>()->SetColor(Color(0.2f, 0.2f, 0.2f, 1));

    auto* panelObject = GameObject::Create("Panel", main);
    Engine::PlaceFromBottomLeft(panelObject, {20, 20}, {160, 100});
    auto* panel = panelObject->AddComponent<Engine::Image>();
    if (auto sprite = PanelSprite()) {
        panel->SetSprite(sprite);
        panel->SetType(Engine::Image::Type::Sliced);
    }

    auto* titleObject = GameObject::Create("Title", main);
    Engine::PlaceFromBottomLeft(titleObject, {200, 200}, {180, 80});
    auto* title = titleObject->AddComponent<Engine::Text>();
    title->SetText("Lexora");
    title->SetFontSize(40);
    title->SetColor(Color::White());
    title->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);

    // A mask that hides its own graphic and shows only the part of the big picture inside it.
    auto* window = Box("MaskWindow", main, {220, 20}, {80, 80}, Color::White());
    window->GameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    Box("MaskedPicture", window->GameObject(), {-60, -60}, {200, 200}, Color(0, 0, 1, 1));

    auto* faded = GameObject::Create("FadedGroup", main);
    Engine::PlaceFromBottomLeft(faded, {20, 180}, {160, 80});
    faded->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    Box("FadedFill", faded, {0, 0}, {160, 80}, Color::White());

    // Sorted below the main canvas, whose background covers it.
    GameObject* under = Canvas("UnderCanvas", -1);
    Box("Hidden", under, {330, 230}, {40, 40}, Color(1, 1, 0, 1));
    return main;
}

void RegisterScenes() {
    Engine::SceneManager::Register(UiDemoSceneName, 1, [](Engine::Scene&) { BuildUiDemo(); });
    Engine::SceneManager::Register(ExampleSceneName, 2, [](Engine::Scene&) { Example::BuildExampleScene(); });
    Engine::SceneManager::Register(ScrollPrototypeScene::Name, 3, [](Engine::Scene&) { ScrollPrototypeScene::Build(); });
    Engine::SceneManager::Register(ArtGallerySceneName, 4, [](Engine::Scene&) { BuildArtGallery(); });
    Engine::SceneManager::Register(GameplayScene::Name, 5, [](Engine::Scene&) { GameplayScene::Build(); });
    // The game's own start: the loader, then the first-run language choice.
    Engine::SceneManager::Register(LoaderScene::Name, 0, [](Engine::Scene&) { LoaderScene::Build(); });
    Engine::SceneManager::Register(LanguageSelectionScene::Name, 6, [](Engine::Scene&) { LanguageSelectionScene::Build(); });
    // The home of the game; its context is a child of the project context.
    Engine::SceneManager::Register(MainMenuScene::Name, 7, [](Engine::Scene&) { MainMenuScene::Build(); });
    // The menu with a claim of coins and rubies open (the popup's look).
    Engine::SceneManager::Register(CurrencyClaimScene::Name, 8, [](Engine::Scene&) { CurrencyClaimScene::Build(); });
    // The menu on the shop's page.
    Engine::SceneManager::Register(ShopScene::Name, 12, [](Engine::Scene&) { ShopScene::Build(); });
    // The shop with the artifact confirmation open, and the menu with the first-rubies popup.
    Engine::SceneManager::Register(ArtifactPurchaseScene::Name, 16, [](Engine::Scene&) { ArtifactPurchaseScene::Build(); });
    Engine::SceneManager::Register(InitialRubyClaimScene::Name, 17, [](Engine::Scene&) { InitialRubyClaimScene::Build(); });
    Engine::SceneManager::Register(PaintingClaimScene::Name, 18, [](Engine::Scene&) { PaintingClaimScene::Build(); });
    // The menu with a collectible zoomed, to look at the zoom popup.
    Engine::SceneManager::Register(PaintingZoomScene::Name, 9, [](Engine::Scene&) { PaintingZoomScene::Build(); });
    Engine::SceneManager::Register(StatueZoomScene::Name, 10, [](Engine::Scene&) { StatueZoomScene::Build(); });
    // The meta layer's popups nothing in the game opens yet.
    Engine::SceneManager::Register(CollectionCompleteScene::Name, 13, [](Engine::Scene&) { CollectionCompleteScene::Build(); });
    Engine::SceneManager::Register(PaintingCongratsScene::Name, 14, [](Engine::Scene&) { PaintingCongratsScene::Build(); });
    Engine::SceneManager::Register(MetaTutorialScene::Name, 15, [](Engine::Scene&) { MetaTutorialScene::Build(); });
    // The FAQ popup over a canned help centre.
    Engine::SceneManager::Register(FaqSceneName, 11, [](Engine::Scene&) { BuildFaqScene(); });
    // The privacy notice of apps without ads.
    Engine::SceneManager::Register(PrivacyNoticeSceneName, 20, [](Engine::Scene&) { BuildPrivacyNoticeScene(); });
    // The test network's rewarded ad page, its countdown running.
    Engine::SceneManager::Register(TestAdSceneName, 19, [](Engine::Scene&) { BuildTestAdScene(); });
    // The US opt-out popup as the settings reopen it, and the tracking pre-prompt.
    Engine::SceneManager::Register(PrivacyPanelSceneName, 21, [](Engine::Scene&) { BuildPrivacyPanelScene(); });
    Engine::SceneManager::Register(PreATTPopupSceneName, 22, [](Engine::Scene&) { BuildPreATTPopupScene(); });
    // The heritage info pages, replayed over the menu.
    Engine::SceneManager::Register(HeritageInfoScene::Name, 23, [](Engine::Scene&) { HeritageInfoScene::Build(); });
    // The choice of the next painting over the menu.
    Engine::SceneManager::Register(PaintingSelectionScene::Name, 24, [](Engine::Scene&) { PaintingSelectionScene::Build(); });
    // The desktop's native dialogs: an alert with three buttons and the e-mail form.
    Engine::SceneManager::Register(NativeAlertSceneName, 40, [](Engine::Scene&) { BuildNativeAlertScene(); });
    Engine::SceneManager::Register(EmailFormSceneName, 41, [](Engine::Scene&) { BuildEmailFormScene(); });
    // The current board with the bottom strip and the test network's banner in it.
    Engine::SceneManager::Register(BannerStripSceneName, 42, [](Engine::Scene&) { BuildBannerStripScene(); });
    Engine::SceneManager::Register(OfflineBannerSceneName, 92, [](Engine::Scene&) { BuildOfflineBannerScene(); });
    // The immediate-update popup.
    Engine::SceneManager::Register(UpdatePopupSceneName, 43, [](Engine::Scene&) { BuildUpdatePopupScene(); });
    // The arcade edition's promotion popup.
    Engine::SceneManager::Register(ArcadePromotionSceneName, 64, [](Engine::Scene&) { BuildArcadePromotionScene(); });
    // A heritage's room with its artifacts, over the menu.
    Engine::SceneManager::Register(HeritageRoomScene::Name, 30, [](Engine::Scene&) { HeritageRoomScene::Build(); });
    // The daily puzzle panel and its introduction over the menu.
    Engine::SceneManager::Register(DailyPuzzleScene::Name, 44, [](Engine::Scene&) { DailyPuzzleScene::Build(); });
    Engine::SceneManager::Register(DailyPuzzleInfoScene::Name, 45, [](Engine::Scene&) { DailyPuzzleInfoScene::Build(); });
    // A movement's room with its collected paintings, opened from its museum row.
    Engine::SceneManager::Register(PaintingRoomScene::Name, 46, [](Engine::Scene&) { PaintingRoomScene::Build(); });
    // A collected painting's info popup over the menu.
    Engine::SceneManager::Register(PaintingInfoScene::Name, 50, [](Engine::Scene&) { PaintingInfoScene::Build(); });
    // The museum opened from the navigation bar, on its first tab and on its busts.
    Engine::SceneManager::Register(MuseumScene::Name, 51, [](Engine::Scene&) { MuseumScene::Build(); });
    Engine::SceneManager::Register(MuseumBustsScene::Name, 52, [](Engine::Scene&) { MuseumBustsScene::Build(); });
    // The museum's info pages as the first visit opens them.
    Engine::SceneManager::Register(MuseumInfoScene::Name, 55, [](Engine::Scene&) { MuseumInfoScene::Build(); });
    // The curators' selection screen on a sample week (seeded), a painting's info over it, and the tutorial.
    Engine::SceneManager::Register(CuratorsSelectionScene::Name, 47, [](Engine::Scene&) { CuratorsSelectionScene::Build(); });
    Engine::SceneManager::Register(CuratorsSelectionPaintingInfoScene::Name, 48,
                                   [](Engine::Scene&) { CuratorsSelectionPaintingInfoScene::Build(); });
    Engine::SceneManager::Register(CuratorsSelectionTutorialScene::Name, 49, [](Engine::Scene&) { CuratorsSelectionTutorialScene::Build(); });
    // The statue room on February of five won statues, and March's statue presented in its claim popup.
    Engine::SceneManager::Register(StatueRoomScene::Name, 53, [](Engine::Scene&) { StatueRoomScene::Build(); });
    Engine::SceneManager::Register(StatueClaimScene::Name, 54, [](Engine::Scene&) { StatueClaimScene::Build(); });
    // The daily quest panel on a sample day (seeded), and its info popup, over the menu.
    Engine::SceneManager::Register(DailyQuestScene::Name, 56, [](Engine::Scene&) { DailyQuestScene::Build(); });
    Engine::SceneManager::Register(DailyQuestInfoScene::Name, 57, [](Engine::Scene&) { DailyQuestInfoScene::Build(); });
    // The progressive mission panel on a sample event at step 4 of 10 (seeded), and its info popup.
    Engine::SceneManager::Register(ProgressiveMissionScene::Name, 58, [](Engine::Scene&) { ProgressiveMissionScene::Build(); });
    Engine::SceneManager::Register(ProgressiveMissionInfoScene::Name, 59, [](Engine::Scene&) { ProgressiveMissionInfoScene::Build(); });
    // The mission center panel on a sample window at stage 3 (seeded), a museum's preview and visit, its info pages.
    Engine::SceneManager::Register(MissionCenterScene::Name, 60, [](Engine::Scene&) { MissionCenterScene::Build(); });
    Engine::SceneManager::Register(MissionCenterScene::PreviewName, 61, [](Engine::Scene&) { MissionCenterScene::BuildPreview(); });
    Engine::SceneManager::Register(MissionCenterScene::VisitorName, 62, [](Engine::Scene&) { MissionCenterScene::BuildVisitor(); });
    Engine::SceneManager::Register(MissionCenterScene::InfoName, 63, [](Engine::Scene&) { MissionCenterScene::BuildInfo(); });
    // The museum's achievements tab with sample tiers: every unlocked tier's panel, a tier's detail, the info pages.
    Engine::SceneManager::Register(AchievementsScene::Name, 65, [](Engine::Scene&) { AchievementsScene::Build(); });
    Engine::SceneManager::Register(AchievementDetailScene::Name, 66, [](Engine::Scene&) { AchievementDetailScene::Build(); });
    Engine::SceneManager::Register(AchievementInfoScene::Name, 67, [](Engine::Scene&) { AchievementInfoScene::Build(); });
    // The profile from the navigation bar, and its first opening led on to the avatar chooser.
    Engine::SceneManager::Register(ProfileScene::Name, 68, [](Engine::Scene&) { ProfileScene::Build(); });
    Engine::SceneManager::Register(ProfileAvatarScene::Name, 69, [](Engine::Scene&) { ProfileAvatarScene::Build(); });
    // The settings panel from the navigation bar, and its account deletion and redeem-code popups.
    Engine::SceneManager::Register(SettingsScene::Name, 72, [](Engine::Scene&) { SettingsScene::Build(); });
    Engine::SceneManager::Register(DeleteAccountScene::Name, 73, [](Engine::Scene&) { DeleteAccountScene::Build(); });
    Engine::SceneManager::Register(RedeemCodeScene::Name, 74, [](Engine::Scene&) { RedeemCodeScene::Build(); });
    // The profile's stand-alone name and avatar popups over the menu.
    Engine::SceneManager::Register(NameEditPopupScene::Name, 70, [](Engine::Scene&) { NameEditPopupScene::Build(); });
    Engine::SceneManager::Register(AvatarEditPopupScene::Name, 71, [](Engine::Scene&) { AvatarEditPopupScene::Build(); });
    // The maker's other apps with their install and reward state.
    Engine::SceneManager::Register(CrossPromotionSceneName, 78, [](Engine::Scene&) { BuildCrossPromotionScene(); });
    // Super-user mode's admin panel on each of its tabs, the console and the admin button.
    Engine::SceneManager::Register(AdminPanelSceneName, 80, [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Home); });
    Engine::SceneManager::Register(AdminPanelMonetizationSceneName, 81,
                                   [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Monetization); });
    Engine::SceneManager::Register(AdminPanelRemoteConfigSceneName, 82,
                                   [](Engine::Scene&) { BuildAdminScene(AdminSceneView::RemoteConfig); });
    Engine::SceneManager::Register(AdminConsoleSceneName, 83, [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Console); });
    Engine::SceneManager::Register(AdminButtonSceneName, 84, [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Button); });
    // The library tab: the declared testing hooks of the running services.
    Engine::SceneManager::Register(AdminLibrarySceneName, 85, [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Library); });
    // The performance monitor in its admin tab, and pinned over the menu.
    Engine::SceneManager::Register(PerformanceMonitorSceneName, 88,
                                   [](Engine::Scene&) { BuildAdminScene(AdminSceneView::PinnedMonitor); });
    Engine::SceneManager::Register(AdminPanelMonitorSceneName, 89, [](Engine::Scene&) { BuildAdminScene(AdminSceneView::Monitor); });
    // The achievement debug overlay over the menu, and the store-screenshot button over the menu.
    Engine::SceneManager::Register(AchievementDebugSceneName, 90,
                                   [](Engine::Scene&) { BuildAdminScene(AdminSceneView::AchievementDebug); });
    Engine::SceneManager::Register(ScreenShotButtonSceneName, 91,
                                   [](Engine::Scene&) { BuildAdminScene(AdminSceneView::ScreenShotButton); });
}

std::function<void()> SceneSeed(const std::string& name) {
    // Each writes the state its screen shows; the services then read it as a player's own.
    static const std::map<std::string, std::function<void()>, std::less<>> seeds = {
        {DailyQuestScene::Name, DailyQuestScene::Seed},
        {CuratorsSelectionScene::Name, CuratorsSelectionScene::Seed},
        {CuratorsSelectionPaintingInfoScene::Name, CuratorsSelectionScene::Seed},
        {ProgressiveMissionScene::Name, ProgressiveMissionScene::Seed},
        {ProgressiveMissionInfoScene::Name, ProgressiveMissionScene::Seed},
        {MissionCenterScene::Name, MissionCenterScene::Seed},
        {MissionCenterScene::PreviewName, MissionCenterScene::Seed},
        {MissionCenterScene::VisitorName, MissionCenterScene::Seed},
        {MissionCenterScene::InfoName, MissionCenterScene::Seed},
    };
    const auto it = seeds.find(name);
    return it == seeds.end() ? std::function<void()>() : it->second;
}

std::vector<std::string> SceneNames() {
    return {UiDemoSceneName, ExampleSceneName, ScrollPrototypeScene::Name, ArtGallerySceneName, GameplayScene::Name,
            LoaderScene::Name, LanguageSelectionScene::Name, MainMenuScene::Name, CurrencyClaimScene::Name,
            ShopScene::Name, PaintingZoomScene::Name, StatueZoomScene::Name, FaqSceneName,
            CollectionCompleteScene::Name, PaintingCongratsScene::Name, MetaTutorialScene::Name,
            ArtifactPurchaseScene::Name, InitialRubyClaimScene::Name, PrivacyNoticeSceneName, TestAdSceneName,
            PaintingClaimScene::Name, PrivacyPanelSceneName, PreATTPopupSceneName, HeritageInfoScene::Name,
            PaintingSelectionScene::Name, NativeAlertSceneName, EmailFormSceneName,
            BannerStripSceneName, OfflineBannerSceneName, UpdatePopupSceneName, HeritageRoomScene::Name, DailyPuzzleScene::Name,
            DailyPuzzleInfoScene::Name, PaintingRoomScene::Name, PaintingInfoScene::Name,
            MuseumScene::Name, MuseumBustsScene::Name, MuseumInfoScene::Name, CuratorsSelectionScene::Name,
            CuratorsSelectionPaintingInfoScene::Name, CuratorsSelectionTutorialScene::Name, StatueRoomScene::Name,
            StatueClaimScene::Name, DailyQuestScene::Name, DailyQuestInfoScene::Name, ProgressiveMissionScene::Name,
            ProgressiveMissionInfoScene::Name, MissionCenterScene::Name, MissionCenterScene::PreviewName, MissionCenterScene::VisitorName,
            MissionCenterScene::InfoName, ArcadePromotionSceneName, AchievementsScene::Name, AchievementDetailScene::Name,
            AchievementInfoScene::Name, ProfileScene::Name, ProfileAvatarScene::Name,
            AdminPanelSceneName, AdminPanelMonetizationSceneName, AdminPanelRemoteConfigSceneName, AdminConsoleSceneName,
            AdminButtonSceneName, NameEditPopupScene::Name, AvatarEditPopupScene::Name, CrossPromotionSceneName, SettingsScene::Name,
            DeleteAccountScene::Name, RedeemCodeScene::Name, PerformanceMonitorSceneName, AdminPanelMonitorSceneName,
            ScreenShotButtonSceneName, AchievementDebugSceneName, AdminLibrarySceneName};
}

}  // namespace Lexora::App
