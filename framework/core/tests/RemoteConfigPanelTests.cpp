// The override table's stored form and its operations from outside the remote-config tab, over a
// recording view standing for the tab.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// AddRow appends without looking for the key, so a panel that added a second row for an existing
// override would show up as a repeated entry in rows.
class RecordingView : public RemoteConfigPanel::View {
public:
    void Construct() override { ++constructed; }
    void AddRow(const std::string& key) override { rows.push_back(key); }
    void RemoveRow(const std::string& key) override { std::erase(rows, key); }
    std::string SelectedKey() const override { return selected; }
    void ShowValue(const std::string& text) override { shown = text; }
    int constructed = 0;
    std::vector<std::string> rows;
    std::string selected, shown;
};

class RemoteConfigPanelTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        PersistentData::Reset();
        fake = InstallFetchedFake();
        // These are the resolved values that overrides are measured against: "1" for a is
        // redundant and gets dropped, while "9" would be a real override.
        fake->live = {{"a", "1"}, {"b", "2"}};
    }
    void TearDown() override {
        // The finder can hold a lambda that captures this fixture and returns its view. It is
        // static and would outlive both, so it must be cleared before the fixture is destroyed.
        RemoteConfigPanel::FindInAdminPanel = nullptr;
        PersistentData::Reset();
        RemoteConfigTest::TearDown();
    }
    std::shared_ptr<FakeRemoteConfigBackend> fake;
    RecordingView view;
};

TEST_F(RemoteConfigPanelTest, TheStoredFormJoinsEntriesByLineFeedsAndReadsMultiLineValuesBack) {
    const struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> table;
        std::string stored;
    } cases[] = {
        {"empty", {}, ""},
        {"two entries", {{"A", "1"}, {"B", "2"}}, "A\u222B1\nB\u222B2"},
        {"multi-line value", {{"A", "{\n  \"x\": 1\n}"}, {"B", "2"}}, "A\u222B{\n  \"x\": 1\n}\nB\u222B2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigPanel::ModifiedParametersDict = c.table;
        RemoteConfigPanel::SaveRemotePanelValues();
        EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), c.stored);
        // Emptied first, so that whatever the table holds afterwards was read from the stored
        // text.
        RemoteConfigPanel::ModifiedParametersDict.clear();
        RemoteConfigPanel::ParseCustomRemoteConfigParams();
        EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict, c.table);
    }
}

TEST_F(RemoteConfigPanelTest, LoadingDropsValuesEqualToTheResolvedOnesAndSurvivesABrokenText) {
    SuperUser::SetModifiedRemoteConfigString("a\u222B1\nb\u222Bnew");
    RemoteConfigPanel::ParseCustomRemoteConfigParams();
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict, (std::map<std::string, std::string, std::less<>>{{"b", "new"}}));
    EXPECT_EQ(RemoteConfigManager::GetStringValue("b"), "new") << "the override wins";

    RemoteConfigPanel::ModifiedParametersDict.clear();
    // The first entry has two separators and b occurs twice. Loading must neither throw nor keep a
    // part of such text: the table ends up empty, without either value of b.
    SuperUser::SetModifiedRemoteConfigString("a\u222B1\u222B2\nb\u222Bx\nb\u222By");
    RemoteConfigPanel::ParseCustomRemoteConfigParams();
    EXPECT_TRUE(RemoteConfigPanel::ModifiedParametersDict.empty());
}

TEST_F(RemoteConfigPanelTest, WithoutATabNothingIsAddedAndTheErrorIsLogged) {
    Engine::Debug::Capture capture;
    // No finder is set in this test, so the panel has no view to work with. The override is then
    // refused as a whole, reaching neither the table in memory nor the stored key.
    RemoteConfigPanel::AddUpdatedParameter("a", "9");
    EXPECT_TRUE(capture.Contains("Couldn't add custom remote value, super user is not active"));
    EXPECT_TRUE(RemoteConfigPanel::ModifiedParametersDict.empty());
    EXPECT_FALSE(PersistentData::Has(SuperUser::MODIFIED_REMOTE_CONFIG_KEY, SuperUser::DOMAIN));
}

TEST_F(RemoteConfigPanelTest, AddingAndRemovingFromOutsideTheTabKeepOneRowPerOverride) {
    RemoteConfigPanel::FindInAdminPanel = [this] { return &view; };
    view.selected = "a";
    RemoteConfigPanel::AddUpdatedParameter("a", R"({"k":1})");
    EXPECT_EQ(view.constructed, 1) << "found in the admin panel and built without its search field";
    EXPECT_EQ(view.rows, std::vector<std::string>{"a"});
    EXPECT_NE(view.shown.find("\n"), std::string::npos) << "the selected key's value, indented";
    // A second value for the same key replaces the first in the table and leaves its row in place.
    RemoteConfigPanel::AddUpdatedParameter("a", "2");
    EXPECT_EQ(view.rows, std::vector<std::string>{"a"});
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "a\u222B" "2");

    RemoteConfigPanel::AddUpdatedParameter("a", "1");   // the remote value: the override goes
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
    // A marker text in place of the real stored form: a save would overwrite it with the
    // serialized table, so its survival proves that the call above the next check stored nothing.
    SuperUser::SetModifiedRemoteConfigString("untouched");
    RemoteConfigPanel::AddUpdatedParameter("b", "2");   // equal and no override: nothing saved
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "untouched");

    RemoteConfigPanel::AddUpdatedParameter("b", "3");
    // Clearing the shown text means that the "2" checked below must come from the removal. Once
    // the override 3 is gone, the selected key shows its live value again and the manager reads
    // that value too.
    view.shown.clear();
    view.selected = "b";
    RemoteConfigPanel::RemoveUpdatedParameter("b");
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(view.shown, "2");
    EXPECT_EQ(RemoteConfigManager::GetStringValue("b"), "2");
    // The view was constructed once, on first use, and served the whole run of additions and the
    // removal.
    EXPECT_EQ(view.constructed, 1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
