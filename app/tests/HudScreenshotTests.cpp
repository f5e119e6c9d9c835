// The HUD of the "Gameplay" scene drawn headless: the level tab at rest over level 3 with the hint
// button and its price badge, each panel opened by a tap over the faded board, the points flying to
// the counter, and the points pill holding its label in the languages where it is long.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Particles.h"
#include "framework/core/Localization.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudLooks.h"
#include "game/hud/HudView.h"
#include "game/hud/RewardedHintButtonView.h"
#include "architecture/RootContextCreator.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/sdf/SDFComposite.h"
#include "game/ui/tests/ScreenshotTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"

namespace {

using Engine::Color32;
using Engine::Vector2;

constexpr int HudW = 540, HudH = 960;   // the HUD's reference size: one pixel per unit

class HudScreenshot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::HudSceneFixture, HudW, HudH> {
protected:
    void Expect(const char* what, Vector2 p, const char* hex, int tol = 24) { ExpectPixel(what, p, BoardLook::Hex(hex), hex, tol); }
    // Pixels in a box darker (ink) or lighter (ink on dark) than the panels and the backdrop.
    int Pixels(int x0, int y0, int x1, int y1, bool dark) {
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(x0, y0, x1 - x0, y1 - y0))
            n += dark ? (p.r < 90 && p.g < 90 && p.b < 90) : (p.r > 225 && p.g > 215 && p.b > 200);
        return n;
    }
    void Draw(const std::string& name, double settle = 0.6) {
        StepFor(settle, 1.0 / 60);
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(name);
    }
    // The lowest tile's centre on the screen: below the open panels.
    Vector2 LowestTile() {
        Vector2 best(0, 1e9f);
        for (HexagonTileController* t : driver->Tiles()) {
            const Vector2 p = TileCentre(driver->boardView, t);
            if (p.y < best.y) best = p;
        }
        return best;
    }
    static Engine::Rect ScreenRect(Engine::Component* c) { return RectTransformUtilities::GetWorldRect(Engine::RectTransform::Of(c->GameObject())); }
};

TEST_F(HudScreenshot, EachTabOverTheBoard) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    const Vector2 tile = LowestTile() + Vector2(24, -14);
    ASSERT_LT(tile.y, 300);

    // At rest: the level tab teal with its texts, the shop tab's coin count, the hint button with its
    // terracotta price badge, the board's tiles ivory.
    Draw("hud-level");
    Expect("level tab", {200, 886}, "#2F7F86");
    EXPECT_GT(Pixels(170, 894, 370, 930, false), 20) << "level title and number";
    EXPECT_GT(Pixels(175, 835, 305, 868, false), 20) << "remaining score label";
    Expect("carrier's box under the level tab", {270, 824}, "#2F7F86", 24);
    Expect("beside the box", {150, 840}, "#1E2A3A", 24);
    EXPECT_GT(Pixels(70, 896, 125, 928, false), 10) << "coin count";
    Expect("resting tab", {468, 912}, "#2A3B52");
    Expect("hint button", {400, 72}, "#2F7F86", 30);
    Expect("board tile", tile, "#F6F1E7", 24);
    EXPECT_EQ(hud->levelContent->numberTitle->GetText(), "3");
    EXPECT_EQ(hud->levelContent->remainingScore->GetText(), Quenor::Ostrel::Localization::GetText("RemainingScore"));

    // The shop: the panel and its coin section, the board and the buttons faded out.
    Tap(hud->tabs[HUDView::CURRENCY_TAB]);
    Draw("hud-shop");
    Expect("shop panel", {30, 400}, "#FFFDF8", 12);
    Expect("shop tab joined to the panel", {25, 890}, "#FFFDF8", 20);
    // The carrier is one SDF shape: the body's corners are rounded, not cut square.
    ASSERT_TRUE(hud->carrier->compositeRenderer->ElementsAreValid());
    Expect("panel body near its corner", {20, 330}, "#FFFDF8", 12);
    Expect("panel corner rounded off", {12, 319}, "#1E2A3A", 30);
    Expect("panel corner rounded off, right", {527, 319}, "#1E2A3A", 30);
    Expect("fillet beside the shop tab", {134, 887}, "#FFFDF8", 30);
    Expect("gap between the tabs above it", {150, 905}, "#1E2A3A", 30);
    EXPECT_GT(Pixels(70, 896, 125, 928, true), 10) << "coin count in ink";
    Expect("coin pack price button", {240, 535}, "#D9A441", 60);
    EXPECT_GT(Pixels(150, 500, 390, 940, true), 100) << "shop title and amounts";
    const Color32 faded = At(tile);
    EXPECT_TRUE(faded.r < 80 && faded.g < 80 && faded.b < 90) << "board faded to the backdrop: " << int(faded.r) << ", " << int(faded.g) << ", " << int(faded.b);
    Expect("hint faded", {400, 72}, "#1E2A3A", 8);

    // Found words: the board's, longest first, in ink on the panel.
    Tap(hud->tabs[HUDView::CURRENCY_TAB]);
    StepFor(0.6, 1.0 / 60);
    int traced = 0;
    // The cheapest words first, so that three fit under the level's goal whatever the level holds.
    std::vector<std::string> words = board->LiveLevelModel()->placedWords;
    std::stable_sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) {
        return board->GetScoreOfWord(a) < board->GetScoreOfWord(b);
    });
    for (const std::string& w : words) {
        if (traced == 3) break;
        if (board->Score() + board->GetScoreOfWord(w) >= board->MaxScore()) continue;
        const auto& tiles = board->FindTilesForWord(w);
        if (!tiles) continue;
        const std::vector<HexagonTileController*> copy = *tiles;
        Trace(driver->boardView, copy);
        StepFor(1.5, 1.0 / 30);
        ++traced;
    }
    ASSERT_EQ(traced, 3);
    Tap(hud->tabs[HUDView::FOUND_WORDS_TAB]);
    Draw("hud-found-words");
    Expect("found-words panel", {30, 400}, "#FFFDF8", 12);
    EXPECT_GT(Pixels(60, 768, 260, 806, true), 20) << "first line";
    EXPECT_GT(Pixels(60, 690, 260, 728, true), 10) << "third line";
    EXPECT_EQ(hud->foundWordsContent->ShownWords().size(), 3u);
    // The lines start at one left edge, their capitals' tops an equal pitch apart, in the list's order.
    std::vector<std::pair<int, int>> inks;   // the leftmost ink column and the ink's top row of each line
    for (Engine::GameObject* line : hud->foundWordsContent->_content->GameObject()->Children()) {
        const Engine::Rect r = ScreenRect(line->GetComponentInChildren<QuenorTMP>(true));
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y), w = static_cast<int>(r.width), h = static_cast<int>(r.height);
        const auto px = s_renderer->ReadPixels(x0, y0, w, h);
        int left = w, top = -1;
        for (int i = 0; i < static_cast<int>(px.size()); ++i)
            if (px[i].r < 90 && px[i].g < 90 && px[i].b < 90) {
                left = std::min(left, i % w);
                top = std::max(top, y0 + i / w);
            }
        inks.emplace_back(x0 + left, top);
    }
    ASSERT_EQ(inks.size(), 3u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_NEAR(inks[i].first, inks[0].first, 3) << "line " << i << "'s left edge (the letters' own side bearings apart)";
        EXPECT_NEAR(inks[i - 1].second - inks[i].second, inks[0].second - inks[1].second, 1) << "line " << i << "'s pitch";
    }
    EXPECT_GT(inks[0].second - inks[1].second, 30) << "lines apart";

    // Settings with vibration switched off by a tap: gold and slate tracks, the terracotta Home button.
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    StepFor(0.6, 1.0 / 60);
    Tap(hud->settingsContent->_vibration.button);
    Draw("hud-settings");
    Expect("settings tab", {468, 912}, "#FFFDF8", 30);
    Expect("music switch on", {404, 742}, "#D9A441", 24);
    Expect("vibration switch off", {452, 552}, "#8A94A6", 24);
    Expect("quit button", {360, 400}, "#C8553D", 24);
    EXPECT_GT(Pixels(180, 720, 330, 765, true), 20) << "music label";
    EXPECT_EQ(hud->settingsContent->_music.label->GetText(), "Music");

    // Back to the board.
    Tap(hud->tabs[HUDView::SETTINGS_TAB]);
    Draw("hud-back");
    Expect("board again", tile, "#F6F1E7", 24);
    Expect("hint again", {400, 72}, "#2F7F86", 30);
}

// A word's points fly from the preview to the HUD's counter with their particle trail behind; the
// trail goes back to its pool once they land and the counter counts down.
// A four- and a five-digit coin count keep a gap after the coin icon and stay inside the tab.
// More found words than two columns of twelve: the list scrolls to its last line instead of writing
// the 25th word over the second column's first.
TEST_F(HudScreenshot, AFoundWordsListPastTwentyFourWordsScrollsToItsLastLine) {
    ASSERT_TRUE(Play(6)) << "level 6 of EN did not open";
    auto dictionary = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
    // The board's words of three and four letters (neighbours by distance), shortest first, traced
    // while they leave the level unfinished.
    const std::vector<HexagonTileController*>& tiles = driver->Tiles();
    float pitch = 1e9f;
    for (auto* a : tiles)
        for (auto* b : tiles)
            if (a != b) pitch = std::min(pitch, (TileCentre(driver->boardView, a) - TileCentre(driver->boardView, b)).Magnitude());
    auto next = [&](HexagonTileController* a, HexagonTileController* b) {
        return a != b && (TileCentre(driver->boardView, a) - TileCentre(driver->boardView, b)).Magnitude() < pitch * 1.2f;
    };
    std::vector<std::vector<HexagonTileController*>> paths;
    std::vector<std::string> words;
    std::vector<HexagonTileController*> path;
    std::function<void(std::size_t)> walk = [&](std::size_t length) {
        if (path.size() == length) {
            std::u16string letters;
            for (auto* t : path) letters += t->Letter();
            const std::string word = Utf::ToUtf8(letters);
            if (std::find(words.begin(), words.end(), word) == words.end() && dictionary->CheckIsWordValid(word)) {
                words.push_back(word);
                paths.push_back(path);
            }
            return;
        }
        for (auto* t : tiles)
            if (std::find(path.begin(), path.end(), t) == path.end() && (path.empty() || next(path.back(), t))) {
                path.push_back(t);
                walk(length);
                path.pop_back();
            }
    };
    walk(3);
    walk(4);
    for (std::size_t i = 0; i < paths.size() && board->FoundWords().size() < 26; ++i) {
        if (board->Score() + board->GetScoreOfWord(words[i]) >= board->MaxScore()) continue;
        Trace(driver->boardView, paths[i]);
        StepFor(0.8, 1.0 / 30);
    }
    ASSERT_EQ(board->FoundWords().size(), 26u) << words.size() << " words of three and four letters on the board";
    Tap(hud->tabs[HUDView::FOUND_WORDS_TAB]);
    Draw("hud-found-words-long");
    FoundWordsContent* list = hud->foundWordsContent;
    ASSERT_EQ(list->ShownWords().size(), 26u);
    const Engine::Rect viewport = ScreenRect(list->_scroll);
    auto lastLine = [&] { return ScreenRect(list->_content->GameObject()->Children().back()->GetComponentInChildren<QuenorTMP>(true)); };
    auto inkAt = [&](const Engine::Rect& r) {
        return Pixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width), static_cast<int>(r.y + r.height), true);
    };
    // Thirteen rows: the last word is the right column's thirteenth line, below the box and not drawn.
    const Engine::Rect hidden = lastLine();
    EXPECT_LT(hidden.y + hidden.height, viewport.y + 1) << "below the box";
    EXPECT_EQ(inkAt(Engine::Rect(hidden.x, viewport.y - 14, hidden.width, 12)), 0) << "nothing drawn on the panel's strip below the box";
    // Dragged up, the list shows its last line inside the box.
    const Vector2 from(viewport.x + viewport.width / 2, viewport.y + 60), to(from.x, from.y + 300);
    Engine::Input::QueueMouseButton(0, true, from);
    Step(1.0 / 60);
    for (int i = 1; i <= 6; ++i) {
        Engine::Input::QueueMouseMove(from + (to - from) * (static_cast<float>(i) / 6));
        Step(1.0 / 60);
    }
    Engine::Input::QueueMouseButton(0, false, to);
    Draw("hud-found-words-long-scrolled");
    const Engine::Rect shown = lastLine();
    EXPECT_GE(shown.y, viewport.y - 1) << "inside the box";
    EXPECT_GT(inkAt(shown), 15) << "the last word drawn";
}

TEST_F(HudScreenshot, ALongCoinCountKeepsAGapAfterItsIcon) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    auto inventory = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<PlayerInventory>();
    for (int coins : {1250, 12500}) {
        SCOPED_TRACE(coins);
        inventory->AddCurrency<Coin>(coins - inventory->Get<Coin>(), "test");
        Draw("hud-coins-" + std::to_string(coins));
        EXPECT_EQ(hud->coinText->GetText(), std::to_string(coins));
        const Engine::Rect icon = ScreenRect(hud->coinHolder->iconImage);
        const Engine::Rect tab = ScreenRect(hud->tabs[HUDView::CURRENCY_TAB]);
        // The first and last columns with the count's light ink, right of the icon's middle.
        const int x0 = static_cast<int>(icon.x + icon.width / 2), x1 = static_cast<int>(tab.x + tab.width + 10);
        const int y0 = static_cast<int>(icon.y), h = static_cast<int>(icon.height);
        const auto px = s_renderer->ReadPixels(x0, y0, x1 - x0, h);
        int first = -1, last = -1;
        for (int x = 0; x < x1 - x0; ++x)
            for (int y = 0; y < h; ++y) {
                const auto& p = px[static_cast<std::size_t>(y * (x1 - x0) + x)];
                if (p.r > 225 && p.g > 215 && p.b > 200) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        ASSERT_GE(first, 0) << "the count is drawn";
        EXPECT_GE(x0 + first - (icon.x + icon.width), 4.0f) << "a gap after the icon";
        EXPECT_LE(x0 + last, tab.x + tab.width) << "inside the tab";
    }
}

TEST_F(HudScreenshot, PointsFlyWithTheirTrailFromThePreviewToTheCounter) {
    ASSERT_TRUE(Play(3)) << "level 3 of EN did not open";
    std::vector<HexagonTileController*> word;
    for (const std::string& w : board->LiveLevelModel()->placedWords) {
        if (board->Score() + board->GetScoreOfWord(w) >= board->MaxScore()) continue;
        if (const auto& tiles = board->FindTilesForWord(w)) {
            word = *tiles;
            break;
        }
    }
    ASSERT_FALSE(word.empty());
    const std::string before = hud->levelContent->counterText->GetText();
    auto flying = [&] {
        for (PreviewPointTrail* t : hud->GameObject()->GetComponentsInChildren<PreviewPointTrail>(false)) return t;
        return static_cast<PreviewPointTrail*>(nullptr);
    };
    Trace(driver->boardView, word);
    PreviewPointTrail* trail = nullptr;
    for (int i = 0; i < 60 && !(trail = flying()); ++i) Step(1.0 / 60);
    ASSERT_NE(trail, nullptr) << "no points in flight";
    StepFor(0.38, 1.0 / 60);   // 0.2 s into the 0.35 s flight
    ASSERT_TRUE(trail->GameObject()->ActiveInHierarchy());
    EXPECT_TRUE(trail->ParticleSystem()->IsEmitting());
    const Engine::Vector3 at = trail->GameObject()->Position();
    const Engine::Vector3 to = hud->levelContent->counterText->GameObject()->Position();
    EXPECT_LT(at.y, to.y - 10) << "not there yet";
    DrawSettled(BoardLook::Hex("#1E2A3A"));
    Shoot("gameplay-points-trail");
    const Engine::Color badge = trail->BackgroundRenderer()->Color();
    const Color32 centre = At({at.x, at.y});
    EXPECT_NEAR(centre.r, badge.r * 255, 30);
    EXPECT_NEAR(centre.g, badge.g * 255, 30);
    EXPECT_NEAR(centre.b, badge.b * 255, 30);

    StepFor(1.5, 1.0 / 60);   // landed
    EXPECT_FALSE(trail->GameObject()->ActiveSelf()) << "back in its pool once it lands";
    EXPECT_EQ(trail->ParticleSystem()->ParticleCount(), 0);
    EXPECT_NE(hud->levelContent->counterText->GetText(), before) << "the counter counts the points down";
}

// The points pill holds its label in the languages where it is long: the pill grows (its counter at
// the right end) or the text shrinks to fit, and nothing of it is drawn outside the pill.
class HudPillScreenshot : public HudScreenshot, public ::testing::WithParamInterface<const char*> {};

TEST_P(HudPillScreenshot, ThePointsPillHoldsItsLabel) {
    const char* language = GetParam();
    ASSERT_TRUE(Play(3, language)) << "level 3 did not open";
    LevelContent* level = hud->levelContent;
    Draw(std::string("hud-level-") + language);
    EXPECT_EQ(level->remainingScore->GetText(), Quenor::Ostrel::Localization::GetText("RemainingScore"));
    const Engine::Rect pill = ScreenRect(Engine::RectTransform::Of(level->normalHolder));
    const Engine::Rect label = ScreenRect(level->remainingScore);
    const Engine::Rect counter = ScreenRect(level->counterText);
    EXPECT_GT(pill.width, HudLooks::PillWidth - 1) << "never narrower than at rest";
    EXPECT_LE(pill.width, HudLooks::MaxPillWidth + 1);
    // The label's box inside the pill and clear of the counter at its right end.
    EXPECT_GE(label.x, pill.x);
    EXPECT_LE(label.x + label.width, counter.x + 1);
    EXPECT_LE(counter.x + counter.width, pill.x + pill.width + 1);
    // The teal pill behind the label's start; outside it no letter, only the backdrop.
    const int y0 = static_cast<int>(label.y), y1 = static_cast<int>(label.y + label.height);
    Expect("pill left of its label", {pill.x + 4, label.y + label.height / 2}, "#2F7F86", 30);
    EXPECT_EQ(Pixels(static_cast<int>(pill.x) - 40, y0, static_cast<int>(pill.x) - 2, y1, false), 0) << "ink left of the pill";
    EXPECT_EQ(Pixels(static_cast<int>(pill.x + pill.width) + 2, y0, static_cast<int>(pill.x + pill.width) + 40, y1, false), 0)
        << "ink right of the pill";
    EXPECT_GT(Pixels(static_cast<int>(label.x), y0, static_cast<int>(label.x + label.width), y1, false), 20) << "the label is drawn";
}

INSTANTIATE_TEST_SUITE_P(Hud, HudPillScreenshot, ::testing::Values("GR", "RU"), [](const auto& info) { return std::string(info.param); });

}  // namespace
