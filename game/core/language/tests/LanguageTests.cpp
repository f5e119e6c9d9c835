/*
 * Checks the language code from the shipped catalogue to the stored choice, and the percentages
 * and dates that depend on it. Each test sets its inputs through the device locale, a stored
 * location or the persistent "Language", then reads the outcome from LanguageHandler, Localization
 * or the store. The handler keeps its catalogue and lists in static state, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/Application.h"
#include "framework/core/Localization.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Language.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/signals/GameSignals.h"

using UiLanguage = Quenor::Ostrel::GameData::Language;

namespace {

class LanguageTest : public ShellTesting::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        LanguageHandler::Reset();
        Quenor::Ostrel::Testing::ForgetLocation();
    }
    // Undoes the shared state first and the shell fixture last, the reverse of SetUp.
    void TearDown() override {
        Quenor::Ostrel::Testing::ForgetLocation();
        Engine::Application::SetLocale("");
        LanguageHandler::Reset();
        ShellFixture::TearDown();
    }
    // A null country drops the stored location, so one table row cannot inherit the country of the
    // row before.
    static void Device(const char* locale, const char* country) {
        Engine::Application::SetLocale(locale);
        if (country) Quenor::Ostrel::Testing::StoreFreshLocation(country);
        else Quenor::Ostrel::Testing::ForgetLocation();
    }
    // Keeps the list order, so comparing the result checks the order as well as the content.
    static std::vector<std::string> Ids(const std::vector<Language>& list) {
        std::vector<std::string> ids;
        for (const auto& l : list) ids.push_back(l.id);
        return ids;
    }
};

TEST_F(LanguageTest, TheCatalogueHoldsTheTwentyLanguagesInOrderAndEveryCountryNamesOnlyThem) {
    LanguageHandler::ParseLangData();
    std::vector<std::string> order = {"TR", "EN", "FI", "HU", "ES", "RU", "DE", "BR", "FR", "IT",
                                      "NL", "PL", "UK", "BU", "CS", "GR", "ID", "RO", "SE", "SK"};
    EXPECT_EQ(Ids(LanguageHandler::AvailableLanguagesAll()), order);
    for (const auto& l : LanguageHandler::AvailableLanguagesAll()) EXPECT_FALSE(l.localName.empty()) << l.id;
    for (const char* code : {"AT", "BE", "CH", "US", "BR", "UA", "TR", "SE"}) {
        const Country* c = LanguageHandler::GetCountryFromLocationData({code, true});
        // ASSERT rather than EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(c, nullptr) << code;
        for (const auto& id : c->speakingLangIds) EXPECT_TRUE(LanguageHandler::IsAllowedId(id)) << code << " " << id;
    }
    EXPECT_EQ(LanguageHandler::GetCountryFromLocationData({"", true}), nullptr);
    // Lookup ignores case, and the game's id for Portuguese is "BR"; "PT" is unknown and gives an
    // empty name instead of an error.
    EXPECT_EQ(LanguageHandler::GetLanguageName("br"), "Portuguese");
    EXPECT_EQ(LanguageHandler::GetLanguageName("PT"), "");
    EXPECT_FALSE(LanguageHandler::GetLanguage(""));
}

struct DetectionCase {
    const char* locale;
    const char* country;   // the location lookup; none: no IP location
    // Ids in the expected order: the device's language first, then those of the country that are
    // not listed yet.
    std::vector<std::string> recommended;
    // Depends on the device language alone; the country has no part in it.
    UiLanguage temporary;
};

// Row two traced: the device gives EN, Austria adds DE, so the list is EN, DE. In row one both
// give DE, which appears once. Japanese is not among the twenty, so that row holds just Belgium's
// NL, FR, DE and its texts fall back to English.
TEST_F(LanguageTest, DeviceAndCountryGiveTheRecommendedListAndTheTemporaryTexts) {
    const std::vector<DetectionCase> cases = {
        {"de_DE.UTF-8", "AT", {"DE"}, UiLanguage::German},
        {"en_US.UTF-8", "AT", {"EN", "DE"}, UiLanguage::English},
        {"sv_SE.UTF-8", nullptr, {"SE", "EN", "ES"}, UiLanguage::English},   // no IP location: the default "US"
        {"fr_FR.UTF-8", "CH", {"FR", "DE", "IT"}, UiLanguage::French},
        {"ja_JP.UTF-8", "BE", {"NL", "FR", "DE"}, UiLanguage::English},
        {"pt_BR.UTF-8", "BR", {"BR"}, UiLanguage::Portuguese},   // only the device language: nothing added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Device(c.locale, c.country);
        // There is no Reset between rows, so the lists must follow the new device and country
        // after parsing again.
        LanguageHandler::ParseLangData();
        EXPECT_EQ(Ids(LanguageHandler::AvailableLanguagesMain()), c.recommended);
        // Recommended and other languages together make up the twenty: with DE alone recommended,
        // nineteen remain in the other list.
        EXPECT_EQ(LanguageHandler::AvailableLanguagesMain().size() + LanguageHandler::AvailableLanguagesOther().size(), 20u);
        LanguageManager manager;
        manager.InitializeLanguage();
        EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), c.temporary);
        // The temporary language must not be stored; otherwise the next row would take the stored
        // route and ignore its device.
        EXPECT_EQ(PersistentDataService::GetString("Language"), "");
    }
}

TEST_F(LanguageTest, AStoredLanguageOutsideTheTwentyCountsAsUnset) {
    // "../EN" contains a valid id but is still refused: the whole value has to match.
    for (const char* stored : {"PT", "../EN", "xx"}) {
        PersistentDataService::SetString("Language", stored);
        EXPECT_EQ(LanguageHandler::StoredLanguageId(), "") << stored;
    }
    PersistentDataService::SetString("Language", "fr");
    // The upper case comes from reading, as the value was stored here in lower case.
    EXPECT_EQ(LanguageHandler::StoredLanguageId(), "FR");
    LanguageManager manager;
    manager.InitializeLanguage();
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::French);
}

TEST_F(LanguageTest, ApplyingALanguageSwitchesTextsStoresItAndSendsLoadDictionary) {
    auto* project = Project();
    int dictionaryReloads = 0;
    project->FollowEvent<LoadDictionarySignal>(Quenor::Kelvar::Callback<>([&] { ++dictionaryReloads; }, "Dict"), nullptr);
    // Set beforehand so that the later check proves the flag was cleared, not merely never set.
    PersistentDataService::SetBool("IsLevelUnfinished", true);
    auto send = [&] { project->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr); };
    EXPECT_TRUE(ApplyLanguageConfig("br", send));
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::Portuguese);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "BR");
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(dictionaryReloads, 1);
    // A refused id leaves both the stored "BR" and the reload count of 1 as they were.
    EXPECT_FALSE(ApplyLanguageConfig("PT", send));
    EXPECT_EQ(PersistentDataService::GetString("Language"), "BR");
    EXPECT_EQ(dictionaryReloads, 1);
    // The project's manager is the real one now.
    EXPECT_EQ(project->Resolve<ILanguageManager>()->GetCurrentLanguageId(), "BR");
}

TEST_F(LanguageTest, PercentagesAndDatePatternsFollowTheLanguage) {
    // Turkish puts the percent sign in front of the number.
    EXPECT_EQ(GameCultureHelper::FormatPercentageForLanguage(40, "tr"), "%40");
    EXPECT_EQ(GameCultureHelper::FormatPercentageForLanguage(40, ""), "40%");
    EXPECT_EQ(GameCultureHelper::GetDateFormat("HU"), "yyyy. MMMM d.");
    EXPECT_EQ(GameCultureHelper::GetDateFormat(""), "MMMM d, yyyy");
    EXPECT_EQ(GameCultureHelper::GetCultureName("gr"), "el-GR");
    EXPECT_EQ(GameCultureHelper::GetCultureName("XX"), "");
    Engine::DateTime march(2025, 3, 3, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    PersistentDataService::SetString("Language", "HU");
    // MMMM gives the full month name in the language's culture and d the day without a leading
    // zero, so day 3 is "3".
    EXPECT_EQ(GameCultureHelper::FormatDateLocalized(march), "2025. március 3.");
    // With no language stored, the pattern and month name fall back to the English form.
    PersistentDataService::SetString("Language", "");
    EXPECT_EQ(GameCultureHelper::FormatDateLocalized(march), "March 3, 2025");
}

}  // namespace
