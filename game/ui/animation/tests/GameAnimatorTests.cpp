/*
 * Runs three small animators, a single one, a chained one and one with a loop and a closing part,
 * and judges them by the order of entries in a shared log. Their sequences write to that log, and
 * Run moves time on in frames of 0.05 s. Each test sets the animator's log pointer before calling
 * Animate, because the callbacks write through it. Skipping, completing, killing and closing are
 * told apart by which entries still appear and which state the animator reports afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/animation/tests/AnimationTestSupport.h"

namespace {

using AnimationTesting::AnimationTest;

// Main animation: "a" at 0.5 s, a sound cue at 0.8 s, "b" at 1 s.
class SingleAnimator : public GameAnimatorSingle {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void SetupMainAnimation(GameAnimation& main) override {
        GameAnimation* m = &main;
        main.Sequence()
            .InsertCallback(0.5f, [this] { log->push_back("a"); })
            .InsertCallback(0.8f, [this, m] { m->PlaySoundCallback([this] { log->push_back("sound"); }); })
            .InsertCallback(1.0f, [this] { log->push_back("b"); });
    }
};

// ChainsCount() + 1 links of one second each; each notes its end.
class ChainAnimator : public GameAnimatorChained {
public:
    int chains = 2;
    std::vector<std::string>* log = nullptr;

protected:
    int ChainsCount() const override { return chains; }
    void SetupAnimation(GameAnimation& animation, int i) override {
        animation.Sequence().AppendInterval(1.0f).AppendCallback([this, i] { log->push_back("end" + std::to_string(i)); });
    }
};

class CloseAnimator : public GameAnimatorWithClose {
public:
    std::vector<std::string>* log = nullptr;
    // From 0 upwards this replaces the normal chain count of 1, so that a test can request an
    // index that does not fit.
    int badIndex = -1;

protected:
    int ChainsCount() const override { return badIndex >= 0 ? badIndex : 1; }
    void SetupMainAnimation(GameAnimation& main) override {
        GameAnimation* m = &main;
        main.Sequence()
            .InsertCallback(0.5f, [this, m] { m->PlaySoundCallback([this] { log->push_back("main sound"); }); })
            .InsertCallback(1.0f, [this] { log->push_back("main end"); });
    }
    void SetupLoopingAnimation(GameAnimation& loop) override {
        // Repeats without end, so this link stops only when it is killed or the animator closes.
        loop.Sequence().AppendInterval(0.5f).AppendCallback([this] { log->push_back("loop"); }).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    void SetupClosingAnimation(GameAnimation& closing) override {
        closing.Sequence().AppendInterval(0.5f).AppendCallback([this] { log->push_back("closed"); });
    }
};

class GameAnimatorTest : public AnimationTest {};

TEST_F(GameAnimatorTest, SingleRunsToItsEndAndReportsTheEndOnce) {
    SingleAnimator a;
    a.log = &log;
    // Nothing has been started yet, which counts as Invalid, not as Fail.
    EXPECT_EQ(a.TrySkipMainAnimation(), SkipResult::Invalid);
    a.Animate();
    int ended = 0;
    a.MainAnimation()->onAnimationEnded.Subscribe([&] { ++ended; });
    EXPECT_TRUE(a.MainAnimation()->AnimationPlaying());
    EXPECT_FLOAT_EQ(a.MainAnimation()->GetDuration(), 1.0f);
    Run(1.2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "sound", "b"}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(a.MainAnimation()->AnimationPlaying());
    EXPECT_TRUE(a.MainAnimation()->GetCompleted());
    // A finished animation is dropped from the tracked list, although MainAnimation still returns
    // it and can be asked for its state.
    EXPECT_TRUE(a.Animations().empty());
    EXPECT_EQ(a.TrySkipMainAnimation(), SkipResult::Invalid);
    EXPECT_FALSE(a.TryKillMainAnimation());
}

TEST_F(GameAnimatorTest, SkippingHalfwayRunsTheCallbacksSilentlyAndReportsEndThenSkip) {
    SingleAnimator a;
    a.log = &log;
    a.Animate();
    auto main = a.MainAnimation();
    main->onAnimationEnded.Subscribe(Note("ended"));
    main->onAnimationSkipped.Subscribe(Note("skipped"));
    // At 0.6 s "a" has already run. The skip then runs "b" but not the sound due at 0.8 s, and
    // reports the end before the skip.
    Run(0.6);
    EXPECT_EQ(a.TrySkipMainAnimation(), SkipResult::Success);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "ended", "skipped"}));
    EXPECT_EQ(a.TrySkipMainAnimation(), SkipResult::Invalid);
    // Plays past the original end to show that the skipped callbacks do not run a second time.
    Run(1.0);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(GameAnimatorTest, ANotSkippableAnimationFailsToSkipAndPlaysOn) {
    ChainAnimator a;
    a.log = &log;
    a.chains = 0;
    a.Animate();
    // Fail means that something is playing but may not be skipped; the animation goes on untouched
    // and logs its end at 1 s.
    EXPECT_EQ(a.TrySkipCurrentAnimation(), SkipResult::Fail);
    EXPECT_TRUE(a.CurrentAnimation()->AnimationPlaying());
    Run(1.1);
    EXPECT_EQ(log, std::vector<std::string>{"end0"});
    EXPECT_EQ(a.CurrentAnimationIndex(), -1);
}

TEST_F(GameAnimatorTest, PausedAnimationIsSilentAndResumes) {
    SingleAnimator a;
    a.log = &log;
    a.Animate();
    a.MainAnimation()->Pause();
    // Twice the length of the animation passes while it is paused. None of it may count, so the
    // whole second is still ahead after Play.
    Run(2.0);
    EXPECT_TRUE(log.empty());
    a.MainAnimation()->Play();
    Run(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "sound", "b"}));
}

TEST_F(GameAnimatorTest, ChainPlaysItsLinksOneAfterTheOther) {
    ChainAnimator a;
    a.log = &log;
    std::vector<int> indices;
    a.Animate();
    EXPECT_EQ(a.CurrentAnimationIndex(), 0);
    EXPECT_EQ(a.Animations().size(), 3u);
    // Just beyond the first link's second, so the second link must have become the current one by
    // itself.
    Run(1.05);
    EXPECT_EQ(a.CurrentAnimationIndex(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"end0"});
    Run(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"end0", "end1", "end2"}));
    EXPECT_EQ(a.CurrentAnimationIndex(), -1);
    EXPECT_EQ(a.CurrentAnimation(), nullptr);
    EXPECT_TRUE(a.Animations().empty());
}

TEST_F(GameAnimatorTest, CompleteAndKillOnAChain) {
    struct Case { const char* name; bool complete; double before; std::vector<std::string> log; int index; };
    // Completing runs the end callbacks of the remaining links as well and leaves no current link.
    // Killing at 1.3 s runs nothing further and keeps the index at link 1. Cleanup is raised once
    // either way.
    const Case cases[] = {
        {"complete during link 0", true, 0.2, {"end0", "end1", "end2"}, -1},
        {"kill during link 1", false, 1.3, {"end0"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ChainAnimator a;
        a.log = &log;
        int cleanups = 0;
        a.OnCleanup.Subscribe([&] { ++cleanups; });
        a.Animate();
        Run(c.before);
        if (c.complete) a.CompleteAnimations();
        else a.KillAnimations();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(a.CurrentAnimationIndex(), c.index);
        EXPECT_TRUE(a.Animations().empty());
        EXPECT_EQ(cleanups, 1);
        Run(3.0);
        EXPECT_EQ(log, c.log);   // nothing plays after a kill
    }
}

TEST_F(GameAnimatorTest, KillingAnAnimatorThatNeverRanRaisesNoCleanup) {
    ChainAnimator a;
    int cleanups = 0;
    a.OnCleanup.Subscribe([&] { ++cleanups; });
    // Cleanup belongs to a run, so stopping an animator that was never started must stay silent.
    a.KillAnimations();
    a.CompleteAnimations();
    EXPECT_EQ(cleanups, 0);
}

TEST_F(GameAnimatorTest, CloseWhileTheMainAnimationPlays) {
    CloseAnimator a;
    a.log = &log;
    a.Animate();
    Run(0.2);
    EXPECT_TRUE(a.CurrentIsMainAnimation());
    // Closing at 0.2 s completes the main animation, so its end is logged at once while its sound
    // at 0.5 s stays silent. The closing part then takes its own 0.5 s, and the given callback
    // comes last.
    a.AnimateClose(Note("on end"));
    EXPECT_TRUE(a.CurrentIsClosingAnimation());
    EXPECT_EQ(a.CurrentAnimationIndex(), 1);   // the loop started and was killed at once
    EXPECT_EQ(log, std::vector<std::string>{"main end"});
    Run(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"main end", "closed", "on end"}));
    EXPECT_FALSE(a.CurrentIsClosingAnimation());
}

TEST_F(GameAnimatorTest, CloseStopsTheLoopWhereItIs) {
    CloseAnimator a;
    a.log = &log;
    a.Animate();
    // The main animation ends at 1 s, so the loop is running by now, and the log holds at least
    // the sound and the main end.
    Run(1.8);
    EXPECT_TRUE(a.CurrentIsLoopingAnimation());
    EXPECT_EQ(a.TrySkipCurrentAnimation(), SkipResult::Fail);
    std::size_t loops = log.size();
    EXPECT_GE(loops, 2u);
    a.AnimateClose();
    // Killing the closing part at once keeps "closed" out of the log, so an unchanged size proves
    // that the loop has stopped too.
    a.TryKillCloseAnimation();
    Run(2.0);
    EXPECT_EQ(log.size(), loops);
}

TEST_F(GameAnimatorTest, ALoopIndexOutOfRangeReachesTheCaller) {
    CloseAnimator a;
    a.log = &log;
    a.badIndex = 2;
    // The error must leave Animate itself and not be swallowed while the links are set up.
    EXPECT_THROW(a.Animate(), std::out_of_range);
}

TEST_F(GameAnimatorTest, AnimatingAgainLeavesTheFirstRunPlayingUntracked) {
    SingleAnimator a;
    a.log = &log;
    a.Animate();
    Run(0.6);
    a.Animate();
    // The list holds the new run only, but the first keeps playing: its sound and "b" come at 0.8
    // and 1 s, and the second run's "a" at 0.6 + 0.5 = 1.1 s.
    EXPECT_EQ(a.Animations().size(), 1u);
    Run(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "sound", "b", "a"}));
}

TEST_F(GameAnimatorTest, LinkTargetTiesEveryRequestedAnimation) {
    auto* go = Engine::GameObject::Create("view");
    ChainAnimator a;
    a.log = &log;
    a.SetLinkTarget(go);
    a.Animate();
    // The linked object goes before the first frame, so no link of the chain may play, and the
    // list must end up empty.
    Engine::DestroyImmediate(go);
    Run(3.0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a.Animations().empty());

    Engine::Debug::Capture capture;
    int notAnObject = 0;
    // A target of a plain type is refused with a warning that names the type, not with an
    // exception.
    a.SetLinkTarget(&notAnObject);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "requires a valid link target! int"));
}

TEST_F(GameAnimatorTest, DestroyingAnAnimatorKillsWhatItTracks) {
    {
        // The inner block destroys the animator after 0.2 s, before any callback is due. The
        // callbacks hold its this pointer, so they must not fire afterwards.
        SingleAnimator a;
        a.log = &log;
        a.Animate();
        Run(0.2);
    }
    Run(2.0);
    EXPECT_TRUE(log.empty());
    // The empty log alone could mean tweens that run silently; the count shows that they are gone.
    EXPECT_EQ(Engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
