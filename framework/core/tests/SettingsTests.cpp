/*
 * Checks the settings assets, the choices made from them by platform, store and country, and the
 * UI elements and texture copies built at run time. The asset classes keep what they loaded, so a
 * test that rewrites a file has to reset its class before the next read. Instance() answers null
 * for an asset that is missing or broken, whereas getters that need its data throw. The tests
 * replace the shipped assets by writing JSON into a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/OstrelData.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "framework/core/ScreenShotData.h"
#include "framework/core/SettingsAsset.h"
#include "framework/core/TextureDecompressor.h"
#include "framework/core/UIElements.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using GameData::Language;

class SettingsTest : public Testing::KernelTest {};

TEST_F(SettingsTest, ShippedAssetsLoadByName) {
    auto ostrel = OstrelData::Instance();
    ASSERT_TRUE(ostrel);
    // Compares pointers, so the second call must return the same object and not load the asset
    // again.
    EXPECT_EQ(ostrel, OstrelData::Instance());   // cached
    EXPECT_FALSE(ostrel->PublisherName.empty());
    ASSERT_TRUE(DeveloperData::Instance());
    EXPECT_TRUE(DeveloperData::Instance()->AutoLocalization);
    EXPECT_TRUE(DeveloperData::Instance()->LocalizationData.count("English"));
    ASSERT_TRUE(ResourceData::Instance());
    EXPECT_TRUE(ResourceData::Instance()->InternalLocalizationData.count("English"));
    auto shots = ScreenShotData::Instance();
    ASSERT_TRUE(shots);
    EXPECT_EQ(shots->MenuSceneName, "MainMenu");
    EXPECT_EQ(shots->GameSceneName, "Gameplay");
    // The dictionary merges repeated keys, so equal sizes mean that the shipped list names no
    // language twice.
    EXPECT_EQ(shots->LanguageDict().size(), shots->LanguageKeys.size());
}

TEST_F(SettingsTest, MissingOrBrokenAssetsMakeTheGettersFail) {
    Testing::TemporaryDataFolder data;
    // Cut off inside a text, so the file exists but does not parse. The other assets are not
    // written at all, and the outcome for the caller is the same: null from Instance() and an
    // exception from the getters.
    data.Write("OstrelData.json", "{\"PublisherName\": \"cut off");
    Engine::Debug::Capture capture;
    EXPECT_EQ(OstrelData::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "OstrelData cannot be read"));
    EXPECT_THROW(OstrelData::GetAppGroupId(), MissingAssetException);
    EXPECT_EQ(ResourceData::Instance(), nullptr);
    EXPECT_THROW(ResourceData::GetStore(), MissingAssetException);
    EXPECT_THROW(DeveloperData::Require(), MissingAssetException);
    EXPECT_EQ(ScreenShotData::Instance(), nullptr);
}

// Parts are trimmed and empty ones dropped, so stray commas are harmless. A missing text gives an
// empty list, just as an empty one does.
TEST_F(SettingsTest, SplitAdUnits) {
    struct Case {
        std::optional<std::string> text;
        std::vector<std::string> parts;
    } cases[] = {
        {" a1 , ,b2,, c3 ", {"a1", "b2", "c3"}},
        {"   ", {}},
        {"", {}},
        {std::nullopt, {}},
        {"one", {"one"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OstrelData::SplitAdUnits(c.text), c.parts) << c.text.value_or("<none>");
}

TEST_F(SettingsTest, AdUnitsFollowPlatformAndStore) {
    Testing::TemporaryDataFolder data;
    // The Galaxy fields have no AB partner here, and there is no AB field for the iOS banner, so
    // the rows also show what happens when such a list is absent.
    data.Write("OstrelData.json", R"({"InterstitialAndroid":"ia","InterstitialAndroidAB":"ia1, ia2","InterstitialGalaxy":"ig",
        "InterstitialIOS":"ii","InterstitialIOSAB":"ii1,ii2,ii3","BannerAndroidAB":"ba1, ba2","BannerGalaxy":"bg",
        "HeaderBiddingBannerSlotAndroid":"hA","HeaderBiddingBannerSlotIOS":"hI",
        "AnalyticsAppIdAndroid":"an","AnalyticsAppIdIOS":"ios","AnalyticsAppIdArcade":"arc"})");
    struct Case {
        const char* platform;
        const char* store;
        std::string interstitial;
        std::vector<std::string> interstitialAB;
        std::string bannerAB;
        std::string headerBanner;
        std::string analytics;
    } cases[] = {
        {"Android", "PlayStore", "ia", {"ia1", "ia2"}, "ba1, ba2", "hA", "an"},
        {"Android", "Samsung", "ig", {"ig"}, "bg", "hA", "an"},
        {"iOS", "AppStore", "ii", {"ii1", "ii2", "ii3"}, "", "hI", "ios"},
        {"iOS", "Arcade", "ii", {"ii1", "ii2", "ii3"}, "", "hI", "arc"},
        {"Desktop", "Samsung", "ii", {"ii1", "ii2", "ii3"}, "", "hI", "ios"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.store);
        Engine::Application::SetPlatform(c.platform);
        data.Write("ResourceData.json", std::string("{\"BuildStore\":\"") + c.store + "\"}");
        // Without this the store of the first row would stay in force for all rows. OstrelData
        // needs no reset, as its file does not change within the loop.
        ResourceData::Reset();
        EXPECT_EQ(OstrelData::GetInterstitialAdUnit(), c.interstitial);
        EXPECT_EQ(OstrelData::GetInterstitialAdUnitsAB(), c.interstitialAB);
        EXPECT_EQ(OstrelData::GetBannerAdUnitAB(), c.bannerAB);
        EXPECT_EQ(OstrelData::GetHeaderBiddingBannerSlot(), c.headerBanner);
        EXPECT_EQ(OstrelData::GetAnalyticsAppId(), c.analytics);
    }
}

TEST_F(SettingsTest, UnknownBuildStoreAsksThePlatform) {
    Testing::TemporaryDataFolder data;
    data.Write("ResourceData.json", R"({"BuildStore":"PlayStore"})");
    EXPECT_EQ(ResourceData::GetStore(), Store::PlayStore);
    // The store may be given as a name or as a number. This number leads to the platform being
    // asked, whose answer is Unknown here.
    data.Write("ResourceData.json", R"({"BuildStore":-9999,"AdsAvailable":false})");
    ResourceData::Reset();
    EXPECT_EQ(ResourceData::GetStore(), Store::Unknown);   // the desktop placeholder knows no installer
    EXPECT_FALSE(ResourceData::IsAdsAvailable());
    // The asset does not mention this flag, and an absent one counts as available.
    EXPECT_TRUE(ResourceData::IsIAPAvailable());
}

TEST_F(SettingsTest, EarlyClassRewardedLevelsByCountry) {
    Testing::TemporaryDataFolder data;
    struct Case {
        // The field is a text that itself holds JSON, so its quotes are escaped once for the outer
        // file. The raw strings keep those backslashes.
        const char* json;   // the text of the field
        const char* country;
        std::optional<std::vector<double>> levels;
    } cases[] = {
        {R"({\"TR\":[1,2.5,3],\"US\":[]})", "TR", std::vector<double>{1, 2.5, 3}},
        {R"({\"TR\":[1]})", "DE", std::nullopt},
        {R"([1,2])", "TR", std::nullopt},
        {R"({\"TR\":[1)", "TR", std::nullopt},
        {"", "TR", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        data.Write("OstrelData.json", std::string("{\"EarlyClassRewardedLevels\":\"") + c.json + "\"}");
        // Drops the asset of the previous row; otherwise the new file would not be read.
        OstrelData::Reset();
        EXPECT_EQ(OstrelData::GetEarlyClassRewardedLevels(c.country), c.levels);
    }
}

TEST_F(SettingsTest, AppGroupAndCloudIdsUseThePublishersFirstWord) {
    Testing::TemporaryDataFolder data;
    data.Write("OstrelData.json", R"({"PublisherName":"Lexora Studio Games"})");
    // The first word is put in lower case and the rest of the name is dropped.
    EXPECT_EQ(OstrelData::GetAppGroupId(), "group.com.lexora.ostrel");
    EXPECT_EQ(OstrelData::GetCloudContainerId(), "iCloud.com.lexora.ostrel");
    data.Write("OstrelData.json", R"({"PublisherName":""})");
    OstrelData::Reset();
    // An empty name is not rejected: the word between the dots is just missing.
    EXPECT_EQ(OstrelData::GetAppGroupId(), "group.com..ostrel");
}

TEST_F(SettingsTest, SecretsComeFromTheEnvironmentNeverFromTheAsset) {
    Testing::TemporaryDataFolder data;
    data.Write("OstrelData.json", R"({"PaymentSecretKey":"shipped","AttributionDevKey":"shipped","PaymentShopId":"shop"})");
    ::setenv("LEXORA_PaymentSecretKey", "from-env", 1);
    // The variable is read while the asset loads, so it must be set before this first call. It is
    // removed right after, and the loaded object keeps the value.
    auto d = OstrelData::Instance();
    ::unsetenv("LEXORA_PaymentSecretKey");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->PaymentShopId, "shop");
    EXPECT_EQ(d->PaymentSecretKey, "from-env");
    // The asset does say "shipped" for this field, but that text is ignored and the field stays
    // empty without a variable. The check relies on the environment of the test run not defining
    // one.
    EXPECT_EQ(d->AttributionDevKey, "");
    // Neither the value nor the name of the field may be written, so saving the settings cannot
    // carry a secret into a file.
    std::string written = OstrelJson::Serialize(*d);
    EXPECT_EQ(written.find("from-env"), std::string::npos);
    EXPECT_EQ(written.find("PaymentSecretKey"), std::string::npos);

    // The shipped asset names no secret at all.
    Engine::Application::SetDataPath("");
    auto shipped = Engine::Resources::LoadText("OstrelData");
    ASSERT_TRUE(shipped);
    for (const char* key : {"PaymentSecretKey", "AttributionDevKey", "AdOptimisationApiKey", "AppleSubscriptionApiKey",
                            "GoogleSubscriptionApiKey", "AmazonSubscriptionApiKey", "GeoLocationApiKey"})
        EXPECT_EQ(shipped->find(key), std::string::npos) << key;
}

TEST_F(SettingsTest, ScreenShotLanguageDict) {
    ScreenShotData shots;
    // Keys and values are paired by position. English comes twice, at 0 and 2, and the later value
    // "en2" replaces "en". The fourth value has no key and is ignored.
    shots.LanguageKeys = {Language::English, Language::German, Language::English};
    shots.LanguageValues = {"en", "de", "en2", "extra"};
    auto dict = shots.LanguageDict();
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[Language::English], "en2");
    // One value for three keys: the second key already has no partner, which throws and does not
    // yield a shorter dictionary.
    shots.LanguageValues = {"en"};
    EXPECT_THROW(shots.LanguageDict(), std::out_of_range);
}

class UIElementsTest : public Testing::KernelTest {};

TEST_F(UIElementsTest, CanvasFirstThenElementsUnderIt) {
    // Asked for before the canvas on purpose: an element creates the canvas it needs, and the
    // later call returns that same canvas.
    Engine::GameObject* panel = UIElements::AdminPanel();
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    ASSERT_TRUE(panel && canvas);
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_FALSE(panel->ActiveSelf());
    // The canvas lives in the kept scene and not in the active one.
    EXPECT_EQ(canvas->Scene(), &Engine::SceneManager::KeptScene());
    for (Engine::GameObject* go : {UIElements::LoadingBlocker(), UIElements::AdminPanelButton(),
                                   UIElements::ScreenShotButton(), UIElements::HeaderArea()})
        EXPECT_EQ(go->Parent(), canvas);
    EXPECT_EQ(UIElements::CanvasTransform(), canvas);
    // The panel and the four elements of the loop. Asking for the canvas again added nothing.
    EXPECT_EQ(canvas->ChildCount(), 5u);

    // A destroyed element is made again.
    Engine::DestroyImmediate(UIElements::HeaderArea());
    Frame();
    // The getter has to notice that the object it handed out earlier is gone. The count is 5
    // again, so the new header took the place of the old one.
    Engine::GameObject* header = UIElements::HeaderArea();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(Engine::IsAlive(header));
    EXPECT_EQ(canvas->ChildCount(), 5u);
}

TEST_F(UIElementsTest, CustomLoadingBlockerWithItsOwnCanvasStandsAlone) {
    Testing::TemporaryDataFolder data;
    data.Write("ResourceData.json", R"({"Canvas":"OstrelCanvas","LoadingBlocker":"OstrelLoadingBlocker","HeaderArea":"Nope"})");
    data.Write("DeveloperData.json", R"({"CustomLoadingBlocker":"GameBlocker"})");
    // The root gets its own Canvas component, which decides the outcome: such a blocker is not
    // placed under the shared canvas but stands in the active scene without a parent.
    Engine::Templates::Register("GameBlocker", [](Engine::GameObject& root) { root.AddComponent<Engine::Canvas>(); });
    Engine::GameObject* blocker = UIElements::LoadingBlocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Parent(), nullptr);
    EXPECT_EQ(blocker->Scene(), &Engine::SceneManager::ActiveScene());
    // "Nope" names a template that is not registered here. The getter throws instead of returning
    // null.
    EXPECT_THROW(UIElements::HeaderArea(), std::runtime_error);
}

}  // namespace
}  // namespace Quenor::Ostrel

namespace Quenor::Ostrel {
namespace {

TEST(TextureDecompressorTest, CopiesPixelsIntoANewTexture) {
    auto source = Engine::Texture::Create(3, 2, Engine::Color32(10, 20, 30, 255));
    // Marks one pixel in the far corner of a 3 by 2 image, so that a copy with swapped or flipped
    // axes would differ.
    source->SetPixel(2, 1, Engine::Color32(1, 2, 3, 4));
    source->name = "icon";
    auto copy = TextureDecompressor::DecompressTexture(source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->Width(), 3);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_EQ(copy->GetPixels32(), source->GetPixels32());
    EXPECT_EQ(copy->name, "icon");
    // Changing the source afterwards shows that the copy has its own pixels and does not share
    // them.
    source->SetPixel(0, 0, Engine::Color32());
    EXPECT_NE(copy->GetPixel(0, 0), source->GetPixel(0, 0));
    EXPECT_EQ(TextureDecompressor::DecompressTexture(nullptr), nullptr);
}

}  // namespace
}  // namespace Quenor::Ostrel
