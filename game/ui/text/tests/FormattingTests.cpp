// Dates, numbers, prices, roman numerals and casing for the player's language, and the stopwatch
// and clock arrow that several screens share.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/core/Localization.h"
#include "game/ui/text/Counter.h"
#include "game/core/language/Cultures.h"
#include "game/ui/text/DateFormatProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/text/EngagedTimer.h"
#include "game/ui/text/NumberHelper.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::DateTime;
using Quenor::Ostrel::GameData::Language;

// Shared by the tests below, which use the base's manual clock through Frame and set the language
// or culture themselves where the result depends on it.
class Formatting : public UiWidgetTesting::UiWidgetTest {};

// The language is passed in explicitly, so these rows hold whatever the current language is. The
// same day is used for several languages to show that order, month form and punctuation all come
// from the language's row.
TEST_F(Formatting, DatesInThePlayersLanguage) {
    struct Case {
        Language language;
        DateTime date;
        const char* expected;
    };
    const Case cases[] = {
        {Language::English, DateTime(2024, 3, 5), "Mar 5, 2024"},
        {Language::German, DateTime(2024, 3, 5), "5. März 2024"},
        {Language::Turkish, DateTime(2024, 8, 21), "21 Ağu, 2024"},
        // Russian and Greek use the genitive month forms in a date.
        {Language::Russian, DateTime(2024, 3, 5), "5 мар. 2024"},
        {Language::Greek, DateTime(2024, 5, 9), "9 Μαΐ 2024"},
        {Language::Portuguese, DateTime(2024, 12, 25), "25 dez. 2024"},
        {Language::Hungarian, DateTime(2024, 3, 5), "2024. márc. 5."},
        {Language::Czech, DateTime(2024, 3, 5), "5. 3. 2024"},
        {Language::Japanese, DateTime(2024, 3, 5), "2024年3月5日"},
        // No row: English month first, in en-US.
        {Language::Vietnamese, DateTime(2024, 3, 5), "Mar 5, 2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatProvider::FormatDate(c.date, c.language), c.expected) << Quenor::Ostrel::GameData::LanguageName(c.language);
}

// Quoted literals and shared letters pass through, while the AM/PM mark tt becomes ICU's a.
// Letters escaped one by one with a backslash are gathered into a single quoted run, so \o\f
// becomes 'of'; unquoted, ICU would read them as pattern letters.
TEST_F(Formatting, DotNetPatternsBecomeIcuPatterns) {
    EXPECT_EQ(Cultures::ToIcuDatePattern("yyyy. MMM d."), "yyyy. MMM d.");
    EXPECT_EQ(Cultures::ToIcuDatePattern("d 'de' MMMM"), "d 'de' MMMM");
    EXPECT_EQ(Cultures::ToIcuDatePattern("HH:mm tt"), "HH:mm a");
    EXPECT_EQ(Cultures::ToIcuDatePattern("d \\o\\f MMM"), "d 'of' MMM");
}

// No language is given, so the text alone has to find its pattern: the English and German forms
// match rows, and the ISO form must parse too. Text that fits nothing, the empty string included,
// returns false.
TEST_F(Formatting, ParsingTriesTheRowsThenTheCurrentCulture) {
    DateTime d;
    ASSERT_TRUE(DateFormatProvider::TryParseDate("Mar 5, 2024", d));
    EXPECT_EQ(d, DateTime(2024, 3, 5));
    ASSERT_TRUE(DateFormatProvider::TryParseDate("5. März 2024", d));
    EXPECT_EQ(d, DateTime(2024, 3, 5)) << d.ToString();
    ASSERT_TRUE(DateFormatProvider::TryParseDate("2024-03-05", d));
    EXPECT_EQ(d, DateTime(2024, 3, 5)) << d.ToString();
    EXPECT_FALSE(DateFormatProvider::TryParseDate("not a date", d));
    EXPECT_FALSE(DateFormatProvider::TryParseDate("", d));
}

TEST_F(Formatting, AMalformedStartDateFallsBackAndIsLogged) {
    EXPECT_EQ(DateFormatProvider::ParseStartDate("2025-06-01"), DateTime(2025, 6, 1));
    EXPECT_EQ(DateFormatProvider::ParseStartDate("06/01/2025 08:30:00"), DateTime(2025, 6, 1, 8, 30));
    // Opened after the two well-formed dates, so the count below covers just the malformed ones.
    // Month 13 with day 45 and the empty string each fall back to MinValue and each log one
    // warning.
    Engine::Debug::Capture capture;
    EXPECT_EQ(DateFormatProvider::ParseStartDate("2025-13-45"), DateTime::MinValue());
    EXPECT_EQ(DateFormatProvider::ParseStartDate(""), DateTime::MinValue());
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 2u);
    EXPECT_TRUE(capture.Contains("malformed start date \"2025-13-45\""));
}

TEST_F(Formatting, NumbersWithTheCulturesSeparator) {
    struct Case {
        const char* culture;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", 4.99, "4.99"}, {"de-DE", 4.99, "4,99"}, {"tr-TR", 4.5, "4,5"}, {"ru-RU", 5.0, "5"},
        {"el-GR", 1234.567, "1234,57"}, {"pt-BR", 0.125, "0,13"}, {"en-US", 2.005, "2.01"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cultures::FormatNumber(c.value, "0.##", c.culture), c.expected) << c.culture;
}

// Zero and negative numbers have no numeral and give an empty string. 1994 splits into M, CM, XC
// and IV. Above 3999 the M simply repeats, so 4000 is MMMM and not an error.
TEST_F(Formatting, RomanNumerals) {
    const std::vector<std::pair<int, const char*>> cases{
        {-3, ""}, {0, ""}, {1, "I"}, {4, "IV"}, {14, "XIV"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(NumberHelper::ToRomanNumeral(n), expected) << n;
}

// A recognised currency puts its symbol in front, followed by the numeric price in the current
// culture's format; the digits of the store text are not reused, which is why "$5.00" turns into
// "$5". An unrecognised currency returns the store text untouched, and an empty store text stays
// empty even with a price of 3.
TEST_F(Formatting, PricesBecomeSymbolAndAmountOnlyForAKnownCurrency) {
    struct Case {
        const char* culture;
        const char* store;
        double price;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", "4,99 €", 4.99, "€4.99"},
        {"de-DE", "4,99 €", 4.99, "€4,99"},
        {"en-US", "$5.00", 5.0, "$5"},
        {"en-US", "US$4.50", 4.5, "$4.5"},
        {"en-GB", "£0.99", 0.99, "£0.99"},
        {"en-US", "1.990 Ft", 1990, "1.990 Ft"},
        {"en-US", "", 3, ""},
        // Other dollars stay as the store wrote them.
        {"pt-BR", "R$ 9,90", 9.9, "R$ 9,90"},
        {"en-US", "A$7.99", 7.99, "A$7.99"},
        {"en-US", "C$6.99", 6.99, "C$6.99"},
        {"en-US", "NZ$8.49", 8.49, "NZ$8.49"},
        {"en-US", "usd 3.10", 3.1, "$3.1"},
    };
    for (const auto& c : cases) {
        // The culture decides the decimal separator, so it has to be set before each call: the
        // same "4,99 €" reads €4.99 under en-US and €4,99 under de-DE.
        Cultures::SetCurrentForTests(std::string(c.culture));
        EXPECT_EQ(NumberHelper::FormatPriceText(c.store, c.price), c.expected) << c.store;
    }
}

TEST_F(Formatting, StorePricesComeFromThePurchases) {
    Cultures::SetCurrentForTests(std::string("en-US"));
    // Before the store knows the product there is no price to show.
    EXPECT_EQ(NumberHelper::GetProductPriceText("coins_1"), "");
    // The store's texts read "4.99 EUR".
    EXPECT_EQ(NumberHelper::FormatPriceText("4.99 EUR", 4.99), "€4.99");
    // Codes match in any letter case, and a code without a known symbol gives an empty string.
    EXPECT_EQ(NumberHelper::GetCurrencySymbol("gbp"), "£");
    EXPECT_EQ(NumberHelper::GetCurrencySymbol("JPY"), "");
}

TEST_F(Formatting, InvariantCasingDoesNotDependOnTheLanguage) {
    // The Turkish dotted and dotless i are a culture's rule, not the invariant one.
    EXPECT_EQ(Cultures::ToUpperInvariant("istanbul"), "ISTANBUL");
    EXPECT_EQ(Cultures::ToLowerInvariant("ISTANBUL"), "istanbul");
    // Accents survive the change of case: ή becomes Ή, not a bare Η.
    EXPECT_EQ(Cultures::ToUpperInvariant("καλημέρα"), "ΚΑΛΗΜΈΡΑ");
    EXPECT_TRUE(Cultures::EqualsIgnoreCase("gr", "GR"));
    // The whole strings are compared; a shared prefix is not enough.
    EXPECT_FALSE(Cultures::EqualsIgnoreCase("gr", "GRE"));
}

// The culture is not forced here, so Current has to derive it from the framework's language. A
// language without its own culture, such as Afrikaans, falls back to en-US.
TEST_F(Formatting, TheCurrentCultureFollowsTheFrameworkLanguage) {
    Quenor::Ostrel::Localization::SetLanguage(Language::German);
    EXPECT_EQ(Cultures::Current(), "de-DE");
    EXPECT_EQ(Cultures::ForLanguage(Language::Portuguese), "pt-BR");
    EXPECT_EQ(Cultures::ForLanguage(Language::Afrikaans), "en-US");
}

TEST_F(Formatting, EngagedTimerLeavesOutPausedTime) {
    auto* relay = Engine::GameObject::Create("Relay")->AddComponent<MonoActionService>();
    EngagedTimer timer(*relay);
    int heard = 0;
    // A second listener on the same relay shows that the timer's own subscription neither replaces
    // nor silences others: it hears the pause and the resume, hence 2.
    relay->AddApplicationPauseListener(MonoActionService::PauseAction([&](bool) { ++heard; }));
    // Stopping a timer that was never started is allowed and gives 0.
    EXPECT_EQ(timer.Stop(), 0);
    timer.Start();
    timer.Start();   // a restart does not subscribe twice
    Frame(10);
    relay->OnApplicationPause(true);
    // These 60 seconds fall between pause and resume and must not count: 10 before plus 5 after
    // make 15.
    Frame(60);
    relay->OnApplicationPause(false);
    Frame(5);
    EXPECT_EQ(heard, 2);
    EXPECT_NEAR(timer.ElapsedSeconds(), 15, 1e-3);
    EXPECT_EQ(timer.Stop(), 15);
    relay->OnApplicationPause(true);   // stopped: no longer listening
    EXPECT_EQ(timer.Stop(), 0);

    timer.Start();
    Frame(1.2345);
    // Milliseconds are cut off, not rounded: 1.2345 s is 1234.5 ms and gives 1234.
    EXPECT_EQ(timer.StopMs(), 1234);

    timer.Start();
    Frame(2.5);
    // The lap returns whole seconds, 2 out of 2.5, and the timer runs on from a new start. The
    // Stop below therefore gives 1; had the first lap still counted, 3.5 s would give 3.
    EXPECT_EQ(timer.LapAndRestart(), 2);
    EXPECT_TRUE(timer.Running());
    Frame(1);
    EXPECT_EQ(timer.Stop(), 1);
}

TEST_F(Formatting, EngagedTimerOutlivesItsRelay) {
    auto* holder = Engine::GameObject::Create("Relay");
    // Held by pointer so that the test can destroy the timer at a chosen moment, after its relay.
    auto timer = std::make_unique<EngagedTimer>(*holder->AddComponent<MonoActionService>());
    timer->Start();
    Frame(3);
    Engine::DestroyImmediate(holder);   // the scene goes before the screen's controller
    EXPECT_EQ(timer->Stop(), 3);
    // The relay is already gone here, so both this Start and the destructor that follows must
    // manage without it.
    timer->Start();
    timer.reset();   // a running timer forgets its listener without touching the relay
}

TEST_F(Formatting, ClockArrowWaitsThenTurnsAQuarter) {
    EXPECT_FLOAT_EQ(Counter::GetRotationAngleInTime(0.5f), 0);      // at rest
    EXPECT_NEAR(Counter::GetRotationAngleInTime(1.0f), 45, 1e-3);   // half-way through its turn
    EXPECT_FLOAT_EQ(Counter::GetRotationAngleInTime(1.5f), 90);
    // Angles add up from turn to turn: by 4.05 s three quarter turns (270 degrees) are done and
    // the fourth is under way. The fraction 0.84375 is the smoothstep 3x² - 2x³ at x = 0.75, so
    // the arrow stands at about 345.9 degrees.
    EXPECT_NEAR(Counter::GetRotationAngleInTime(4.05f), 270 + 90 * 0.84375f, 1e-3);
}

TEST_F(Formatting, AndroidApiLevelWithoutAJavaRuntimeIsLoggedFalse) {
    // Starts at a value other than 0, so the check below proves that a failed read resets the
    // output.
    int level = 7;
    Engine::Debug::Capture capture;
    EXPECT_FALSE(PlatformVersionHelper::TryGetAndroidApiLevel(level));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1u);
    // With a reader in place the level is 34, so "at least 33" holds and "at least 35" does not.
    PlatformVersionHelper::SetStaticIntReader([](const char*, const char*) { return 34; });
    EXPECT_TRUE(PlatformVersionHelper::IsAndroidApiAtLeast(33));
    EXPECT_FALSE(PlatformVersionHelper::IsAndroidApiAtLeast(35));
    // The reader is static and would otherwise stay in force for later tests.
    PlatformVersionHelper::SetStaticIntReader(nullptr);
}

}  // namespace
