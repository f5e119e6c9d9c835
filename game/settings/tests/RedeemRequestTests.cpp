// The redeem service's request as it is built from its settings, the replies the settings panel is
// handed, and the confirmation phrase of every language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/core/Localization.h"
#include "framework/core/SettingsAsset.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/settings/RedeemCodeRequest.h"

namespace {

TEST(RedeemRequest, GoesOnlyOverHttpsOrToThisMachineAndOnlyWithItsToken) {
    const std::string token = "Xq7zFd2LuA8zAs4Mz6k";
    struct Case {
        const char* base;
        std::string token;
        const char* url;   // null: nothing is sent
    } cases[] = {
        {"https://redeem.example/api/", token, "https://redeem.example/api/useRedeemCode?code=AB%20C%26D&level=250&lang=English"},
        {"HTTPS://redeem.example/api", token, "HTTPS://redeem.example/api/useRedeemCode?code=AB%20C%26D&level=250&lang=English"},
        {"http://127.0.0.1:8080/", token, "http://127.0.0.1:8080/useRedeemCode?code=AB%20C%26D&level=250&lang=English"},
        {"http://localhost/", token, "http://localhost/useRedeemCode?code=AB%20C%26D&level=250&lang=English"},
        {"http://redeem.example/", token, nullptr},
        {"http://127.0.0.1.evil.example/", token, nullptr},
        {"ftp://redeem.example/", token, nullptr},
        {"https://", token, nullptr},
        {"", token, nullptr},
        {"https://redeem.example/", "", nullptr},
    };
    for (const Case& c : cases) {
        // The space and the ampersand must be escaped: a raw & would end the code parameter and
        // turn "D" into another one.
        const auto request = RedeemCodeRequest::Build({c.base, c.token}, "AB C&D", 250);
        ASSERT_EQ(request.has_value(), c.url != nullptr) << c.base << " token " << c.token.size();
        if (!request) continue;
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->url, c.url);
        // The token travels in a header and stays out of the URL.
        EXPECT_EQ(request->headers, (Engine::HttpHeaders{{"Access-Token", token}}));
        EXPECT_GT(request->timeoutSeconds, RedeemCodeRequest::TimeoutSeconds) << "the popup's deadline decides";
        EXPECT_TRUE(request->body.empty());
    }
}

TEST(RedeemRequest, TheTokenComesFromTheEnvironmentAndTheAddressFromTheShippedSettings) {
    ::setenv(RedeemServiceSettings::TokenVariable, "Xq7zFd2LuA8zAs4Mz6k", 1);
    EXPECT_EQ(RedeemServiceSettings::Load().accessToken, "Xq7zFd2LuA8zAs4Mz6k");
    ::unsetenv(RedeemServiceSettings::TokenVariable);
    // Asserted separately, because an empty address below would not by itself show that the asset
    // could be read.
    ASSERT_NE(Quenor::Ostrel::LoadSettingsAsset<RedeemServiceSettings>(RedeemServiceSettings::AssetPath), nullptr) << "the shipped asset reads";
    const RedeemServiceSettings shipped = RedeemServiceSettings::Load();
    EXPECT_EQ(shipped.accessToken, "");
    EXPECT_EQ(shipped.baseUrl, "") << "no service is named in the shipped settings";
    EXPECT_FALSE(RedeemCodeRequest::Build(shipped, "CODE", 3).has_value());
}

// The filter looks at characters and length, not at the number of fields, so "101" passes as it
// is. A trailing line break is stripped first, which leaves "\n" empty and therefore an error. A
// reply of exactly MaxReplyBytes is accepted, and one byte more is not.
TEST(RedeemReply, OnlyAShortReplyOfRewardCharactersReachesThePanel) {
    const std::pair<std::string, std::string> cases[] = {
        {"101", "101"},
        {"100_2_N_N_N_N_N\r\n", "100_2_N_N_N_N_N"},
        {"N_N_N_1.2.3-4.5.6_1-2_N_3,4", "N_N_N_1.2.3-4.5.6_1-2_N_3,4"},
        {"", "error"},
        {"\n", "error"},
        {"<html>busy</html>", "error"},
        {"100_2_N_N_N_N_N; rm", "error"},
        {std::string(RedeemCodeRequest::MaxReplyBytes, '1'), std::string(RedeemCodeRequest::MaxReplyBytes, '1')},
        {std::string(RedeemCodeRequest::MaxReplyBytes + 1, '1'), "error"},
    };
    // The body is shortened in the failure message, as the longest cases would flood it.
    for (const auto& [body, given] : cases) EXPECT_EQ(RedeemCodeRequest::AcceptedReply(body), given) << body.substr(0, 40);
}

class ConfirmationPhrase : public Quenor::Ostrel::Testing::KernelTest {};

// Typed text is upper-cased in the game's culture, so each language's phrase must read the same
// upper-cased, or no one could ever match it.
TEST_F(ConfirmationPhrase, IsWrittenInUpperCaseInEveryLanguage) {
    // Fixes the number of languages, so that an empty or shortened table cannot let the loop pass
    // unnoticed.
    ASSERT_EQ(LanguageHandler::Table().size(), 20u);
    for (const LanguageInfo& info : LanguageHandler::Table()) {
        const std::string phrase = Quenor::Ostrel::Localization::GetText("DeleteMyAccount", info.uiLanguage);
        // The key itself, "%@" or an empty string counts as a missing translation.
        EXPECT_TRUE(phrase != "DeleteMyAccount" && phrase != "%@" && !phrase.empty()) << info.id;
        // Upper-casing depends on the culture; Turkish, for one, turns i into a dotted capital.
        EXPECT_EQ(Cultures::ToUpper(phrase, info.culture), phrase) << info.id;
    }
}

}  // namespace
