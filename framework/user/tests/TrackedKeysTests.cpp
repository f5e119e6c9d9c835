/*
 * Checks how stored values are compared with incoming ones, converted and overwritten, and which
 * keys and rules steer that. A type operator handles one data type in one of two stores, the
 * player preferences or the persistent data, which also needs a domain. The placeholder
 * synchroniser builds its tables in PrepareDataEntryRules from the framework's own entries and the
 * CloudPrefsConfig asset, so a test must put its asset in place before it makes one. Custom rules
 * name a combinator class, which is looked up in the type registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/TypeOperators.h"
#include "framework/user/tests/UserTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace TrackedKeysTest {
// Ignores the cloud value and hands back the local one, even when that is absent. Returning true
// reports that final holds a result.
class KeepLocal : public Quenor::Ostrel::IDataCombinator {
public:
    bool Combine(const std::optional<std::string>&, const std::optional<std::string>& local, std::optional<std::string>& final,
                 std::string& reason) override {
        final = local;
        reason = "kept";
        return true;
    }
};
LEXORA_TYPE(KeepLocal, "TrackedKeysTest.KeepLocal") { t.Interface<Quenor::Ostrel::IDataCombinator>(); }
// Registered without the combinator interface, so Find sees it by name while IsConcrete is false
// and Create throws.
class NotACombinator {};
LEXORA_TYPE(NotACombinator, "TrackedKeysTest.NotACombinator") {}
}  // namespace TrackedKeysTest

namespace Quenor::Ostrel::Testing {
namespace {

using PlaceholderSync = UserDataSynchronizerPlaceholder;

class TrackedKeysTest : public UserTest {
protected:
    // The game's settings asset, read from a data folder of the test's own.
    void UseAsset(const std::string& json) {
        folder = std::make_unique<TemporaryDataFolder>();
        folder->Write("CloudPrefsConfig.json", json);
        // The config is shared through Instance(), so a copy read earlier is dropped to make the
        // next call read the new file.
        CloudPrefsConfig::Reset();
    }
    void TearDown() override {
        folder.reset();
        UserTest::TearDown();
    }
    std::unique_ptr<TemporaryDataFolder> folder;
};

JsonObject Loose(const char* json) { return OstrelJson::Deserialize(json); }

// The stored value is the middle one of three. For Int that is 5, met by an incoming 5, 9 or 2
// according to the state.
TEST_F(TrackedKeysTest, OperatorsByRuleInBothStores) {
    struct Values {
        DataType type;
        const char *stored, *smaller, *larger;   // JSON
    };
    const Values types[] = {
        {DataType::String, R"("b")", R"("a")", R"("c")"},
        {DataType::Int, "5", "2", "9"},
        {DataType::Float, "0.5", "0.25", "0.75"},
    };
    // The order must match the rows of the table below, which the state indexes; its columns
    // follow the order of rules.
    enum State { Absent, Equal, Larger, Smaller };
    // CheckIfSuperior by state and rule (Higher, Lower, Latest, First, Custom).
    const int superior[4][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {1, -1, -1, 1, -1}, {-1, 1, -1, 1, -1}};
    const ComparisonType rules[] = {ComparisonType::Higher, ComparisonType::Lower, ComparisonType::Latest, ComparisonType::First,
                                    ComparisonType::Custom};
    for (bool persistent : {false, true}) {
        const std::string domain = persistent ? "Game" : "";
        for (const Values& v : types) {
            const TypeOperator& op = persistent ? PersistentDataOperator(v.type) : PreferencesOperator(v.type);
            const auto put = [&](const char* json) { op.SetPrefsIfDifferent("k", domain, Loose(json)); };
            const auto erase = [&] { persistent ? PersistentData::Delete("k", domain) : Engine::PlayerPrefs::DeleteKey("k"); };
            for (State state : {Absent, Equal, Larger, Smaller}) {
                const char* incoming = state == Larger ? v.larger : state == Smaller ? v.smaller : v.stored;
                for (int r = 0; r < 5; ++r) {
                    SCOPED_TRACE(std::string(persistent ? "persistent " : "prefs ") + ToString(v.type) + " state " + std::to_string(state) +
                                 " rule " + ToString(rules[r]));
                    erase();
                    if (state != Absent) put(v.stored);
                    EXPECT_EQ(op.CheckIfSuperior("k", domain, Loose(incoming), rules[r]), superior[state][r]);
                    EXPECT_EQ(op.CheckIfDifferent("k", domain, Loose(incoming)), state != Equal);
                    // This call writes when the verdict is 1, so it comes after the two checks
                    // that need the entry untouched, and the entry is rebuilt for the next rule.
                    const bool wrote = op.SetPrefsIfSuperior("k", domain, Loose(incoming), rules[r]);
                    EXPECT_EQ(wrote, superior[state][r] == 1);
                    EXPECT_EQ(OstrelJson::Serialize(op.GetPrefsUntyped("k", domain)), OstrelJson::Serialize(Loose(wrote ? incoming : v.stored)));
                }
                erase();
                if (state != Absent) put(v.stored);
                // No rule applies here: an absent or differing entry is overwritten, even by a
                // smaller value.
                EXPECT_EQ(op.SetPrefsIfDifferent("k", domain, Loose(incoming)), state != Equal);
                EXPECT_EQ(OstrelJson::Serialize(op.GetPrefsUntyped("k", domain)), OstrelJson::Serialize(Loose(incoming)));
            }
            erase();
        }
    }
}

// The stores convert differently. The number 5 is refused for a preferences String but becomes
// text in persistent data; null turns into 0 in a preferences Int but is an error in a persistent
// one. 2147483648 is one above the largest 32-bit int and is refused, not wrapped.
TEST_F(TrackedKeysTest, IncomingValuesConvertOrAreRefusedBeforeAnyWrite) {
    struct Case {
        bool persistent;
        DataType type;
        const char* incoming;   // JSON
        const char* stored;     // JSON of the stored value afterwards; null: a conversion error
    };
    const Case cases[] = {
        {false, DataType::Int, "7", "7"},
        {false, DataType::Int, "2.5", "2"},   // halves to the even neighbour
        {false, DataType::Int, "3.5", "4"},
        {false, DataType::Int, "true", "1"},
        {false, DataType::Int, R"(" 12 ")", "12"},
        {false, DataType::Int, "null", "0"},
        {false, DataType::Int, "2147483648", nullptr},
        {false, DataType::Int, R"("1.5")", nullptr},
        {false, DataType::Int, "[1]", nullptr},
        {false, DataType::Float, R"("0.5")", "0.5"},
        {false, DataType::Float, "3", "3"},
        {false, DataType::Float, "false", "0"},
        {false, DataType::Float, R"("abc")", nullptr},
        {false, DataType::Float, R"({"a":1})", nullptr},
        {false, DataType::String, R"("x")", R"("x")"},
        {false, DataType::String, "null", R"("")"},
        {false, DataType::String, "5", nullptr},
        {true, DataType::String, R"("x")", R"("x")"},
        {true, DataType::String, "5", R"("5")"},
        {true, DataType::Int, "7", "7"},
        {true, DataType::Int, "null", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.persistent ? "persistent " : "prefs ") + ToString(c.type) + " " + c.incoming);
        const std::string domain = c.persistent ? "Game" : "";
        const TypeOperator& op = c.persistent ? PersistentDataOperator(c.type) : PreferencesOperator(c.type);
        // Differs from the results expected below, so an accepted value really is written and the
        // call returns true.
        const char* before = c.type == DataType::String ? R"("before")" : "42";
        op.SetPrefsIfDifferent("k", domain, Loose(before));
        if (!c.stored) {
            EXPECT_THROW(op.SetPrefsIfDifferent("k", domain, Loose(c.incoming)), ConversionError);
            // First lets any differing value win, so an error here shows that conversion comes
            // before the write. The old value must survive both throws.
            EXPECT_THROW(op.SetPrefsIfSuperior("k", domain, Loose(c.incoming), ComparisonType::First), ConversionError);
            EXPECT_EQ(OstrelJson::Serialize(op.GetPrefsUntyped("k", domain)), OstrelJson::Serialize(Loose(before)));
        } else {
            EXPECT_TRUE(op.SetPrefsIfDifferent("k", domain, Loose(c.incoming)));
            EXPECT_EQ(OstrelJson::Serialize(op.GetPrefsUntyped("k", domain)), c.stored);
        }
        // An absent entry is refused the same way: nothing lands unconverted.
        c.persistent ? PersistentData::Delete("k", domain) : Engine::PlayerPrefs::DeleteKey("k");
        if (!c.stored) {
            EXPECT_THROW(op.SetPrefsIfSuperior("k", domain, Loose(c.incoming), ComparisonType::Higher), ConversionError);
            EXPECT_FALSE(c.persistent ? PersistentData::Has("k", domain) : Engine::PlayerPrefs::HasKey("k"));
        }
    }
}

TEST_F(TrackedKeysTest, Comparisons) {
    EXPECT_EQ(CompareValues(0.1f, 0.1000001f), -1);
    EXPECT_EQ(CompareValues(0.1f, 0.1f), 0);
    EXPECT_EQ(CompareValues(std::numeric_limits<float>::denorm_min(), 0.0f), 0);
    // With a NaN on either side the answer is -1, so swapping the arguments does not flip the sign
    // and a caller cannot rely on a consistent order.
    EXPECT_EQ(CompareValues(std::nanf(""), 1.0f), -1);
    EXPECT_EQ(CompareValues(1.0f, std::nanf("")), -1);
    // The first differing character decides, 1 before 9. Numbers kept as text need padding to one
    // width to order by value, as in the next line.
    EXPECT_EQ(CompareValues(std::optional<std::string>("12"), std::optional<std::string>("9")), -1);   // as text
    EXPECT_EQ(CompareValues(std::optional<std::string>("0012"), std::optional<std::string>("0009")), 1);
    EXPECT_EQ(CompareValues(std::nullopt, std::optional<std::string>("")), -1);
    // UTF-16 code units: a character beyond U+FFFF (a surrogate pair) sorts below U+FF61.
    EXPECT_EQ(CompareValues(std::optional<std::string>("\xF0\x9D\x84\x9E"), std::optional<std::string>("\xEF\xBD\xA1")), -1);
    EXPECT_EQ(CompareValues(-3, 2), -1);
}

TEST_F(TrackedKeysTest, TheGamesEntriesAndRulesJoinTheFrameworksOwn) {
    UseAsset(R"({
      "IsActive": true, "SelectByIAPAmount": true, "LocalDataVersion": 3,
      "TrackedPreferenceKeys": {
        "Game.Notes": {"dataType": "String", "updatePriority": "Primary"},
        "DEZ.Progress": {"dataType": "String", "updatePriority": "Secondary"},
        "Game.Coins": {"dataType": "Int", "updatePriority": "Primary"}
      },
      "TrackedPersistentDataKeys": {"Meta/Art": {"Pieces": {"dataType": "String"}, "Count": {"dataType": "Int"}}},
      "CombinationRules": [
        {"key": "DEZ.Progress", "comparisonType": "Lower"},
        {"key": "Game.Coins", "comparisonType": "Higher", "linkedKeys": ["Game.Notes", ""]},
        {"key": "Game.Coins", "comparisonType": "Lower"},
        {"key": "Untracked", "comparisonType": "Higher"},
        {"key": "Meta/Art/Pieces", "comparisonType": "Custom", "combinatorTypeRef": "TrackedKeysTest.KeepLocal", "linkedKeys": ["Game.Notes"]},
        {"key": "Meta/Art/Count", "comparisonType": "Custom", "combinatorTypeRef": "TrackedKeysTest.KeepLocal"},
        {"key": "Game.Notes", "comparisonType": "Custom"}
      ],
      "SelectionRules": [
        {"key": "Game.Coins", "comparisonType": "First"},
        {"key": "Game.Coins", "comparisonType": "Higher"},
        {"key": "Game.Coins", "comparisonType": "Lower"},
        {"key": "Untracked", "comparisonType": "Lower"}
      ]
    })");
    Log::SetLogRate(LogLevel::Info);
    Engine::Debug::Capture capture;
    PlaceholderSync sync;
    sync.PrepareDataEntryRules();

    EXPECT_EQ(*sync.TrackedConfig("DEZ.Progress"), (KeyConfig{DataType::Int, UpdatePriority::Primary}));   // the framework's
    std::vector<std::string> keys;
    for (const auto& [key, config] : sync.TrackedKeyConfigs()) keys.push_back(key);
    // Guards the step back by two below. The asset's preference keys follow the framework's and
    // keep their order in the file, Notes before Coins.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"Game.Notes", "Game.Coins"}));
    EXPECT_EQ(keys.front(), "DEZ.UserProperties");
    ASSERT_TRUE(sync.TrackedConfig("Meta/Art/Count"));
    EXPECT_EQ(sync.TrackedConfig("Meta/Art/Count")->dataType, DataType::Int);
    // Operators are shared objects, so the address identifies them: the slash in the name picks
    // the persistent store, the data type picks the operator. An untracked key has none.
    EXPECT_EQ(sync.OperatorOf("Meta/Art/Count"), &PersistentDataOperator(DataType::Int));
    EXPECT_EQ(sync.OperatorOf("Game.Coins"), &PreferencesOperator(DataType::Int));
    EXPECT_EQ(sync.OperatorOf("Untracked"), nullptr);

    // The framework's Higher stands against the asset's Lower, and of the two asset rules for
    // Game.Coins the first counts.
    EXPECT_EQ(*sync.CombinationRules().Find("DEZ.Progress"), ComparisonType::Higher);
    EXPECT_EQ(*sync.CombinationRules().Find("Game.Coins"), ComparisonType::Higher);
    // The map keeps linked keys as listed, the empty one included. The set leaves that one out and
    // holds Game.Notes once, though two rules link it.
    EXPECT_EQ(*sync.LinkedKeysMap().Find("Game.Coins"), (std::vector<std::string>{"Game.Notes", ""}));
    EXPECT_EQ(sync.LinkedKeysSet(), (std::set<std::string>{"Game.Notes"}));
    EXPECT_EQ(*sync.CombinationRules().Find("Meta/Art/Pieces"), ComparisonType::Custom);
    EXPECT_EQ(*sync.CustomCombinatorTypeRefs().Find("Meta/Art/Pieces"), "TrackedKeysTest.KeepLocal");
    // Three ways to lose a rule: Custom on an Int, since combinators work on text; Custom without
    // a class; and a key that is not tracked.
    EXPECT_FALSE(sync.CombinationRules().Contains("Meta/Art/Count"));
    EXPECT_FALSE(sync.CombinationRules().Contains("Game.Notes"));
    EXPECT_FALSE(sync.CombinationRules().Contains("Untracked"));
    EXPECT_TRUE(capture.Contains("Custom rule for key 'Meta/Art/Count' requires DataType=String but tracked DataType is Int; rule skipped"));
    EXPECT_TRUE(capture.Contains("Custom rule for key 'Game.Notes' has no combinator type assigned; rule skipped"));

    std::vector<std::pair<std::string, ComparisonType>> selection(sync.SelectionRules().begin(), sync.SelectionRules().end());
    // The refused First rule does not use up its key: the Higher rule after it is taken, and the
    // Lower one then comes too late.
    EXPECT_EQ(selection, (std::vector<std::pair<std::string, ComparisonType>>{{"DEZ.TotalMoneySpent", ComparisonType::Higher},
                                                                              {"Game.Coins", ComparisonType::Higher}}));
    EXPECT_TRUE(capture.Contains("[UnsupportedSelectionRule] Selection rule for key 'Game.Coins' uses unsupported comparisonType First "
                                 "(selection rules only allow Higher/Lower)"));
}

// The return value tells the stores apart, not the domain: /x has an empty domain and is still
// persistent. Splitting at the last slash lets a domain hold slashes itself, as Meta/Art does.
TEST_F(TrackedKeysTest, MemberNamesSplitAtTheirLastSlash) {
    struct Case {
        const char* name;
        bool persistent;
        const char *domain, *key;
    } cases[] = {{"DEZ.Progress", false, "", "DEZ.Progress"}, {"Default/CurrentLevel", true, "Default", "CurrentLevel"},
                 {"Meta/Art/Pieces", true, "Meta/Art", "Pieces"}, {"/x", true, "", "x"}};
    for (const Case& c : cases) {
        std::string key, domain;
        EXPECT_EQ(BaseUserDataSynchronizer::TryGetDomainAndKey(c.name, key, domain), c.persistent) << c.name;
        EXPECT_EQ(domain, c.domain) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
}

TEST_F(TrackedKeysTest, CombinatorsByClassName) {
    const Engine::TypeInfo* keep = Combinators::Find("TrackedKeysTest.KeepLocal");
    ASSERT_TRUE(keep);
    EXPECT_TRUE(Combinators::IsConcrete(*keep));
    std::optional<std::string> final;
    std::string reason;
    EXPECT_TRUE(Combinators::Create(*keep)->Combine("cloud", "local", final, reason));
    EXPECT_EQ(final, "local");
    // An unknown name gives null and no error, so callers must check the result before they use
    // it.
    EXPECT_FALSE(Combinators::Find("TrackedKeysTest.Missing"));
    const Engine::TypeInfo* other = Combinators::Find("TrackedKeysTest.NotACombinator");
    ASSERT_TRUE(other);
    EXPECT_FALSE(Combinators::IsConcrete(*other));
    EXPECT_THROW(Combinators::Create(*other), std::runtime_error);
    EXPECT_FALSE(Combinators::IsConcrete(Engine::TypeOf<IDataCombinator>()));
}

// Reads the shipped asset, as UseAsset is not called, so a change to that asset's level entry,
// selection rules or data version has to be matched here.
TEST_F(TrackedKeysTest, TheShippedAssetTracksTheCurrentLevel) {
    auto config = CloudPrefsConfig::Instance();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->IsActive);
    EXPECT_EQ(config->LocalDataVersion, 1);
    PlaceholderSync sync;
    sync.PrepareDataEntryRules();
    ASSERT_TRUE(sync.TrackedConfig("Default/CurrentLevel"));
    EXPECT_EQ(*sync.TrackedConfig("Default/CurrentLevel"), (KeyConfig{DataType::Int, UpdatePriority::Primary}));
    EXPECT_EQ(*sync.CombinationRules().Find("Default/CurrentLevel"), ComparisonType::Higher);
    EXPECT_TRUE(sync.SelectionRules().Empty());
}

// The JSON breaks off inside an array. Instance() then gives null and logs a line, and the
// synchroniser's constructor throws, so no object exists with empty tables.
TEST_F(TrackedKeysTest, AnUnreadableAssetLeavesNoSynchroniser) {
    UseAsset("[1, 2");
    Engine::Debug::Capture capture;
    EXPECT_FALSE(CloudPrefsConfig::Instance());
    EXPECT_TRUE(capture.Contains("CloudPrefsConfig cannot be read"));
    EXPECT_THROW(PlaceholderSync(), std::runtime_error);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
