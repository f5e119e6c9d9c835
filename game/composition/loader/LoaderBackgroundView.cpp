/*
 * Builds the loader's screen in code and fills its progress bar until the stored callback can run.
 * Create assembles the canvas, title, tip and slider; Start then launches the Loading routine,
 * which goes through rising minimum values while ProgressStep adds the passage of time.
 * AnimateProgressBar moves the slider and runs the callback once the bar is full. Time alone can
 * fill the bar while the loading hold is still on, so the callback has to check the hold itself.
 * The callback must be set before the step that reaches 1, because that step takes a copy of it.
 */
#include "game/composition/loader/LoaderBackgroundView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Initializer.h"
#include "framework/platform/NotificationManager.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// Splits 0xRRGGBB into bytes and scales them to 0..1; 0xD9A441 gives 217, 164 and 65, or about
// 0.85, 0.64 and 0.25. Alpha is passed apart and is not part of the number.
Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

using TemplateBuilders::Stretch;

// Anchored to the parent's fractions, with the size in reference units around the anchor.
Engine::RectTransform* At(GameObject* go, Vector2 anchor, Vector2 size) { return TemplateBuilders::Place(go, anchor, {0, 0}, size); }

QuenorTMP* Label(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, float fontSize, int slot, Color color) {
    auto* go = GameObject::Create(name, parent);
    At(go, anchor, size);
    auto* text = go->AddComponent<QuenorTMP>();
    text->SetFontSlot(slot);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetEnableWordWrapping(true);
    text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    return text;
}

Engine::Image* Fill(const char* name, GameObject* parent, Color color) {
    auto* go = GameObject::Create(name, parent);
    Stretch(go);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    // A fill lets touches through by default. Create turns this back on for the background, the
    // one fill meant to take them.
    image->SetRaycastTarget(false);
    return image;
}

constexpr int SerifBoldSlot = 4, SansSlot = 0;

}  // namespace

// Returns a reference to the function and not its answer, so callers write HoldRequired()() and a
// replacement takes effect for every later call.
std::function<bool()>& LoaderBackgroundView::HoldRequired() {
    static std::function<bool()> hold = [] { return Quenor::Ostrel::Initializer::LoaderHoldRequired(); };
    return hold;
}

std::function<void(std::function<void()>)>& LoaderBackgroundView::WhenHoldEnded() {
    static std::function<void(std::function<void()>)> when = [](std::function<void()> action) {
        Quenor::Ostrel::Initializer::AddLoaderHoldCompletedListener(Quenor::Ostrel::Listener<>(std::move(action), "LoaderRoute"));
    };
    return when;
}

LoaderBackgroundView* LoaderBackgroundView::Create(Engine::GameObject* parent) {
    auto* root = Engine::GameObject::Create("LoaderBackgroundView", parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(100);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The sizes and font sizes below are in units of this 1080 by 1920 layout, while the anchors
    // are fractions of the parent.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<Engine::GraphicRaycaster>();
    auto* view = root->AddComponent<LoaderBackgroundView>();

    // Ivory paper with a midnight band behind the title, a gold rule under it.
    Fill("Background", root, Hex(0xF6F1E7))->SetRaycastTarget(true);
    auto* band = Engine::GameObject::Create("TitleBand", root);
    At(band, {0.5f, 0.62f}, {1080, 420});
    band->AddComponent<Engine::Image>()->SetColor(Hex(0x1E2A3A));
    auto* rule = Engine::GameObject::Create("TitleRule", band);
    auto* ruleRect = At(rule, {0.5f, 0.0f}, {1080, 12});
    // The rule is 12 units high and centred on the band's lower edge, so raising it by 6 puts it
    // wholly inside the band.
    ruleRect->SetAnchoredPosition({0, 6});
    rule->AddComponent<Engine::Image>()->SetColor(Hex(0xD9A441));
    Label("Title", band, {0.5f, 0.56f}, {900, 200}, 150, SerifBoldSlot, Hex(0xF6F1E7))->SetText("Lexora");

    view->hintText = Label("HintText", root, {0.5f, 0.33f}, {860, 260}, 46, SansSlot, Hex(0x2B2B2B));

    // The bar: a slate track, a gold fill driven by the slider.
    auto* bar = Engine::GameObject::Create("ProgressBar", root);
    At(bar, {0.5f, 0.18f}, {760, 36});
    bar->AddComponent<Engine::Image>()->SetColor(Hex(0x8A94A6, 0.35f));
    auto* area = Engine::GameObject::Create("FillArea", bar);
    Stretch(area);
    auto* fill = Engine::GameObject::Create("Fill", area);
    auto* fillRect = Stretch(fill);
    fill->AddComponent<Engine::Image>()->SetColor(Hex(0xD9A441));
    auto* slider = bar->AddComponent<Engine::Slider>();
    // The slider only displays progress; the player cannot drag it.
    slider->SetInteractable(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetFillRect(fillRect);
    slider->SetValueWithoutNotify(0);
    view->progressBarSlider = slider;
    return view;
}

void LoaderBackgroundView::Start() { StartRoutine(Loading()); }

// Takes the larger of the stage's minimum and the share of the maximum wait already used. With a
// wait of 5 s, the bar stays at 0.8 after 2 s (0.4 by time) and stands at 0.9 after 4.5 s. A wait
// of zero or less counts as fully used, which also avoids the division.
void LoaderBackgroundView::ProgressStep() {
    _timePassed += Engine::Time::DeltaTime();
    float wait = Quenor::Ostrel::Initializer::MaxInitialWaitTime();
    AnimateProgressBar(std::max(_processPercentage, wait > 0 ? _timePassed / wait : 1.0f), _callback);
}

Engine::Routine LoaderBackgroundView::Loading() {
    // The shader variants are built on first use here; nothing to warm up ahead.
    _timePassed = 0;
    _processPercentage = 0.8f;
    co_await Engine::NextFrame();
    ProgressStep();
    // One step is taken each frame while the hold lasts, so the bar keeps following the time. The
    // minimum stays at 0.8 until the hold ends.
    while (HoldRequired()()) {
        co_await Engine::NextFrame();
        ProgressStep();
    }
    _processPercentage = 0.9f;
    co_await Engine::NextFrame();
    ProgressStep();
    // This is reached only after the hold, and it asks only when the player has not yet answered.
    if (Quenor::Ostrel::NotificationManager::GetPermissionStatus() == Quenor::Ostrel::NotificationStatus::Undetermined)
        Quenor::Ostrel::NotificationManager::RequestPermission({}, false);
    _processPercentage = 1.0f;
    co_await Engine::NextFrame();
    ProgressStep();
}

void LoaderBackgroundView::AnimateProgressBar(float max, const std::function<void()>& callback) {
    // Once the bar has been sent to 1, later calls stop here, before the Kill below. Otherwise the
    // next frame's step could remove the last tween together with its completion, and the callback
    // would never run.
    if (_isLoadingComplete || !progressBarSlider) return;
    // Each step replaces the tween of the one before, so two tweens never write the slider at
    // once.
    Engine::Tweens::Kill(progressBarSlider);
    max = std::clamp(max, 0.0f, 1.0f);
    Engine::Slider* slider = progressBarSlider;
    auto tween = Engine::Tweens::To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, max, 0.001f)
                     .SetEase(Engine::Ease::Linear)
                     .SetTarget(slider)
                     .SetLink(this->GameObject());
    if (max >= 1.0f) {
        _isLoadingComplete = true;
        // The callback is captured by copy, so the tween does not depend on the caller's function
        // object.
        tween.OnComplete([callback] {
            if (callback) callback();
        });
    }
}

// Type descriptions of LoaderBackgroundView.h.
LEXORA_TYPE(LoaderBackgroundView, "LoaderBackgroundView") { t.Base<Engine::Component>(); }
