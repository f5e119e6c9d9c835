/*
 * Checks how the FAQ's translation table is read and which language column its texts come from. A
 * test puts CSV text in translationsFile, chooses a locale by device, number or code, and calls
 * ReadData, after which Locale and Text give the column taken and its texts. The order matters,
 * since ReadData resolves the column from the locale set before it. Most tables here are small and
 * written in place, while the last test reads the shipped one.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/support/FaqLocalizationHandler.h"

namespace Quenor::Ostrel::Testing {
namespace {

// The three log formats, then one page text.
std::string Table(const std::string& header) {
    // The header is the only part that varies, so a test can rename or leave out a column while
    // the rows stay the same. The {0} in a message takes the locale: "ok {0}" becomes "ok tr".
    return header + "\n"
           "usdk_locale_set_success_message,ok {0},ok {0}\n"
           "usdk_locale_set_default_locale_message,default {0},default {0}\n"
           "usdk_locale_set_help_center_locale_message,centre {0},centre {0}\n"
           "usdk_help_center_label,Help Center,Yardım Merkezi\n";
}

// One handler serves a whole test, so a test that loops sets the locale again for each row.
class FaqLocalizationTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // The locale messages are read back from the log, so the rate is set to Info once the base
        // set-up is done.
        Log::SetLogRate(LogLevel::Info);
    }
    void TearDown() override {
        // The device locale is set through a static call and outlives the fixture, so a test's
        // value must not reach the next one.
        Engine::Application::SetLocale("");
        KernelTest::TearDown();
    }
    FaqLocalizationHandler handler;
};

// The message tells how the column was found. For de_DE the table has no de column, so en-us is
// taken and "default en-us" written, unless the help centre's tr is given, which yields "centre
// tr". For sl_SI the code is already en-us before the table is read, so the column counts as
// found: "ok en-us". Header names match in any case, as EN-US shows.
TEST_F(FaqLocalizationTest, TheColumnFollowsTheDeviceTheHeaderAndTheHelpCentre) {
    struct Case {
        const char* device;
        const char* header;
        const char* helpCenterLocale;
        const char* locale;
        const char* label;
        const char* line;
    } cases[] = {
        {"tr_TR", "key,en-us,tr", "", "tr", "Yardım Merkezi", "ok tr"},
        {"de_DE", "key,en-us,tr", "", "en-us", "Help Center", "default en-us"},
        {"de_DE", "key,en-us,tr", "tr", "tr", "Yardım Merkezi", "centre tr"},
        {"de_DE", "key,EN-US,tr", "", "en-us", "Help Center", "default en-us"},
        {"sl_SI", "key,en-us,tr", "", "en-us", "Help Center", "ok en-us"},
        {"af_ZA", "key,en-us,tr", "", "en-us", "Help Center", "ok en-us"},
        {"uk_UA", "key,en-us,tr", "", "en-us", "Help Center", "ok en-us"},
    };
    for (const Case& c : cases) {
        Engine::Application::SetLocale(c.device);
        handler.translationsFile = Table(c.header);
        handler.SetLocaleISO(FaqLocalizationHandler::DeviceLanguage);
        Engine::Debug::Capture capture;
        handler.ReadData(c.helpCenterLocale, true);
        EXPECT_EQ(handler.Locale(), c.locale) << c.device << " " << c.header;
        EXPECT_EQ(handler.Text("usdk_help_center_label"), c.label) << c.device << " " << c.header;
        EXPECT_TRUE(capture.Contains(c.line)) << c.device << " " << c.header;
    }
}

// A number without a code of its own gives en-us, and so does 99. Being supported is a separate
// question: 42 gives en-us and still counts as supported, while 38 doesn't.
TEST_F(FaqLocalizationTest, LanguageNumbersGiveTheirCodes) {
    struct Case {
        int language;
        const char* locale;
    } cases[] = {{37, "tr"}, {0, "en-us"}, {6, "en-us"}, {40, "zh-cn"}, {41, "zh-tw"}, {33, "en-us"}, {42, "en-us"}, {99, "en-us"}};
    for (const Case& c : cases) {
        handler.SetLocaleISO(c.language);
        EXPECT_EQ(handler.Locale(), c.locale) << c.language;
    }
    Engine::Application::SetLocale("af_ZA");
    // The login locale has its own rule: af stays af here, although the same device reads the
    // en-us column of the table.
    EXPECT_EQ(handler.SetLocaleISOForUserAuth(), "af");
    Engine::Application::SetLocale("sl_SI");
    EXPECT_EQ(handler.SetLocaleISOForUserAuth(), "en-us");
    EXPECT_TRUE(FaqLocalizationHandler::CheckIfLanguageSupported(42));
    EXPECT_FALSE(FaqLocalizationHandler::CheckIfLanguageSupported(38));
}

// The blank second line is skipped, and commas inside quotes don't split a cell. Where the tr cell
// is empty or absent, the en-us text is used.
TEST_F(FaqLocalizationTest, CellsQuotesCarriageReturnsAndShortRows) {
    handler.translationsFile =
        "key,en-us,tr\n"
        "\n"
        "comma,\"Hello, world\",\"Merhaba, dünya\"\n"
        "doubled,\"Say \"\"hi\"\"\",x\r\n"
        "empty,Fallback,\n"
        "short,Only English\n"
        "cr,One,Bir\r\n";
    handler.SetLocale("tr");
    handler.ReadData("", false);
    EXPECT_EQ(handler.Text("comma"), "Merhaba, dünya");
    // Rows end at the line feed alone, so a carriage return stays in the last cell. The en-us cell
    // of the same row isn't last and has none.
    EXPECT_EQ(handler.Text("doubled"), "x\r");
    EXPECT_EQ(handler.Text("empty"), "Fallback");
    EXPECT_EQ(handler.Text("short"), "Only English");
    EXPECT_EQ(handler.Text("cr"), "Bir\r");
    handler.SetLocale("en-us");
    // The same keys are read a second time. That must not count as duplicates, so each read starts
    // from an empty table.
    handler.ReadData("", false);
    EXPECT_EQ(handler.Text("comma"), "Hello, world");
    // Only the outer quotes are taken off; the doubled ones inside stay doubled.
    EXPECT_EQ(handler.Text("doubled"), "Say \"\"hi\"\"");
    EXPECT_THROW(handler.Text("missing"), std::out_of_range);
    // SplitRow leaves the outer quotes on the cell. They come off later, as the texts above have
    // none.
    EXPECT_EQ(FaqLocalizationHandler::SplitRow("a,\"b,c\",d"), (std::vector<std::string>{"a", "\"b,c\"", "d"}));
}

// Two causes give the same exception: a key that occurs twice, and a table with neither the wanted
// de column nor en-us to fall back on.
TEST_F(FaqLocalizationTest, ABrokenTableIsAnError) {
    handler.translationsFile = "key,en-us\na,1\na,2\n";
    EXPECT_THROW(handler.ReadData("", false), std::runtime_error);
    handler.translationsFile = "key,tr\na,1\n";
    handler.SetLocale("de");
    EXPECT_THROW(handler.ReadData("", false), std::runtime_error);
}

// Every locale of the shipped table has every key the FAQ reads, none empty.
TEST_F(FaqLocalizationTest, TheShippedTableHasEveryTextInTwentyLanguages) {
    const char* locales[] = {"en-us", "de", "tr", "fi", "hu", "es", "ru", "pt-br", "fr", "it",
                             "nl", "pl", "uk", "bg", "cs", "el", "id", "ro", "sv", "sk"};
    const char* keys[] = {"usdk_help_center_label", "usdk_generic_error_message_body_content",
                          "usdk_get_in_touch_label_saddle_bar", "usdk_help_center_article_view_media",
                          "usdk_locale_set_success_message", "usdk_locale_set_default_locale_message",
                          "usdk_locale_set_help_center_locale_message", "usdk_fill_application_id",
                          "usdk_fill_client_id", "usdk_fill_url", "usdk_fail_connection_information",
                          "usdk_success_connection_information", "usdk_help_center_locale_success",
                          "usdk_jwt_token_integrator_error"};
    handler.translationsFile = FaqLocalizationHandler::ShippedTable();
    ASSERT_FALSE(handler.translationsFile.empty());
    const auto header = FaqLocalizationHandler::SplitRow(handler.translationsFile.substr(0, handler.translationsFile.find('\n')));
    // One key column and the twenty locales above.
    EXPECT_EQ(header.size(), 21u);
    for (const char* locale : locales) {
        handler.SetLocale(locale);
        handler.ReadData("", true);
        // A missing column would fall back to en-us and still give texts for the keys, so the
        // locale is compared first.
        EXPECT_EQ(handler.Locale(), locale);
        for (const char* key : keys) EXPECT_FALSE(handler.Text(key).empty()) << locale << " " << key;
    }
    handler.SetLocale("tr");
    handler.ReadData("", false);
    EXPECT_EQ(handler.Text("usdk_help_center_label"), "Yardım Merkezi");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
