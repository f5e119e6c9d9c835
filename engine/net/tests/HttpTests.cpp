/*
 * Sends real requests through the HTTP client to a server on this machine and compares result,
 * status, body and headers. Each test gives the server a handler that picks the reply from the
 * path, starts a request and waits for it in Finish. The failure cases need no outside network: a
 * port whose server has gone, and a file address. The last test checks the address rule alone and
 * sends nothing.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using NetTesting::LoopbackServer;
using NetTesting::ReceivedRequest;
using NetTesting::Reply;

// The wait of 10 seconds is longer than the 5-second time-out the requests carry, so a stuck
// transfer shows up as TimedOut instead of an unfinished operation.
HttpResponse Finish(const std::shared_ptr<HttpOperation>& op) {
    EXPECT_TRUE(op->Wait(10s));
    return op->Response();
}

TEST(HttpTest, RepliesByStatus) {
    LoopbackServer server([](const ReceivedRequest& q) -> std::optional<Reply> {
        if (q.path == "/ok") return Reply{200, "hello"};
        // A 204 has no body but is below 400, so it counts as a success.
        if (q.path == "/empty") return Reply{204, ""};
        return Reply{404, "not here"};
    });
    struct Case {
        const char* path;
        HttpResult result;
        long status;
        const char* body;
    } cases[] = {
        {"/ok", HttpResult::Success, 200, "hello"},
        {"/empty", HttpResult::Success, 204, ""},
        {"/missing", HttpResult::ProtocolError, 404, "not here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse r = Finish(Http::Get(server.Url(c.path), 5));
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
    }
}

TEST(HttpTest, PostSendsHeadersAndRawBody) {
    // Declared before the server, so it outlives the server thread that writes to it.
    ReceivedRequest seen;
    LoopbackServer server([&](const ReceivedRequest& q) -> std::optional<Reply> {
        seen = q;
        return Reply{201, "made"};
    });
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a".
    std::string body("a\0b{}", 5);
    HttpResponse r = Finish(Http::Post(server.Url("/items"), body, "application/octet-stream", 5, {{"X-Key", "k1"}}));
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/items");
    EXPECT_EQ(seen.body, body);
    // The server stores header names in lower case, so "X-Key" is looked up as "x-key".
    EXPECT_EQ(seen.headers["x-key"], "k1");
    EXPECT_EQ(seen.headers["content-type"], "application/octet-stream");
    bool sawLength = false;
    // "made" is 4 bytes long. Reply headers keep the server's spelling, so the name is compared
    // exactly.
    for (auto& [name, value] : r.headers) sawLength |= (name == "Content-Length" && value == "4");
    EXPECT_TRUE(sawLength);
}

// A reply longer than the request's limit ends the transfer: nothing of it is kept.
TEST(HttpTest, AReplyOverTheLimitIsRefused) {
    LoopbackServer server([](const ReceivedRequest& q) -> std::optional<Reply> {
        return Reply{200, std::string(q.path == "/long" ? 70000 : 1000, 'x')};
    });
    const struct {
        const char* path;
        HttpResult result;
        std::size_t bodySize;
    } cases[] = {{"/short", HttpResult::Success, 1000}, {"/long", HttpResult::TooLarge, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest q;
        q.url = server.Url(c.path);
        q.timeoutSeconds = 5;
        // 1000 bytes fit under this limit and 70000 do not.
        q.maxBodyBytes = 65536;
        HttpResponse r = Finish(Http::Send(q));
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.body.size(), c.bodySize);
    }
}

TEST(HttpTest, UnreachableAndForeignAddressesFail) {
    int port;
    {
        LoopbackServer server([](const ReceivedRequest&) { return std::optional<Reply>(Reply{}); });
        // Kept past the inner scope, whose end destroys the server and closes its listening
        // socket.
        port = server.Port();
    }
    // Nothing listens on the port any more.
    HttpResponse refused = Finish(Http::Get("http://127.0.0.1:" + std::to_string(port) + "/", 5));
    EXPECT_EQ(refused.result, HttpResult::ConnectionError);
    EXPECT_EQ(refused.status, 0);
    // Only http and https are spoken.
    HttpResponse file = Finish(Http::Get("file:///etc/hostname", 5));
    EXPECT_EQ(file.result, HttpResult::ConnectionError);
    EXPECT_TRUE(file.body.empty());
    // An operation is marked done shortly before its worker leaves the count, so reading InFlight
    // without this wait could still give 1.
    EXPECT_TRUE(Http::WaitIdle(10s));
    EXPECT_EQ(Http::InFlight(), 0u);
}

}  // namespace
}  // namespace Engine

TEST(HttpTest, OnlyHttpsOrPlainHttpToThisMachineMayCarryASecret) {
    // The refused entries include hosts that merely begin like a loopback name, an https address
    // without a host, a bare path and the empty string.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://help.lexora.example/faq", true}, {"HTTPS://cdn.example.org/", true}, {"http://127.0.0.1:4000/faq", true},
                 {"http://localhost/faq", true},           {"http://[::1]:80/", true},         {"http://127.0.0.1", true},
                 {"http://help.lexora.example/faq", false}, {"http://127.0.0.1.evil.example/", false}, {"http://localhost.example/", false},
                 {"https://", false},                       {"ftp://help.lexora.example", false},     {"file:///etc/passwd", false},
                 {"/android/", false},                      {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Engine::Http::IsSecureOrLoopback(c.url), c.allowed) << c.url;
}
