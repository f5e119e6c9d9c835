// The FAQ controller's configuration check and the identity calls for games that name their players.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "framework/support/tests/FaqTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Opens the popup with settings of the test's choosing, where the base class's Open uses one fixed
// set. Tests that need the main page or the counted callbacks still use Open.
class FaqControllerTest : public FaqTest {
protected:
    // The three callbacks do nothing, so a finished start opens no main page, and closes,
    // completions and mails stay untouched. The faq member isn't set either. The panel pointer is
    // overwritten, so a caller that opens twice destroys the first popup itself.
    void OpenWith(const std::string& url, const std::string& app, const std::string& client) {
        panel = Engine::Templates::Instantiate(ResourceData::Require().FaqPanel, UIElements::CanvasTransform());
        controller = panel->GetComponent<FaqController>();
        controller->Init(url, app, client, [] {}, [] {}, [](const std::string&) {});
        Settle();
    }
};

// The rows fix the order of the checks. With both ids empty only the application id is named, with
// the client id and the URL empty the client id is named, and the URL comes last.
TEST_F(FaqControllerTest, TheConfigurationCheckNamesTheFirstMissingSettingElseAsksTheService) {
    struct Case {
        const char *url, *app, *client, *startError;
        std::vector<std::string> lines;
    } cases[] = {
        {"https://help.lexora.example", "", "", "", {"The help desk application id is missing."}},
        {"", "app-7", "", "", {"The help desk client id is missing."}},
        {"", "app-7", "client-9", "", {"The help desk URL is missing."}},
        {"https://help.lexora.example", "app-7", "client-9", "down",
         {"The help centre could not be reached with these settings."}},
        {"https://help.lexora.example", "app-7", "client-9", "",
         {"The help centre answered with these settings.", "The help centre serves the locale en-us."}},
    };
    for (const Case& c : cases) {
        OpenWith(c.url, c.app, c.client);
        // Set after OpenWith has settled, so the error meets the request made by TestConfiguration
        // and not the popup's own start-up.
        canned->SetError("Start", c.startError);
        Engine::Debug::Capture capture;
        controller->TestConfiguration();
        Settle();
        for (const std::string& line : c.lines) EXPECT_TRUE(capture.Contains(line)) << line;
        EXPECT_FALSE(capture.Contains("client-9")) << "no setting in the log";
        // The canned service outlives the row, so its error is cleared before the next one. The
        // panel is set to null after its destruction because TearDown destroys whatever panel
        // still points to.
        canned->SetError("Start", "");
        Engine::DestroyImmediate(panel);
        panel = nullptr;
    }
}

TEST_F(FaqControllerTest, AnAnonymousIdentityIsStoredOnlyWhenTheServiceTakesOneAndItChanged) {
    canned->Data().settings.authentication = "anonymous";
    canned->Data().settings.conversationsEnabled = true;
    Open();
    EXPECT_FALSE(controller->IsUserAuthenticatedBefore());
    controller->SetAnonymousIdentity("ann@example.org", "");
    EXPECT_EQ(controller->GetUserEmail(), "") << "both texts are needed";
    controller->SetAnonymousIdentity("ann@example.org", "Ann");
    EXPECT_EQ(controller->GetUserEmail(), "ann@example.org");
    EXPECT_EQ(controller->GetUserName(), "Ann");
    EXPECT_TRUE(controller->IsUserAuthenticatedBefore());
    controller->SetJwtUniqueIdentifierToken("");   // an anonymous service takes no token: no throw
}

TEST_F(FaqControllerTest, ATokenServiceRefusesAnEmptyTokenWithItsText) {
    canned->Data().settings.authentication = "jwt";
    Open();
    try {
        controller->SetJwtUniqueIdentifierToken("");
        // Without this line the test would also pass if the call returned normally.
        ADD_FAILURE() << "an empty token must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "The identity token is empty: pass the player's token before opening the FAQ.");
    }
    // Both texts are given, so only the kind of service can be the reason for the refusal. It also
    // means that the identity found below comes from the token.
    controller->SetAnonymousIdentity("ann@example.org", "Ann");
    EXPECT_EQ(controller->GetUserEmail(), "") << "not an anonymous service";
    Engine::Debug::Capture capture;
    controller->SetJwtUniqueIdentifierToken("eyJ.secret.token");
    EXPECT_TRUE(controller->IsUserAuthenticatedBefore());
    EXPECT_FALSE(capture.Contains("eyJ.secret.token")) << "the token is never logged";
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
