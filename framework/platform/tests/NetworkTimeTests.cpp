/*
 * Runs the network-time client against scripted servers on this machine and checks what it sends,
 * which replies it takes and how it moves from one server to the next. A test gives SntpTestServer
 * a callback that builds the reply from the request bytes, points LoopbackEndpoints at its port
 * and calls Fetch. The result is a time or nothing, plus a list of errors with one entry per
 * configured server, empty where the server answered or was not asked. The last two tests call the
 * timeout and parsing functions directly, without a server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/tests/NetworkTimeTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

// A whole second, so NtpSeconds loses nothing and a zero fraction gives back exactly this time.
const DateTime NtpServerTime(2026, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);

std::optional<DateTime> Fetch(const DateTimeAPI::NtpEndpoints& endpoints, std::vector<std::string>& errors) {
    return DateTimeAPI::GetNetworkTimeAsync(errors, endpoints);
}

struct ReplyCase {
    const char* name;
    // Built from the request because an acceptable reply must carry the request's transmit
    // timestamp back as its originate timestamp.
    std::function<Bytes(const Bytes& request)> reply;
    const char* error;             // "" when accepted
    int addedMilliseconds = 0;     // to NtpServerTime, when accepted
};

Bytes Good(const Bytes& request) { return SntpTestServer::Reply(request, NtpSeconds(NtpServerTime), 0); }
// Spoils one byte of an acceptable reply, so the case fails for that byte alone. Byte 0 holds the
// mode in its low three bits, byte 1 the stratum, and bytes 24 to 31 the originate timestamp.
Bytes WithByte(const Bytes& request, std::size_t at, std::uint8_t value) {
    Bytes reply = Good(request);
    reply[at] = value;
    return reply;
}

TEST(NetworkTimeTest, RepliesAreCheckedInOrderAndOnlyAnAnswerToThisRequestIsRead) {
    // The all-ones fraction is just under one second and is cut to 999 ms, not rounded up to 1000.
    // A reply needs 48 bytes: 47 fail, while 20 extra ones are ignored. 0x25 ends in binary 101,
    // which is mode 5. Stratum 1 and 15 are the accepted ends of the range. The originate case
    // flips the lowest bit of the last echoed byte, so a single wrong bit is enough to refuse.
    const ReplyCase cases[] = {
        {"all-ones fraction", [](const Bytes& q) { return SntpTestServer::Reply(q, NtpSeconds(NtpServerTime), 0xFFFFFFFFu); }, "", 999},
        {"47 bytes", [](const Bytes& q) { Bytes r = Good(q); r.resize(47); return r; }, "Invalid response size"},
        {"68 bytes", [](const Bytes& q) { Bytes r = Good(q); r.resize(68, 0xAB); return r; }, ""},
        {"mode 5", [](const Bytes& q) { return WithByte(q, 0, 0x25); }, "Invalid mode in response: 5"},
        {"stratum 0", [](const Bytes& q) { return WithByte(q, 1, 0); }, "Invalid server stratum: 0"},
        {"stratum 1", [](const Bytes& q) { return WithByte(q, 1, 1); }, ""},
        {"stratum 15", [](const Bytes& q) { return WithByte(q, 1, 15); }, ""},
        {"stratum 16", [](const Bytes& q) { return WithByte(q, 1, 16); }, "Invalid server stratum: 16"},
        {"another originate", [](const Bytes& q) { return WithByte(q, 31, static_cast<std::uint8_t>(q[47] ^ 1)); },
         "Originate timestamp does not match the request"},
        {"zero transmit", [](const Bytes& q) { return SntpTestServer::Reply(q, 0, 0); }, "Zero transmit timestamp in response"},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server([&](const Bytes& request, int) { return std::optional<Bytes>(c.reply(request)); });
        std::vector<std::string> errors;
        auto time = Fetch(LoopbackEndpoints({"time.test"}, server.Port()), errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.error);
        // Tests the first character, so the empty string means the reply is expected to be
        // accepted.
        if (*c.error) {
            EXPECT_FALSE(time);
        } else {
            ASSERT_TRUE(time);
            EXPECT_EQ(*time, NtpServerTime.AddMilliseconds(c.addedMilliseconds));
            EXPECT_EQ(time->Kind(), DateTimeKind::Utc);
        }
    }
}

// A server time that cannot be now is a broken server's (before this game was made, the 2036 wrap, a
// century on), not a device clock set off by days or years: it is refused and the next server is asked.
TEST(NetworkTimeTest, AServerTimeThatCannotBeNowIsRefused) {
    const DateTime device(2026, 5, 1, 11, 0, 0, 0, DateTimeKind::Utc);
    // Distance from the device clock does not decide alone: a server six years ahead of the device
    // is accepted, one five years behind it is refused. 0x80000000 seconds after 1900 falls in
    // January 1968. 0x1000 has the top bit clear, so it counts from the 2036 wrap and gives
    // 07:36:32 on 7 February 2036.
    const struct {
        const char* name;
        DateTime deviceUtc;
        std::uint32_t seconds;
        bool accepted;
    } cases[] = {
        {"an hour off", device, NtpSeconds(NtpServerTime), true},
        {"a year back", device, NtpSeconds(DateTime(2025, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc)), true},
        {"the device years behind", DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), NtpSeconds(NtpServerTime), true},
        {"before the game", device, NtpSeconds(DateTime(2021, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc)), false},
        {"1968, the top bit alone", device, 0x8000'0000u, false},
        {"the 2036 wrap", device, 0x0000'1000u, false},
        {"a century on", device, NtpSeconds(DateTime(2126, 5, 1, 0, 0, 0, 0, DateTimeKind::Utc)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SntpTestServer server([&](const Bytes& request, int) { return std::optional<Bytes>(SntpTestServer::Reply(request, c.seconds, 0)); });
        auto endpoints = LoopbackEndpoints({"time.test"}, server.Port());
        // Replaces the machine's own clock, so the outcome does not depend on the day the test
        // runs.
        endpoints.deviceUtc = c.deviceUtc;
        std::vector<std::string> errors;
        const auto time = Fetch(endpoints, errors);
        EXPECT_EQ(time.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(errors[0].find("implausibly far from the device clock"), std::string::npos) << errors[0];
        }
    }
}

TEST(NetworkTimeTest, TheRequestIsAClientPacketWithARandomTransmitTimestamp) {
    SntpTestServer server([](const Bytes& request, int) { return std::optional<Bytes>(Good(request)); });
    std::vector<std::string> errors;
    // Two requests, so that their timestamps can be compared below.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Fetch(LoopbackEndpoints({"time.test"}, server.Port()), errors));
    auto received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    for (const Bytes& request : received) {
        ASSERT_EQ(request.size(), 48u);
        // 0x1B is binary 00 011 011: no leap warning, version 3, mode 3 for a client. Bytes 1 to
        // 39 stay zero and the transmit timestamp fills 40 to 47.
        EXPECT_EQ(request[0], 0x1B);
        EXPECT_TRUE(std::all_of(request.begin() + 1, request.begin() + 40, [](std::uint8_t b) { return b == 0; }));
        EXPECT_FALSE(std::all_of(request.begin() + 40, request.end(), [](std::uint8_t b) { return b == 0; }));
    }
    // The originate check is worth something only if this value differs between requests; two
    // random 64-bit values are practically never equal.
    EXPECT_FALSE(std::equal(received[0].begin() + 40, received[0].end(), received[1].begin() + 40));
}

TEST(NetworkTimeTest, ASilentServerTimesOutAndTheNextOneAnswers) {
    // All three names lead to this one server, so the request index tells them apart: the first
    // gets no reply, the second a good one. The 200 ms limit keeps the wait short.
    SntpTestServer server([](const Bytes& request, int index) {
        return index == 0 ? std::nullopt : std::optional<Bytes>(Good(request));
    });
    std::vector<std::string> errors;
    auto time = Fetch(LoopbackEndpoints({"silent.test", "time.test", "never.test"}, server.Port(), 200), errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"Request timed out", "", ""}));
    EXPECT_EQ(time, NtpServerTime);
    EXPECT_EQ(server.Requests(), 2);   // the third server is not asked
}

TEST(NetworkTimeTest, ServersThatCannotBeReachedOverIPv4AreSkippedWithoutAPacket) {
    SntpTestServer server([](const Bytes& request, int) { return std::optional<Bytes>(Good(request)); });
    std::vector<std::string> errors;
    auto time = Fetch(LoopbackEndpoints({"unknown.test", "v6.test"}, server.Port()), errors);
    EXPECT_FALSE(time);
    EXPECT_EQ(errors, (std::vector<std::string>{"DNS resolution failed: Name or service not known", "No IPv4 address found for server"}));
    // Both fail while the name is being resolved, before anything is sent.
    EXPECT_EQ(server.Requests(), 0);
}

TEST(NetworkTimeTest, EachServerGetsItsShareOfTheBudgetButAtLeastOneSecond) {
    // The budget of 10000 ms is divided in whole milliseconds: 3 servers get 3333 each. For 20 the
    // share would be 500, which is raised to 1000.
    for (auto [servers, limit] : {std::pair<std::size_t, int>{1, 10000}, {3, 3333}, {20, 1000}})
        EXPECT_EQ(DateTimeAPI::PerServerTimeoutMs(servers), limit) << servers;
}

TEST(NetworkTimeTest, TransmitSecondsCountFrom1900OrWithTheTopBitClearFrom2036) {
    auto at = [](std::uint32_t seconds, std::uint32_t fraction) {
        // A blank request is enough here, since the parser sees the reply alone and cannot compare
        // timestamps.
        return DateTimeAPI::ParseNetworkTime(SntpTestServer::Reply(Bytes(48, 0), seconds, fraction));
    };
    EXPECT_EQ(at(2'208'988'800u, 0), DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    // The last second before the wrap, with the fraction's top bit worth half a second. Seconds 0
    // then follows half a second later, at 06:28:16. The parser reads that zero as a time,
    // although Fetch refuses a reply carrying it.
    EXPECT_EQ(at(0xFFFFFFFFu, 0x80000000u), DateTime(2036, 2, 7, 6, 28, 15, 500, DateTimeKind::Utc));
    EXPECT_EQ(at(0, 0), DateTime(2036, 2, 7, 6, 28, 16, 0, DateTimeKind::Utc));
    EXPECT_EQ(at(86'400, 0), DateTime(2036, 2, 8, 6, 28, 16, 0, DateTimeKind::Utc));
    EXPECT_FALSE(DateTimeAPI::ParseNetworkTime(Bytes(47, 0)));
    EXPECT_EQ(DateTimeAPI::SwapEndianness(0x11223344u), 0x44332211u);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
