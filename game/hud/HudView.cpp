/*
 * Fills the HUD's panels and bottom buttons with live values and keeps their layout fitting the
 * texts. Each panel takes a model in Initialize and calls back through it: the shop builds its
 * sections once, the found words are rebuilt on each call, and the settings bind their buttons
 * once but refresh their switches each time. HUDView::FitLevelTexts measures the level texts, so
 * it has to run after they change. Most widget pointers are checked before use, so a view with
 * parts left out still works.
 */
#include "game/hud/HudView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/shop/ShopSections.h"
#include "game/hud/CongratsView.h"
#include "game/hud/HudLooks.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;

namespace {

void SetText(QuenorTMP* t, const std::string& s) {
    if (t) t->SetText(s);
}

// Ends a fade and makes the graphic fully opaque, keeping its colour. The tween is killed first;
// left running, it would write its own alpha again on the next step.
void Opaque(Engine::Graphic* g) {
    if (!g) return;
    Engine::Tweens::Kill(g);
    Engine::Color c = g->Color();
    c.a = 1;
    g->SetColor(c);
}

// The same for the scale, where the tween's target is the object rather than a graphic on it.
void Unscaled(Engine::GameObject* go) {
    if (!go) return;
    Engine::Tweens::Kill(go);
    go->SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- panels ----

void LevelContent::InitializeDaily(const std::string& category) {
    // FitLevelTexts skips the pill while the normal holder is inactive, so a daily level keeps the
    // template's box for its category.
    if (normalHolder) normalHolder->SetActive(false);
    if (dailyHolder) dailyHolder->SetActive(true);
    SetText(dailyCategory, category);
}

// Only sets the texts. Their boxes keep the old widths until FitLevelTexts runs, which needs the
// normal holder to be active already.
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

// Brings the level box back to rest, whatever animation was cut short. Tweens are killed per
// target, so the texts, their objects and the canvas group each need their own kill before the
// final value is set.
void LevelContent::ResetLook() {
    Opaque(counterText);
    Opaque(remainingScore);
    if (counterText) Unscaled(counterText->GameObject());
    Unscaled(GameObject());
    if (canvasGroup) {
        Engine::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(1);
    }
    if (congratsView) congratsView->Hide();
}

// The sections are built at the first opening only; later openings keep them and their checker.
void CurrencyContent::Initialize(CurrencyContentModel model) {
    // Stands before the early return, so a later opening gets a working close button although
    // nothing else is rebuilt.
    if (_closeButton) _closeButton->SetInteractable(true);
    // The flag means "already built" rather than "now visible": Close leaves it set, and the model
    // passed to a later call is ignored.
    if (_isOpen) return;
    _model = std::move(model);
    _isOpen = true;
    HudLooks::Bind(_closeButton, [this] { Close(); });
    // The menu's shop badge compares this date with today's.
    PersistentDataService::SetBool("IsDailyGiftSeen", true);
    PersistentDataService::SetInt("DailyGiftSeenDay", ShopDates::Today());
    _connection = std::make_unique<InternetConnectionChecker>(15);
    SetText(_titleText, _model.Title);

    ShopSectionContext context;
    context.inventory = _model.inventory;
    context.icons = _model.icons;
    // The panel owns the checker and the sections get a plain pointer, so `_connection` must live
    // as long as they use it.
    context.checker = _connection.get();
    context.infoBoxSmallPool = _model.infoBoxPool;
    context.shopView = GameObject();
    context.events = _model.events;
    context.relayout = [this] { Relayout(); };
    // The panel is switched on while the sections are built and laid out, then put back as it was,
    // so Initialize by itself doesn't show a closed panel.
    const bool wasActive = GameObject()->ActiveSelf();
    GameObject()->SetActive(true);
    if (_coinPackContent) _coinPackContent->InitializeShopItems(context);
    if (_bundleContent) _bundleContent->InitializeBundle(context, true);
    Relayout();
    GameObject()->SetActive(wasActive);
    ++_buildCount;
}

// Stacks the active sections from the top and sets the content's height to match; null or hidden
// ones take no room. With scaled heights of 200 and 100, the first goes to -12 and the second to
// -12 - 200 - 12 = -224, and the content becomes 336 high, a gap of 12 included at both ends.
void CurrencyContent::Relayout() {
    if (!_content) return;
    constexpr float Gap = 12;
    float y = -Gap;
    for (Engine::RectTransform* section : _sections) {
        if (!section || !section->GameObject()->ActiveSelf()) continue;
        section->SetLocalScale({SectionScale, SectionScale, 1});
        section->SetAnchoredPosition({0, y});
        y -= section->SizeDelta().y * SectionScale + Gap;
    }
    _content->SetSizeDelta({_content->SizeDelta().x, -y});
}

// The model's callback runs last, when the checker has stopped and the sections have been closed.
void CurrencyContent::Close() {
    if (_connection) _connection->StopCheckInternetConnection();
    if (_bundleContent) _bundleContent->CloseShop();
    if (_coinPackContent) _coinPackContent->CloseShop();
    if (_model.onCloseButtonClick) _model.onCloseButtonClick();
}

void FoundWordsContent::Initialize(FoundWordsContentModel model) {
    _model = std::move(model);
    HudLooks::Bind(_closeButton, _model.onCloseButtonClick);
    if (_closeButton) _closeButton->SetInteractable(true);
    SetText(_titleText, _model.Title);
    if (!_content) return;
    // Removed at once, so the old lines are gone before new ones are added and ShownWords can't
    // return a mix of both.
    _content->GameObject()->DestroyChildrenImmediate();
    const std::vector<std::string> words = HintRules::FoundWordsOrder(_model.FoundWords);
    Engine::RectTransform* viewport = _scroll ? _scroll->Viewport() : nullptr;
    // Measured on the viewport, because the content's height is overwritten below: taken from
    // there, the grid for a new list would depend on the length of the previous one.
    const Engine::Vector2 box = viewport ? viewport->SizeDelta() : _content->SizeDelta();
    const HudLooks::FoundWordGrid grid = HudLooks::FoundWordGrid::For(static_cast<int>(words.size()), box.x, box.y);
    _content->SetSizeDelta({box.x, grid.Height()});
    int row = 0;
    for (const std::string& word : words) HudLooks::BuildFoundWordLine(_content->GameObject(), grid, row++, word);
    if (_scroll) {
        // Leftover scroll speed would otherwise carry the list away from the top again.
        _scroll->StopMovement();
        _scroll->SetVerticalNormalizedPosition(1);   // the longest words first
    }
}

// Reads the words back from the built lines, in their order on screen. Inactive texts count too; a
// line without a text is skipped.
std::vector<std::string> FoundWordsContent::ShownWords() const {
    std::vector<std::string> out;
    if (!_content) return out;
    for (Engine::GameObject* line : _content->GameObject()->Children())
        if (auto* t = line->GetComponentInChildren<QuenorTMP>(true)) out.push_back(t->GetText());
    return out;
}

// Changes only the look and `on`; it stores no setting and calls no action. The sprite changes
// only if there is an off icon.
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
        const auto bindSwitch = [this](HudSwitch& s, std::function<void()> GameplaySettingsModel::*action, const char* key) {
            SetText(s.label, Localization::GetText(key));
            // The handler outlives this call, so it keeps the address of the switch, a member of
            // this panel, rather than a reference to the parameter.
            HudSwitch* self = &s;
            HudLooks::Bind(s.button, [this, self, action] {
                self->Set(!self->on);
                // `action` is a pointer to member, looked up in `_model` at the moment of the tap.
                // A later Initialize can thus bring new callbacks without binding again.
                if (_model.*action) (_model.*action)();
            });
        };
        bindSwitch(_music, &GameplaySettingsModel::onMusicToggle, "Music");
        bindSwitch(_sound, &GameplaySettingsModel::onSoundToggle, "Sound");
        bindSwitch(_vibration, &GameplaySettingsModel::onVibrationToggle, "Vibration");
        HudLooks::Bind(_closeButton, [this] { if (_model.onCloseButtonClick) _model.onCloseButtonClick(); });
        HudLooks::Bind(_quitButton, [this] { if (_model.onQuitButtonClick) _model.onQuitButtonClick(); });
        SetText(_quitLabel, Localization::GetText("Home"));
    }
    // Set on every call, after the binding, so the switches show the model's flags even if earlier
    // taps left them otherwise.
    _music.Set(_model.isMusicEnabled);
    _sound.Set(_model.isSoundEnabled);
    _vibration.Set(_model.isVibrationEnabled);
    _isInitialized = true;
}

// ---- the level tab's texts ----

namespace {

// The width the text asks for; a missing or empty text asks for 0.
float Wanted(QuenorTMP* t) {
    if (!t || t->GetText().empty()) return 0;
    return t->GetPreferredValues(t->GetText()).x;
}

// Changes only the horizontal placing and keeps height and y. The text must not be null.
void PlaceBox(QuenorTMP* t, float centreX, float width) {
    auto* rt = t->Rect();
    rt->SetSizeDelta({width, rt->SizeDelta().y});
    rt->SetAnchoredPosition({centreX, rt->AnchoredPosition().y});
}

}  // namespace

void HUDView::FitLevelTexts() {
    if (!levelContent) return;
    ::LevelContent* level = levelContent;
    // Title and number side by side, centred in the tab; the title gives way when both do not fit.
    if (level->title && level->numberTitle) {
        // 200 is the level tab's width in the template, less 8 on each side. Texts of 70 and 40
        // become 72 and 42 with the 2 units of slack, 122 in total with the gap: the title is
        // centred at -25, the number at 40. A title that is too long gets what the number leaves,
        // but at least 24.
        constexpr float inside = 200 - 16, gap = 8;
        const float number = Wanted(level->numberTitle) + 2;
        const float title = std::min(Wanted(level->title) + 2, std::max(24.0f, inside - gap - number));
        const float total = title + gap + number;
        PlaceBox(level->title, -total / 2 + title / 2, title);
        PlaceBox(level->numberTitle, total / 2 - number / 2, number);
    }
    // The pill: its label, then the counter's box at its right end.
    if (level->remainingScore && level->counterText && level->normalHolder && level->normalHolder->ActiveSelf()) {
        // 58 is the counter box's width in the template. A label of 120 becomes 122 and asks for a
        // pill of 122 + 28 + 8 + 58 = 216. If the limits allow that, the label's box is 122 wide,
        // centred at -33, and the counter at 65. At the upper limit the box gets narrower than the
        // label, and the text's auto-sizing has to make up for it.
        constexpr float pad = 14, gap = 8, counter = 58;
        const float label = Wanted(level->remainingScore) + 2;
        const float pill = std::clamp(label + 2 * pad + gap + counter, HudLooks::PillWidth, HudLooks::MaxPillWidth);
        const float box = pill - 2 * pad - gap - counter;
        PlaceBox(level->remainingScore, -pill / 2 + pad + box / 2, box);
        if (auto* counterRect = level->counterText->Rect()->ParentRect())
            counterRect->SetAnchoredPosition({pill / 2 - pad - counter / 2, counterRect->AnchoredPosition().y});
        if (auto* holder = Engine::RectTransform::Of(level->normalHolder)) holder->SetSizeDelta({pill, holder->SizeDelta().y});
        // The carrier draws the pill's shape, so it needs the same width as the holder or the
        // texts would no longer match it.
        if (carrier) carrier->SetGameplayTargetWidth(pill);
    }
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

// A call while the tilt is running is ignored, so repeated calls don't push the next tilt back. An
// interval of 0 must not get through: the loop in Update would subtract nothing and never end.
void UIButtonView::StartHintTilt(float tiltInterval) {
    if (TiltRunning() || tiltInterval <= 0) return;
    _tiltInterval = tiltInterval;
    _tiltElapsed = 0;
    Engine::FrameLoop::Instance().RequestFrameIn(tiltInterval);
}

// A zero interval is the stopped state; a tilt already playing is killed as well.
void UIButtonView::StopHintTilt() {
    _tiltInterval = 0;
    _tiltElapsed = 0;
    if (_gameplayHintButton) _gameplayHintButton->KillTiltAnimation();
}

// Time left over is carried on instead of being reset, which keeps the rhythm steady. With an
// interval of 5 and 12 seconds passed, the tilt is started twice, 2 seconds remain, and the next
// frame is asked for in 3.
void UIButtonView::Update() {
    if (!TiltRunning()) return;
    _tiltElapsed += Engine::Time::DeltaTime();
    while (_tiltElapsed >= _tiltInterval) {
        _tiltElapsed -= _tiltInterval;
        if (_gameplayHintButton) _gameplayHintButton->PlayTiltAnimation();
    }
    Engine::FrameLoop::Instance().RequestFrameIn(_tiltInterval - _tiltElapsed);
}

// Type descriptions of HudView.h.
LEXORA_TYPE(LevelContent, "LevelContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(CurrencyContent, "CurrencyContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(FoundWordsContent, "FoundWordsContent") { t.Base<HudTabPanelContent>(); }
LEXORA_TYPE(GameplaySettingsContent, "GameplaySettingsContent") { t.Base<HudTabPanelContent>(); }
// The interfaces get no factory; HUDView and UIButtonView are the components that name them below.
LEXORA_TYPE(IHUDView, "IHUDView") { t.NoFactory(); }
LEXORA_TYPE(HUDView, "HUDView") { t.Base<Engine::Component>().Interface<IHUDView>(); }
LEXORA_TYPE(HintBadge, "HintBadge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IUIButtonView, "IUIButtonView") { t.NoFactory(); }
LEXORA_TYPE(UIButtonView, "UIButtonView") { t.Base<Engine::Component>().Interface<IUIButtonView>(); }
