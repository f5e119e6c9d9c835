// The rewarded-hint offer of a normal level: a countdown that starts when the hinted word would finish
// the level, kept across runs in a stored record; the button shown where the configuration places it
// while the ad is ready, the device online and the board playable; a watched ad asks the board to
// reveal the word, once per level. Inert in daily puzzles.
#pragma once

#include <memory>
#include <string>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/monetization/AdTypes.h"
#include "game/gameplay/GameModeManager.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/core/data/RewardedHintTypes.h"
#include "game/core/services/SoundManager.h"

class ChangeRewardedHintButtonStateSignal;
class RewardedHintConsumedSignal;
class UpdateBoardInteraction;
class LevelStartStream;

class IRewardedHintButtonViewController {
public:
    virtual ~IRewardedHintButtonViewController() = default;
};

class RewardedHintButtonViewController : public IRewardedHintButtonViewController,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
public:
    std::shared_ptr<IRewardedHintPlacementService> _placementService;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<NewTutorialFlowManager> _newTutorialFlowManager;
    std::shared_ptr<SoundManager> _soundManager;

    ~RewardedHintButtonViewController() override;
    void Initialize() override;
    void Dismiss() override;

    // The creation steps that need no context: the game-mode check and the stored countdown resumed.
    void Create();
    void OnStateChanged(bool scoreConditionMet, bool normalHintActive);
    void OnConsumed();
    void OnLevelStart();
    void OnBoardInteraction(bool isActive);
    // Keeps the countdown's progress when the app loses focus or quits.
    void Snapshot();
    void OnTap();
    void PlayAppearSound();

    // The configuration in force: read at each use unless a test fixed it.
    std::shared_ptr<RewardedHintConfig> Config() const;
    std::shared_ptr<RewardedHintConfig> fixedConfig;
    bool useFixedConfig = false;

    bool Visible() const { return _visible; }
    bool OfferLive() const { return _offerLive; }
    bool Consumed() const { return _consumedThisLevel; }
    bool CountdownStarted() const { return _countdownStarted; }
    bool CountdownElapsed() const { return _countdownElapsed; }
    bool AdInProgress() const { return _adInProgress; }
    bool Inert() const { return _disabledForGameMode; }
    int OffersSent() const { return _offersSent; }
    int RevealRequests() const { return _revealRequests; }
    const std::string& LastTooltip() const { return _lastTooltip; }
    IRewardedHintButtonView* View() const { return _view; }

private:
    void Follow();
    void Unfollow();
    void HandleState(ChangeRewardedHintButtonStateSignal& signal);
    void HandleConsumed(RewardedHintConsumedSignal&);
    void HandleBoardInteraction(UpdateBoardInteraction& signal);
    void HandleLevelStart(LevelStartStream& stream);
    bool BindView();
    float EffectiveDelay() const;
    void StartCountdown();
    void RunCountdown(float seconds);
    void CompleteCountdown();
    void KillCountdown();
    void ResumeCountdown();
    void RefreshVisibility();
    void OverrideDisabled(bool interactable);
    void OverrideEnabled(bool animated);
    void ShowTooltip();
    void OnAdResult(Quenor::Ostrel::RewardedAttemptResult result);
    Quenor::Ostrel::Listener<float> AdLoadListener();
    void OnRewardedAdLoaded(float);
    template <class T> void Send();

    bool _inContext = false;
    bool _following = false;
    bool _disabledForGameMode = false;
    IRewardedHintButtonView* _view = nullptr;
    int _clickListener = 0;
    bool _scoreConditionMet = false;
    bool _adInProgress = false;
    bool _offeredThisLevel = false;
    bool _consumedThisLevel = false;
    bool _visible = false;
    bool _gameplayActive = true;
    bool _countdownStarted = false;
    bool _countdownElapsed = false;
    bool _appearOnFirstShow = false;
    bool _isOverridePlacement = false;
    bool _offerLive = false;
    bool _normalHintActive = false;
    bool _overrideAppearPending = true;
    Engine::Sequence _countdownTween;
    RewardedHintPendingCountdown _pending;
    double _tweenStartUnscaledTime = 0;
    int _focusListener = -1, _quitListener = -1;
    int _offersSent = 0, _revealRequests = 0;
    std::string _lastTooltip;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

LEXORA_DECLARE_TYPE(IRewardedHintButtonViewController);
LEXORA_DECLARE_TYPE(RewardedHintButtonViewController);
