// The drop-down through taps: opening the list, choosing a row, title rows that cannot be chosen,
// the blocker that closes it, the scrolled list, -1 for nothing chosen and a failing listener.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

// Drives a drop-down of five rows, two of them titles, through queued mouse input. Row numbers and
// Value() count the titles too, so "alpha" is 1 and not 0.
class DropdownTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Tap relies on this line and the next: the hook has Frame() pass queued input on, and the
        // EventSystem turns it into pointer events.
        Input::InstallFrameHook();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // 600 x 80 at the screen's top half: (200..800, 1460..1540).
        auto* rect = Rect("Dropdown", nullptr, {600, 80}, {0, 500});
        rect->GameObject()->AddComponent<Image>();
        dropdown = rect->GameObject()->AddComponent<Dropdown>();
        // Row() counts on this height: the centre of row 2 is 1460 - 4 - 25 - 100 = 1331.
        dropdown->itemHeight = 50;
        dropdown->captionText = Rect("Label", rect->GameObject(), {580, 70})->GameObject()->AddComponent<Text>();
        dropdown->SetOptions({{"FRAMEWORK", false}, {"alpha", true}, {"beta", true}, {"GAME", false}, {"gamma", true}});
        dropdown->OnValueChanged().AddListener([this](int i) { changes.push_back(i); });
        Frame();
    }
    // Press and release get a frame apiece, and both happen at the same point, so the press cannot
    // turn into a drag.
    void Tap(Vector2 p) {
        Input::QueueMouseButton(0, true, p);
        Frame();
        Input::QueueMouseButton(0, false, p);
        Frame();
    }
    // The centre of row i of the open list (rows of 50 under the control's bottom edge at 1460, 4 apart).
    Vector2 Row(int i) const { return {500, 1460 - 4 - 25 - 50.0f * static_cast<float>(i)}; }
    const Vector2 control{500, 1500};
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ATapOpensTheListAndATapOnARowChoosesIt) {
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_EQ(dropdown->captionText->GetText(), "");
    Tap(control);
    ASSERT_TRUE(dropdown->IsExpanded());
    // An ASSERT, since indexing the items below would run past the end of a shorter list.
    ASSERT_EQ(dropdown->ListItems().size(), 5u);
    EXPECT_EQ(dropdown->ListItems()[2]->text->GetText(), "beta");
    Tap(Row(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->captionText->GetText(), "beta");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    Tap(control);
    Tap(Row(2));
    EXPECT_EQ(changes, (std::vector<int>{2})) << "the same row again is no change";
}

TEST_F(DropdownTest, TitleRowsCannotBeChosenAndRowsMadeUnselectableOnShowNeither) {
    // The listener runs once the rows exist, which lets it reach row 4 and switch it off before
    // that row is tapped.
    dropdown->OnShow().AddListener([this] { dropdown->ListItems()[4]->SetInteractable(false); });
    Tap(control);
    Tap(Row(0));
    EXPECT_TRUE(dropdown->IsExpanded()) << "a title row keeps the list open";
    Tap(Row(4));
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_TRUE(changes.empty());
    Tap(Row(1));
    EXPECT_EQ(dropdown->Value(), 1);
}

TEST_F(DropdownTest, ATapBesideTheListClosesItWithoutAChange) {
    Tap(control);
    Tap({100, 300});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    // The recorded changes are checked before this call, so the test says nothing about whether
    // SetValue notifies.
    dropdown->SetValue(4);
    dropdown->SetOptions({{"one", true}});
    EXPECT_EQ(dropdown->Value(), -1) << "the index named no option any more";
    EXPECT_EQ(dropdown->captionText->GetText(), "");
}

TEST_F(DropdownTest, ALongListScrollsInsideItsHeight) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("key_" + std::to_string(i));
    dropdown->ClearOptions();
    dropdown->AddOptions(many);
    dropdown->maxListHeight = 500;
    dropdown->SetValueWithoutNotify(30);
    Tap(control);
    // The 40 rows of 50 make 2000 units, cut to 500. Row 30's centre is 30 * 50 + 25 = 1525 below
    // the top of the content, so the list has to be scrolled by 1525 - 250 = 1275 for it to lie in
    // the middle, within the 1500 available. The two Parent() steps go from a row past its
    // container to the list.
    auto* list = RectTransform::Of(dropdown->ListItems()[0]->GameObject()->Parent()->Parent());
    EXPECT_FLOAT_EQ(list->GetRect().height, 500);
    // The chosen row is scrolled into the middle of the list: a tap there picks it.
    Tap({500, 1456 - 250});
    EXPECT_EQ(dropdown->Value(), 30);
    EXPECT_TRUE(changes.empty()) << "already chosen";
}

TEST_F(DropdownTest, AFailingChangeListenerIsLoggedAndTheFrameGoesOn) {
    // Two listeners now hear the change, this one and the recorder from SetUp; the exception must
    // spoil neither the recorded entry nor the next opening.
    dropdown->OnValueChanged().AddListener([](int) { throw std::runtime_error("dropdown handler broke"); });
    Debug::Capture capture;
    Tap(control);
    Tap(Row(1));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "dropdown handler broke"));
    EXPECT_EQ(changes, (std::vector<int>{1}));
    Tap(control);
    EXPECT_TRUE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace Engine::UITesting
