// The admin panel's library tab as its scene opens it over the main menu (super-user mode on before
// the services are made, so they declare their hooks): the root list, folders with each kind of field,
// the pin bar, and the QA utility driven through the panel's own controls (taps, typed text, long
// presses), drawn headless with pixels probed where the parts must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AdminScenes.h"
#include "app/tests/AdminShotSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "architecture/Admin.h"
#include "architecture/admin/KelvarAdminPanel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/RootAdminPanel.h"
#include "framework/core/UIElements.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
namespace K = Quenor::Kelvar;

// The three pin slots lie inside the library's panel, side by side above its root list.
void ExpectThePinSlotsInsideThePanel() {
    // Corners read before a layout pass could be stale, so every rectangle below depends on this
    // call.
    Engine::Canvas::ForceUpdateCanvases();
    using Lexora::AppTesting::AdminShots::Part;
    Engine::GameObject* admin = Quenor::Ostrel::UIElements::AdminPanel();
    // Corner 0 is the lower left and corner 2 the upper right, so the rectangle's y is its bottom
    // edge and y + height its top.
    auto screen = [](Engine::GameObject* go) {
        const auto c = Engine::RectTransform::Of(go)->GetWorldCorners();
        const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(c[0]), b = Engine::RectTransformUtility::WorldToScreenPoint(c[2]);
        return Engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    Engine::GameObject* library = Part(admin, "Library");
    Engine::GameObject* list = Part(admin, "RootList");
    ASSERT_TRUE(library && list);
    const Engine::Rect panel = screen(library), rows = screen(list);
    // Holds the right edge of the slot before. Starting at -1 lets the first slot pass even at x =
    // 0.
    float right = -1;
    for (const char* name : {"PinnedFieldLeft", "PinnedFieldMiddle", "PinnedFieldRight"}) {
        Engine::GameObject* slot = Part(admin, name);
        ASSERT_NE(slot, nullptr) << name;
        const Engine::Rect r = screen(slot);
        EXPECT_GE(r.x, panel.x) << name;
        // The half pixel here and below absorbs rounding in the conversion from world to screen.
        EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f) << name;
        EXPECT_LE(r.y + r.height, panel.y + panel.height + 0.5f) << name << " sticks out above the panel";
        // Screen y grows upwards, so a slot above the list has its bottom edge at or over the
        // list's top edge.
        EXPECT_GE(r.y, rows.y + rows.height - 0.5f) << name << " overlaps the root list";
        EXPECT_GT(r.x, right) << name << " overlaps the slot before it";
        EXPECT_GT(r.width, 40.0f) << name;
        right = r.x + r.width;
    }
    const Engine::Rect left = screen(Part(admin, "PinnedFieldLeft"));
    // After the loop `right` is the last slot's right edge, so this compares the two outer
    // margins. With a panel from 20 to 520 and slots from 40 to 500, both are 20.
    EXPECT_NEAR(left.x - panel.x, panel.x + panel.width - right, 2.0f) << "the slots centred in the panel";
}

// SetUp opens the library scene and keeps its panel, and the helpers then act as a user would:
// Folder walks to a folder, Type and Choose edit its fields through queued input, and Value reads
// the registry behind them. Comparing Value with what was typed shows what the edit did to the
// stored value, apart from what the widget displays.
class AdminLibrary : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 540, 960> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        Open(Lexora::App::AdminLibrarySceneName);
        StepFor(1.0);
        panel = Quenor::Ostrel::UIElements::AdminPanel()->GetComponentInChildren<K::KelvarAdminPanel>(false);
    }
    // The value and method registries are static and outlive a test, so they are emptied here,
    // after the UI built on them and before the base fixture goes.
    void TearDown() override {
        Quenor::Ostrel::UIElements::Reset();
        K::AdminValueRegistry::Reset();
        K::AdminMethodRegistry::Reset();
        Offscreen::TearDown();
    }
    static Engine::GameObject* Part(Engine::GameObject* root, const std::string& name) {
        return Lexora::AppTesting::AdminShots::Part(root, name);
    }
    // Null means the part is not on show. Folder and several tests rely on that to tell the root
    // list from an open folder.
    Engine::GameObject* Shown(const std::string& name) const { return Part(Quenor::Ostrel::UIElements::AdminPanel(), name); }
    static Vector2 Centre(Engine::GameObject* go) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return Engine::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    // Three pixels in from the lower left corner: on the background of a button or field, away
    // from text in its middle. Colour probes use this point and taps use Centre.
    static Vector2 Inside(Engine::GameObject* go) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        return Engine::RectTransformUtility::WorldToScreenPoint(corners[0]) + Vector2(3, 3);
    }
    // Press and release fall in different frames, so the UI sees both. The default hold equals the
    // one frame already stepped and adds nothing; a hold of 0.9 steps 0.9 seconds more before the
    // release, which makes it a long press.
    void TapAt(Vector2 p, double hold = 1.0 / 60) {
        Engine::Input::QueueMouseButton(0, true, p);
        Step(1.0 / 60);
        if (hold > 1.0 / 60) StepFor(hold, 0.1);
        Engine::Input::QueueMouseButton(0, false, p);
        Step(1.0 / 60);
    }
    // This name hides the base fixture's TapOn, so a tap in this class goes by the part's name, or
    // by point through TapAt.
    void TapOn(const std::string& name, double hold = 1.0 / 60) {
        Engine::GameObject* go = Shown(name);
        ASSERT_NE(go, nullptr) << name;
        TapAt(Centre(go), hold);
    }
    void Open(const char* scene) { GameplaySceneTest::Open(scene); }
    // Opens a root folder from the root list.
    void Folder(const std::string& name) {
        // The root list is missing while a folder is open, so Back is tapped only then. Tests can
        // therefore go from one folder straight to another.
        if (!Shown("RootList")) TapOn("Back");
        TapOn(name);
        // The path confirms that the tap opened this folder, since field names such as "Amount"
        // occur in more than one.
        ASSERT_EQ(panel->SelectedPath(), name);
    }
    // Open the folder with Folder before asking for its field by name.
    const K::AdminField& Field(const std::string& name) const { return panel->Fields().at(name); }
    // Types into a field's input and ends the edit with Return.
    void Type(const std::string& field, const std::string& text) {
        Engine::InputField* input = Field(field).input;
        ASSERT_NE(input, nullptr) << field;
        // The tap gives the field focus, and each Backspace then takes off a character until none
        // is left. The new text thus replaces the old one, and the field must accept both focus
        // and Backspace for the loop to end.
        TapAt(Centre(input->GameObject()));
        while (!input->GetText().empty()) Tap(Engine::KeyCode::Backspace);
        // Queued text arrives with the next step, so a frame must pass before Return ends the
        // edit.
        Engine::Input::QueueText(text);
        Step(1.0 / 60);
        Tap(Engine::KeyCode::Return);
    }
    void Choose(const std::string& field, const std::string& option) {
        Engine::Dropdown* dropdown = Field(field).dropdown;
        ASSERT_NE(dropdown, nullptr) << field;
        // The options can be tapped only while the list is expanded, so it is opened first and
        // checked before the search.
        TapAt(Centre(dropdown->GameObject()));
        ASSERT_TRUE(dropdown->IsExpanded());
        for (auto* item : dropdown->ListItems())
            if (item->text->GetText() == option) {
                // Leave the loop straight after this tap: it destroys the items being walked over.
                TapAt(Centre(item->GameObject()));
                return;
            }
        ADD_FAILURE() << "no option " << option;
    }
    // An unknown path gives "?", so a misspelt or unregistered one shows up as a failed comparison
    // instead of a null access.
    static std::string Value(const std::string& path) {
        auto member = K::AdminValueRegistry::GetMemberByPath(path);
        return member ? K::AdminValueRegistry::ToText(K::AdminValueRegistry::GetInstance(*member)) : "?";
    }
    bool PanelOpen() const { return Quenor::Ostrel::UIElements::AdminPanel()->ActiveSelf(); }
    // Some edits and buttons close the panel, and a test must call this before it taps the panel
    // again. The frame lets it come back before input arrives.
    void Reopen() {
        Quenor::Ostrel::UIElements::AdminPanel()->SetActive(true);
        Step(1.0 / 60);
    }
    // Draw before probing: Expect looks at the picture and does not draw one itself.
    void Shot(const std::string& name) {
        DrawSettled(Engine::Color(0, 0, 0, 1));
        Shoot("admin-library-" + name);
    }
    void Expect(const char* what, Engine::GameObject* go, Engine::Color colour, int tolerance = 14) {
        ASSERT_NE(go, nullptr) << what;
        ExpectPixel(what, Inside(go), colour, what, tolerance);
    }
    // Borrowed from the scene and set in SetUp; nothing here deletes it.
    K::KelvarAdminPanel* panel = nullptr;
};

TEST_F(AdminLibrary, TheRootListShowsTheQaFoldersInOrderUnderTheLitTab) {
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown("RootList"));
    EXPECT_EQ(Shown("Folder"), nullptr);
    std::vector<std::string> roots;
    // Children come in display order, so comparing names also compares the order of the buttons.
    for (Engine::GameObject* b : panel->_buttonPanel->Children()) roots.push_back(b->Name());
    const std::vector<std::string> qa{"Meta", "Level", "Data", "Hint", "Coin", "Ruby", "Win Level", "Museum Tour", "Mission Center",
                                      "Notifications", "ProgressiveMission", "DailyPuzzle", "Achievements"};
    const auto meta = std::find(roots.begin(), roots.end(), "Meta");
    // If "Meta" is missing the distance is 0 and the test stops here, before the range below would
    // run past the end.
    ASSERT_GE(roots.end() - meta, static_cast<long>(qa.size()));
    // The 13 folders must follow each other without a gap, while other pages may stand before or
    // after them.
    EXPECT_EQ(std::vector<std::string>(meta, meta + static_cast<long>(qa.size())), qa) << "the utility's folders, in its order";
    // Gathered only to show the whole list when a page below is not found.
    std::string listed;
    for (const std::string& root : roots) listed += root + "; ";
    for (const char* page : {"Scroll", "Custom Vibration", "Preset Vibration", "Vibration Capabilities"})
        EXPECT_NE(std::find(roots.begin(), roots.end(), page), roots.end())
            << page << ": the scroll tuner's and the vibrations' pages show too; listed: " << listed;
    Shot("root");
    Expect("library tab, open", Shown("LibraryTab"), Quenor::Ostrel::RootAdminPanel::ActiveColor());
    EXPECT_EQ(Shown("GameTab"), nullptr) << "the game names no admin panel of its own";
    Expect("Meta folder button", Shown("Meta"), K::KelvarAdminLook::FolderButton());
    Expect("Achievements folder button", Shown("Achievements"), K::KelvarAdminLook::FolderButton());
    for (const char* slot : {"PinnedFieldLeft", "PinnedFieldMiddle", "PinnedFieldRight"})
        Expect(slot, Shown(slot), K::KelvarAdminLook::SlotBack());
    ExpectThePinSlotsInsideThePanel();
}

// A tablet's screen: the slots keep to the panel's size, not the screen's pixels.
class AdminLibraryTablet : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, 1536, 2048> {
protected:
    // This fixture has another screen size and so does not derive from AdminLibrary; it has to
    // empty the same static registries itself.
    void TearDown() override {
        Quenor::Ostrel::UIElements::Reset();
        K::AdminValueRegistry::Reset();
        K::AdminMethodRegistry::Reset();
        Offscreen::TearDown();
    }
};

TEST_F(AdminLibraryTablet, ThePinSlotsStayInsideThePanel) {
    // No SetUp opens the scene for this fixture, so the test does, with the same second to settle.
    Open(Lexora::App::AdminLibrarySceneName);
    StepFor(1.0);
    DrawSettled(Engine::Color(0, 0, 0, 1));
    Shoot("admin-library-tablet");
    ExpectThePinSlotsInsideThePanel();
    const auto slot = Engine::RectTransform::Of(Lexora::AppTesting::AdminShots::Part(Quenor::Ostrel::UIElements::AdminPanel(), "PinnedFieldLeft"))->GetWorldCorners();
    ExpectPixel("left slot", Engine::RectTransformUtility::WorldToScreenPoint(slot[0]) + Vector2(4, 4), K::KelvarAdminLook::SlotBack(), "the slot's colour", 14);
}

TEST_F(AdminLibrary, FoldersBuildEachKindOfFieldAndTheirButtons) {
    Folder("Mission Center");
    EXPECT_EQ(Field("Mission Type").kind, K::AdminFieldKind::Enum);
    EXPECT_EQ(Field("Map").kind, K::AdminFieldKind::Enum);
    EXPECT_EQ(Field("Amount").kind, K::AdminFieldKind::Text);
    // Asserted, not expected, because the next lines use the drop-down that only this kind of
    // field is sure to have.
    ASSERT_EQ(Field("Variant").kind, K::AdminFieldKind::List);
    ASSERT_EQ(Field("Variant").dropdown->Options().size(), 2u);
    EXPECT_EQ(Field("Variant").dropdown->Options()[1].text, "1");
    EXPECT_EQ(Field("Map").dropdown->SelectedText(), "Asia");
    EXPECT_EQ(Field("Amount").input->contentType, Engine::InputField::ContentType::IntegerNumber);
    Shot("mission-center");
    Expect("map field", Field("Map").dropdown->GameObject(), K::KelvarAdminLook::FieldBack());
    Expect("amount field", Field("Amount").input->GameObject(), K::KelvarAdminLook::FieldBack());
    Expect("reset button", Shown("Reset"), K::KelvarAdminPanel::NormalButtonColor());
    // A lower field has a smaller y. The extra pixel also admits the two fields side by side in
    // one row.
    EXPECT_LT(Centre(Shown("Variant")).y, Centre(Shown("Mission Type")).y + 1) << "fields in declaration order, top down";
    EXPECT_LT(Centre(Shown("Reset")).y, Centre(Shown("Variant")).y) << "the buttons below the fields";

    Folder("DailyPuzzle");
    ASSERT_EQ(Field("Free Unlock Mode").kind, K::AdminFieldKind::Bool);
    Shot("daily-puzzle");
    // The field starts as false, so the false button is the lit one of the pair until the tap
    // below.
    Expect("false lit", Field("Free Unlock Mode").falseButton->GameObject(), K::AdminBoolMultiselect::HighlightedColor(), 20);
    Expect("true dim", Field("Free Unlock Mode").trueButton->GameObject(), K::AdminBoolMultiselect::DisabledColor(), 20);
    // The tap goes to the widget and the check to the registry, which proves that the button
    // writes the value through.
    TapAt(Centre(Field("Free Unlock Mode").trueButton->GameObject()));
    EXPECT_EQ(Value("DailyPuzzle/Free Unlock Mode"), "True");

    Folder("Preset Vibration");
    ASSERT_EQ(Field("Vibration Pattern").kind, K::AdminFieldKind::Enum);
    Choose("Vibration Pattern", "HeavyImpact");
    EXPECT_EQ(Value("Preset Vibration/Vibration Pattern"), "HeavyImpact");
    TapOn("Back");
    EXPECT_TRUE(Shown("RootList"));
}

TEST_F(AdminLibrary, TypedValuesAreClampedAndTheEditedFieldKeepsItsText) {
    Folder("Meta");
    // The name's dash is three UTF-8 bytes, and the literal is split after them because a hex
    // escape would otherwise swallow the digits 1 and 4 that follow. Of the cases, 20 comes down
    // to 14 and -5 up to 1, but Room ID keeps its 9: a range in a label does not clamp by itself.
    struct Case {
        const char* field;
        const char* typed;
        const char* path;
        const char* value;
    } cases[] = {
        {"Movement ID (1\xE2\x80\x93" "14)", "20", "Meta/Movement ID (1\xE2\x80\x93" "14)", "14"},
        {"Movement ID (1\xE2\x80\x93" "14)", "-5", "Meta/Movement ID (1\xE2\x80\x93" "14)", "1"},
        {"Room ID (1\xE2\x80\x93" "4)", "9", "Meta/Room ID (1\xE2\x80\x93" "4)", "9"},
    };
    for (const auto& c : cases) {
        // Names the field and the typed text in a failure, as two cases share one field.
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        Type(c.field, c.typed);
        EXPECT_EQ(Value(c.path), c.value);
    }
    Folder("Achievements");
    // Both ends of the range are tried: 150 stops at 100 and, below, -5 stops at 0.
    Type("Percent (0-100)", "150");
    EXPECT_EQ(Value("Achievements/Percent (0-100)"), "100");
    Type("Percent (0-100)", "-5");
    EXPECT_EQ(Value("Achievements/Percent (0-100)"), "0");

    Folder("Museum Tour");
    // The leading zeros tell the two apart: the stored number reads back as 7 while the field
    // still holds what was typed.
    Type("Amount", "007");
    EXPECT_EQ(Value("Museum Tour/Amount"), "7");
    EXPECT_EQ(Field("Amount").input->GetText(), "007") << "the refresh after an edit skips the edited field";
    Choose("Quests", "FindWordsByLength");
    EXPECT_EQ(Value("Museum Tour/Quests"), "FindWordsByLength");
}

TEST_F(AdminLibrary, CoinsAddUpWhileTheFieldShowsTheLastNumberAndThePanelCloses) {
    auto inventory = K::RootContextCreator::ProjectContext()->Resolve<PlayerInventory>();
    ASSERT_NE(inventory, nullptr);
    // Measured against the starting balance, so the test does not depend on how many coins a new
    // player has.
    const int before = inventory->Get<Coin>();
    Folder("Coin");
    // Ending the edit adds 50 coins and closes the panel, hence the Reopen before the second edit.
    Type("Count", "50");
    EXPECT_FALSE(PanelOpen());
    Reopen();
    Type("Count", "50");
    // Two edits of 50 give 100 more. Setting the balance instead of adding to it would fail here.
    EXPECT_EQ(inventory->Get<Coin>(), before + 100);
    Reopen();
    // The field shows the last amount entered, not the balance.
    EXPECT_EQ(Field("Count").input->GetText(), "50");
}

TEST_F(AdminLibrary, ButtonsPinOnALongPressAndFieldsOnALabelTapUpToThreeSlots) {
    Folder("Mission Center");
    TapOn("Reset", 0.9);   // held: pinned, not run
    EXPECT_EQ(K::PinnedAdminValues::PinnedPaths()[0], "Mission Center/Reset");
    // For a field the label is the pin control and a short tap is enough, whereas a button needs
    // the long press because a short tap runs it.
    TapAt(Centre(Field("Variant").labelButton->GameObject()));
    TapAt(Centre(Field("Map").labelButton->GameObject()));
    // Slots fill from the left in the order of pinning.
    EXPECT_EQ(K::PinnedAdminValues::PinnedPaths(),
              (std::vector<std::string>{"Mission Center/Reset", "Mission Center/Variant", "Mission Center/Map"}));
    TapAt(Centre(Field("Amount").labelButton->GameObject()));
    // None as the first free position means that all three slots are taken.
    EXPECT_EQ(K::PinnedAdminValues::GetFirstFreePosition(), K::AdminPinPosition::None);
    EXPECT_EQ(Field("Amount").labelButton->label->Color(), K::KelvarAdminPanel::NormalTextColor()) << "a fourth pin is refused";
    Shot("pins");
    // Searched from the slot down, because the open folder has a button of the same name.
    Expect("pinned button", Part(Shown("PinnedFieldLeft"), "Reset"), K::KelvarAdminPanel::HighlightedButtonColor());
    Expect("pinned list field", Part(Shown("PinnedFieldMiddle"), "Choice"), K::KelvarAdminLook::FieldBack());

    // A change made in the folder shows in the pinned copy; the copy writes the value itself.
    Choose("Variant", "1");
    // The pointer to the pinned copy is kept while another folder opens, so the copy must survive
    // that change.
    auto* copy = Part(Shown("PinnedFieldMiddle"), "Choice")->GetComponent<Engine::Dropdown>();
    EXPECT_EQ(copy->SelectedText(), "1");
    // With another folder open, the folder's own Variant field is out of the way and the change
    // below can come only from the pinned copy.
    Folder("Meta");
    TapAt(Centre(copy->GameObject()));
    // A tap on an option closes the list and destroys its items.
    for (auto* item : copy->ListItems())
        if (item->text->GetText() == "0") {
            TapAt(Centre(item->GameObject()));
            break;
        }
    EXPECT_EQ(Value("Mission Center/Variant"), "0");

    // A second long press unpins.
    // The folder's own button, not its pinned copy above the folders.
    Folder("Mission Center");
    // Starting at the folder's button grid keeps the search away from the pin bar.
    Engine::GameObject* reset = Part(panel->_methodGridLayoutGroup->GameObject(), "Reset");
    Expect("pinned button in its folder", reset, K::KelvarAdminPanel::HighlightedButtonColor());
    TapAt(Centre(reset), 0.9);
    EXPECT_EQ(K::PinnedAdminValues::PinnedPaths()[0], "");
}

TEST_F(AdminLibrary, ButtonsRunTheirActionsAndFailuresAreLoggedWithoutClosingThePanel) {
    // Created before the first tap, as it has to be listening when the messages checked below are
    // written.
    Engine::Debug::Capture log;
    Folder("DailyPuzzle");
    // A refused action leaves the panel open, so the next values can be typed without Reopen.
    TapOn("Enter");   // month 0
    EXPECT_TRUE(log.Contains("Month 0 is outside 1 to 12"));
    EXPECT_TRUE(PanelOpen());
    Type("Month", "2");
    // February 2026 has 28 days, so 30 is cut to 28: the count becomes 28 and the current date the
    // 28th. This time the action succeeds and closes the panel.
    Type("DaysCompleted", "30");
    TapOn("Enter");
    auto daily = K::RootContextCreator::ProjectContext()->Resolve<DailyPuzzleService>();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->GetCurrentDate().Date(), Engine::DateTime(2026, 2, 28));
    EXPECT_EQ(daily->GetHowManyDaysCompleted(2026, 2), 28);
    EXPECT_FALSE(PanelOpen());

    Reopen();
    Folder("Notifications");
    TapOn("Schedule All (10s, staggered)");
    // Each reason is expected three seconds after the one before, at 10, 13, 16 and 19 seconds, so
    // the order of the names below matters.
    int delay = 10;
    for (const char* reason : {"DailyQuestNotification", "DailyPuzzleNotification", "ProgressiveMissionNotification", "GeneralGameNotification"}) {
        const std::string line = "[Admin] -> Scheduled QA notification reason='" + std::string(reason) + "' in " + std::to_string(delay) + "s";
        EXPECT_TRUE(log.Contains(line)) << line;
        delay += 3;
    }

    Reopen();
    Folder("Scroll");
    // Read first, so the check that a failed edit changes nothing holds for any starting rate.
    const std::string before = Value("Scroll/Deceleration Rate");
    // Text that cannot become a number: the edit must leave a log line and keep the old value.
    Type("Deceleration Rate", "fast");
    EXPECT_TRUE(log.Contains("is not a value of")) << "the failed conversion is logged";
    EXPECT_EQ(Value("Scroll/Deceleration Rate"), before);
}

}  // namespace
