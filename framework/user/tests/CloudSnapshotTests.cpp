/*
 * Checks the text forms a cloud save uses: the snapshot of members with its data version, the
 * record of timestamps per application, and the stamps themselves. Reading returns either a value
 * or an error text, and the tests feed it good, empty and damaged input to pin down which is
 * which. The clock is fixed where a stamp of the current time is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "framework/core/OstrelJson.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/tests/UserTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using namespace CloudSnapshot;
using CloudSnapshotTest = UserTest;

// The text has to be a JSON object, since the result is dereferenced unchecked.
JsonDict Dict(const char* json) { return *OstrelJson::Deserialize(json).AsDict(); }

// A version already among the members, here 7, is replaced by the one passed in and moved to the
// end; the other members keep their order.
TEST_F(CloudSnapshotTest, TheVersionMemberComesLast) {
    EXPECT_EQ(Write(Dict(R"({"OSQPD.CloudSave/LocalDataVersion":7,"DEZ.Progress":12,"Default/CurrentLevel":3,"DEZ.TotalMoneySpent":0.1})"), 2),
              R"({"DEZ.Progress":12,"Default/CurrentLevel":3,"DEZ.TotalMoneySpent":0.1,"OSQPD.CloudSave/LocalDataVersion":2})");
    EXPECT_EQ(Write(JsonDict(), 1), R"({"OSQPD.CloudSave/LocalDataVersion":1})");
}

TEST_F(CloudSnapshotTest, ReadingGivesMembersOrAClearError) {
    struct Case {
        const char* text;
        int members;          // -1: an error
        // A -1 here means that the snapshot reads well but its version does not, as with "x". In
        // rows with an error this field is never compared.
        int version;          // with 5 as the reader's own
    } cases[] = {
        {"", 0, 5},
        {"  ", -1, 0},     // a record is never blank: damaged, not empty
        {"null", -1, 0},
        {R"({"DEZ.Progress":4})", 1, 5},
        {R"({"DEZ.Progress":4,"OSQPD.CloudSave/LocalDataVersion":9})", 2, 9},
        {R"({"OSQPD.CloudSave/LocalDataVersion":"x"})", 1, -1},
        {R"({"DEZ.Progress":4)", -1, 0},
        {"[1,2]", -1, 0},
        {"12", -1, 0},
        {R"("text")", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto snapshot = Read(c.text);
        ASSERT_EQ(static_cast<bool>(snapshot), c.members >= 0) << snapshot.error;
        if (!snapshot) {
            EXPECT_NE(snapshot.error.find("cloud snapshot"), std::string::npos);
            continue;
        }
        // The version member counts as a member too, so DEZ.Progress with a version makes 2.
        EXPECT_EQ(static_cast<int>(snapshot.value->Count()), c.members);
        const auto version = DataVersion(*snapshot.value, 5);
        EXPECT_EQ(version ? *version.value : -1, c.version);
    }
}

// Several applications share one record, so writing a stamp must replace only this application's
// member and carry the others over.
TEST_F(CloudSnapshotTest, TimestampRecordsKeepOtherApplications) {
    const auto record = ReadTimestamps(R"({"com.other.game":"123","com.quenor.lexora":"-456"})", "com.quenor.lexora");
    ASSERT_TRUE(record);
    EXPECT_EQ(StampOf(*record.value, "com.quenor.lexora"), "-456");
    EXPECT_EQ(WriteTimestamp(*record.value, "com.quenor.lexora", "-789"),
              R"({"com.other.game":"123","com.quenor.lexora":"-789"})");
    EXPECT_EQ(WriteTimestamp(JsonDict(), "a", "1"), R"({"a":"1"})");

    // An empty text is a record not written yet: it reads well and holds no stamp.
    const auto empty = ReadTimestamps("", "a");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(StampOf(*empty.value, "a"));
    EXPECT_FALSE(ReadTimestamps(R"({"a":12})", "a"));   // this application's member must be a stamp text
    EXPECT_TRUE(ReadTimestamps(R"({"b":12})", "a"));    // another's is kept as it is
    EXPECT_FALSE(ReadTimestamps("{", "a"));
}

TEST_F(CloudSnapshotTest, StampsAreTheDateCodeWithItsKind) {
    // The seconds are zero, so the stamp can be compared below with a time given only to the
    // minute.
    Engine::WallClock::Set(Engine::DateTime(2026, 3, 1, 12, 30, 0, 0, Engine::DateTimeKind::Local));
    const std::string now = NowStamp();
    EXPECT_EQ(now.front(), '-');   // the local kind sets the top bit
    const auto decoded = ReadStamp(now);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, Engine::DateTime(2026, 3, 1, 12, 30));

    // A stamp is the tick count with the kind in the top two bits. UTC sets bit 62, so the number
    // stays positive.
    EXPECT_EQ(UnixEpochStamp(), std::to_string(Engine::DateTime::UnixEpochTicks | (std::int64_t(1) << 62)));
    const auto epoch = ReadStamp(UnixEpochStamp());
    ASSERT_TRUE(epoch);
    // A UTC stamp comes back converted to local time, so the expected value is converted as well.
    EXPECT_EQ(*epoch.value, Engine::DateTime(1970, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc).ToLocalTime());
    EXPECT_EQ(*ReadStamp("0").value, Engine::DateTime::MinValue());

    // 4611686018427387903 is one less than 1 << 62: no kind bit is set and the tick bits are all
    // ones, far more ticks than year 9999 reaches. The last text does not fit into 64 bits.
    for (const char* bad : {"", "abc", "12x", " 12", "4611686018427387903", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        const auto stamp = ReadStamp(bad);
        EXPECT_FALSE(stamp);
        EXPECT_NE(stamp.error.find("cloud stamp"), std::string::npos);
    }
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
