/*
 * Checks how version texts are ordered, and the tables that map an operator such as "<" to a
 * comparison of versions or dates.
 */
#include <gtest/gtest.h>

#include "framework/core/BaseTestConfig.h"
#include "framework/core/OstrelParser.h"

namespace Quenor::Ostrel {
namespace {

TEST(OstrelParser, CompareVersions) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // A missing part counts as zero, so "1.2" equals "1.2.0", and a blank version equals anything.
    const Case cases[] = {
        {"1.2", "1.10", -1}, {"1.2", "1.2.0", 0}, {"", "9", 0}, {"  ", "9", 0}, {"2.0", "1.9", 1},
        {"1.2", "1.2b", 1},     // no letters ranks above letters
        {"1.2a", "1.2B", -1},   // letters ignore case
        {"1.2rc1", "1.2rc2", -1}, {"1..2", "1.2", 0}, {"1.2rc_1", "1.2rc1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        int r = OstrelParser::CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(BaseTestConfig, ComparisonTables) {
    const auto& v = BaseTestConfig::VersionComparisonFunctions;
    EXPECT_TRUE(v.at("<")("1.9", "1.10"));
    // This table ranks "1.2" below "1.2.0", although CompareVersions calls them equal.
    EXPECT_TRUE(v.at("<")("1.2", "1.2.0"));
    EXPECT_TRUE(v.at("==")("2.0", "2.0"));
    EXPECT_TRUE(v.at("!=")("2.0", "2.0.1"));
    const auto& d = BaseTestConfig::DateTimeComparisonFunctions;
    Engine::DateTime early(2026, 1, 1), late(2026, 1, 2);
    EXPECT_TRUE(d.at(">=")(late, early));
    EXPECT_FALSE(d.at("<=")(late, early));
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(d.size(), 6u);
}

}  // namespace
}  // namespace Quenor::Ostrel
