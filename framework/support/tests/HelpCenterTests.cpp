// The get-support entry point: the late start-up step reads the configuration, and a request opens
// the FAQ popup (switched on, configured, online) or composes the support mail.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelData.h"
#include "framework/core/URLOpener.h"
#include "framework/support/HelpCenter.h"
#include "framework/support/tests/FaqTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Each test starts switched on, configured and online, so a test changes just the condition it is
// about. The help centre and the initializer keep static state, which is why both are reset before
// and after a test.
class HelpCenterTest : public FaqTest {
protected:
    void SetUp() override {
        FaqTest::SetUp();
        HelpCenter::Reset();
        Initializer::Reset();
        Desk("https://help.lexora.example", "app-7", "client-9");
        remote->live["DEZ_help_center_config"] = R"({"faqEnabled":true})";
        Online(true);
    }
    void TearDown() override {
        HelpCenter::Reset();
        Initializer::Reset();
        // An empty value, unlike true or false, leaves no reachability chosen by this fixture
        // behind for later tests.
        Engine::Application::SetInternetReachability(std::nullopt);
        FaqTest::TearDown();
    }
    static void Desk(const std::string& url, const std::string& app, const std::string& client) {
        // The settings go into the shared instance, so a call takes effect for whatever reads that
        // instance next; an empty client id stands for an unconfigured desk.
        auto data = OstrelData::Instance();
        data->HelpDeskURL = url;
        data->HelpDeskAppID = app;
        data->HelpDeskClientID = client;
    }
    static void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }
    // The start-up step as the late stage runs it.
    static void StartUp() {
        // The step is looked up by its class and method names and run through Try. If no late step
        // carries both names, nothing runs and no error is raised here.
        for (const auto& step : Initializer::Steps(Initializer::Stage::Late))
            if (step.className == "Quenor.Ostrel.HelpCenter" && step.methodName == "Init") Initializer::Try(step);
    }
    // Builds the expected address with the mail sender's own subject, body and escaping. The tests
    // here therefore check which topic, text and lines reach the mail, while the wording of the
    // body is checked in the mail sender's tests.
    static std::string MailTo(const std::string& topic, const std::string& body, const std::optional<std::vector<MailInfo>>& lines) {
        return "mailto:" + BaseMailSender::EscapeURL("support@lexora.example") + "?subject=" +
               BaseMailSender::EscapeURL(MailSender::Subject()) + "&body=" + BaseMailSender::EscapeBody(MailSender::Body(topic, body, lines));
    }
    // Counts the direct children of the canvas that carry a FaqController; the comparison adds 1
    // or 0 for each child.
    static int Popups() {
        int n = 0;
        Engine::GameObject* canvas = UIElements::CanvasTransform();
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) n += canvas->GetChild(i)->GetComponent<FaqController>() != nullptr;
        return n;
    }
    // Gives the "type" of the first help_center_attempt event that has one, or nothing when there
    // is none. Events of an earlier round must be cleared first, or the old value is found again.
    std::optional<std::string> Attempt() const {
        for (const auto& e : service->events)
            if (e.name == "help_center_attempt" && e.params)
                for (const auto& p : *e.params)
                    if (p.key == "type") return std::get<std::string>(p.value);
        return std::nullopt;
    }

    const std::vector<MailInfo> lines{{"L", "12"}, {"Cloud Save", "Not Connected"}, {"Lang", "en"}, {"GMC", "0"}};
};

// The first row meets all conditions and the other four break one each, so a wrong mail or popup
// points at a single condition.
TEST_F(HelpCenterTest, ARequestOpensTheFaqOnlyWhenSwitchedOnConfiguredAndOnline) {
    struct Case {
        const char* what;
        const char* remoteValue;
        const char* clientId;
        bool online;
        bool popup;
    } cases[] = {
        {"all set", R"({"faqEnabled":true})", "client-9", true, true},
        {"switched off remotely", R"({"faqEnabled":false})", "client-9", true, false},
        {"no client id", R"({"faqEnabled":true})", "", true, false},
        {"offline", R"({"faqEnabled":true})", "client-9", false, false},
        {"unparsable value", "{faqEnabled", "client-9", true, false},
    };
    for (const Case& c : cases) {
        remote->live["DEZ_help_center_config"] = c.remoteValue;
        Desk("https://help.lexora.example", "app-7", c.clientId);
        Online(c.online);
        URLOpener::Reset();
        URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
        StartUp();
        // Being active does not depend on the connection. The offline row has popup false and
        // online false, so true is expected although a mail follows; the row without a client id
        // has popup false and online true, so false is expected.
        EXPECT_EQ(HelpCenter::IsFAQActive(), c.popup || !c.online) << c.what;
        HelpCenter::GetSupport(lines);
        Settle();
        EXPECT_EQ(HelpCenter::FAQPanel() != nullptr, c.popup) << c.what;
        if (c.popup) {
            // No mail may be composed while the FAQ opens; the one counted further down must come
            // from the contact button.
            EXPECT_TRUE(URLOpener::Opened().empty()) << c.what;
            EXPECT_EQ(HelpCenter::FAQStatus(), 2) << c.what;
            EXPECT_EQ(Attempt(), "faq") << c.what;
            // The view is found through the panel that the help centre opened, not built by the
            // fixture, so the drawn sections belong to the real popup.
            faq = HelpCenter::FAQPanel()->GetComponentInChildren<FaqHelpCenter>(true);
            EXPECT_EQ(Children<FaqHelpCenterSectionButton>(faq->helpCenterView).size(), 3u) << c.what << ": main page drawn";
            // The FAQ's contact button carries the page's topic and the caller's lines.
            faq->contactUsButton->onClick();
            ASSERT_EQ(URLOpener::Opened().size(), 1u) << c.what;
            EXPECT_EQ(URLOpener::Opened()[0], MailTo("Help Center", "", lines)) << c.what;
        } else {
            ASSERT_EQ(URLOpener::Opened().size(), 1u) << c.what;
            EXPECT_EQ(URLOpener::Opened()[0], MailTo("", "", lines)) << c.what;
        }
        // The rows share static state and one event list. Without the reset the first row's popup
        // would still be there for the second row, and without the clearing Attempt would find its
        // "faq" event again.
        HelpCenter::Reset();
        service->events.clear();
    }
}

TEST_F(HelpCenterTest, TwoQuickRequestsOpenOnePopupAndCloseForgetsTheExtraLines) {
    StartUp();
    // The delay keeps the first start unfinished when the second request arrives. The third
    // request comes after the wait, so both a starting and an opened popup are covered.
    canned->SetDelay("Start", 1.0);
    HelpCenter::GetSupport(lines);
    HelpCenter::GetSupport(lines);
    Settle(15);
    HelpCenter::GetSupport(lines);
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(HelpCenter::FAQStatus(), 2);

    // The requests before the close passed extra lines. The mail afterwards is asked for without
    // any, so lines still remembered from the popup would show up in its address.
    HelpCenter::CloseFAQPopup();
    Settle(1);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(HelpCenter::FAQStatus(), 0) << "no popup, no status";
    HelpCenter::ContactUs("", "");
    ASSERT_EQ(URLOpener::Opened().size(), 1u);
    EXPECT_EQ(URLOpener::Opened()[0], MailTo("", "", std::nullopt)) << "a mail after the close carries no extra lines";
}

TEST_F(HelpCenterTest, APopupClosedWhileTheServiceStartsDoesNotBlockTheNextRequest) {
    StartUp();
    // The delay is longer than the wait that follows, so the popup is closed before the service
    // has answered.
    canned->SetDelay("Start", 5.0);
    HelpCenter::GetSupport(lines);
    Settle(2);
    HelpCenter::CloseFAQPopup();
    Settle(1);
    // The second start answers without delay. A leftover "starting" state from the closed popup
    // would swallow this request and leave the popup count at 0.
    canned->SetDelay("Start", 0);
    HelpCenter::GetSupport(lines);
    Settle();
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(HelpCenter::FAQStatus(), 2);
}

TEST_F(HelpCenterTest, OfflineTheMailStartsWithTheAdditionalBodyAndHasNoTopicLine) {
    StartUp();
    // The start-up step has already read a valid configuration, so the missing connection alone
    // turns this request into a mail.
    Online(false);
    HelpCenter::GetSupport("My words vanish.", lines);
    ASSERT_EQ(URLOpener::Opened().size(), 1u);
    EXPECT_EQ(URLOpener::Opened()[0], MailTo("", "My words vanish.", lines));
    // A reverse search limited to position 0 gives 0 just when the body begins with the text, so
    // this is a starts-with check.
    EXPECT_EQ(MailSender::Body("", "My words vanish.", lines).rfind("My words vanish.", 0), 0u);
    EXPECT_EQ(Popups(), 0);
}

TEST_F(HelpCenterTest, AFailedServiceStartComposesOneMailWithTheLinesAndCloses) {
    StartUp();
    // The failure comes after the request has chosen the FAQ, so the mail is composed on the error
    // path and must still carry the caller's lines.
    canned->SetError("Start", "The help centre could not be reached.");
    HelpCenter::GetSupport(lines);
    Settle();
    ASSERT_EQ(URLOpener::Opened().size(), 1u) << "one mail, not two";
    EXPECT_EQ(URLOpener::Opened()[0], MailTo("", "", lines));
    EXPECT_EQ(Attempt(), "email");
    // The popup is counted after a further wait, which gives its removal time to take place.
    Settle(1);
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(HelpCenter::FAQStatus(), 0);
}

TEST_F(HelpCenterTest, OnlyASuccessfulFirstFetchReadsTheConfigurationAgain) {
    // Both rounds switch the remote value from false to true after the start-up step and differ
    // just in the fetch result. With false the old configuration must stay, although the new value
    // is already readable; with true it must be read again.
    for (bool succeeded : {false, true}) {
        HelpCenter::Reset();
        remote->live["DEZ_help_center_config"] = R"({"faqEnabled":false})";
        remote->SetStatus(std::nullopt);
        StartUp();
        EXPECT_FALSE(HelpCenter::IsFAQActive());
        remote->live["DEZ_help_center_config"] = R"({"faqEnabled":true})";
        remote->SetStatus(succeeded);
        BaseRemoteConfigManager::InvokeCallbacks();
        EXPECT_EQ(HelpCenter::IsFAQActive(), succeeded) << (succeeded ? "fetched" : "failed fetch");
        // Removes the listeners of this round, so that they do not also answer the callbacks of
        // the next one.
        BaseRemoteConfigManager::OnFetchCompleted.Clear();
    }
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
