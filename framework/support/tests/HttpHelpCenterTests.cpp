/*
 * Runs the HTTP help-centre service against a loopback server and checks both the requests that
 * reach it and the answers that come back. A test fills the reply table, calls Start, which
 * fetches the settings and hands them to the provider with the service, and then reads or votes
 * through the provider. Until alternates between waiting for transfers and running a frame until
 * the callbacks have stored their answers. The server side logs each request under a mutex, and
 * the tests take the same mutex when they inspect the log. Failures, from a bad status to a silent
 * server, are expected as error answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/support/FaqAuthenticationHandler.h"
#include "framework/support/HelpCenterProvider.h"
#include "framework/support/HttpHelpCenterService.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;

// The locale here differs on purpose from the "tr" that Start asks with. A later path with "en-us"
// in it shows that the locale came from this reply and not from the request.
constexpr const char* Settings =
    R"({"help_center":{"enabled":true,"locale":"en-us"},"core":{"authentication":"anonymous"},"support":{"conversations":{"enabled":true}}})";

// The provider and the authentication handler sit on one game object, as components, and the
// provider is given its service when Start has succeeded in getting an answer.
class HttpHelpCenterTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        owner = Engine::GameObject::Create("Faq");
        provider = owner->AddComponent<HelpCenterProvider>();
        handler = owner->AddComponent<FaqAuthenticationHandler>();
        // Init alone gives the handler no token to send: requests carry no authorization header
        // until a test calls SetJwtToken.
        handler->Init("jwt", "en");
    }
    // The server's replies by path; a path it does not know is a 404.
    std::optional<Reply> Serve(const ReceivedRequest& request) {
        // The lock covers the log and the reply lookup, since requests can arrive at the same time
        // as each other and as the test's own reading.
        std::lock_guard lock(mutex);
        seen.push_back(request);
        // No value means that the server does not reply at all, unlike the 404 for an unknown
        // path. The request is logged before this, so it still counts as seen.
        if (silent) return std::nullopt;
        // The key is the path with its query string, character for character. A wrongly escaped or
        // reordered query therefore misses its entry and comes back as a 404, which the test sees
        // as an error answer.
        auto it = replies.find(request.path);
        return it == replies.end() ? Reply{404, "{}"} : it->second;
    }
    // Frames until `done` holds, each after the client's transfers ended.
    void Until(const std::function<bool()>& done) {
        // At most 40 rounds of 0.1, so 4 seconds of frame time. A lost answer ends the loop
        // instead of hanging the test, and callers must check the answer themselves afterwards.
        for (int i = 0; i < 40 && !done(); ++i) {
            // Waiting comes before the frame so that the frame finds the transfers finished and
            // can pass their results on.
            Engine::Http::WaitIdle(std::chrono::seconds(5));
            Frame(0.1);
        }
    }
    // Calls the service directly for the settings, because the provider has no service yet. With a
    // locale other than "tr" the test must first add a matching settings reply, or the server
    // gives a 404.
    SupportSettings Start(const std::string& locale = "tr") {
        std::optional<HelpCenterAnswer<SupportSettings>> answer;
        provider->StartRoutine(service->Start({server.Url(""), "app-7", "client-9", locale},
                                              [&](const HelpCenterAnswer<SupportSettings>& a) { answer = a; }));
        Until([&] { return answer.has_value(); });
        EXPECT_TRUE(answer && !answer->IsError) << (answer ? answer->Error.Reason : "no answer");
        // Init also runs for an error answer, then with whatever settings that answer holds; the
        // expectation above has already marked the test as failed.
        if (answer) provider->Init(handler, service, answer->Result);
        return answer ? answer->Result : SupportSettings{};
    }
    // Takes the mutex itself, and std::mutex cannot be locked twice by one thread, so call this
    // before taking the lock in a test.
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex);
        std::vector<std::string> paths;
        for (const auto& r : seen) paths.push_back(r.path);
        return paths;
    }

    std::mutex mutex;
    std::map<std::string, Reply> replies{{"/faq/v1/settings?locale=tr", {200, Settings}}};
    std::vector<ReceivedRequest> seen;
    bool silent = false;
    // Keep this below the mutex, the replies, the log and the silent flag. Members are built in
    // order and destroyed in reverse, so the server starts after the state its callback uses and
    // is gone before that state.
    LoopbackServer server{[this](const ReceivedRequest& r) { return Serve(r); }};
    std::shared_ptr<HttpHelpCenterService> service = std::make_shared<HttpHelpCenterService>();
    Engine::GameObject* owner = nullptr;
    HelpCenterProvider* provider = nullptr;
    FaqAuthenticationHandler* handler = nullptr;
};

TEST_F(HttpHelpCenterTest, RequestsGoToTheirPathsInTheHelpCentresLocale) {
    replies["/faq/v1/en-us/categories"] = {200, R"({"categories":[{"id":10,"name":"Playing"},{"id":20,"name":"Account"}]})"};
    replies["/faq/v1/en-us/categories/10/sections"] = {200, R"({"sections":[{"id":101,"category_id":10,"name":"How to play"}]})"};
    replies["/faq/v1/en-us/sections/101/articles"] = {
        200, R"({"articles":[{"id":1001,"title":"Finding words","body":"<p>Trace</p>","author_id":7}],"users":[{"id":7}]})"};
    // The article is served under "pt-br" alone, so the read succeeds just when the locale given
    // in the call replaces the one from the settings.
    replies["/faq/v1/pt-br/articles/1001"] = {200, R"({"article":{"id":1001,"title":"Palavras","body":"<p>x</p>","author_id":7}})"};

    const SupportSettings settings = Start();
    EXPECT_TRUE(settings.helpCenterEnabled);
    EXPECT_EQ(settings.helpCenterLocale, "en-us");
    EXPECT_EQ(settings.authentication, "anonymous");
    EXPECT_TRUE(settings.conversationsEnabled);

    std::optional<HelpCenterAnswer<CategoriesResult>> categories;
    std::optional<HelpCenterAnswer<SectionsResult>> sections;
    std::optional<HelpCenterAnswer<ArticlesResult>> articles;
    std::optional<HelpCenterAnswer<ArticleResult>> article;
    provider->GetCategories([&](const auto& a) { categories = a; });
    // No locale is given here, so the path must use the settings' one; the 10 is the category and
    // becomes part of the path.
    provider->GetSections([&](const auto& a) { sections = a; }, std::nullopt, 10);
    provider->GetArticlesBySectionId([&](const auto& a) { articles = a; }, 101);
    provider->GetArticle([&](const auto& a) { article = a; }, 1001, "pt-br");
    Until([&] { return categories && sections && articles && article; });

    ASSERT_TRUE(categories && sections && articles && article);
    ASSERT_FALSE(categories->IsError || sections->IsError || articles->IsError || article->IsError);
    ASSERT_EQ(categories->Result.categories.size(), 2u);
    EXPECT_EQ(categories->Result.categories[1].name, "Account");
    EXPECT_EQ(sections->Result.sections.at(0).category_id, 10);
    EXPECT_EQ(articles->Result.articles.at(0).author_id, 7);
    EXPECT_EQ(articles->Result.users.at(0).id, 7);
    EXPECT_EQ(article->Result.article.title, "Palavras");
    // The four reads run at once: their order on the wire is the transfers' own.
    std::vector<std::string> paths = Paths();
    // The settings request finished before the reads were made, so it stays first and the sort
    // starts behind it. The expected list is written in sorted order for the same reason.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/faq/v1/settings?locale=tr", "/faq/v1/en-us/categories",
                                               "/faq/v1/en-us/categories/10/sections", "/faq/v1/en-us/sections/101/articles",
                                               "/faq/v1/pt-br/articles/1001"}));
    std::lock_guard lock(mutex);
    // The log holds header names in lower case, so they are looked up that way. The index operator
    // would add an empty entry for a missing header, which then fails the comparison.
    EXPECT_EQ(seen[0].headers["x-help-app-id"], "app-7");
    EXPECT_EQ(seen[0].headers["x-help-client-id"], "client-9");
}

// The reads the FAQ does not use and the votes: each on its path and method, its query escaped,
// carrying the player the authentication handler names.
TEST_F(HttpHelpCenterTest, TheOtherReadsAndTheVotesCarryThePlayersIdentity) {
    const std::string list = R"({"articles":[{"id":1001,"title":"Finding words","body":"b","author_id":7}],"users":[{"id":7}]})";
    replies["/faq/v1/en-us/sections/101"] = {200, R"({"section":{"id":101,"category_id":10,"name":"How to play"}})"};
    // The label "a b" must arrive as "a%20b" while the comma between the two labels stays
    // unescaped. Given parameters appear in this order, and in the replies below the ones left out
    // do not appear in the query.
    replies["/faq/v1/en-us/articles?label_names=tips,a%20b&include=users&sort_by=position&sort_order=asc&page=2&per_page=5"] = {200, list};
    replies["/faq/v1/fr/categories/10/articles?per_page=3"] = {200, list};
    // The user, incremental and vote paths have no locale part, unlike those for sections,
    // categories and the general article list.
    replies["/faq/v1/users/7/articles?sort_by=created_at&page=1"] = {200, list};
    replies["/faq/v1/incremental/articles?start_time=1767225600"] = {200, list};
    replies["/faq/v1/articles/1001/up"] = {200, R"({"vote":{"id":55,"user_id":7,"item_id":1001,"value":1}})"};
    replies["/faq/v1/articles/1001/down"] = {200, R"({"vote":{"id":56,"user_id":7,"item_id":1001,"value":-1}})"};
    // A 204 with an empty body must count as success for the deletion, though there is no JSON to
    // parse.
    replies["/faq/v1/votes/55"] = {204, ""};
    Start();
    // Set after Start, so the settings request has gone out without the token and the eight
    // requests below carry it.
    handler->SetJwtToken("token-1");

    std::optional<HelpCenterAnswer<SectionResult>> section;
    std::optional<HelpCenterAnswer<ArticlesResult>> all, byCategory, byUser, changed;
    std::optional<HelpCenterAnswer<VoteResult>> up, down;
    std::optional<HelpCenterAnswer<VoteDeletedResult>> deleted;
    provider->GetSection([&](const auto& a) { section = a; }, 101);
    provider->GetArticles([&](const auto& a) { all = a; }, std::nullopt, std::vector<std::string>{"tips", "a b"},
                          std::vector<std::string>{"users"}, "position", "asc", 2, 5);
    provider->GetArticlesByCategoryId([&](const auto& a) { byCategory = a; }, 10, "fr", std::nullopt, std::nullopt, 3);
    provider->GetArticlesByUserId([&](const auto& a) { byUser = a; }, 7, std::nullopt, std::nullopt, 1, std::nullopt, "created_at");
    provider->GetArticlesIncrementalByDate([&](const auto& a) { changed = a; }, 1767225600);
    provider->UpvoteArticle([&](const auto& a) { up = a; }, 1001, R"({"vote":{"value":1}})");
    // No body is passed, unlike the vote above, and the request must still go out as a POST.
    provider->DownvoteArticle([&](const auto& a) { down = a; }, 1001);
    provider->DeleteVote([&](const auto& a) { deleted = a; }, 55);
    Until([&] { return section && all && byCategory && byUser && changed && up && down && deleted; });

    ASSERT_TRUE(section && all && byCategory && byUser && changed && up && down && deleted);
    // The paths are gathered before the checks so that a failed one prints what was really
    // requested.
    std::string paths;
    for (const std::string& path : Paths()) paths += path + "\n";
    for (bool error : {section->IsError, all->IsError, byCategory->IsError, byUser->IsError, changed->IsError, up->IsError,
                       down->IsError, deleted->IsError})
        EXPECT_FALSE(error) << paths;
    EXPECT_EQ(section->Result.section.name, "How to play");
    for (const auto* articles : {&*all, &*byCategory, &*byUser, &*changed}) {
        ASSERT_EQ(articles->Result.articles.size(), 1u);
        EXPECT_EQ(articles->Result.articles[0].id, 1001);
    }
    EXPECT_EQ(up->Result.vote.id, 55);
    EXPECT_EQ(up->Result.vote.value, 1);
    EXPECT_EQ(down->Result.vote.value, -1);

    std::lock_guard lock(mutex);
    // One settings request and eight from the calls above; a repeated or dropped request changes
    // the count.
    ASSERT_EQ(seen.size(), 9u);
    std::map<std::string, const ReceivedRequest*> byPath;
    // These pointers aim into the log and would dangle if it grew. The lock held to the end of the
    // test keeps the server from adding to it.
    for (const auto& r : seen) byPath[r.path] = &r;
    EXPECT_EQ(byPath.at("/faq/v1/articles/1001/up")->method, "POST");
    EXPECT_EQ(byPath.at("/faq/v1/articles/1001/up")->body, R"({"vote":{"value":1}})");
    EXPECT_EQ(byPath.at("/faq/v1/articles/1001/up")->headers.at("content-type"), "application/json");
    EXPECT_EQ(byPath.at("/faq/v1/articles/1001/down")->method, "POST");
    EXPECT_EQ(byPath.at("/faq/v1/votes/55")->method, "DELETE");
    EXPECT_EQ(byPath.at("/faq/v1/en-us/sections/101")->method, "GET");
    // Index 0 is the settings request, sent before the provider had a handler, so the loop begins
    // at 1.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].headers["authorization"], "Bearer token-1") << seen[i].path;
    EXPECT_EQ(seen[0].headers.count("authorization"), 0u) << "the start came before Init";
}

TEST_F(HttpHelpCenterTest, AnAnonymousPlayerIsNamedByTheGivenMailAndAGoneHandlerByNobody) {
    replies["/faq/v1/en-us/sections/101"] = {200, R"({"section":{"id":101,"category_id":10,"name":"How to play"}})"};
    Start();
    // Reads one section and waits for it, so the requests land in the log in the order of the
    // calls. A failed assertion inside leaves just the lambda, not the test.
    auto read = [&] {
        std::optional<HelpCenterAnswer<SectionResult>> answer;
        provider->GetSection([&](const auto& a) { answer = a; }, 101);
        Until([&] { return answer.has_value(); });
        ASSERT_TRUE(answer && !answer->IsError);
    };
    read();
    handler->StoreUserInfo("ana@example.org", "Ana");
    read();
    // Destroyed at once, while the provider has been initialised with it, so the next read must
    // cope with a handler that is gone. The fixture's pointer is cleared as it no longer points at
    // a live component.
    Engine::DestroyImmediate(handler);
    handler = nullptr;
    read();

    std::lock_guard lock(mutex);
    // The start and three reads: index 1 before a name was stored, 2 with it and 3 after the
    // handler was destroyed.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].headers.count("x-help-user-email"), 0u) << "nobody named yet";
    EXPECT_EQ(seen[2].headers["x-help-user-email"], "ana@example.org");
    EXPECT_EQ(seen[2].headers["x-help-user-name"], "Ana");
    EXPECT_EQ(seen[2].headers.count("authorization"), 0u);
    EXPECT_EQ(seen[3].headers.count("x-help-user-email"), 0u) << "the handler went with its popup";
}

// The three bodies are a valid array, a cut-off object and a bare word. Each must give an error
// answer without a request, so the log still holds just the settings request.
TEST_F(HttpHelpCenterTest, AVoteWhoseBodyIsNoObjectIsRefusedUnsent) {
    Start();
    for (const char* body : {"[1]", "{\"vote\":", "up"}) {
        std::optional<HelpCenterAnswer<VoteResult>> answer;
        provider->UpvoteArticle([&](const auto& a) { answer = a; }, 1001, body);
        Until([&] { return answer.has_value(); });
        ASSERT_TRUE(answer) << body;
        EXPECT_TRUE(answer->IsError) << body;
    }
    EXPECT_EQ(Paths().size(), 1u) << "only the start went out";
}

TEST_F(HttpHelpCenterTest, BadRepliesAreErrorAnswers) {
    Start();
    // The rows are an unknown path, a server error with a well-formed body, cut-off JSON, an array
    // where an object belongs, and an object without the "categories" key. The last three have
    // status 200, so the status alone must not decide.
    struct Case {
        int status;
        const char* body;
    } cases[] = {{404, "{}"}, {500, R"({"categories":[]})"}, {200, R"({"categories":[{"id":1,)"}, {200, "[]"}, {200, R"({"sections":[]})"}};
    for (const Case& c : cases) {
        replies["/faq/v1/en-us/categories"] = {c.status, c.body};
        std::optional<HelpCenterAnswer<CategoriesResult>> answer;
        provider->GetCategories([&](const auto& a) { answer = a; });
        Until([&] { return answer.has_value(); });
        ASSERT_TRUE(answer) << c.status << " " << c.body;
        EXPECT_TRUE(answer->IsError) << c.status << " " << c.body;
        // An error must also carry a reason, not just the flag.
        EXPECT_FALSE(answer->Error.Reason.empty());
    }
}

TEST_F(HttpHelpCenterTest, ASilentServerIsATimeOutOnTheManualClock) {
    Start();
    {
        // The inner block ends the lock before the frames run; held any longer, it would block the
        // server's callback.
        std::lock_guard lock(mutex);
        silent = true;
    }
    std::optional<HelpCenterAnswer<ArticleResult>> answer;
    provider->GetArticle([&](const auto& a) { answer = a; }, 5);
    // With a limit of T seconds, T - 1 frames of one second must bring no answer, and at most
    // three more must bring it. Until is not used because it waits for transfers to end, and this
    // one gets no reply.
    for (int i = 0; i < HttpHelpCenterService::RequestTimeoutSeconds - 1; ++i) Frame(1.0);
    EXPECT_FALSE(answer.has_value());
    for (int i = 0; i < 3 && !answer; ++i) Frame(1.0);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsError);
    EXPECT_EQ(answer->Error.Reason, "The help centre did not answer in time.");
}

// Start is not called, so the provider has neither service nor settings. The callback must still
// come within one frame, and nothing may reach the server.
TEST_F(HttpHelpCenterTest, ARequestBeforeTheStartIsAnError) {
    std::optional<HelpCenterAnswer<CategoriesResult>> answer;
    provider->GetCategories([&](const auto& a) { answer = a; });
    Frame(0.1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->IsError);
    EXPECT_TRUE(Paths().empty());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
