// The title line's closed state and its appear back to the saved pieces on the manual clock, and the
// letter tiles filled from the localised text.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::GameObject;

// Builds a title from a text, two lines and two icons at known places. The tests compare positions
// and scales with those that were saved when the object was activated.
class Title : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        auto* row = Rect("Title", canvas, {0, 300}, {400, 40})->GameObject();
        auto* go = GameObject::Create("Separator", row);
        go->SetActive(false);   // its pieces first, then its Awake saves them
        title = go->AddComponent<SeparatorTitle>();
        title->_text = Rect("Text", go, {150, 0}, {100, 40})->GameObject()->AddComponent<QuenorTMP>();
        title->_lineLeft = Rect("LineLeft", go, {40, 20}, {80, 2})->GameObject()->AddComponent<Engine::Image>();
        title->_lineRight = Rect("LineRight", go, {280, 20}, {80, 2})->GameObject()->AddComponent<Engine::Image>();
        title->_iconLeft = Rect("IconLeft", go, {125, 12}, {16, 16})->GameObject()->AddComponent<Engine::Image>();
        title->_iconRight = Rect("IconRight", go, {259, 12}, {16, 16})->GameObject()->AddComponent<Engine::Image>();
        // An alpha other than 1 lets a test tell a return to the saved value from a plain fade to
        // fully opaque.
        title->_iconRight->SetColor(Engine::Color(1, 1, 1, 0.8f));
        go->SetActive(true);
    }
    void TearDown() override {
        // Drops the running tweens before the base class takes down the scene whose objects they
        // animate.
        Engine::TweenManager::Reset();
        ScrollTest::TearDown();
    }
    static float X(Engine::Image* i) { return Engine::RectTransform::Of(i->GameObject())->AnchoredPosition().x; }
    static float Scale(Engine::Image* i) { return Engine::RectTransform::Of(i->GameObject())->LocalScale().x; }
    SeparatorTitle* title = nullptr;
};

TEST_F(Title, ClosedThenAppearingBackToTheSavedPieces) {
    const float iconX = X(title->_iconRight), lineX = X(title->_lineLeft);
    [[maybe_unused]] Engine::Sequence appear = title->DOAppearFromClosedVersion(0.5f);
    title->SetToClosedVersion();
    EXPECT_FLOAT_EQ(title->_text->Color().a, 0);
    EXPECT_FLOAT_EQ(title->_iconRight->Color().a, 0);
    EXPECT_FLOAT_EQ(X(title->_iconRight), iconX + 8);
    EXPECT_FLOAT_EQ(Scale(title->_iconRight), 0.2f);
    EXPECT_FLOAT_EQ(X(title->_lineLeft), lineX + 12);
    EXPECT_FLOAT_EQ(Scale(title->_lineLeft), 1) << "a line keeps its scale when closed";
    // Sixty frames outlast the half second of the appear, so the values below are the final ones.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(title->_iconRight->Color().a, 0.8f) << "its saved alpha";
    EXPECT_FLOAT_EQ(X(title->_iconRight), iconX);
    EXPECT_FLOAT_EQ(X(title->_lineLeft), lineX);
    EXPECT_FLOAT_EQ(title->_text->Color().a, 1);
}

// Unlike the closed version, this appear sets its own start at once: before the first frame the
// line is already at scale 0.2 and 12 to the right.
TEST_F(Title, TheAppearGrowsEveryPieceIntoPlace) {
    const float lineX = X(title->_lineRight);
    [[maybe_unused]] Engine::Sequence appear = title->DOAppear(0.4f, true);
    EXPECT_FLOAT_EQ(Scale(title->_lineRight), 0.2f);
    EXPECT_FLOAT_EQ(X(title->_lineRight), lineX + 12);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(Scale(title->_lineRight), 1);
    EXPECT_FLOAT_EQ(X(title->_lineRight), lineX);
    EXPECT_FLOAT_EQ(Scale(title->_iconLeft), 1);
    EXPECT_FLOAT_EQ(title->_text->GameObject()->LocalScale().x, 1);
}

// The text is split at its hyphens, so "W-O-R-D" fills tiles 0 to 3, and the last two of the six
// keep the "?" they were given.
TEST_F(Title, LetterTilesTakeTheirPiecesOfTheLocalisedText) {
    // The language has to be chosen before Initialize, which reads the localised text.
    Quenor::Ostrel::Localization::SetLanguage(Quenor::Ostrel::GameData::Language::English);
    auto* view = GameObject::Create("Tiles", canvas)->AddComponent<LetterTilesView>();
    for (int i = 0; i < 6; ++i) {
        view->tileLetters.push_back(Rect("Tile", view->GameObject(), {40.0f * i, 0}, {36, 36})->GameObject()->AddComponent<QuenorTMP>());
        view->tileLetters.back()->SetText("?");
    }
    view->Initialize();
    const std::string text = Quenor::Ostrel::Localization::GetText("TutorialsInfoLetterAsset");
    // Stops the test here if the text has changed, since the tile checks below assume these four
    // letters.
    ASSERT_EQ(text, "W-O-R-D");
    EXPECT_EQ(view->tileLetters[0]->GetText(), "W");
    EXPECT_EQ(view->tileLetters[3]->GetText(), "D");
    EXPECT_EQ(view->tileLetters[4]->GetText(), "?") << "more tiles than letters: the rest keep theirs";
    // The localisation is static state and would carry over into the next test.
    Quenor::Ostrel::Localization::Reset();
}

}  // namespace
