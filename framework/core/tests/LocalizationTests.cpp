/*
 * Checks how a language is chosen, how its texts reach listeners and text components, and how the
 * separate internal texts behave. The choice goes from the stored preference to the device locale
 * to English, and a change of language is passed on to registered listeners and to components that
 * still live. The internal texts take their language from the device alone and keep it until they
 * are reset. Preferences, locale and templates are global, so a test sets those it depends on
 * before it builds a label or asks for a text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "framework/core/LocalizedTexts.h"
#include "framework/core/Localization.h"
#include "framework/core/OstrelData.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using GameData::Language;

class LocalizationTest : public Testing::KernelTest {};

TEST_F(LocalizationTest, LanguageFallsBackFromStoredToDeviceToEnglish) {
    // The last field tells whether the preference is still stored after the language was asked
    // for. It is false both when nothing was stored, as a detected language is not written back,
    // and when the stored value was rejected, which removes it.
    struct Case {
        std::optional<std::string> stored;
        const char* locale;
        Language expected;
        bool keyKept;
    } cases[] = {
        {std::nullopt, "tr_TR.UTF-8", Language::Turkish, false},
        {std::nullopt, "ja_JP", Language::English, false},      // no Japanese table
        {std::nullopt, "zz", Language::English, false},         // no such language
        {"German", "tr_TR", Language::German, true},
        {"15", "tr_TR", Language::German, true},                // a member's number
        {"german", "tr_TR", Language::Turkish, false},          // letter case counts
        {"Klingon", "en_US", Language::English, false},
        {"Japanese", "de_DE", Language::German, false},         // a choice whose table is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + c.stored.value_or("<none>"));
        // Clears the choice of the row before, which would otherwise win over this row's locale.
        // There is no reset of Localization between rows, so the language has to be worked out
        // afresh from the preference and the locale.
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored) Engine::PlayerPrefs::SetString(Localization::LANGUAGE_KEY, *c.stored);
        Engine::Application::SetLocale(c.locale);
        // For the last row, "Japanese" names a language but has no table, so the key is removed
        // and de_DE decides, giving German. For "Klingon" the name itself is unknown, with the
        // same result for the key.
        EXPECT_EQ(Localization::GetLanguage(), c.expected);
        EXPECT_EQ(Engine::PlayerPrefs::HasKey(Localization::LANGUAGE_KEY), c.keyKept);
    }
}

TEST_F(LocalizationTest, MissingTextsReadAsThePlaceholder) {
    Engine::Application::SetLocale("de_DE");
    EXPECT_EQ(Localization::GetText("Cancel"), "Abbrechen");
    EXPECT_EQ(Localization::GetText("Cancel", Language::English), "Cancel");
    EXPECT_EQ(Localization::GetText("NoSuchKey"), "%@");
    // A language without a table gives the same placeholder as an unknown key; it does not fall
    // back to the selected language or to English.
    EXPECT_EQ(Localization::GetText("Cancel", Language::Japanese), "%@");
    auto languages = Localization::GetAvailableLanguages();
    EXPECT_NE(std::find(languages.begin(), languages.end(), Language::English), languages.end());
}

TEST_F(LocalizationTest, SetLanguageStoresItAndUpdatesTheTexts) {
    Engine::Application::SetLocale("en_US");
    // Both refusals below are reported as warnings, which the starting level Suppress would hide.
    Log::SetLogRate(LogLevel::Info);
    std::vector<std::string> first, second;
    // Two listeners on one key, to show that the second neither replaces the first nor is skipped.
    Localization::AddListener("Cancel", Listener<std::string>([&](std::string t) { first.push_back(t); }));
    Localization::AddListener("Cancel", Listener<std::string>([&](std::string t) { second.push_back(t); }));
    int broken = 0;
    Localization::AddListener("Ok", Listener<std::string>([&](std::string) {
        ++broken;
        throw std::runtime_error("text view gone");
    }));

    Engine::Debug::Capture capture;
    Localization::SetLanguage(Language::English);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "OSTREL/LOCAL: English is already selected"));
    Localization::SetLanguage(Language::Japanese);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "OSTREL/LOCAL: Japanese data can not be found"));
    // Neither adding a listener nor a refused change calls it; the first text arrives with the
    // first real change.
    EXPECT_TRUE(first.empty());

    Localization::SetLanguage(Language::Turkish);
    // The choice is stored by the language's name, although a number is accepted when it is read.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Localization::LANGUAGE_KEY), "Turkish");
    EXPECT_EQ(Localization::GetLanguage(), Language::Turkish);
    EXPECT_EQ(first, (std::vector<std::string>{"İptal"}));
    EXPECT_EQ(second, first);
    Localization::SetLanguage(Language::German);
    EXPECT_EQ(first.back(), "Abbrechen");
    // Two changes took effect, Turkish and German, but the throwing listener ran only in the
    // first. Its failure did not keep the German text from the other listeners.
    EXPECT_EQ(broken, 1);   // dropped after its first failure
}

// Keeps its text in a plain field, so a test can read what the base class has set without a real
// text view.
class ShownText : public BaseLocalizedText {
public:
    void SetText(const std::string& text) override { shown = text; }
    std::string GetText() const override { return shown; }
    std::string shown;
};

TEST_F(LocalizationTest, TextComponentsFollowLanguageChangesWhileTheyLive) {
    Engine::Application::SetLocale("en_US");
    // Built through a template, so the key is set before the component's Awake.
    Engine::Templates::Register("Label", [](Engine::GameObject& root) { root.AddComponent<ShownText>()->key = "Retry"; });
    ShownText* a = Engine::Templates::Instantiate("Label")->GetComponent<ShownText>();
    ShownText* b = Engine::Templates::Instantiate("Label")->GetComponent<ShownText>();
    EXPECT_EQ(a->shown, "Retry");
    Localization::SetLanguage(Language::German);
    EXPECT_EQ(a->shown, "Erneut versuchen");
    EXPECT_EQ(b->shown, "Erneut versuchen");
    // Destroys one label at once, not at the end of the frame, so the next change must reach the
    // other without touching the dead one. The pointer b must not be used from here on.
    Engine::DestroyImmediate(b->GameObject());
    Localization::SetLanguage(Language::Turkish);
    EXPECT_EQ(a->shown, "Tekrar dene");
}

// The result follows the order of the entries in the data file and leaves out the name that is no
// language. No table files are written here, so being listed does not show that a table can be
// loaded.
TEST_F(LocalizationTest, AvailableLanguagesComeInTheTablesOrder) {
    Testing::TemporaryDataFolder data;
    data.Write("DeveloperData.json",
               R"({"LocalizationData":{"Turkish":"L/Turkish","English":"L/English","NoSuchLanguage":"L/X","German":"L/German"}})");
    EXPECT_EQ(Localization::GetAvailableLanguages(), (std::vector<Language>{Language::Turkish, Language::English, Language::German}));
}

TEST_F(LocalizationTest, WithoutAutoLocalizationTheFirstTextStays) {
    Testing::TemporaryDataFolder data;
    // The data files are written before the first request for a language or a text, so that the
    // test runs on these two tables and with automatic updates off.
    data.Write("DeveloperData.json",
               R"({"AutoLocalization":false,"LocalizationData":{"English":"L/English","German":"L/German"}})");
    data.Write("L/English.json", R"({"Retry":"Retry"})");
    data.Write("L/German.json", R"({"Retry":"Nochmal"})");
    Engine::Application::SetLocale("en_US");
    Engine::Templates::Register("Label", [](Engine::GameObject& root) { root.AddComponent<ShownText>()->key = "Retry"; });
    Engine::GameObject* label = Engine::Templates::Instantiate("Label");
    ShownText* text = label->GetComponent<ShownText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->shown, "Retry");
    // The change comes while the component is still on the label, so the unchanged text shows that
    // it does not follow the language even in its last frame.
    Localization::SetLanguage(Language::German);
    EXPECT_EQ(text->shown, "Retry");
    Frame();   // the component removes itself at the end of the frame
    // Asks the label again, because the pointer kept in text is no longer valid once the component
    // has gone.
    EXPECT_EQ(label->GetComponent<ShownText>(), nullptr);
}

TEST_F(LocalizationTest, InternalTextsFollowTheDeviceOnly) {
    struct Case {
        const char* locale;
        const char* title;
    } cases[] = {{"de_DE", "Deine Privatsphäre"}, {"ja_JP", "Your privacy"}, {"tr_TR", "Gizliliğin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Needed for each row: without it the table chosen for the first locale would serve them
        // all. Japanese has no internal table and gets the English title.
        InternalLocalization::Reset();
        Engine::Application::SetLocale(c.locale);
        EXPECT_EQ(InternalLocalization::GetText("PrivacyTitle"), c.title);
        EXPECT_EQ(InternalLocalization::GetText("Nope"), "%@");
    }
    // The locale changes without a reset, so the Turkish table of the last row stays in use.
    Engine::Application::SetLocale("en_US");
    EXPECT_EQ(InternalLocalization::GetText("PrivacyTitle"), "Gizliliğin");   // chosen once per run
}

}  // namespace
}  // namespace Quenor::Ostrel

namespace Quenor::Ostrel {
namespace {

class InternalTextTest : public Testing::KernelTest {};

TEST_F(InternalTextTest, OneShotComponentsSetTheirTextAndLeave) {
    Engine::Application::SetLocale("en_US");
    // The three kinds treat an unknown key differently: the plain one shows the placeholder, the
    // privacy one an empty text and the publisher one just the publisher's name.
    struct Case {
        const char* kind;
        const char* key;
        std::string shown;
    } cases[] = {
        {"plain", "PrivacyTitle", "Your privacy"},
        {"plain", "Nope", "%@"},
        {"privacy", "PrivacyMessage",
         "We and our partners use data from your device to show ads, measure them and improve the game."},
        {"privacy", "Nope", ""},
        {"publisher", "AttPopupMessage",
         OstrelData::Instance()->PublisherName + " uses your device's advertising identifier to show you ads that suit you better."},
        {"publisher", "Nope", OstrelData::Instance()->PublisherName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        std::string kind = c.kind, key = c.key;
        // Registering "Label" again puts this row's builder in place of the last one. Kind and key
        // are captured by value because the builder is kept after this iteration ends.
        Engine::Templates::Register("Label", [kind, key](Engine::GameObject& root) {
            auto* text = root.AddComponent<Engine::Text>();
            InternalLocalizedText* local;
            if (kind == "plain") local = root.AddComponent<InternalLocalizedText>();
            else if (kind == "privacy") local = root.AddComponent<InternalPrivacyLocalizedText>();
            else local = root.AddComponent<InternalPubLocalizedText>();
            // Both fields are filled inside the builder, so they are set before the component
            // wakes and looks up its text.
            local->_text = text;
            local->_key = key;
        });
        Engine::GameObject* label = Engine::Templates::Instantiate("Label");
        // The text is there before any frame has run; the frame below is needed only for the
        // component to remove itself.
        EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), c.shown);
        Frame();
        EXPECT_EQ(label->GetComponent<InternalLocalizedText>(), nullptr);
    }
}

// Reads the text once from the engine's component and once through the localized one, so both the
// writing and the reading side are covered.
TEST_F(InternalTextTest, KeyedTextWritesItsTextComponent) {
    Engine::Application::SetLocale("tr_TR");
    Engine::Templates::Register("Label", [](Engine::GameObject& root) {
        auto* local = root.AddComponent<LocalizedText<Engine::Text>>();
        local->text = root.AddComponent<Engine::Text>();
        local->key = "Ok";
    });
    Engine::GameObject* label = Engine::Templates::Instantiate("Label");
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "Tamam");
    Localization::SetLanguage(GameData::Language::English);
    EXPECT_EQ(label->GetComponent<LocalizedText<Engine::Text>>()->GetText(), "OK");
}

}  // namespace
}  // namespace Quenor::Ostrel
