// The in-level HUD's views over the board: the coin holder and four tabs (shop, level, found words,
// settings) with their panels; and the bottom buttons (hint with its badge, rewarded coins). Their
// controllers are in HudViewController.h and UIButtonViewController.h.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "game/economy/InternetConnectionChecker.h"
#include "game/hud/GameplayBoosterButton.h"
#include "game/hud/HintRules.h"
#include "game/hud/HudTabButton.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class BaseButtonView;
class QuenorTMP;
class CurrencyHolderView;
class CongratsView;
class HudTabPanelCarrier;
class RewardedHintButtonView;
class BundleContent;
class CoinPackContent;
class CurrencyIconInfos;
class PlayerInventory;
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
    // The level's last word fades the counter and its label and shrinks them as its points land, and a
    // praise fades the box: a new level shows them whole again.
    void ResetLook();
};

struct CurrencyContentModel {
    std::string Title;
    std::function<void()> onCloseButtonClick;
    InfoBoxSmallPool* infoBoxPool = nullptr;   // the no-internet message's box
    std::shared_ptr<PlayerInventory> inventory;
    std::shared_ptr<CurrencyIconInfos> icons;
    Quenor::Kelvar::Context* events = nullptr;   // where the sections send their claims
};

// The in-level shop: the coin section, then the in-game bundles and remove-ads, in a scroll view,
// with a connection checker of its own.
class CurrencyContent : public HudTabPanelContent {
public:
    QuenorTMP* _titleText = nullptr;
    Engine::RectTransform* _content = nullptr;   // the sections' scroll content
    BaseButtonView* _closeButton = nullptr;
    ::CoinPackContent* _coinPackContent = nullptr;
    ::BundleContent* _bundleContent = nullptr;
    std::vector<Engine::RectTransform*> _sections;   // stacked top down
    static constexpr float SectionScale = 1.3f;

    void Initialize(CurrencyContentModel model);
    void Close();
    int BuildCount() const { return _buildCount; }
    InternetConnectionChecker* ConnectionChecker() const { return _connection.get(); }
    void Relayout();

private:
    CurrencyContentModel _model;
    std::unique_ptr<InternetConnectionChecker> _connection;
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
    Engine::RectTransform* _content = nullptr;   // the lines, in a scroll view when one is given
    Engine::ScrollRect* _scroll = nullptr;
    BaseButtonView* _closeButton = nullptr;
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
    BaseButtonView* button = nullptr;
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
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _quitButton = nullptr;
    QuenorTMP* _quitLabel = nullptr;
    void Initialize(GameplaySettingsModel model);

private:
    GameplaySettingsModel _model;
    bool _isInitialized = false;
};

// What the HUD's controller and the animators read of the HUD view.
class IHUDView {
public:
    virtual ~IHUDView() = default;
    virtual Engine::RectTransform* Rect() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    // The coin count on the shop tab, and the counter it is part of (the page claim counts it up).
    virtual QuenorTMP* CoinText() const = 0;
    virtual CurrencyHolderView* CoinHolder() const = 0;
    virtual RewardedHintButtonView* RewardedHintButton() const = 0;
    virtual RewardedHintButtonView* CenteredRewardedHintButton() const = 0;
    virtual HudTabPanelCarrier* PanelCarrier() const = 0;
    virtual HudTabButton* Tab(int index) const = 0;
    virtual ::LevelContent* LevelContent() const = 0;
    virtual ::CurrencyContent* CurrencyContent() const = 0;
    virtual ::FoundWordsContent* FoundWordsContent() const = 0;
    virtual ::GameplaySettingsContent* SettingsContent() const = 0;
};

class HUDView : public Engine::Component, public IHUDView {
public:
    static constexpr int CURRENCY_TAB = 0, LEVEL_TAB = 1, FOUND_WORDS_TAB = 2, SETTINGS_TAB = 3;
    std::array<HudTabButton*, 4> tabs{};
    QuenorTMP* coinText = nullptr;
    CurrencyHolderView* coinHolder = nullptr;
    HudTabPanelCarrier* carrier = nullptr;
    ::LevelContent* levelContent = nullptr;
    ::CurrencyContent* currencyContent = nullptr;
    ::FoundWordsContent* foundWordsContent = nullptr;
    GameplaySettingsContent* settingsContent = nullptr;
    RewardedHintButtonView* _rewardedHintButton = nullptr;
    RewardedHintButtonView* _centeredRewardedHintButton = nullptr;
    // The HUD's own rect and group (the tabs and panels, not the bottom buttons): the level load
    // slides and fades them in.
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    Engine::RectTransform* Rect() const override { return rect; }
    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    QuenorTMP* CoinText() const override { return coinText; }
    CurrencyHolderView* CoinHolder() const override { return coinHolder; }
    RewardedHintButtonView* RewardedHintButton() const override { return _rewardedHintButton; }
    RewardedHintButtonView* CenteredRewardedHintButton() const override { return _centeredRewardedHintButton; }
    HudTabPanelCarrier* PanelCarrier() const override { return carrier; }
    HudTabButton* Tab(int index) const override { return index >= 0 && index < 4 ? tabs[static_cast<std::size_t>(index)] : nullptr; }
    ::LevelContent* LevelContent() const override { return levelContent; }
    ::CurrencyContent* CurrencyContent() const override { return currencyContent; }
    ::FoundWordsContent* FoundWordsContent() const override { return foundWordsContent; }
    GameplaySettingsContent* SettingsContent() const override { return settingsContent; }

    // Lays the level tab's title and number and the points pill out for their texts: the pill grows
    // with a long label (up to its widest), a text that still does not fit shrinks.
    void FitLevelTexts();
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

// What the bottom buttons' controller, the tutorial and the animators read of the bottom-button view.
class IUIButtonView {
public:
    virtual ~IUIButtonView() = default;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual ::HintBadge* HintBadge() const = 0;
    virtual GameplayBoosterButton* GameplayHintButton() const = 0;
    virtual GameplayBoosterButton* GameplayRewardedButton() const = 0;
    virtual RewardedHintButtonView* RewardedHintButton() const = 0;
    virtual Engine::RectTransform* BottomHolder() const = 0;
    virtual void StartHintTilt(float tiltInterval) = 0;
    virtual void StopHintTilt() = 0;
};

// The bottom buttons and the idle tilt: a repeating timer on the frame clock.
class UIButtonView : public Engine::Component, public IUIButtonView {
public:
    Engine::CanvasGroup* canvasGroup = nullptr;
    ::HintBadge* _hintBadge = nullptr;
    GameplayBoosterButton* _gameplayHintButton = nullptr;
    GameplayBoosterButton* _gameplayRewardedButton = nullptr;
    RewardedHintButtonView* _rewardedHintButton = nullptr;
    Engine::RectTransform* _bottomHolder = nullptr;

    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    ::HintBadge* HintBadge() const override { return _hintBadge; }
    GameplayBoosterButton* GameplayHintButton() const override { return _gameplayHintButton; }
    GameplayBoosterButton* GameplayRewardedButton() const override { return _gameplayRewardedButton; }
    RewardedHintButtonView* RewardedHintButton() const override { return _rewardedHintButton; }
    Engine::RectTransform* BottomHolder() const override { return _bottomHolder; }
    void StartHintTilt(float tiltInterval) override;
    void StopHintTilt() override;
    bool TiltRunning() const { return _tiltInterval > 0; }
    void Update() override;

private:
    float _tiltInterval = 0;
    float _tiltElapsed = 0;
};

LEXORA_DECLARE_TYPE(LevelContent);
LEXORA_DECLARE_TYPE(CurrencyContent);
LEXORA_DECLARE_TYPE(FoundWordsContent);
LEXORA_DECLARE_TYPE(GameplaySettingsContent);
LEXORA_DECLARE_TYPE(IHUDView);
LEXORA_DECLARE_TYPE(HUDView);
LEXORA_DECLARE_TYPE(HintBadge);
LEXORA_DECLARE_TYPE(IUIButtonView);
LEXORA_DECLARE_TYPE(UIButtonView);
