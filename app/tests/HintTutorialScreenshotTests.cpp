// The hint tutorial ("Stuck? Tap [hint] …") as the gameplay scene opens it: on the level where the
// hint button first shows (level 2, or level 3 when the new tutorial flow keeps the buttons hidden at
// level 2), with the hint icon drawn inside its text from the atlas.
#include <string>

#include "app/tests/GameplaySceneTestSupport.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/hud/HudView.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/tests/ScreenshotTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Lexora::AppTesting::HudSceneFixture;

struct HintTutorialCase {
    const char* what;
    bool newFlow;
    int level;
    bool opens;
};

void PrintTo(const HintTutorialCase& c, std::ostream* os) { *os << c.what; }

class HintTutorialShot : public ScreenshotTesting::Offscreen<HudSceneFixture, 540, 960>,
                         public ::testing::WithParamInterface<HintTutorialCase> {};

TEST_P(HintTutorialShot, OpensWhereTheHintButtonFirstShowsWithTheHintIconInItsText) {
    const HintTutorialCase c = GetParam();
    Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict["tutorial_flow_parameters"] =
        std::string(R"({"isActive":)") + (c.newFlow ? "true" : "false") + R"(,"tutorialLevelCount":3})";
    RCService::Reset();
    board = OpenLevel(c.level, driver);
    ASSERT_TRUE(board) << "level " << c.level << " did not open";
    for (int i = 0; i < 200 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
    hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
    ASSERT_TRUE(hud && buttons);
    StepFor(1.0);
    // The tutorial's view is made when it first opens.
    auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
    QuenorTMP* text = tutorial ? tutorial->InfoText() : nullptr;
    const bool open = text && tutorial->GameObject()->ActiveInHierarchy() && text->GameObject()->ActiveInHierarchy() &&
                      text->GetText().find("sprite name=\"hint\"") != std::string::npos;
    ASSERT_EQ(open, c.opens) << (text ? text->GetText() : "no tutorial view");
    GameplayBoosterButton* hint = buttons->_gameplayHintButton;
    if (!c.opens) return;
    EXPECT_TRUE(hint->GameObject()->ActiveInHierarchy()) << "the tutorial asks for a button the board does not show";

    // The icon: a sprite element of the text, with its picture from the atlas.
    const Engine::TextInfo& info = text->GetTextInfo();
    const Engine::TextCharacterInfo* icon = nullptr;
    for (const auto& ch : info.characterInfo)
        if (ch.elementType == Engine::TextElementType::Sprite) icon = &ch;
    ASSERT_TRUE(icon) << "no inline icon in " << text->GetText();
    ASSERT_GE(icon->spriteIndex, 0);
    ASSERT_LT(icon->spriteIndex, static_cast<int>(text->SpriteAsset().size()));
    ASSERT_TRUE(text->SpriteAsset()[icon->spriteIndex]) << "the icon has no picture";
    EXPECT_TRUE(icon->isVisible);

    DrawSettled(BoardLook::Hex("#1E2A3A"));
    Shoot(std::string("hint_tutorial_level") + std::to_string(c.level));
    // The icon's gold on screen, inside its quad.
    auto* rect = Engine::RectTransform::Of(text->GameObject());
    const Engine::Vector3 lo = rect->GameObject()->TransformPoint(icon->bottomLeft), hi = rect->GameObject()->TransformPoint(icon->topRight);
    const Engine::Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(lo), b = Engine::RectTransformUtility::WorldToScreenPoint(hi);
    int gold = 0;
    for (const auto& p : s_renderer->ReadPixels(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x), static_cast<int>(b.y - a.y)))
        gold += Near(p, Engine::Color32(BoardLook::Hex("#D9A441")), 40);
    EXPECT_GT(gold, 20) << "the hint icon's gold in the text";
    // The hint button it speaks of, on screen.
    const auto c0 = hint->rect->GetWorldCorners();
    const Engine::Vector2 mid = Engine::RectTransformUtility::WorldToScreenPoint((c0[0] + c0[2]) * 0.5f);
    EXPECT_GT(mid.y, 0.0f);
    EXPECT_LT(mid.x, 540.0f);
}

INSTANTIATE_TEST_SUITE_P(Flows, HintTutorialShot,
                         ::testing::Values(HintTutorialCase{"new flow level 2: no buttons, no tutorial", true, 2, false},
                                           HintTutorialCase{"new flow level 3: the first hint button", true, 3, true},
                                           HintTutorialCase{"old flow level 2: the first hint button", false, 2, true},
                                           HintTutorialCase{"old flow level 3: seen its level", false, 3, false}),
                         [](const auto& info) {
                             return std::string(info.param.newFlow ? "NewFlow" : "OldFlow") + "Level" + std::to_string(info.param.level);
                         });

}  // namespace
