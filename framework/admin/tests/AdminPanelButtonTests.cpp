// The admin button through taps: its first place, the strip it starts as, a long press switching
// it to the draggable button and back, a tap toggling the admin panel, a drag moving it and storing
// its place in invariant text, and the header area and toggle button.
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "framework/admin/AdminPanelButton.h"
#include "framework/admin/tests/AdminTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

class AdminPanelButtonTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        Engine::PlayerPrefs::DeleteKey(AdminPanelButton::POSITION_KEY);
    }
    AdminPanelButton* Button() {
        auto* go = UIElements::AdminPanelButton();
        go->SetActive(true);
        Frame();
        return go->GetComponent<AdminPanelButton>();
    }
    Engine::Vector2 Anchored(AdminPanelButton* b) { return Engine::RectTransform::Of(b->GameObject())->AnchoredPosition(); }
    bool PanelOpen() { return UIElements::AdminPanel()->ActiveSelf(); }
    void LongPress(Engine::Vector2 p) {
        Press(p);
        Frame(1.2);
        Release(p);
    }
    const Engine::Vector2 strip{540, 1900}, centre{540, 960};
};

TEST_F(AdminPanelButtonTest, TheStripTogglesThePanelAndALongPressMakesItADraggableButton) {
    AdminPanelButton* button = Button();
    EXPECT_TRUE(button->_invisible);
    EXPECT_EQ(Anchored(button), Engine::Vector2(0, 0)) << "first run: nothing stored";
    EXPECT_FLOAT_EQ(button->_image->Color().a, 0);
    UIElements::AdminPanel();
    Tap(strip);
    EXPECT_TRUE(PanelOpen());
    Tap(strip);
    EXPECT_FALSE(PanelOpen());

    LongPress(strip);
    EXPECT_FALSE(button->_invisible);
    EXPECT_FALSE(PanelOpen()) << "a long press only switches the mode";
    EXPECT_FLOAT_EQ(button->_image->Color().a, 0.75f);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdminPanelButton::POSITION_KEY), "0,0");
    Tap(centre);
    EXPECT_TRUE(PanelOpen());
    Tap(centre);
    EXPECT_FALSE(PanelOpen());
    Tap(strip);
    EXPECT_FALSE(PanelOpen()) << "the strip is gone";
    LongPress(centre);
    EXPECT_TRUE(button->_invisible);
}

TEST_F(AdminPanelButtonTest, ADragMovesTheButtonStoresItsPlaceAndOpensNothing) {
    AdminPanelButton* button = Button();
    LongPress(strip);
    ASSERT_FALSE(button->_invisible);
    Press(centre + Engine::Vector2(20, 10));
    for (int i = 1; i <= 8; ++i) {
        Engine::Input::QueueMouseMove(centre + Engine::Vector2(20 + 20.0f * static_cast<float>(i), 10 + 15.0f * static_cast<float>(i)));
        Frame();
    }
    Frame(1.5);   // a long hold that dragged is no long press
    Release(centre + Engine::Vector2(180, 130));
    EXPECT_EQ(Anchored(button), Engine::Vector2(160, 120));
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(button->_invisible);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdminPanelButton::POSITION_KEY), "160,120");

    // The strip cannot be dragged.
    LongPress(centre + Engine::Vector2(160, 120));
    ASSERT_TRUE(button->_invisible);
    Press(strip);
    Engine::Input::QueueMouseMove(strip - Engine::Vector2(300, 300));
    Frame();
    Release(strip - Engine::Vector2(300, 300));
    EXPECT_EQ(Anchored(button), Engine::Vector2(0, 0));
}

// A language whose decimal mark is a comma changes nothing in the stored text.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(AdminPanelButtonTest, TheStoredPlaceIsInvariantTextWhateverTheLanguage) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Engine::PlayerPrefs::SetString(AdminPanelButton::POSITION_KEY, "12.5,-40");
    EXPECT_EQ(AdminPanelButton::LoadPosition(), Engine::Vector2(12.5f, -40));
    AdminPanelButton::SavePosition({-3.25f, 7});
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdminPanelButton::POSITION_KEY), "-3.25,7");
    for (const char* broken : {"", "12.5", "a,b", "1,2,3"}) {
        Engine::PlayerPrefs::SetString(AdminPanelButton::POSITION_KEY, broken);
        EXPECT_EQ(AdminPanelButton::LoadPosition(), Engine::Vector2(0, 0)) << broken;
    }
    std::locale::global(previous);
    Engine::PlayerPrefs::SetString(AdminPanelButton::POSITION_KEY, "12.5,-40");
    EXPECT_EQ(Anchored(Button()), Engine::Vector2(12.5f, -40)) << "restored at its first update";
}

TEST_F(AdminPanelButtonTest, TheHeaderAreaTakesItemsAndTheToggleButtonCyclesItsColours) {
    Engine::Templates::Register("HeaderItem", [](Engine::GameObject&) {});
    EXPECT_EQ(HeaderArea::AddItem("HeaderItem"), nullptr) << "no header area yet";
    UIElements::HeaderArea()->SetActive(true);
    Frame();
    Engine::GameObject* item = HeaderArea::AddItem("HeaderItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Parent(), UIElements::HeaderArea());

    auto* go = Engine::GameObject::Create("Toggle", UIElements::CanvasTransform());
    go->AddComponent<Engine::Image>();
    auto* toggle = go->AddComponent<ToggleButton>();
    Frame();
    using S = ToggleButton::ButtonState;
    toggle->ChangeStateOfButtonUI();
    EXPECT_EQ(toggle->_currentState, S::Pending);
    EXPECT_EQ(toggle->_image->Color(), ToggleButton::PendingColor());
    toggle->ChangeState();   // the action done: the opposite of Enabled
    EXPECT_EQ(toggle->_currentState, S::Disabled);
    EXPECT_EQ(toggle->_image->Color(), ToggleButton::DisabledColor());
    toggle->ChangeStateOfButtonUI();
    toggle->ChangeStateOfButtonUI();   // pending again, back to the state before
    EXPECT_EQ(toggle->_currentState, S::Disabled);
    EXPECT_EQ(toggle->_image->Color(), ToggleButton::DisabledColor());
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
