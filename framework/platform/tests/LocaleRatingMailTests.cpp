/*
 * Checks the locale, in-app rating and mail services, first on a fake Android device and then on
 * the desktop, where placeholders stand in for locale and rating. On Android a test sets values on
 * Device(), makes the call, runs a few frames and then compares the pause changes, the listener's
 * answers and the journal of Java calls. A rating request pauses the app while it runs, so the
 * tests check each time that the pause has ended, after failures too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/platform/LocaleRatingMailAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Strings = std::vector<std::string>;

class AndroidLocaleRating : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        // Added after the base setup, so the vector holds just the changes a test itself causes.
        AppPauseTracker::AddPauseStateChangedListener(Listener<bool>([this](bool paused) { pauses.push_back(paused); }));
    }
    // Returns whole journal lines that contain the fragment, in journal order, so a test can count
    // how often a Java call was made.
    Strings Calls(const std::string& fragment) {
        Strings found;
        for (const auto& line : android.Runtime().Journal())
            if (line.find(fragment) != std::string::npos) found.push_back(line);
        return found;
    }
    std::vector<bool> pauses;
    std::vector<bool> answers;
    // Appends instead of keeping the last value: a listener called twice gives two entries and
    // fails the comparison with a one-element vector.
    Listener<bool> Record() {
        return Listener<bool>([this](bool ok) { answers.push_back(ok); });
    }
};

TEST_F(AndroidLocaleRating, LocaleAsksThePluginEachTimeThroughOneClassHandle) {
    EXPECT_EQ(PreciseLocale::GetRegion(), "DE");
    EXPECT_EQ(PreciseLocale::GetLanguage(), "de");
    EXPECT_EQ(PreciseLocale::GetLanguageID(), "de_DE");
    EXPECT_EQ(PreciseLocale::GetCurrencyCode(), "EUR");
    EXPECT_EQ(PreciseLocale::GetCurrencySymbol(), "€");
    Device().region = "AT";
    EXPECT_EQ(PreciseLocale::GetRegion(), "AT") << "nothing is cached";
    // Six queries were made above, yet the class was looked up once: the handle is kept while the
    // values are read anew.
    EXPECT_EQ(Calls("find com.quenor.preciselocale").size(), 1u);
}

TEST_F(AndroidLocaleRating, RatingRunsBothStepsPausedAndAnswersTrue) {
    InAppRating::Request(Record());
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Exactly one pause followed by one resume; a second pause for the launch step would add
    // entries here.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Read after the resume, so it is the reason of the pause that has just ended.
    EXPECT_EQ(AppPauseTracker::GetPreviousPauseReason(), PauseReason::InAppRating);
    EXPECT_EQ(Calls("launchReviewFlow").size(), 1u);
}

TEST_F(AndroidLocaleRating, RatingFailuresAreLoggedAndStillResume) {
    struct Case {
        const char* name;
        std::optional<int> requestError, launchError;
        const char* failingMember;
        // The code set on the device shows up in the log by name, as with -1 and
        // API_NOT_AVAILABLE, while a thrown exception shows its class and message.
        const char* line;
        // A failure in the request step must stop the flow before the launch, hence 0; when the
        // launch itself fails it has been called once.
        std::size_t launches;
    };
    const Case cases[] = {
        {"first step fails", -1, std::nullopt, nullptr, "Error requesting review status: API_NOT_AVAILABLE", 0},
        {"first step throws", std::nullopt, std::nullopt, "com.google.android.play.core.review.ReviewManager.requestReviewFlow",
         "Error requesting review status: java.lang.RuntimeException: injected failure", 0},
        {"launch fails", std::nullopt, -100, nullptr, "Error requesting user review: INTERNAL_ERROR", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so rating state, injected failures and journal are cleared
        // first. Otherwise the second case's throwing member would also stop the third before its
        // launch.
        InAppRating::Reset();
        Java().ClearFailures();
        Java().ClearJournal();
        Device().reviewRequestError = c.requestError;
        Device().reviewLaunchError = c.launchError;
        if (c.failingMember) Java().FailOn(c.failingMember);
        answers.clear();
        pauses.clear();
        Engine::Debug::Capture capture;
        InAppRating::Request(Record());
        Frames(3);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        EXPECT_FALSE(AppPauseTracker::IsPaused());
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.line));
        EXPECT_EQ(Calls("launchReviewFlow").size(), c.launches);
    }
}

TEST_F(AndroidLocaleRating, RatingWithoutCallback) {
    InAppRating::Request();
    Frames(3);
    // The resume must not depend on a listener being there to answer.
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    EXPECT_EQ(InAppRating::RequestCount(), 1);
}

// Letters, digits and -_.~ stay as they are; other bytes become % and two upper-case hex digits. A
// space is %20, not +, and ü gives two escapes because its UTF-8 form has two bytes.
TEST(MailAddress, EscapeURL) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b+c", "a%20b%2Bc"},
        {"Lexora 1.2 (build 7)", "Lexora%201.2%20%28build%207%29"},
        {"support@lexora.example", "support%40lexora.example"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"ü", "%C3%BC"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(BaseMailSender::EscapeURL(text), escaped) << text;
}

class DesktopPlatformServices : public Testing::DesktopPlatformTest {};

TEST_F(DesktopPlatformServices, MailOpensOneAddressWithTheBodyEncodedAsWell) {
    Strings launched;
    URLOpener::SetLauncher([&](const Strings& argv) {
        // Element 0 is the program, so the address is element 1; at() throws if the launcher was
        // given no argument.
        launched.push_back(argv.at(1));
        return true;
    });
    ReflectionHelper::GetServiceInstance<BaseMailSender>()->SendMail("support@lexora.example", "Help me",
                                                                     "Line one\nA & B #2?\r\nsubject=x");
    // Both the lone \n and the \r\n come out as a single %0D%0A. The & and = of the body are
    // escaped, so its "subject=x" stays text and cannot become another field of the address.
    EXPECT_EQ(launched, Strings{"mailto:support%40lexora.example?subject=Help%20me"
                                "&body=Line%20one%0D%0AA%20%26%20B%20%232%3F%0D%0Asubject%3Dx"});
}

TEST_F(DesktopPlatformServices, LocaleAndRatingPlaceholders) {
    EXPECT_EQ(PreciseLocale::GetRegion(), "US");
    EXPECT_EQ(PreciseLocale::GetLanguage(), "en");
    EXPECT_EQ(PreciseLocale::GetLanguageID(), "en_US");
    EXPECT_EQ(PreciseLocale::GetCurrencyCode(), "USD");
    EXPECT_EQ(PreciseLocale::GetCurrencySymbol(), "$");

    Engine::Debug::Capture capture;
    bool called = false;
    InAppRating::Request(Listener<bool>([&](bool) { called = true; }));
    Frames(2);
    EXPECT_TRUE(capture.Contains("OSTREL/RATE: Requested to show in-app rating."));
    // Code that also runs on the desktop must not wait for this answer in order to go on.
    EXPECT_FALSE(called) << "the placeholder does not call back";
    EXPECT_TRUE(URLOpener::Opened().empty());
}

}  // namespace
}  // namespace Quenor::Ostrel
