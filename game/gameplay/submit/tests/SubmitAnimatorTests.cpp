// The word-submit animators on a drawn board, sampled on the manual clock: the timing table, when the
// board part ends and the path is cleared, skipping, the daily word's tiles leaving the board, and the
// level box giving way to the praise.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/Canvas.h"

#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/gameplay/submit/CorrectWordSubmitAnimator.h"
#include "game/gameplay/submit/DailyCorrectWordSubmitAnimator.h"
#include "game/gameplay/submit/FoundWordSubmitAnimator.h"
#include "game/gameplay/submit/ICongratsView.h"
#include "game/gameplay/submit/WordSubmitAnimationUtility.h"

namespace {

// The expected totals grow linearly from 3 tiles to 10 and then stay level, as the equal rows for
// 10 and 14 tiles show. Six tiles are 3/7 of the way: 0.25 + 0.3 * 3 / 7, about 0.379 s.
TEST(WordSnakeTiming, TotalAndStepFollowTheTable) {
    struct Row {
        bool daily;
        int tiles;
        bool last;
        float total;
    };
    for (const Row& r : {Row{false, 3, false, 0.25f}, Row{false, 10, false, 0.55f}, Row{false, 14, false, 0.55f},
                         Row{false, 3, true, 0.33f}, Row{false, 10, true, 0.65f}, Row{false, 6, false, 0.25f + 0.3f * 3 / 7},
                         Row{true, 3, false, 0.30f}, Row{true, 10, false, 0.60f}, Row{true, 10, true, 0.65f},
                         Row{true, 3, true, 0.35f}}) {
        SCOPED_TRACE(std::to_string(r.daily) + " " + std::to_string(r.tiles) + " " + std::to_string(r.last));
        float total = 0, step = 0;
        if (r.daily) DailyCorrectWordSubmitAnimator::CalculateWordSnakeTotalAnimationTime(r.tiles, r.last, total, step);
        else CorrectWordSubmitAnimator::CalculateWordSnakeTotalAnimationTime(r.tiles, r.last, total, step);
        EXPECT_NEAR(total, r.total, 1e-5f);
        // The step divides the total by one more than the tile count: three tiles in 0.25 s give
        // 0.25 / 4 = 0.0625 s.
        EXPECT_NEAR(step, r.total / static_cast<float>(r.tiles + 1), 1e-5f);
    }
    struct Punch {
        int length;
        float p;
    };
    // Covers both ends of the clamp and a point between them: 12 letters punch no harder than 8.
    for (const Punch& r : {Punch{3, 0}, Punch{5, 0.08f}, Punch{8, 0.2f}, Punch{12, 0.2f}})
        EXPECT_NEAR(WordSubmitAnimationUtility::FoundWordsPunch(r.length), r.p, 1e-5f) << r.length;
}

// Gives each test a fresh board with a traced word, and a clock that Play moves forward. Advance,
// used by the skipping test, does not change that clock, so a test mixing the two would have to
// account for the difference.
class SubmitAnimatorTest : public BoardTesting::BoardTest {
protected:
    // Three tiles up column 0 traced as a word: the path holds them, the normal renderer does not.
    void SetUp() override {
        BoardTest::SetUp();
        // IDs follow the order of this list: 0, 1 and 2 form the word, and 3 at (2, 0) stays off
        // it to show what happens to an uninvolved tile.
        MakeBoard(3, 4, {{0, 0}, {0, 1}, {0, 2}, {2, 0}});
        auto* selected = manager->SelectedRenderer();
        auto& normal = manager->NormalRenderer()->RenderedTileIndices();
        for (int id : {0, 1, 2}) {
            selected->RenderedTileIndices().push_back(id);
            // Taking the word out of the normal list is what lets a later count tell whether
            // clearing has put it back.
            normal.erase(std::remove(normal.begin(), normal.end(), id), normal.end());
        }
        selected->UpdateFilledCoordsLookup();
        selected->SetFillAmount(3);
        word = {Tile(0), Tile(1), Tile(2)};
        // Shown here because the tests check that the exit hides it; a preview hidden from the
        // start would pass without any animation.
        view->Preview()->GameObject()->SetActive(true);
    }
    // Steps the clock to each sample time and checks what the sample says.
    struct Sample {
        float at;
        std::function<void()> check;
    };
    // Samples must be in rising order of time, as the clock cannot go back. A check runs on the
    // first step at or after its time, so up to 1/240 s, about 0.004 s, late. That is why samples
    // stand about 0.01 s or more to either side of an event. The small tolerance keeps rounding
    // from adding one more step.
    void Play(const std::vector<Sample>& samples) {
        constexpr float step = 1.0f / 240;
        for (const Sample& s : samples) {
            while (clock < s.at - 1e-6f) {
                Engine::TweenManager::Update(step, step);
                clock += step;
            }
            SCOPED_TRACE("at " + std::to_string(s.at));
            s.check();
        }
    }
    float clock = 0;
    int Path() const { return manager->SelectedRenderer()->RenderedTilesCount(); }
    // The letter's x scale stands for its pulse: 1 at rest, about 1.3 at the peak. The cast is
    // unchecked, so the tile's view must be a BoardTileView.
    float Letter(int i) { return static_cast<BoardTileView*>(Tile(i)->view)->LetterText()->GameObject()->LocalScale().x; }

    std::vector<HexagonTileController*> word;
    int submitted = 0;
};

// Pairs of samples enclose each event: 0.34 and 0.36 the submit callback, 0.64 and 0.66 the
// clearing. The four normal tiles at the end are the three returned ones and the one off the word.
// The last count is taken after all samples, so a second submit call would show.
TEST_F(SubmitAnimatorTest, ACorrectThreeLetterWordRunsOnTheTableTimes) {
    CorrectWordSubmitAnimator a;
    a.AnimationComponentHelper.boardView = view;
    a.SelectedTiles = word;
    a.Word = "AAA";
    a.PointScore = 1;
    a.remainingScoreValue = {10, 9};
    a.OnWordSubmit = [this] { ++submitted; };
    a.Animate();
    // T = 0.25, s = 0.0625: pulses start at 0.1, 0.1625 and 0.225; the run ends at 0.35, the path clears at 0.65.
    Play({{0.05f, [&] { EXPECT_NEAR(Letter(0), 1, 1e-3f); }},
          {0.1625f, [&] { EXPECT_NEAR(Letter(0), 1.3f, 0.02f); EXPECT_NEAR(Letter(1), 1, 0.02f); }},
          {0.225f, [&] { EXPECT_NEAR(Letter(1), 1.3f, 0.02f); EXPECT_NEAR(manager->TouchSphere()->radius, 28, 0.5f); }},
          {0.34f, [&] { EXPECT_EQ(submitted, 0); }},
          {0.36f, [&] { EXPECT_EQ(submitted, 1); EXPECT_NEAR(manager->TouchSphere()->radius, 0, 1.0f); }},
          {0.64f, [&] { EXPECT_EQ(Path(), 3); }},
          {0.66f, [&] { EXPECT_EQ(Path(), 0); EXPECT_EQ(manager->NormalRenderer()->RenderedTilesCount(), 4); }},
          {0.7f, [&] {
               EXPECT_FALSE(view->Preview()->GameObject()->ActiveSelf()) << "the preview has left";
               EXPECT_NEAR(view->Preview()->CanvasGroup()->Alpha(), 1, 1e-3f) << "and is ready for the next word";
           }}});
    EXPECT_EQ(submitted, 1);
}

TEST_F(SubmitAnimatorTest, SkippingTheMainAnimationEndsTheBoardPartAtOnce) {
    CorrectWordSubmitAnimator a;
    a.AnimationComponentHelper.boardView = view;
    a.SelectedTiles = word;
    a.OnWordSubmit = [this] { ++submitted; };
    a.Animate();
    // At 0.05 s the first pulse, due at 0.1 s, has not begun, so the submit call and the cleared
    // path seen below can only come from the skip.
    Advance(0.05f);
    EXPECT_EQ(a.TrySkipMainAnimation(), SkipResult::Success);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(Path(), 0);
    EXPECT_FALSE(a.HudPointAnimation()->AnimationPlaying()) << "skipped before the points were in flight";
}

// The sphere has shrunk by 0.2 s, so 0.25 s finds the inactive radius. The preview starts to leave
// at 0.5 s and needs 0.25 s, so it is hidden by 0.8 s.
TEST_F(SubmitAnimatorTest, AFoundWordShrinksTheSphereAwayAndClearsAtSixTenths) {
    FoundWordSubmitAnimator a;
    a.AnimationComponentHelper.boardView = view;
    a.HexagonTiles = word;
    a.Animate();
    Play({{0.15f, [&] { EXPECT_EQ(Path(), 3); }},
          {0.25f, [&] { EXPECT_FLOAT_EQ(manager->TouchSphere()->radius, BoardRendererAnimator::TOUCH_SPHERE_INACTIVE_RADIUS); }},
          {0.59f, [&] { EXPECT_EQ(Path(), 3); }},
          {0.61f, [&] { EXPECT_EQ(Path(), 0); }},
          {0.8f, [&] { EXPECT_FALSE(view->Preview()->GameObject()->ActiveSelf()); }}});
}

// The clearing callback sits at time 0 and so runs with the first update, while the preview is
// still shown. By 0.26 s the exit has ended, and its 15 unit rise must be undone: y is 0 again and
// alpha is 1.
TEST_F(SubmitAnimatorTest, AnInvalidWordClearsAtOnceAndThePreviewLeavesInAQuarterSecond) {
    InvalidWordSubmitAnimator a;
    a.AnimationComponentHelper.boardView = view;
    a.HexagonTiles = word;
    a.Animate();
    Play({{0.01f, [&] { EXPECT_EQ(Path(), 0); EXPECT_TRUE(view->Preview()->GameObject()->ActiveSelf()); }},
          {0.26f, [&] {
               EXPECT_FALSE(view->Preview()->GameObject()->ActiveSelf());
               EXPECT_NEAR(view->Preview()->CanvasGroup()->Alpha(), 1, 1e-3f);
               EXPECT_NEAR(view->Preview()->RectTransform()->AnchoredPosition().y, 0, 1e-3f);
           }}});
}

TEST_F(SubmitAnimatorTest, ADailyWordLeavesTheBoardAndNeverReturnsToTheNormalRenderer) {
    DailyCorrectWordSubmitAnimator a;
    a.AnimationComponentHelper.boardView = view;
    a.SelectedTiles = word;
    a.OnWordSubmit = [this] { ++submitted; };
    a.Animate();
    // T = 0.30, s = 0.075: the run ends after 0.1 + T and the last shrink of s.
    Play({{0.2f, [&] { EXPECT_TRUE(Tile(2)->view->IsShown()); }},
          {0.6f, [&] {
               EXPECT_EQ(submitted, 1);
               EXPECT_EQ(Path(), 0);
               for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tile(i)->view->IsShown()) << i;
               // The whole list is compared, not its size, so a word tile that came back in place
               // of tile 3 would fail too.
               EXPECT_EQ(manager->NormalRenderer()->RenderedTileIndices(), (std::vector<int>{3})) << "only the tile off the word";
           }}});
}

// A praise that lasts a second and tells which of its two forms was asked for.
class RecordingPraise : public ICongratsView {
public:
    Engine::Sequence GetNormalAnimation(int wordLength) override {
        // Appending keeps the full record of requests: a praise asked for twice, or in both forms,
        // would not match the expected text.
        asked += "normal " + std::to_string(wordLength);
        return Engine::Tweens::Sequence().AppendInterval(1.0f);
    }
    Engine::Sequence GetSpecialAnimation() override {
        asked += "special";
        return Engine::Tweens::Sequence().AppendInterval(1.0f);
    }
    std::string asked;
};

TEST_F(SubmitAnimatorTest, TheLevelBoxGivesWayToThePraiseOfALongOrLastWord) {
    struct Row {
        int length;
        bool last;
        const char* asked;
        float hiddenAt;   // the box is out of sight here (negative: never)
        float backAt;     // and fully back here
    };
    // A long word: out in 0.15 s, back from 0.15 + the praise's fade delay (0.5 up to five letters,
    // 0.6 for six) over 0.2 s. The last word: out in 0.15 s for the whole praise.
    for (const Row& r : {Row{4, false, "", -1, 0.1f}, Row{5, false, "normal 5", 0.5f, 0.86f}, Row{6, false, "normal 6", 0.7f, 0.96f},
                         Row{3, true, "special", 0.5f, -1}}) {
        SCOPED_TRACE(std::to_string(r.length) + (r.last ? " last" : ""));
        // Ends the tweens of the row before and restarts the time count, so each row's samples are
        // measured from 0.
        Engine::TweenManager::Reset();
        clock = 0;
        auto* box = Rect("LevelBox", nullptr, {200, 60})->GameObject()->AddComponent<Engine::CanvasGroup>();
        RecordingPraise praise;
        Engine::Sequence sequence = Engine::Tweens::Sequence();
        WordSubmitAnimationUtility::AddPraise(sequence, praise, *box, r.length, r.last);
        EXPECT_EQ(praise.asked, r.asked);
        std::vector<Sample> samples{{0.05f, [&] {
            // An empty expected text has the terminating zero as its first character, so this asks
            // whether the row has praise. At 0.05 s the box is a third of the way through its 0.15
            // s fade.
            if (r.asked[0]) EXPECT_LT(box->Alpha(), 0.95f) << "on its way out";
            else EXPECT_FLOAT_EQ(box->Alpha(), 1.0f);
        }}};
        if (r.hiddenAt > 0) samples.push_back({r.hiddenAt, [&] { EXPECT_NEAR(box->Alpha(), 0, 1e-3f); }});
        // Added after the hidden sample, which keeps the times in the rising order that Play
        // needs.
        if (r.backAt > 0) samples.push_back({r.backAt, [&] { EXPECT_NEAR(box->Alpha(), 1, 1e-3f); }});
        Play(samples);
    }
}

}  // namespace
