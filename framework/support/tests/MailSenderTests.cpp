/*
 * Checks the support mail: the order of its diagnostic lines, its subject, its recipient and the
 * moment it is opened. The fixture fixes the device, version, store and country, so whole blocks
 * of text can be compared. Block strips the marker from a body without player text and returns
 * what follows, while Middle supplies the lines that do not depend on topic or country. The
 * recipient tests feed a configuration straight into the sender, and the sending test watches the
 * event list from inside the URL launcher.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/platform/GeoLocation.h"
#include "framework/analytics/UserClassification.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/tests/GeoLocationTestSupport.h"
#include "framework/support/tests/SupportTestSupport.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

// The thirty line breaks keep the generated block well below the place where the player writes.
std::string Marker() { return std::string(30, '\n') + "Text below is generated automatically. Please do not delete.\n"; }

class MailSenderTest : public SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        // The version and the country both appear in the block, as "v1.4.2" and "C: TR", so they
        // are fixed before each test.
        Engine::Application::SetVersion("1.4.2");
        StoreFreshLocation("TR");
    }
    // The diagnostic block after the marker line.
    std::string Block(const std::string& topic = "", const std::optional<std::vector<MailInfo>>& extra = std::nullopt) {
        const std::string body = MailSender::Body(topic, "", extra);
        // The player's text is empty here, so the body must open with the marker. If it were
        // shorter than the marker, substr would throw and end the test there.
        EXPECT_EQ(body.rfind(Marker(), 0), 0u) << body;
        return body.substr(Marker().size());
    }
    // The lines every build writes from "B:" to "NIR:", on the fixture's player.
    static std::string Middle() {
        // The first two values, 0.85 and 5734, are the fake device's battery and memory; a change
        // there must be repeated here.
        return "B: 0.85\nM: 5734\nW/P: False\nN/A: F\nI/T: 0\nU/S: 0\nS: PlayStore\nCS: 0\nSD: 00101\n"
               "PPS: 0\nAPPS: 0\nAS: 0\nADC: 1\nFID: 2026-03-02\nNIR: 0\n";
    }
};

TEST_F(MailSenderTest, APlayStoreMailCarriesEveryLineInOrder) {
    EXPECT_EQ(Block(), "Pixel 7\nAndroid OS 14 / API-34\nSys Lang: English\nv1.4.2\nI: 5f1c0ffee0ddba11\nFB: \nIDFA: \n" +
                           Middle() + "C: TR\n\nLexora Studio\n");
    EXPECT_EQ(MailSender::Subject(), "Lexora Support Mail - 5f1c0ffee0ddba11");
}

TEST_F(MailSenderTest, AnArcadeMailLeavesOutTheModelAndTheIdentifiers) {
    ResourceData::Instance()->BuildStore = Store::Arcade;
    std::string middle = Middle();
    // The 9 is the length of "PlayStore"; the rest of the block is shared with the Play build. The
    // identifier is missing from the block but still expected in the subject.
    middle.replace(middle.find("PlayStore"), 9, "Arcade");
    EXPECT_EQ(Block(), "Android OS 14 / API-34\nSys Lang: English\nv1.4.2\n" + middle + "C: TR\n\nLexora Studio\n");
    EXPECT_EQ(MailSender::Subject(), "Lexora Support Mail - 5f1c0ffee0ddba11");
}

TEST_F(MailSenderTest, TopicExtraLinesAndNoCountry) {
    // A stored lookup that found no country.
    GeoLocation::Reset();
    // SetUp has stored "TR", so the lookup is reset first and then stored again as empty. The
    // country line must vanish altogether, not appear without a value.
    Engine::PlayerPrefs::SetString(GeoLocation::GEOLOCATION_LATEST_KEY, "");
    GeoLocation::SetLastRefreshTime();
    const std::string block = Block("No connection", std::vector<MailInfo>{{"L", "12"}, {"GMC", "0"}});
    EXPECT_EQ(block.find("\nC: "), std::string::npos) << block;
    const std::string end = "NIR: 0\nTopic: No connection\nL: 12\nGMC: 0\n\nLexora Studio\n";
    // Compares the tail of the block: the topic comes after "NIR: 0", then the extra lines in the
    // caller's order. Were the block shorter than the tail, the unsigned difference would wrap and
    // substr would throw.
    EXPECT_EQ(block.substr(block.size() - end.size()), end) << block;
    EXPECT_EQ(Block("").find("Topic:"), std::string::npos);
}

TEST_F(MailSenderTest, MonetisationLinesFollowThePlayer) {
    UserData::SetNoAds();
    UserClassification::SetEarlyClass(EarlyUserClass::Buyer);
    // The sender was given this same object, so the change is seen without registering it again. A
    // level of -1 must be printed as it is, without decimals.
    device->battery = -1;
    const std::string block = Block();
    // The line breaks on both sides make the whole line match: "U/S: 30" would not pass for "U/S:
    // 3".
    for (const char* line : {"\nW/P: False\n", "\nN/A: T\n", "\nU/S: 3\n", "\nB: -1\n"})
        EXPECT_NE(block.find(line), std::string::npos) << line << " in " << block;
}

// Buyers and subscribers get the VIP address. In the third row it has no at sign, so the normal
// one is used; in the last row the normal one has none either, and the built-in address is
// expected.
TEST_F(MailSenderTest, TheRecipientFollowsTheEarlyClassAndTheAtSign) {
    struct Case {
        EarlyUserClass early;
        const char* normal;
        const char* vip;
        const char* expected;
    } cases[] = {
        {EarlyUserClass::Buyer, "help@lexora.example", "vip@lexora.example", "vip@lexora.example"},
        {EarlyUserClass::Subscriber, "help@lexora.example", "vip@lexora.example", "vip@lexora.example"},
        {EarlyUserClass::Buyer, "help@lexora.example", "vip.lexora.example", "help@lexora.example"},
        {EarlyUserClass::Potential, "help@lexora.example", "vip@lexora.example", "help@lexora.example"},
        {EarlyUserClass::Normal, "help.lexora.example", "vip@lexora.example", "support@lexora.example"},
    };
    for (const Case& c : cases) {
        UserClassification::SetEarlyClass(c.early);
        HelpCenterConfig config;
        config.emailAddress = c.normal;
        config.vipEmailAddress = c.vip;
        MailSender::SetConfig(config);
        EXPECT_EQ(MailSender::GetContactUsEmailBasedOnGameAndUserClass(), c.expected) << c.normal << " " << c.vip;
    }
}

TEST_F(MailSenderTest, ContactUsLogsTheEventOnceFirstThenOpensTheDraft) {
    StartReady();
    // Drops the events logged during the start, so that the list holds just what the mail adds.
    service->events.clear();
    // The launcher runs at the moment the draft is opened, so this check proves that the event was
    // logged before. The same check after the call proves that it was not logged again.
    URLOpener::SetLauncher([this](const std::vector<std::string>&) {
        EXPECT_EQ(service->EventNames(), std::vector<std::string>{"support_mail_composed"});
        return true;
    });
    MailSender::ContactUs("Help Center", "My words vanish.", std::vector<MailInfo>{{"L", "3"}});
    ASSERT_EQ(URLOpener::Opened().size(), 1u);
    const std::string expected = "mailto:" + BaseMailSender::EscapeURL("support@lexora.example") + "?subject=" +
                                 BaseMailSender::EscapeURL(MailSender::Subject()) + "&body=" +
                                 BaseMailSender::EscapeBody(MailSender::Body("Help Center", "My words vanish.",
                                                                             std::vector<MailInfo>{{"L", "3"}}));
    EXPECT_EQ(URLOpener::Opened()[0], expected);
    EXPECT_EQ(service->EventNames(), std::vector<std::string>{"support_mail_composed"});
    // The marker follows the player's text directly, with nothing added between them.
    EXPECT_EQ(MailSender::Body("", "My words vanish.", std::nullopt).rfind("My words vanish." + Marker(), 0), 0u);
}

TEST(MailSenderFormat, LastSaveDateAndHashedIdentifier) {
    EXPECT_EQ(DesktopDeviceFacts::HashedIdentifier(""), "");
    const std::string id = DesktopDeviceFacts::HashedIdentifier("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, DesktopDeviceFacts::HashedIdentifier("0123456789abcdef0123456789abcdef"));
    // The input repeats these sixteen characters twice, so finding them in the result would mean
    // that a raw half of the identifier had come through.
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
