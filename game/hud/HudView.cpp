#include "game/hud/HudView.h"

#include <algorithm>
#include <cmath>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "architecture/Context.h"
#include "architecture/Delegate.h"
#include "engine/core/Debug.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/hud/GameplaySettingsSwitches.h"
#include "game/hud/HudSeam.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudLooks.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/text/QuenorTMP.h"

using Quenor::Ostrel::Localization;

namespace {

// The scene's placement service, when the HUD sits in a context that has one.
std::shared_ptr<IRewardedHintPlacementService> Placements(const Engine::GameObject* go) {
    auto* context = go->GetComponentInParent<Quenor::Kelvar::Context>(true);
    return context ? context->Resolve<IRewardedHintPlacementService>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false) : nullptr;
}

void SetText(QuenorTMP* t, const std::string& s) {
    if (t) t->SetText(s);
}

void Bind(Quenor::Kelvar::Button* b, std::function<void()> action) {
    if (!b) return;
    b->ButtonClickEvent.Clear();
    if (action) b->ButtonClickEvent += [action = std::move(action)] { action(); };
}

}  // namespace

// ---- panels ----

void LevelContent::InitializeDaily(const std::string& category) {
    if (normalHolder) normalHolder->SetActive(false);
    if (dailyHolder) dailyHolder->SetActive(true);
    SetText(dailyCategory, category);
}

void LevelContent::InitializeNormal(const std::string& remainingScoreText, int countValue) {
    if (dailyHolder) dailyHolder->SetActive(false);
    if (normalHolder) normalHolder->SetActive(true);
    SetText(remainingScore, remainingScoreText);
    SetCounterValue(countValue);
}

void LevelContent::SetCounterValue(int countValue) { SetText(counterText, std::to_string(countValue)); }

void LevelContent::SetLevelText(const std::string& titleText, const std::string& numberText) {
    SetText(title, titleText);
    SetText(numberTitle, numberText);
}

// The sections are built at the first opening only; later openings keep them.
void CurrencyContent::Initialize(CurrencyContentModel model) {
    if (_closeButton) _closeButton->SetInteractable(true);
    if (_isOpen) return;
    _model = std::move(model);
    _isOpen = true;
    Bind(_closeButton, [this] { Close(); });
    SetText(_titleText, _model.Title);
    if (_content) HudLooks::BuildShopOffers(_content->GameObject());
    ++_buildCount;
}

void CurrencyContent::Close() {
    if (_model.onCloseButtonClick) _model.onCloseButtonClick();
}

void FoundWordsContent::Initialize(FoundWordsContentModel model) {
    _model = std::move(model);
    Bind(_closeButton, _model.onCloseButtonClick);
    if (_closeButton) _closeButton->SetInteractable(true);
    SetText(_titleText, _model.Title);
    if (!_content) return;
    _content->GameObject()->DestroyChildrenImmediate();
    int row = 0;
    for (const std::string& word : HintRules::FoundWordsOrder(_model.FoundWords)) HudLooks::BuildFoundWordLine(_content->GameObject(), row++, word);
}

std::vector<std::string> FoundWordsContent::ShownWords() const {
    std::vector<std::string> out;
    if (!_content) return out;
    for (Engine::GameObject* line : _content->GameObject()->Children())
        if (auto* t = line->GetComponentInChildren<QuenorTMP>(true)) out.push_back(t->GetText());
    return out;
}

void HudSwitch::Set(bool value) {
    on = value;
    if (track) track->SetColor(value ? HudLooks::Gold() : HudLooks::Slate());
    if (knob) knob->SetAnchoredPosition({value ? 18.0f : -18.0f, 0});
    if (icon && !offIcon.empty()) icon->SetSprite(Engine::Sprites::Get(value ? onIcon : offIcon));
}

void GameplaySettingsContent::Initialize(GameplaySettingsModel model) {
    _model = std::move(model);
    SetText(_title, Localization::GetText("Settings"));
    if (!_isInitialized) {
        // A switch flips its own look on a tap; the stored flag is flipped by the model's action.
        const auto bindSwitch = [](HudSwitch& s, std::function<void()> action, const char* key) {
            SetText(s.label, Localization::GetText(key));
            HudSwitch* self = &s;
            Bind(s.button, [self, action] {
                self->Set(!self->on);
                if (action) action();
            });
        };
        bindSwitch(_music, _model.onMusicToggle, "Music");
        bindSwitch(_sound, _model.onSoundToggle, "Sound");
        bindSwitch(_vibration, _model.onVibrationToggle, "Vibration");
        Bind(_closeButton, [this] { if (_model.onCloseButtonClick) _model.onCloseButtonClick(); });
        Bind(_quitButton, [this] { if (_model.onQuitButtonClick) _model.onQuitButtonClick(); });
        SetText(_quitLabel, Localization::GetText("Home"));
    }
    _music.Set(_model.isMusicEnabled);
    _sound.Set(_model.isSoundEnabled);
    _vibration.Set(_model.isVibrationEnabled);
    _isInitialized = true;
}

// ---- HUD controller ----

void HUDViewController::Start() {
    if (_started || !view) return;
    _started = true;
    view->tabs[HUDView::CURRENCY_TAB]->InitializeButton([this] { CurrencyAction(); });
    view->tabs[HUDView::SETTINGS_TAB]->InitializeButton([this] { SettingsAction(); });
    view->tabs[HUDView::FOUND_WORDS_TAB]->InitializeButton([this] { FoundWordsAction(); });
    view->tabs[HUDView::LEVEL_TAB]->InitializeButton([this] { LevelAction(); });
    SetText(view->coinText, std::to_string(HudSeam::Coins()));
    view->carrier->Initialize(HudSeam::Level().isDaily ? 1 : 0, HUDView::LEVEL_TAB, view->tabs);
    if (auto* b = view->tabs[HUDView::LEVEL_TAB]->button) b->SetInteractable(false);
    HudSeam::SetOnLevelChanged([this] { RefreshLevelPanel(); });
    if (auto placements = Placements(GameObject())) RegisterRewardedHintButtons(*placements);
    _context = GameObject()->GetComponentInParent<Quenor::Kelvar::Context>(true);
    if (_context)
        if (auto inventory = _context->Resolve<PlayerInventory>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false))
            HudSeam::SetInventory(std::move(inventory));
    if (_context && _context->GetEventBus()) {
        try {
            _context->FollowEvent<OpenCurrencyHUDSignal>(KELVAR_BIND(this, OnOpenCurrencyHUD), nullptr, 0);
            _followsCurrencyHUD = true;
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[HUDViewController] ") + e.what());
        }
    }
    RefreshLevelPanel();
}

template <class T, class... A> void HUDViewController::Send(A... args) {
    if (!_context || _context->GameObject()->IsDestroyed() || !_context->GetEventBus()) return;
    try {
        _context->SendEvent(std::make_shared<T>(args...), nullptr);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[HUDViewController] ") + e.what());
    }
}

void HUDViewController::RegisterRewardedHintButtons(IRewardedHintPlacementService& placements) {
    if (!view) return;
    if (view->RewardedHintButton) placements.Register(RewardedHintPlacement::Hud, view->RewardedHintButton);
    if (view->CenteredRewardedHintButton) placements.Register(RewardedHintPlacement::Centered, view->CenteredRewardedHintButton);
}

int HUDViewController::CurrentTab() const {
    return view && view->carrier && view->carrier->CurrentTab() >= 0 ? view->carrier->CurrentTab() : HUDView::LEVEL_TAB;
}

void HUDViewController::OnDestroy() {
    HudSeam::SetOnLevelChanged(nullptr);
    if (_followsCurrencyHUD && _context && !_context->GameObject()->IsDestroyed() && _context->GetEventBus()) {
        try {
            _context->UnfollowEvent<OpenCurrencyHUDSignal>(KELVAR_BIND(this, OnOpenCurrencyHUD), nullptr);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[HUDViewController] ") + e.what());
        }
    }
    _followsCurrencyHUD = false;
    _context = nullptr;
}

void HUDViewController::RefreshLevelPanel() {
    if (!view || !view->levelContent) return;
    const HudLevelState& level = HudSeam::Level();
    LevelContent* content = view->levelContent;
    static const char* const titles[] = {"LevelText", "Hard", "VeryHard"};
    const std::string title = level.difficulty >= 0 && level.difficulty < 3 ? Localization::GetText(titles[level.difficulty]) : "";
    if (level.isDaily) content->InitializeDaily(level.dailyCategory);
    else content->InitializeNormal(Localization::GetText("RemainingScore"), std::max(0, level.requiredPoints - level.currentPoints));
    content->SetLevelText(title, std::to_string(level.levelNumber));
    SetText(view->coinText, std::to_string(HudSeam::Coins()));
}

void HUDViewController::CurrencyAction() {
    if (CurrentTab() == HUDView::CURRENCY_TAB) return LevelAction();
    view->currencyContent->Initialize({Localization::GetText("Shop"), [this] { LevelAction(); }});
    ChangeActiveTab(HUDView::CURRENCY_TAB);
}

void HUDViewController::FoundWordsAction() {
    if (CurrentTab() == HUDView::FOUND_WORDS_TAB) return LevelAction();
    Quenor::Ostrel::Analytics::LogEvent(
        "found_words_button_clicked",
        {{"found_word_clicked", HintRules::FoundWordsClickedValue(PersistentDataService::GetInt("CurrentLevel"), HudSeam::Level().completion)}});
    view->foundWordsContent->Initialize({HudSeam::Level().foundWords, Localization::GetText("FoundWords"), [this] { LevelAction(); }});
    ChangeActiveTab(HUDView::FOUND_WORDS_TAB);
}

void HUDViewController::SettingsAction() {
    if (CurrentTab() == HUDView::SETTINGS_TAB) return LevelAction();
    GameplaySettingsModel model;
    model.isMusicEnabled = GameplaySettingsSwitches::IsMusicEnabled();
    model.isSoundEnabled = GameplaySettingsSwitches::IsSoundEnabled();
    model.isVibrationEnabled = GameplaySettingsSwitches::IsVibrationEnabled();
    model.onMusicToggle = [] { GameplaySettingsSwitches::ToggleMusic(Engine::FindObjectOfType<SoundManager>()); };
    model.onSoundToggle = [] { GameplaySettingsSwitches::ToggleSound(); };
    model.onVibrationToggle = [] { GameplaySettingsSwitches::ToggleVibration(); };
    model.onCloseButtonClick = [this] { LevelAction(); };
    model.onQuitButtonClick = [this] {
        if (onQuit) onQuit(HudSeam::Level().isDaily);
    };
    view->settingsContent->Initialize(std::move(model));
    ChangeActiveTab(HUDView::SETTINGS_TAB);
}

void HUDViewController::LevelAction() { ChangeActiveTab(HUDView::LEVEL_TAB); }

// The board and the bottom buttons take touches only while the gameplay tab is open.
void HUDViewController::ChangeActiveTab(int index) {
    if (!view || index < 0 || index > 3) return;
    HudTabButton* tab = view->tabs[static_cast<std::size_t>(index)];
    _boardBlocked = !tab->isGameplayTab;
    Send<UpdateBoardInteraction>(tab->isGameplayTab);
    Send<HudPanelSelectionChanged>(index);
    std::vector<Engine::CanvasGroup*> groups;
    for (Engine::CanvasGroup* g : {bottomButtons, HudSeam::Level().boardGroup})
        if (g) groups.push_back(g);
    view->carrier->SetEffectedCanvasGroups(std::move(groups));
    view->carrier->AnimatePanelSelected(index);
    if (auto* b = view->tabs[HUDView::LEVEL_TAB]->button) b->SetInteractable(!tab->isGameplayTab);
}

// ---- bottom buttons ----

void HintBadge::SetHintHolderBadge(int amount) {
    if (coinIconImage) coinIconImage->GameObject()->SetActive(false);
    if (coinAmountTextBox) coinAmountTextBox->GameObject()->SetActive(false);
    if (hintAmountTextBox) {
        hintAmountTextBox->GameObject()->SetActive(true);
        hintAmountTextBox->SetText(std::to_string(amount));
    }
    _hintButtonState = HintButtonState::Hint;
}

void HintBadge::SetCoinHolderBadge(int amount) {
    if (coinIconImage) coinIconImage->GameObject()->SetActive(true);
    if (coinAmountTextBox) {
        coinAmountTextBox->GameObject()->SetActive(true);
        coinAmountTextBox->SetText(std::to_string(amount));
    }
    if (hintAmountTextBox) hintAmountTextBox->GameObject()->SetActive(false);
    _hintButtonState = HintButtonState::Buy;
}

void UIButtonView::StartHintTilt(float tiltInterval) {
    if (TiltRunning() || tiltInterval <= 0) return;
    _tiltInterval = tiltInterval;
    _tiltElapsed = 0;
}

void UIButtonView::StopHintTilt() {
    _tiltInterval = 0;
    _tiltElapsed = 0;
    if (_gameplayHintButton) _gameplayHintButton->KillTiltAnimation();
}

void UIButtonView::Update() {
    if (!TiltRunning()) return;
    _tiltElapsed += Engine::Time::DeltaTime();
    while (_tiltElapsed >= _tiltInterval) {
        _tiltElapsed -= _tiltInterval;
        if (_gameplayHintButton) _gameplayHintButton->PlayTiltAnimation();
    }
}

void UIButtonViewController::Start() {
    if (_started || !view) return;
    _started = true;
    if (auto placements = Placements(GameObject())) RegisterRewardedHintButtons(*placements);
    SetUpButtons();
}

void UIButtonViewController::RegisterRewardedHintButtons(IRewardedHintPlacementService& placements) {
    if (!view || !view->_rewardedHintButton) return;
    placements.Register(RewardedHintPlacement::UIButton, view->_rewardedHintButton);
    placements.Register(RewardedHintPlacement::OverridenRewardedButton, view->_rewardedHintButton);
}

void UIButtonViewController::SetUpButtons() {
    const int level = HudSeam::Level().levelNumber;
    GameplayBoosterButton* hint = view->_gameplayHintButton;
    GameplayBoosterButton* rewarded = view->_gameplayRewardedButton;
    if (!HintRules::ButtonsShown(level, newTutorialFlow)) {
        hint->SetActive(false);
        rewarded->SetActive(false);
        return;
    }
    Bind(hint->button, [this] { OnHintClick(); });
    hint->SetActive(true);
    UpdateBadge();
    if (_hintTiltConfig.isActive) HintTiltTimerRefresh(false);
    if (!HudSeam::Level().isDaily && RewardedHintConfigExtensions::OverridesRewardedButton(level)) {
        rewarded->SetActive(false);
        if (view->_rewardedHintButton) view->_rewardedHintButton->PlaceAt(rewarded->rect);
        return;
    }
    const bool offer = _inGameRewardedConfig.isActive && level >= _inGameRewardedConfig.minLevel;
    rewarded->SetActive(offer);
    if (offer) Bind(rewarded->button, [this] { OnRewardedClick(); });
}

int UIButtonViewController::HintPrice() const {
    return HintRules::HintPrice(hintCoinParity.empty() ? nullptr : &hintCoinParity, HudSeam::Level().levelHintBoughtCount);
}

void UIButtonViewController::UpdateBadge() {
    if (!view || !view->_hintBadge) return;
    const int hints = HudSeam::Hints();
    if (HintRules::BadgeState(hints) == HintButtonState::Hint) view->_hintBadge->SetHintHolderBadge(hints);
    else view->_hintBadge->SetCoinHolderBadge(HintPrice());
}

void UIButtonViewController::OnHintClick() {
    const HintTapOutcome outcome = HintRules::Tap(view->_hintBadge->State(), HudSeam::Coins(), HintPrice());
    if (outcome == HintTapOutcome::OpenShop) {
        if (hud) hud->OpenCurrencyHUD();
        return;
    }
    ++_hintUsed;
    HudSeam::UseHint(HintRules::HintType(outcome), HintPrice());
    UpdateBadge();
    if (hud) hud->RefreshLevelPanel();
}

// The ad is a placeholder that always pays out.
void UIButtonViewController::OnRewardedClick() {
    if (PlayerInventory* inventory = HudSeam::Inventory())
        inventory->AddCurrency<Coin>(_inGameRewardedConfig.coinAmount, "in_game_rewarded");
    if (hud) hud->RefreshLevelPanel();
    UpdateBadge();
}

void UIButtonViewController::HintTiltTimerRefresh(bool onlyStop) {
    GameplayBoosterButton* hint = view ? view->_gameplayHintButton : nullptr;
    if (!hint) return;
    if (_hintTiltConfig.isActive && !hint->GameObject()->ActiveInHierarchy()) return;
    view->StopHintTilt();
    if (_hintTiltConfig.isActive && !onlyStop) view->StartHintTilt(_hintTiltConfig.durationSeconds);
}

void UIButtonViewController::SetGameplayHintInteractable(bool interactable) {
    GameplayBoosterButton* hint = view ? view->_gameplayHintButton : nullptr;
    if (!hint || !hint->GameObject()->ActiveInHierarchy()) return;
    UpdateBadge();
    hint->SetInteractable(interactable);
    if (!interactable && _hintTiltConfig.isActive) HintTiltTimerRefresh(true);
}
