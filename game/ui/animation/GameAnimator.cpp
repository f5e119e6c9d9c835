/*
 * Wraps tween sequences as animations that report their end once per run, and keeps them in
 * animators. RequestGameAnimation opens a sequence through SetupStart, a subclass fills it, and
 * SetupFinish then binds the end handlers. Completion and kill both lead to OnEnd, whose event
 * makes the animator drop the animation from its list. The single, chained, looping and closing
 * animators differ in which animations they build and which one they hold as current.
 */
#include "game/ui/animation/GameAnimator.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Debug.h"

// ---- GameAnimation ----

GameAnimation::~GameAnimation() { UnbindEndHandler(); }

bool GameAnimation::Live() const { return _sequence.IsActive() && !_sequence.IsComplete(); }

void GameAnimation::SetLinkTarget(Engine::GameObject* target, Engine::LinkBehaviour behaviour) {
    if (!target || !_sequence.IsActive()) return;
    _sequence.SetLink(target, behaviour);
}

void GameAnimation::SetupStart() {
    if (_sequence.IsActive()) _sequence.Kill(false);
    // Must come before the sequence is replaced, because the handler ids belong to the old one.
    UnbindEndHandler();
    _sequence = Engine::Tweens::Sequence();
    _endReported = false;
    _animationPlaying = true;
}

void GameAnimation::UnbindEndHandler() {
    if (_completeHandler) _sequence.RemoveCallback(_completeHandler);
    if (_killHandler) _sequence.RemoveCallback(_killHandler);
    _completeHandler = _killHandler = 0;
}

void GameAnimation::SetupFinish() {
    // Makes a repeated call harmless: Animate calls this again for animations that
    // GameAnimatorSingle has already finished, and the handlers would otherwise be bound twice.
    UnbindEndHandler();
    if (!_sequence.IsActive()) return;
    // The animation holds the sequence, so a strong pointer in the handler would close a cycle and
    // keep both alive.
    std::weak_ptr<GameAnimation> weak = weak_from_this();
    auto handler = [weak] {
        if (auto self = weak.lock()) self->OnEnd();
    };
    _completeHandler = _sequence.AddCallback(Engine::TweenEvent::Complete, handler);
    _killHandler = _sequence.AddCallback(Engine::TweenEvent::Kill, handler);
}

void GameAnimation::OnEnd() {
    _animationPlaying = false;
    // Completion and kill can both arrive for one run; the first one reports.
    if (_endReported) return;
    _endReported = true;
    auto keep = shared_from_this();   // a subscriber may drop the last owner
    onAnimationEnded.Invoke();
}

void GameAnimation::Pause() {
    if (!_sequence.IsActive()) return;
    _animationPlaying = false;
    _sequence.Pause();
}

void GameAnimation::Play() {
    if (!_sequence.IsActive()) return;
    _animationPlaying = true;
    _sequence.Play();
}

bool GameAnimation::GetCompleted() const {
    // Without an active sequence the answer is true, so a killed animation counts as completed
    // too.
    if (!_sequence.IsActive()) return true;
    return _sequence.IsComplete();
}

SkipResult GameAnimation::TrySkip() {
    if (!Live()) return SkipResult::Invalid;
    // Fail means that the animation is running but may not be skipped, Invalid that there is
    // nothing running to skip.
    if (!_canSkip) return SkipResult::Fail;
    // Ending the sequence can make the animator and other owners let go of this object, which is
    // still needed for the event below.
    auto keep = shared_from_this();
    // Cleared before Complete, so sound callbacks that fire while the sequence is run to its end
    // stay silent in PlaySoundCallback.
    _animationPlaying = false;
    _sequence.Complete(true);
    onAnimationSkipped.Invoke();
    return SkipResult::Success;
}

// Works without regard to the skippable flag and raises no skip event.
bool GameAnimation::TryComplete() {
    if (!Live()) return false;
    auto keep = shared_from_this();
    _animationPlaying = false;
    _sequence.Complete(true);
    return true;
}

bool GameAnimation::TryKill() {
    if (!Live()) return false;
    auto keep = shared_from_this();
    _animationPlaying = false;
    _sequence.Kill(false);
    return true;
}

float GameAnimation::GetDuration() const {
    if (!_sequence.IsActive()) return 0;
    return _sequence.Duration(true);
}

void GameAnimation::PlaySoundCallback(const GameAnimationSoundCallback& soundCallback) const {
    if (soundCallback && _animationPlaying) soundCallback();
}

void GameAnimation::Abandon() {
    // Handlers and subscribers go before the kill, so it reports to nobody. The subscription made
    // in RequestGameAnimation holds a bare pointer to the animator, which is being destroyed when
    // this is called from its destructor.
    UnbindEndHandler();
    onAnimationEnded.Clear();
    onAnimationSkipped.Clear();
    _animationPlaying = false;
    if (_sequence.IsActive()) _sequence.Kill(false);
}

// ---- GameAnimator ----

GameAnimator::~GameAnimator() {
    auto all = std::move(_animations);
    all.insert(all.end(), _untracked.begin(), _untracked.end());
    _untracked.clear();
    for (auto& a : all) a->Abandon();
}

std::string GameAnimator::TypeNameOf(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc, so the name needs free, which also accepts the null
    // left by a failure.
    std::free(name);
    return out;
}

void GameAnimator::Animate() {
    // Earlier runs play on untracked; forget those that have ended.
    std::erase_if(_untracked, [](const std::shared_ptr<GameAnimation>& a) { return !a->Sequence().IsActive(); });
    // From here on KillAnimations and CompleteAnimations no longer reach the earlier runs, but the
    // destructor still does.
    _untracked.insert(_untracked.end(), _animations.begin(), _animations.end());
    _animations.clear();
    SetupAnimations();
    auto snapshot = _animations;
    for (auto& a : snapshot) a->SetupFinish();
}

std::shared_ptr<GameAnimation> GameAnimator::RequestGameAnimation() {
    auto animation = std::make_shared<GameAnimation>();
    animation->SetupStart();
    if (_hasLinkTarget) {
        // A link target set earlier also applies to new animations; if that object has gone, the
        // animation simply runs unlinked.
        if (auto target = _linkTarget.lock()) animation->SetLinkTarget(target.get(), _linkBehaviour);
    }
    _animations.push_back(animation);
    const GameAnimation* raw = animation.get();
    // A shared pointer captured here would sit in the animation's own event and keep it alive, so
    // the raw address serves merely for the comparison in Remove.
    animation->onAnimationEnded.Subscribe([this, raw] { Remove(raw); });
    return animation;
}

void GameAnimator::Remove(const GameAnimation* animation) {
    auto it = std::find_if(_animations.begin(), _animations.end(),
                           [animation](const std::shared_ptr<GameAnimation>& a) { return a.get() == animation; });
    // An animation from an earlier run is no longer in this list; it stays in _untracked until the
    // next Animate clears it out.
    if (it == _animations.end()) return;
    // Kept alive until the end of this dispatch by the animation's own guard.
    _animations.erase(it);
}

void GameAnimator::SetLinkTarget(Engine::GameObject* linkTarget, Engine::LinkBehaviour behaviour) {
    if (!linkTarget) {
        WarnInvalidLinkTarget(std::string());
        return;
    }
    // Remembered for animations requested later, while the loop below links the present ones at
    // once.
    _linkTarget = linkTarget->WeakHandle();
    _hasLinkTarget = true;
    _linkBehaviour = behaviour;
    for (auto& a : _animations) a->SetLinkTarget(linkTarget, behaviour);
}

void GameAnimator::SetLinkTarget(Engine::Component* linkTarget, Engine::LinkBehaviour behaviour) {
    if (!linkTarget || !linkTarget->GameObject()) {
        WarnInvalidLinkTarget(linkTarget ? TypeNameOf(typeid(*linkTarget)) : std::string());
        return;
    }
    SetLinkTarget(linkTarget->GameObject(), behaviour);
}

void GameAnimator::WarnInvalidLinkTarget(const std::string& objectTypeName) {
    Engine::Debug::LogWarning(TypeNameOf(typeid(*this)) + " requires a valid link target! " + objectTypeName +
                              " is neither a component nor a scene object.");
}

void GameAnimator::KillAnimations() {
    if (_animations.empty()) return;
    // Killing an animation can erase it from _animations through Remove, which would upset a loop
    // over the list itself.
    auto copy = _animations;
    for (auto& a : copy) a->TryKill();
    _animations.clear();
    OnCleanup.Invoke();
}

void GameAnimator::CompleteAnimations() {
    if (_animations.empty()) return;
    auto copy = _animations;
    for (auto& a : copy) a->TryComplete();
    _animations.clear();
    OnCleanup.Invoke();
}

// ---- Single ----

void GameAnimatorSingle::SetupAnimations() {
    _mainAnimation = RequestGameAnimation();
    // Set before the subclass's setup, which can therefore still turn skipping off.
    _mainAnimation->SetSkippable(true);
    SetupMainAnimation(*_mainAnimation);
    _mainAnimation->SetupFinish();
}

SkipResult GameAnimatorSingle::TrySkipMainAnimation() {
    return _mainAnimation ? _mainAnimation->TrySkip() : SkipResult::Invalid;
}
bool GameAnimatorSingle::TryCompleteMainAnimation() { return _mainAnimation && _mainAnimation->TryComplete(); }
bool GameAnimatorSingle::TryKillMainAnimation() { return _mainAnimation && _mainAnimation->TryKill(); }

// ---- Chained ----

void GameAnimatorChained::SetupAnimations() {
    _currentAnimationIndex = 0;
    _currentAnimation = RequestGameAnimation();
    SetupAnimation(*_currentAnimation, 0);
    std::shared_ptr<GameAnimation> previous = _currentAnimation;
    // The bound is inclusive, as the first animation is not counted: a ChainsCount of 2 builds
    // animations 0, 1 and 2.
    for (int i = 1; i <= ChainsCount(); ++i) {
        auto link = RequestGameAnimation();
        SetupAnimation(*link, i);
        // All links are built up front and wait paused until the one before them completes.
        link->Pause();
        std::weak_ptr<GameAnimation> weakLink = link;
        // Completion alone moves the chain on; killing a link leaves those behind it paused.
        previous->Sequence().OnComplete([this, weakLink, i] {
            auto next = weakLink.lock();
            if (!next) return;
            next->Play();
            _currentAnimation = next;
            _currentAnimationIndex = i;
        });
        previous = link;
    }
    previous->Sequence().OnComplete([this] {
        _currentAnimation.reset();
        _currentAnimationIndex = -1;
    });
}

SkipResult GameAnimatorChained::TrySkipCurrentAnimation() {
    return _currentAnimation ? _currentAnimation->TrySkip() : SkipResult::Invalid;
}
bool GameAnimatorChained::TryCompleteCurrentAnimation() {
    // Completing can replace or reset _currentAnimation in the chain's callbacks, so a local copy
    // is held during the call.
    auto current = _currentAnimation;
    return current && current->TryComplete();
}
bool GameAnimatorChained::TryKillCurrentAnimation() {
    auto current = _currentAnimation;
    return current && current->TryKill();
}

// ---- With loop ----

void GameAnimatorWithLoop::SetupAnimation(GameAnimation& animation, int i) {
    if (i == MAIN_ANIMATION) {
        animation.SetSkippable(true);
        SetupMainAnimation(animation);
    } else if (i == LOOPING_ANIMATION) {
        // While the loop runs, TrySkipCurrentAnimation gives Fail unless the setup below changes
        // the flag.
        animation.SetSkippable(false);
        SetupLoopingAnimation(animation);
    } else {
        throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'i') Actual value was " +
                                std::to_string(i) + ".");
    }
}

// ---- With close ----

void GameAnimatorWithClose::AnimateClose(std::function<void()> onAnimationEnd) {
    if (_currentAnimationIndex == MAIN_ANIMATION && _currentAnimation) {
        auto current = _currentAnimation;
        current->TryComplete();
    }
    // A separate test and not an else: completing the main animation lets the chain start the loop
    // and make it current, and the loop then has to be killed here as well.
    if (_currentAnimationIndex == LOOPING_ANIMATION && _currentAnimation) {
        auto current = _currentAnimation;
        current->TryKill();
    }
    auto closing = RequestGameAnimation();
    SetupClosingAnimation(*closing);
    // Needed here because the closing animation is requested outside Animate, which binds the
    // handlers for the others.
    closing->SetupFinish();
    _closingAnimation = closing;
    // Runs on completion, not when the closing animation is killed.
    if (onAnimationEnd) closing->Sequence().OnComplete(std::move(onAnimationEnd));
}

SkipResult GameAnimatorWithClose::TrySkipCloseAnimation() {
    return _closingAnimation ? _closingAnimation->TrySkip() : SkipResult::Invalid;
}
bool GameAnimatorWithClose::TryCompleteCloseAnimation() { return _closingAnimation && _closingAnimation->TryComplete(); }
bool GameAnimatorWithClose::TryKillCloseAnimation() { return _closingAnimation && _closingAnimation->TryKill(); }
