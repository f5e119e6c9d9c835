// The in-level HUD over the board: the coin holder and four tabs (shop, level, found words, settings)
// with their panels, and the bottom buttons (hint with its badge, rewarded coins).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "game/hud/GameplayBoosterButton.h"
#include "game/hud/HintRules.h"
#include "game/hud/HudTabButton.h"
#include "game/core/data/RemoteConfigRecords.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine
namespace Quenor::Kelvar {
class Button;
}
class QuenorTMP;
class CongratsView;
class HudTabPanelCarrier;
class RewardedHintButtonView;
class IRewardedHintPlacementService;
class OpenCurrencyHUDSignal;
namespace Quenor::Kelvar {
class Context;
}

class LevelContent : public HudTabPanelContent {
public:
    QuenorTMP* title = nullptr;
    QuenorTMP* numberTitle = nullptr;
    Engine::GameObject* dailyHolder = nullptr;
    QuenorTMP* dailyCategory = nullptr;
    Engine::GameObject* normalHolder = nullptr;
    QuenorTMP* remainingScore = nullptr;
    QuenorTMP* counterText = nullptr;
    // The praise for long words, shown over the level box while the box fades.
    ::CongratsView* congratsView = nullptr;

    void InitializeDaily(const std::string& category);
    void InitializeNormal(const std::string& remainingScoreText, int countValue);
    void SetCounterValue(int countValue);
    void SetLevelText(const std::string& titleText, const std::string& numberText);
};

struct CurrencyContentModel {
    std::string Title;
    std::function<void()> onCloseButtonClick;
};

// The in-level shop: coin offers stand in until the shop sections exist.
class CurrencyContent : public HudTabPanelContent {
public:
    QuenorTMP* _titleText = nullptr;
    Engine::RectTransform* _content = nullptr;
    Quenor::Kelvar::Button* _closeButton = nullptr;
    void Initialize(CurrencyContentModel model);
    void Close();
    int BuildCount() const { return _buildCount; }

private:
    CurrencyContentModel _model;
    bool _isOpen = false;
    int _buildCount = 0;
};

struct FoundWordsContentModel {
    std::vector<std::string> FoundWords;
    std::string Title;
    std::function<void()> onCloseButtonClick;
};

class FoundWordsContent : public HudTabPanelContent {
public:
    QuenorTMP* _titleText = nullptr;
    Engine::RectTransform* _content = nullptr;
    Quenor::Kelvar::Button* _closeButton = nullptr;
    void Initialize(FoundWordsContentModel model);
    // The lines' texts in the order shown.
    std::vector<std::string> ShownWords() const;

private:
    FoundWordsContentModel _model;
};

struct GameplaySettingsModel {
    bool isMusicEnabled = true, isSoundEnabled = true, isVibrationEnabled = true;
    std::function<void()> onMusicToggle, onSoundToggle, onVibrationToggle, onCloseButtonClick, onQuitButtonClick;
};

// A switch row: label, icon and a knob on a track that shows on or off.
struct HudSwitch {
    Quenor::Kelvar::Button* button = nullptr;
    QuenorTMP* label = nullptr;
    Engine::Image* track = nullptr;
    Engine::RectTransform* knob = nullptr;
    Engine::Image* icon = nullptr;
    std::string onIcon, offIcon;   // sprite names; no off icon: the icon stays
    bool on = true;
    void Set(bool value);
};

class GameplaySettingsContent : public HudTabPanelContent {
public:
    QuenorTMP* _title = nullptr;
    HudSwitch _music, _sound, _vibration;
    Quenor::Kelvar::Button* _closeButton = nullptr;
    Quenor::Kelvar::Button* _quitButton = nullptr;
    QuenorTMP* _quitLabel = nullptr;
    void Initialize(GameplaySettingsModel model);

private:
    GameplaySettingsModel _model;
    bool _isInitialized = false;
};

class HUDView : public Engine::Component {
public:
    static constexpr int CURRENCY_TAB = 0, LEVEL_TAB = 1, FOUND_WORDS_TAB = 2, SETTINGS_TAB = 3;
    std::array<HudTabButton*, 4> tabs{};
    QuenorTMP* coinText = nullptr;
    HudTabPanelCarrier* carrier = nullptr;
    LevelContent* levelContent = nullptr;
    CurrencyContent* currencyContent = nullptr;
    FoundWordsContent* foundWordsContent = nullptr;
    GameplaySettingsContent* settingsContent = nullptr;
    RewardedHintButtonView* RewardedHintButton = nullptr;
    RewardedHintButtonView* CenteredRewardedHintButton = nullptr;
    // The HUD's own rect and group (the tabs and panels, not the bottom buttons): the level load
    // slides and fades them in.
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
};

// The tab logic of the HUD: opens on the level tab, a tab's action opens its panel (a second tap
// closes it), every tab but the level tab blocks and fades out the board and the bottom buttons.
class HUDViewController : public Engine::Component {
public:
    HUDView* view = nullptr;
    Engine::CanvasGroup* bottomButtons = nullptr;
    // The quit action's effect (the scene flow follows it); empty until the flow is wired.
    std::function<void(bool isDaily)> onQuit;

    void Start() override;
    void OnDestroy() override;
    // The HUD's two rewarded-hint places, handed to the scene's placement service.
    void RegisterRewardedHintButtons(IRewardedHintPlacementService& placements);

    int CurrentTab() const;
    void CurrencyAction();
    void LevelAction();
    void FoundWordsAction();
    void SettingsAction();
    void OpenCurrencyHUD() { CurrencyAction(); }
    void RefreshLevelPanel();
    bool BoardBlocked() const { return _boardBlocked; }

private:
    void ChangeActiveTab(int index);
    void OnOpenCurrencyHUD(OpenCurrencyHUDSignal&) { CurrencyAction(); }
    template <class T, class... A> void Send(A... args);
    bool _started = false;
    bool _boardBlocked = false;
    // The HUD's context: the shop request followed, the tab changes sent.
    Quenor::Kelvar::Context* _context = nullptr;
    bool _followsCurrencyHUD = false;
};

class HintBadge : public Engine::Component {
public:
    Engine::GameObject* badgeHolder = nullptr;
    QuenorTMP* hintAmountTextBox = nullptr;
    Engine::Image* coinIconImage = nullptr;
    QuenorTMP* coinAmountTextBox = nullptr;
    void SetHintHolderBadge(int amount);
    void SetCoinHolderBadge(int amount);
    HintButtonState State() const { return _hintButtonState; }
    void SetState(HintButtonState s) { _hintButtonState = s; }

private:
    HintButtonState _hintButtonState = HintButtonState::Hint;
};

// The bottom buttons and the idle tilt: a repeating timer on the frame clock.
class UIButtonView : public Engine::Component {
public:
    Engine::CanvasGroup* canvasGroup = nullptr;
    HintBadge* _hintBadge = nullptr;
    GameplayBoosterButton* _gameplayHintButton = nullptr;
    GameplayBoosterButton* _gameplayRewardedButton = nullptr;
    RewardedHintButtonView* _rewardedHintButton = nullptr;
    void StartHintTilt(float tiltInterval);
    void StopHintTilt();
    bool TiltRunning() const { return _tiltInterval > 0; }
    void Update() override;

private:
    float _tiltInterval = 0;
    float _tiltElapsed = 0;
};

// The bottom buttons' logic: shows them from level 2, the badge and price, a tap uses, buys or opens
// the shop; the rewarded button pays coins after an ad (a placeholder ad that always succeeds).
class UIButtonViewController : public Engine::Component {
public:
    UIButtonView* view = nullptr;
    HUDViewController* hud = nullptr;
    HintTiltConfig _hintTiltConfig;
    InGameRewardedConfig _inGameRewardedConfig;
    std::vector<int> hintCoinParity;  // empty: the default price
    bool newTutorialFlow = false;

    void Start() override;
    // The bottom layer's button serves two places; the override takes the rewarded coin button's slot.
    void RegisterRewardedHintButtons(IRewardedHintPlacementService& placements);
    void SetUpButtons();
    int HintPrice() const;
    void UpdateBadge();
    void OnHintClick();
    void OnRewardedClick();
    void HintTiltTimerRefresh(bool onlyStop);
    void SetGameplayHintInteractable(bool interactable);
    int HintUsedCount() const { return _hintUsed; }

private:
    bool _started = false;
    int _hintUsed = 0;
};

LEXORA_TYPE(LevelContent, "LevelContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(CurrencyContent, "CurrencyContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(FoundWordsContent, "FoundWordsContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(GameplaySettingsContent, "GameplaySettingsContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(HUDView, "HUDView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(HUDViewController, "HUDViewController") { t.Base<Engine::Component>(); }
LEXORA_TYPE(HintBadge, "HintBadge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(UIButtonView, "UIButtonView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(UIButtonViewController, "UIButtonViewController") { t.Base<Engine::Component>(); }
