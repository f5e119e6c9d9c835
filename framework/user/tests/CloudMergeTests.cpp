/*
 * Drives a cloud merge through a placeholder synchronizer and checks the local stores, the list of
 * changed members and the report sent about the merge. The fixture writes a rules asset into a
 * temporary folder, prepares the rules from it and hooks the user data reports, so a test calls
 * Merge with a JSON copy and then reads the prefs, Result and Param. The combinators registered at
 * the top are reached through the type names written in that asset. Cases of one test share the
 * pref store, so a case clears the keys and sets its own local values before it merges.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/tests/UserTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace CloudMergeTest {
using Quenor::Ostrel::IDataCombinator;
// Answers with the cloud's value, so a G.Custom conflict of 5 against 9 ends at 9. The reason text
// comes back in the report, where the entry reads G.Custom:Custom:applied:took cloud.
class TakeCloud : public IDataCombinator {
public:
    bool Combine(const std::optional<std::string>& server, const std::optional<std::string>&, std::optional<std::string>& final,
                 std::string& reason) override {
        final = server;
        reason = "took cloud";
        return true;
    }
};
// The registered name has to equal the combinatorTypeRef of a rule in the asset, and the declared
// interface is what sets a combinator apart from Plain below.
LEXORA_TYPE(TakeCloud, "CloudMergeTest.TakeCloud") { t.Interface<IDataCombinator>(); }
// The exception's type and its message both end up in the CombineThrew line, so changing either
// here means changing the expected text too.
class Throws : public IDataCombinator {
public:
    bool Combine(const std::optional<std::string>&, const std::optional<std::string>&, std::optional<std::string>&, std::string&) override {
        throw std::logic_error("no rule for this");
    }
};
LEXORA_TYPE(Throws, "CloudMergeTest.Throws") { t.Interface<IDataCombinator>(); }
// Claims success but leaves no value. The merge must report that as NullFinalValue and keep the
// local value, not delete it.
class NullFinal : public IDataCombinator {
public:
    bool Combine(const std::optional<std::string>&, const std::optional<std::string>&, std::optional<std::string>& final, std::string&) override {
        final.reset();
        return true;
    }
};
LEXORA_TYPE(NullFinal, "CloudMergeTest.NullFinal") { t.Interface<IDataCombinator>(); }
class BadCtor : public IDataCombinator {
public:
    // Throws before an object exists, so Combine below is never reached and the rule fails as
    // InstantiationFailed.
    BadCtor() { throw std::runtime_error("cannot start"); }
    bool Combine(const std::optional<std::string>&, const std::optional<std::string>&, std::optional<std::string>&, std::string&) override {
        return false;
    }
};
LEXORA_TYPE(BadCtor, "CloudMergeTest.BadCtor") { t.Interface<IDataCombinator>(); }
// Registered without the interface, so its name is found but the type is refused as NotCombinator.
// CloudMergeTest.Missing is registered nowhere and gives TypeNotFound instead.
class Plain {};
LEXORA_TYPE(Plain, "CloudMergeTest.Plain") {}
}  // namespace CloudMergeTest

namespace Quenor::Ostrel::Testing {
namespace {

using Prefs = Engine::PlayerPrefs;

// Game keys, one per rule; "G.Sel" decides the selection after the money spent.
const char* Asset = R"({
  "IsActive": true, "SelectByIAPAmount": true, "LocalDataVersion": 1,
  "TrackedPreferenceKeys": {
    "G.Higher": {"dataType": "Int"}, "G.Lower": {"dataType": "Int"}, "G.Latest": {"dataType": "Int"},
    "G.First": {"dataType": "Int"}, "G.Custom": {"dataType": "String"}, "G.None": {"dataType": "Int"},
    "G.Sel": {"dataType": "Int"}, "G.Linked": {"dataType": "Int"}, "G.Text": {"dataType": "String"},
    "G.NotFound": {"dataType": "String"}, "G.NotCombinator": {"dataType": "String"}, "G.Throws": {"dataType": "String"},
    "G.NullFinal": {"dataType": "String"}, "G.BadCtor": {"dataType": "String"}
  },
  "TrackedPersistentDataKeys": {"Game": {"Level": {"dataType": "Int"}}},
  "SelectionRules": [{"key": "G.Sel", "comparisonType": "Higher"}],
  "CombinationRules": [
    {"key": "G.Higher", "comparisonType": "Higher", "linkedKeys": ["G.Linked"]},
    {"key": "G.Lower", "comparisonType": "Lower"}, {"key": "G.Latest", "comparisonType": "Latest"},
    {"key": "G.First", "comparisonType": "First"}, {"key": "G.Text", "comparisonType": "Latest"},
    {"key": "Game/Level", "comparisonType": "Higher"},
    {"key": "G.Custom", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.TakeCloud"},
    {"key": "G.NotFound", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.Missing"},
    {"key": "G.NotCombinator", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.Plain"},
    {"key": "G.Throws", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.Throws"},
    {"key": "G.NullFinal", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.NullFinal"},
    {"key": "G.BadCtor", "comparisonType": "Custom", "combinatorTypeRef": "CloudMergeTest.BadCtor"}
  ]
})";

// The fields result and params hold what the last merge reported. Merge resets both before it
// starts, so a test has to read them before it merges again.
class CloudMerge : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        Log::SetLogRate(LogLevel::Verbose);
        folder = std::make_unique<TemporaryDataFolder>();
        folder->Write("CloudPrefsConfig.json", Asset);
        // The asset is written and the config reset before the rules are prepared, so that the
        // rules come from this asset and not from a config loaded earlier.
        CloudPrefsConfig::Reset();
        sync = std::make_unique<UserDataSynchronizerPlaceholder>();
        sync->PrepareDataEntryRules();
        UserReports::Hooks hooks;
        // Reports of other types are dropped so that they cannot overwrite the outcome of the
        // merge. The extras are kept as text under their names, for Param to look up.
        hooks.userData = [this](const std::string& type, const std::string& r, const UserReports::Params& extras) {
            if (type != "conflict_resolution") return;
            result = r;
            for (const auto& [key, value] : extras) params[key] = ReportText(value);
        };
        UserReports::Install(std::move(hooks));
    }
    std::string Result() const { return result; }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the synchronizer goes before the folder that holds
        // its asset, and the base fixture goes last.
        sync.reset();
        folder.reset();
        UserTest::TearDown();
    }
    // Merges the JSON object; the members written locally, as JSON.
    std::string Merge(const std::string& cloud) {
        // Equals neither cloud_won nor local_won, so a merge that sends no report fails the check
        // on Result instead of passing on the outcome of the merge before it.
        result = "<no report>";
        params.clear();
        JsonDict changed;
        // The synchronizer writes the winning cloud values into the stores and lists them in
        // changed; serializing that list lets a test compare or search it as plain text.
        sync->SetUserPrefs(*OstrelJson::Deserialize(cloud).AsDict(), changed);
        return OstrelJson::Serialize(JsonObject(changed));
    }
    // A parameter of the merge's report ("" when it has none).
    std::string Param(const std::string& name) const {
        // A missing parameter and an empty one look the same here, which lets a test expect "" for
        // c0 when the merge had no conflict.
        auto it = params.find(name);
        return it == params.end() ? "" : it->second;
    }
    // Needed between cases of one test: a 5 left behind by one case would turn the next "cloud
    // only" case into a conflict. Game/Level lives in the other store and is not touched here.
    static void Clear() {
        for (const char* k : {"G.Higher", "G.Lower", "G.Latest", "G.First", "G.Custom", "G.None", "G.Sel", "G.Linked", "G.Text",
                              "DEZ.TotalMoneySpent"})
            Prefs::DeleteKey(k);
    }

    std::unique_ptr<TemporaryDataFolder> folder;
    std::unique_ptr<UserDataSynchronizerPlaceholder> sync;
    std::string result;
    std::map<std::string, std::string> params;
    Engine::Debug::Capture capture;
};

// Runs each row through five situations and checks four things that must agree: the stored value,
// the list of changed members, the conflict entry and the overall outcome.
TEST_F(CloudMerge, RulesBySituation) {
    // The values index both names and the five expectations of a row, so the three orders have to
    // stay the same.
    enum Situation { CloudOnly, LocalOnly, Equal, CloudLarger, CloudSmaller };
    const char* names[] = {"cloud only", "local only", "equal", "cloud larger", "cloud smaller"};
    // Local 5; the cloud 7 when alone, else 5, 9 or 2. Expected: the local value after (none:
    // absent), whether it is listed as changed, and the conflict entry's winner ("" for none).
    struct Expect {
        std::optional<int> after;
        bool changed;
        const char* winner;
    };
    // In the rows with -1 the outcome is local_won. There G.Latest keeps 5 against both 9 and 2,
    // while G.First takes the cloud's value both times. G.None has no rule and follows the
    // selection, so it needs a row for each outcome, and its differences are never counted as
    // conflicts.
    struct Row {
        const char* member;
        int selection;   // G.Sel's cloud value (local 0): 1 lets the cloud win, -1 leaves G.Sel out of the copy
        Expect e[5];
    } rows[] = {
        {"G.Higher", -1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {9, true, "cloud"}, {5, false, "local"}}},
        {"G.Lower", -1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {5, false, "local"}, {2, true, "cloud"}}},
        {"G.Latest", -1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {5, false, "local"}, {5, false, "local"}}},
        {"G.First", -1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {9, true, "cloud"}, {2, true, "cloud"}}},
        {"G.Custom", -1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {9, true, "applied"}, {2, true, "applied"}}},
        {"G.None", 1, {{7, true, ""}, {5, false, ""}, {5, false, ""}, {9, true, ""}, {2, true, ""}}},
        {"G.None", -1, {{std::nullopt, false, ""}, {5, false, ""}, {5, false, ""}, {5, false, ""}, {5, false, ""}}},
    };
    for (const Row& row : rows) {
        const bool text = std::string(row.member) == "G.Custom";
        // A String member needs its cloud value quoted in the JSON: 9 is written as "9" for
        // G.Custom and as a bare 9 for the Int members.
        const auto value = [text](int v) { return text ? "\"" + std::to_string(v) + "\"" : std::to_string(v); };
        for (int s = CloudOnly; s <= CloudSmaller; ++s) {
            SCOPED_TRACE(std::string(row.member) + (row.selection == 1 ? " (cloud selected), " : ", ") + names[s]);
            Clear();
            // Gives the selection rule a local value to beat. The cloud's 1 is higher than 0 and
            // wins; without G.Sel in the copy the local side is kept.
            Prefs::SetInt("G.Sel", 0);
            if (s != CloudOnly) text ? Prefs::SetString(row.member, "5") : Prefs::SetInt(row.member, 5);
            std::string cloud = "{";
            if (row.selection == 1) cloud += R"("G.Sel":1,)";
            // "Local only" falls through to 2 as well, but the next line then leaves the member
            // out of the copy, so that number is never used.
            const int cloudValue = s == CloudOnly ? 7 : s == Equal ? 5 : s == CloudLarger ? 9 : 2;
            if (s != LocalOnly) cloud += "\"" + std::string(row.member) + "\":" + value(cloudValue) + ",";
            // The untracked member closes the object, so the members before it can each end in a
            // comma. It also shows that a key the asset does not track is not merged.
            cloud += R"("Untracked":1})";
            const std::string changed = Merge(cloud);
            const Expect& e = row.e[s];
            if (!e.after) EXPECT_FALSE(Prefs::HasKey(row.member));
            else if (text) EXPECT_EQ(Prefs::GetString(row.member), std::to_string(*e.after));
            else EXPECT_EQ(Prefs::GetInt(row.member), *e.after);
            // The search includes the quotes, so only the whole key matches and not a longer name
            // that contains it.
            EXPECT_EQ(changed.find(std::string("\"") + row.member + "\"") != std::string::npos, e.changed) << changed;
            EXPECT_EQ(changed.find("Untracked"), std::string::npos);
            std::string entry;
            if (std::string(e.winner) == "applied") entry = std::string(row.member) + ":Custom:applied:took cloud";
            else if (*e.winner) {
                // In the rows that get here the member is named after its rule, so skipping the
                // two characters "G." gives the rule's name. G.Lower against 2 expects
                // G.Lower:Lower:cloud:L=5:C=2.
                const char* rule = row.member + 2;
                entry = std::string(row.member) + ":" + rule + ":" + e.winner + ":L=5:C=" + std::to_string(cloudValue);
            }
            EXPECT_EQ(Param("c0"), entry);
            // Only one tracked member with a rule can differ in a case, so the count is 0 or 1.
            // Equal values and values present on one side only are not conflicts.
            EXPECT_EQ(Param("combo_conflict_count"), entry.empty() ? "0" : "1");
            EXPECT_EQ(Result(), row.selection == 1 ? "cloud_won" : "local_won");
        }
    }
}

// SelectByIAPAmount puts the money spent ahead of G.Sel, which makes the two selection rules
// counted below. The copy holds G.Sel 1 against a local 0 in each case, so whenever the walk gets
// as far as G.Sel the cloud wins.
TEST_F(CloudMerge, TheSelectionWalk) {
    // Equal amounts pass the decision on to G.Sel. An amount known only locally ends the walk with
    // "none" and the local side wins, although G.Sel would have picked the cloud. An amount known
    // only to the cloud wins for the cloud, with the absent local value shown as L=_.
    struct Case {
        const char* name;
        std::optional<float> local;
        const char* cloud;   // "DEZ.TotalMoneySpent" in the copy, or null
        const char* result;
        const char* selection;
    } cases[] = {
        {"more spent in the cloud", 0.0f, "4.99", "cloud_won", "DEZ.TotalMoneySpent:Higher:cloud:L=0:C=4.99"},
        {"equal: the next rule decides", 4.99f, "4.99", "cloud_won", "G.Sel:Higher:cloud:L=0:C=1"},
        {"local only", 4.99f, nullptr, "local_won", "none"},
        {"cloud only", std::nullopt, "4.99", "cloud_won", "DEZ.TotalMoneySpent:Higher:cloud:L=_:C=4.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Prefs::SetInt("G.Sel", 0);
        if (c.local) Prefs::SetFloat("DEZ.TotalMoneySpent", *c.local);
        Merge(std::string("{") + (c.cloud ? std::string(R"("DEZ.TotalMoneySpent":)") + c.cloud + "," : "") + R"("G.Sel":1,"G.None":3})");
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(Param("sel_rule"), c.selection);
        EXPECT_EQ(Param("selection_rules"), "2");
        // G.None is absent locally after Clear, so its presence after the merge can only come from
        // the cloud's 3.
        EXPECT_EQ(Prefs::HasKey("G.None"), std::string(c.result) == "cloud_won") << "a member without a rule follows the selection";
    }
}

TEST_F(CloudMerge, LinkedMembersFollowTheirParentOnly) {
    // The cloud wins the selection both times. With 9 against 5 it also wins the Higher rule, so
    // G.Linked goes from 1 to 3; with 2 the parent stays at 5 and G.Linked stays at 1.
    for (int parentCloud : {9, 2}) {
        SCOPED_TRACE(parentCloud);
        Clear();
        Prefs::SetInt("G.Higher", 5);
        Prefs::SetInt("G.Linked", 1);
        Prefs::SetInt("G.Sel", 0);
        const std::string changed = Merge(R"({"G.Sel":1,"G.Higher":)" + std::to_string(parentCloud) + R"(,"G.Linked":3})");
        EXPECT_EQ(Prefs::GetInt("G.Linked"), parentCloud == 9 ? 3 : 1) << "the cloud won the selection, but not the parent's rule";
        EXPECT_EQ(changed.find("G.Linked") != std::string::npos, parentCloud == 9) << changed;
    }
}

// Each case breaks one member and sends two good ones beside it. The broken member must keep its
// local value and log its line, and the good ones must still be merged.
TEST_F(CloudMerge, FailuresAreReportedAndTheMergeGoesOn) {
    struct Case {
        const char* member;
        bool text;
        std::string cloud;
        const char* line;
    } cases[] = {
        {"G.NotFound", true, R"("x")", "[TypeNotFound] Custom rule for 'G.NotFound': type 'CloudMergeTest.Missing' was not found"},
        {"G.NotCombinator", true, R"("x")", "[NotCombinator] Custom rule for 'G.NotCombinator': type 'CloudMergeTest.Plain' is not a concrete IDataCombinator class"},
        {"G.BadCtor", true, R"("x")", "[InstantiationFailed] Custom rule for 'G.BadCtor': failed to create 'CloudMergeTest.BadCtor' (std::runtime_error: cannot start)"},
        {"G.Throws", true, R"("x")", "[CombineThrew] Custom rule for 'G.Throws': combinator 'CloudMergeTest.Throws' threw std::logic_error: no rule for this during Combine"},
        {"G.NullFinal", true, R"("x")", "[NullFinalValue] Custom rule for 'G.NullFinal': combinator 'CloudMergeTest.NullFinal' returned true with null finalValue"},
        // A value its member's operator cannot convert.
        {"G.Latest", false, R"("many")", "[Unknown] Cloud value many of 'G.Latest' cannot be read as Int"},
        {"G.Higher", false, R"({"n":1})", "[Unknown] Cloud value {\"n\":1} of 'G.Higher' cannot be read as Int"},
        {"G.Text", true, "12", "[Unknown] Cloud value 12 of 'G.Text' cannot be read as String"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Clear();
        // Drops the lines of earlier cases, so a line found below was logged by this merge.
        capture.Clear();
        c.text ? Prefs::SetString(c.member, "mine") : Prefs::SetInt(c.member, 5);
        Prefs::SetInt("G.First", 1);
        // Set again for each case because the merge before it left 12 here. Against 10 the Higher
        // rule takes the cloud's 12 and lists it as changed.
        PersistentData::Set("Level", 10, "Game");
        const std::string changed = Merge(std::string("{\"") + c.member + "\":" + c.cloud + R"(,"G.First":2,"Game/Level":12})");
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.line));
        EXPECT_EQ(c.text ? Prefs::GetString(c.member) : std::to_string(Prefs::GetInt(c.member)), c.text ? "mine" : "5") << "the local value stays";
        EXPECT_EQ(changed, R"({"G.First":2,"Game/Level":12})") << "the other members are merged";
        EXPECT_EQ(Result(), "local_won");
    }
    // The merge has saved both stores.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("G.First"), 2);
    // The saves have to finish before the reload, or the domain could be read back without the
    // merged level. The default of 0 below makes a lost value fail the check.
    PersistentData::WaitForSaves();
    PersistentData::ReloadDomain("Game");
    EXPECT_EQ(PersistentData::Get<int>("Level", 0, "Game"), 12);
}

// A long value is cut to its first 18 characters plus "..", 20 in all, while "short" is shown
// whole.
TEST_F(CloudMerge, EntriesShowShortValuesAndPackIntoChunks) {
    Clear();
    Prefs::SetString("G.Text", "abcdefghijklmnopqrstuvwxyz");
    Merge(R"({"G.Text":"short"})");
    EXPECT_EQ(Param("c0"), "G.Text:Latest:local:L=abcdefghijklmnopqr..:C=short");

    using Sync = BaseUserDataSynchronizer;
    EXPECT_TRUE(Sync::PackConflictChunks({}, 95, 16).empty());
    // Two entries of 90 with a separator need 181 characters, over the limit of 95, so each takes
    // a chunk of its own. The seventeenth finds all 16 chunks used and is dropped.
    const std::vector<std::string> seventeen(17, std::string(90, 'e'));
    const auto chunks = Sync::PackConflictChunks(seventeen, 95, 16);
    EXPECT_EQ(chunks, std::vector<std::string>(16, std::string(90, 'e')));
    // 40 + 1 + 40 = 81 fits into 95; a third entry would make it 122 and starts the next chunk.
    EXPECT_EQ(Sync::PackConflictChunks({std::string(40, 'a'), std::string(40, 'b'), std::string(40, 'c')}, 95, 16),
              (std::vector<std::string>{std::string(40, 'a') + ";" + std::string(40, 'b'), std::string(40, 'c')}));
    // An entry too long even for a chunk of its own is cut to 93 characters plus "..", exactly 95.
    EXPECT_EQ(Sync::PackConflictChunks({std::string(100, 'x')}, 95, 16), std::vector<std::string>{std::string(93, 'x') + ".."});
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
