// The hint strip: its entries' letter animations and close, the guessed word with no letter shown
// before, and the strip drawn headless over level 1 with a letter hint, probed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Input.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/tests/BoardScreenshotSupport.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/gameplay/hints/GameplayHint.h"
#include "game/gameplay/hints/GameplayHintManager.h"
#include "game/gameplay/hints/GameplayHintTemplate.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

// Builds a strip of its own on the test canvas and moves its animations with Advance, so each
// expectation belongs to a known moment.
class HintStripTest : public BoardTesting::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        strip = GameplayHintTemplate::Build(canvasObject, {0, 0});
    }
    std::string Shown() const {
        std::string s;
        // The template makes 12 slots and the strip keeps only as many active as the word has
        // letters. Skipping the inactive ones makes a five-letter word read as five characters.
        for (QuenorTMP* t : strip->letterTexts)
            if (t->GameObject()->ActiveSelf()) s += t->GetText();
        return s;
    }
    GameplayHint* strip = nullptr;
};

TEST_F(HintStripTest, OpenRevealsTheGivenLettersThenNewLettersThenClosesWhenAllAreShown) {
    EXPECT_FALSE(strip->IsShown());
    // The flags say which letters are open, one per letter of the word. The badge shows the length
    // of the word, 5, and not the number of open letters.
    strip->AnimateOpen("PLANE", {true, false, false, false, false}, 0);
    EXPECT_TRUE(strip->IsShown());
    EXPECT_EQ(strip->countText->GetText(), "5");
    EXPECT_EQ(Shown(), "_____") << "the slots change only through the letter steps";
    Advance(1.0f);
    EXPECT_EQ(Shown(), "P____");
    EXPECT_NEAR(strip->canvasGroup->Alpha(), 1, 1e-3f);

    // Already shown letters add no letter animation; the new ones turn over in order.
    strip->AnimateNewLettersOpened({true, false, true, false, false});
    Advance(0.6f);
    EXPECT_EQ(Shown(), "P_A__");
    EXPECT_TRUE(strip->IsShown());
    // Once the flags are all true the same call also closes the strip after the last letter.
    strip->AnimateNewLettersOpened({true, true, true, true, true});
    Advance(1.5f);
    EXPECT_FALSE(strip->IsShown()) << "every letter shown: the strip closes";
    // The close fades the shared canvas group; left at 0, the next open would start invisible.
    EXPECT_NEAR(strip->canvasGroup->Alpha(), 1, 1e-3f) << "the alpha is put back for the next open";
}

TEST_F(HintStripTest, AGuessWithNoLetterShownBeforeStaggersOverTheWordAndCloses) {
    strip->AnimateOpen("CATS", {false, false, false, false}, 0);
    Advance(1.0f);
    strip->AnimateWordGuessed("CATS");
    ASSERT_TRUE(strip->Animation().IsActive());
    // With no letter shown, timing worked out from the number of shown letters must not become
    // infinite or undefined. The upper bound also catches a stagger that grows too long.
    EXPECT_TRUE(std::isfinite(strip->Animation().Duration()));
    EXPECT_LT(strip->Animation().Duration(), 2.0f);
    // At this point the whole word can be read, while the strip itself stays open for a while
    // longer.
    Advance(0.3f);
    EXPECT_EQ(Shown(), "CATS");
    Advance(1.5f);
    EXPECT_FALSE(strip->IsShown());
}

TEST_F(HintStripTest, ANewEntryCompletesTheRunningOneFirst) {
    strip->AnimateOpen("CATS", {true, true, true, true}, 0);
    // No time passes between the two calls, so the letters can only be there if the second call
    // finished the first animation, including the callbacks that write the text.
    strip->AnimateNewLettersOpened({true, true, true, true});
    // The open was completed with its callbacks: every letter shown; the close then runs.
    EXPECT_EQ(Shown(), "CATS");
    Advance(1.5f);
    EXPECT_FALSE(strip->IsShown());
    bool completed = false;
    // Reopens the same strip with a shorter word, so slots used for CATS must be reset and the
    // fourth one hidden: Shown gives three characters.
    strip->AnimateSpecialOpen("SUN", {false, true, false}, 0.5f, [&] { completed = true; });
    EXPECT_TRUE(strip->IsShown());
    Advance(2.0f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Shown(), "_U_");
    // Turning a letter may move its pivot; at rest it must be back at mid-height, or the letter
    // would sit off its line.
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(strip->letterTexts[0]->GameObject())->Pivot().y, 0.5f);
}

// The board's screenshot fixture, with probes of the strip's rects.
class HintStripScreenshot : public BoardTesting::BoardScreenshot {
protected:
    // A pixel of that colour somewhere inside the rect.
    bool HasColour(Engine::RectTransform* rect, const char* hex, int tol) {
        // The scan runs over the integer pixels of the rect. It takes the transformed origin as
        // the centre and half the size delta on each side, so it suits rects with a centred pivot.
        const Color32 want(BoardLook::Hex(hex));
        const Engine::Vector3 c = rect->GameObject()->TransformPoint({0, 0, 0});
        const Vector2 half = rect->SizeDelta() * 0.5f;
        for (int y = static_cast<int>(c.y - half.y); y < c.y + half.y; ++y)
            for (int x = static_cast<int>(c.x - half.x); x < c.x + half.x; ++x) {
                const Color32 p = At({static_cast<float>(x), static_cast<float>(y)});
                // The tolerance applies to each channel on its own: for #2F7F86 and 30, red may
                // lie between 17 and 77.
                if (std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol) return true;
            }
        return false;
    }
    // Dark ink somewhere inside the rect (a letter drawn there).
    bool HasInk(Engine::RectTransform* rect) {
        const Engine::Vector3 c = rect->GameObject()->TransformPoint({0, 0, 0});
        const Vector2 half = rect->SizeDelta() * 0.5f;
        for (int y = static_cast<int>(c.y - half.y); y < c.y + half.y; ++y)
            for (int x = static_cast<int>(c.x - half.x); x < c.x + half.x; ++x) {
                const Color32 p = At({static_cast<float>(x), static_cast<float>(y)});
                // The letter colour has 43 in every channel, and the panel behind it is close to
                // white, so 90 tells them apart even on softened edges.
                if (p.r < 90 && p.g < 90 && p.b < 90) return true;
            }
        return false;
    }
};

TEST_F(HintStripScreenshot, LevelOneWithALetterHintInTheStrip) {
    // One frame has to pass before the tiles and the level model are read.
    Frame();
    ASSERT_FALSE(driver->Tiles().empty()) << "level 1 of EN did not load";
    ASSERT_FALSE(board->LiveLevelModel()->placedWords.empty());
    const std::string word = board->LiveLevelModel()->placedWords.front();
    // A separate manager supplies the flags in the form the strip expects, with letters 1 and 3
    // open. The board's own hint state is not touched.
    GameplayHintManager letters;
    letters.Initialize(word, GameplayHintManager::VALID_BITMASK);
    letters.UnlockLetter(0);
    letters.UnlockLetter(2);
    GameplayHint* strip = boardView->GetGameplayHint();
    ASSERT_TRUE(strip);
    strip->AnimateOpen(word, letters.UnlockedLetters(), 0);
    // Gives the open animation time to finish, since the slots still show "_" before their letter
    // steps have run.
    for (int i = 0; i < 90; ++i) Frame();
    Engine::Canvas::ForceUpdateCanvases();
    Draw();
    Engine::Canvas::ForceUpdateCanvases();
    Draw();
    Shoot("gameplay-hint-strip");

    ASSERT_TRUE(strip->IsShown());
    EXPECT_EQ(strip->letterTexts[0]->GetText(), word.substr(0, 1));
    EXPECT_EQ(strip->letterTexts[1]->GetText(), "_");
    // The panel between the icon and the letters, the teal count badge, ink in the revealed slot and
    // in the hidden slot's "_".
    const auto* rect = strip->rectTransform;
    const Engine::Vector3 middle = rect->GameObject()->TransformPoint({0, 0, 0});
    EXPECT_TRUE(HasColour(strip->pointsHolder, "#2F7F86", 30)) << "the teal count badge";
    const Engine::Vector3 icon = strip->hintIcon->GameObject()->TransformPoint({0, 0, 0});
    const Engine::Vector3 slot = strip->letterTexts[0]->GameObject()->TransformPoint({0, 0, 0});
    // The centres are 45 apart: half the icon 20, the gap 10 and half a slot 15. The midpoint is
    // 22.5 from the icon's centre, just past its edge and inside the gap.
    Expect("panel between the icon and the letters", {(icon.x + slot.x) / 2, icon.y}, "#FFFDF8", 14);
    EXPECT_TRUE(HasInk(Engine::RectTransform::Of(strip->letterTexts[0]->GameObject()))) << "the revealed letter";
    EXPECT_TRUE(HasInk(Engine::RectTransform::Of(strip->letterTexts[1]->GameObject()))) << "the hidden letter's _";
    // The strip reaches 28 above its middle, so 50 lands on the background.
    Expect("above the strip", {middle.x, middle.y + 50}, "#1E2A3A", 4);
    // The board below still draws its ivory tiles.
    HexagonTileController* tile = driver->Tiles().front();
    // Tile centres are computed in the board's local space and must go through the board view's
    // transform before they can be compared with screen pixels.
    const Engine::Vector3 c = boardView->GameObject()->TransformPoint(
        {BoardRendererUtility::CalculateTileCenter(HexCoord(tile->Coordinate()), *boardView->GetBoardRenderingManager()->boardRenderingData).x,
         BoardRendererUtility::CalculateTileCenter(HexCoord(tile->Coordinate()), *boardView->GetBoardRenderingManager()->boardRenderingData).y, 0});
    Expect("a tile", {c.x + 24, c.y - 14}, "#F6F1E7", 18);
}

}  // namespace
