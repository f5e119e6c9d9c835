// Animators: plain objects that build one or more tween sequences, each wrapped in a GameAnimation,
// and let their owner pause, skip, complete or kill them. Four kinds: single, chained, with a looping
// tail, and with a closing animation played on demand.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

// A list of no-argument handlers; raising walks a snapshot, so handlers may subscribe or leave.
class GameEvent {
public:
    using Handler = std::function<void()>;
    int Subscribe(Handler handler) {
        _handlers.push_back({++_nextId, std::move(handler)});
        return _nextId;
    }
    void Unsubscribe(int id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
            if (it->first == id) {
                _handlers.erase(it);
                return;
            }
    }
    void Invoke() const {
        auto snapshot = _handlers;
        for (auto& [id, h] : snapshot)
            if (h) h();
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 0;
};

using GameAnimationCallback = std::function<void()>;
using GameAnimationSoundCallback = std::function<void()>;

enum class SkipResult { Invalid = 0, Success = 1, Fail = 2 };

class GameAnimation : public std::enable_shared_from_this<GameAnimation> {
public:
    GameAnimation() = default;
    ~GameAnimation();
    GameAnimation(const GameAnimation&) = delete;
    GameAnimation& operator=(const GameAnimation&) = delete;

    Engine::Sequence& Sequence() { return _sequence; }
    bool AnimationPlaying() const { return _animationPlaying; }

    void SetSkippable(bool value) { _canSkip = value; }
    bool CanSkip() const { return _canSkip; }
    // Ties the current sequence to the object's lifetime; null ties nothing.
    void SetLinkTarget(Engine::GameObject* target, Engine::LinkBehaviour behaviour = Engine::LinkBehaviour::KillOnDestroy);

    // Kills the previous sequence (without completing it) and starts a fresh, playing one.
    void SetupStart();
    // Binds the end handler to the sequence's completion and kill, exactly once each.
    void SetupFinish();
    void Pause();
    void Play();

    bool GetCompleted() const;
    SkipResult TrySkip();
    bool TryComplete();
    bool TryKill();
    float GetDuration() const;
    // Sound cues play only while the animation plays (skipped and paused runs stay silent).
    void PlaySoundCallback(const GameAnimationSoundCallback& soundCallback) const;

    GameEvent onAnimationSkipped;
    GameEvent onAnimationEnded;

    // Unbinds the end handler and kills the sequence without telling anyone (the owner is going away).
    void Abandon();

private:
    bool Live() const;
    void OnEnd();
    void UnbindEndHandler();

    Engine::Sequence _sequence;
    bool _canSkip = false;
    bool _animationPlaying = false;
    // A completed sequence is also released (killed): its end is reported once.
    bool _endReported = false;
    Engine::TweenCallbackId _completeHandler = 0;
    Engine::TweenCallbackId _killHandler = 0;
};

class GameAnimator {
public:
    GameAnimator() = default;
    virtual ~GameAnimator();
    GameAnimator(const GameAnimator&) = delete;
    GameAnimator& operator=(const GameAnimator&) = delete;

    void Animate();

    void SetLinkTarget(Engine::GameObject* linkTarget, Engine::LinkBehaviour behaviour = Engine::LinkBehaviour::KillOnDestroy);
    void SetLinkTarget(Engine::Component* linkTarget, Engine::LinkBehaviour behaviour = Engine::LinkBehaviour::KillOnDestroy);
    // Anything else is refused with a warning.
    template <class T>
    void SetLinkTarget(T* linkTarget, Engine::LinkBehaviour behaviour = Engine::LinkBehaviour::KillOnDestroy) {
        if constexpr (std::is_base_of_v<Engine::Component, T>)
            SetLinkTarget(static_cast<Engine::Component*>(linkTarget), behaviour);
        else if constexpr (std::is_base_of_v<Engine::GameObject, T>)
            SetLinkTarget(static_cast<Engine::GameObject*>(linkTarget), behaviour);
        else
            WarnInvalidLinkTarget(linkTarget ? TypeNameOf(typeid(T)) : std::string());
    }

    void KillAnimations();
    void CompleteAnimations();

    GameEvent OnCleanup;

    // The animations of the current run, in request order.
    const std::vector<std::shared_ptr<GameAnimation>>& Animations() const { return _animations; }

protected:
    virtual void SetupAnimations() = 0;
    std::shared_ptr<GameAnimation> RequestGameAnimation();

    static std::string TypeNameOf(const std::type_info& type);

private:
    void WarnInvalidLinkTarget(const std::string& objectTypeName);
    void Remove(const GameAnimation* animation);

    std::vector<std::shared_ptr<GameAnimation>> _animations;
    // Earlier runs' animations, playing on untracked; killed when the animator goes away.
    std::vector<std::shared_ptr<GameAnimation>> _untracked;
    std::weak_ptr<Engine::GameObject> _linkTarget;
    bool _hasLinkTarget = false;
    Engine::LinkBehaviour _linkBehaviour = Engine::LinkBehaviour::KillOnDestroy;
};

class GameAnimatorSingle : public GameAnimator {
public:
    const std::shared_ptr<GameAnimation>& MainAnimation() const { return _mainAnimation; }
    SkipResult TrySkipMainAnimation();
    bool TryCompleteMainAnimation();
    bool TryKillMainAnimation();

protected:
    void SetupAnimations() override;
    virtual void SetupMainAnimation(GameAnimation& mainAnimation) = 0;

private:
    std::shared_ptr<GameAnimation> _mainAnimation;
};

class GameAnimatorChained : public GameAnimator {
public:
    int CurrentAnimationIndex() const { return _currentAnimationIndex; }
    const std::shared_ptr<GameAnimation>& CurrentAnimation() const { return _currentAnimation; }
    SkipResult TrySkipCurrentAnimation();
    bool TryCompleteCurrentAnimation();
    bool TryKillCurrentAnimation();

protected:
    void SetupAnimations() override;
    // The links after the first: a chain has ChainsCount() + 1 links.
    virtual int ChainsCount() const = 0;
    virtual void SetupAnimation(GameAnimation& animation, int i) = 0;

    int _currentAnimationIndex = 0;
    std::shared_ptr<GameAnimation> _currentAnimation;
};

class GameAnimatorWithLoop : public GameAnimatorChained {
public:
    static constexpr int MAIN_ANIMATION = 0;
    static constexpr int LOOPING_ANIMATION = 1;

    bool CurrentIsMainAnimation() const { return _currentAnimationIndex == MAIN_ANIMATION; }
    bool CurrentIsLoopingAnimation() const { return _currentAnimationIndex == LOOPING_ANIMATION; }

protected:
    int ChainsCount() const override { return 1; }
    void SetupAnimation(GameAnimation& animation, int i) override;
    virtual void SetupMainAnimation(GameAnimation& mainAnimation) = 0;
    virtual void SetupLoopingAnimation(GameAnimation& loopingAnimation) = 0;
};

class GameAnimatorWithClose : public GameAnimatorWithLoop {
public:
    void AnimateClose(std::function<void()> onAnimationEnd = nullptr);
    bool CurrentIsClosingAnimation() const { return _closingAnimation && _closingAnimation->AnimationPlaying(); }
    const std::shared_ptr<GameAnimation>& ClosingAnimation() const { return _closingAnimation; }
    SkipResult TrySkipCloseAnimation();
    bool TryCompleteCloseAnimation();
    bool TryKillCloseAnimation();

protected:
    virtual void SetupClosingAnimation(GameAnimation& closingAnimation) = 0;

private:
    std::shared_ptr<GameAnimation> _closingAnimation;
};
