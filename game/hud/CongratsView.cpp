/*
 * Builds the praise animations by adding tweens and callbacks to a sequence the caller owns and
 * plays. The text is picked while the sequence is being built, but the objects are switched on and
 * filled only when its callbacks run. Normal praise fades out and switches itself off when the
 * sequence completes, whereas special praise has no ending of its own and stays until Hide. The
 * localized lists behind both are loaded on first use.
 */
#include "game/hud/CongratsView.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalRandom.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;
using Quenor::Vibrations::VibrationPreset;

namespace {
// Lets the two constants below be built in one expression each, with the arguments they don't
// share spelled out and the initial alpha set to 0 for both.
StrokeAnimationParameters Stroke(float duration, float thickness, float offset, float startTaper, float endTaper, float alphaFade) {
    StrokeAnimationParameters p(duration);
    p.thickness = thickness;
    p.maxOffsetAmount = offset;
    p.startTaperLocalPoint = startTaper;
    p.endTaperLocalPoint = endTaper;
    p.alphaFadeStartLocalPoint = alphaFade;
    p.overrideInitialAlpha = 0;
    return p;
}
}  // namespace

const StrokeAnimationParameters CongratsView::_DefaultCongratsStrokeParams = Stroke(0.7f, 3, 9, 0.1f, 0.5f, 0.2f);
const StrokeAnimationParameters CongratsView::_SpecialCongratsStrokeParams = Stroke(0.8f, 4, 9, 0.1f, 0.6f, 0.3f);

void CongratsText::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
}

// Runs before each access to the lists and does its work once per view, so the texts keep the
// language that was active at the first praise. Every list gets at least one entry, which the
// index choice in GetNormalText and GetSpecialText depends on.
void CongratsView::InitializeTexts() {
    if (_congratsTextsInitialized) return;
    _congratsTextsInitialized = true;
    _fiveLetterWords = {Localization::GetText("5LetterCongrats1"), Localization::GetText("5LetterCongrats2")};
    _sixLetterWords = {Localization::GetText("6LetterCongrats1"), Localization::GetText("6LetterCongrats2")};
    _sevenLetterWords = {Localization::GetText("7LetterCongrats1"), Localization::GetText("7LetterCongrats2")};
    _eightLetterWords = {Localization::GetText("8LetterCongrats1"), Localization::GetText("8LetterCongrats2")};
    _nineLetterWords = {Localization::GetText("9LetterCongrats1")};
}

// Always gives a usable index for a list that isn't empty. A single entry needs no draw, and a
// result outside the range, which a replaced randomIndex could return, becomes 0.
int CongratsView::Random(int count) {
    if (count <= 1) return 0;
    const int i = randomIndex ? randomIndex(count) : Engine::Random::Range(0, count);
    return i < 0 || i >= count ? 0 : i;
}

const std::vector<std::string>& CongratsView::TextsFor(int wordLength) {
    InitializeTexts();
    switch (wordLength) {
        case 5: return _fiveLetterWords;
        case 6: return _sixLetterWords;
        case 7: return _sevenLetterWords;
        case 8: return _eightLetterWords;
        // Lengths without a case of their own go to the nearest end: 3 letters use the five-letter
        // list and 12 the nine-letter one.
        default: return wordLength < 5 ? _fiveLetterWords : _nineLetterWords;
    }
}

std::string CongratsView::GetNormalText(int wordLength) {
    const auto& list = TextsFor(wordLength);
    return list[static_cast<std::size_t>(Random(static_cast<int>(list.size())))];
}

std::string CongratsView::GetSpecialText() {
    InitializeTexts();
    // The list is drawn first and the text second, so the lists are equally likely and not the
    // texts: the single nine-letter text comes up one time in three, each seven-letter text one
    // time in six.
    const std::vector<std::string>* lists[] = {&_sevenLetterWords, &_eightLetterWords, &_nineLetterWords};
    const auto& list = *lists[Random(3)];
    return list[static_cast<std::size_t>(Random(static_cast<int>(list.size())))];
}

// Counted from the point where the praise joins the sequence and not from the end of the fade-in.
// A six-letter word starts to fade at 0.6 s and is gone at 0.8 s.
float CongratsView::FadeDelay(int wordLength) {
    if (wordLength <= 5) return 0.5f;
    if (wordLength == 6) return 0.6f;
    if (wordLength == 7) return 0.7f;
    if (wordLength == 8) return 0.8f;
    return 1.0f;
}

VibrationPreset CongratsView::PraisePulse(int wordLength, const std::string& platform) {
    // The match is exact, so any other platform string gets the stronger pair.
    const bool android = platform == "Android";
    if (wordLength <= 5) return android ? VibrationPreset::LightImpact : VibrationPreset::MediumImpact;
    return android ? VibrationPreset::MediumImpact : VibrationPreset::HeavyImpact;
}

void CongratsView::GetNormalAnimation(Engine::Sequence& sequence, int wordLength) {
    CongratsText* praise = _congratsText;
    // Without the component or its canvas group nothing is added, and the caller's sequence plays
    // on unchanged.
    if (!praise || !praise->canvasGroup) return;
    const std::string text = GetNormalText(wordLength);
    Engine::GameObject* praiseObject = praise->GameObject();
    QuenorTMP* label = praise->_text;
    // Switching on and setting the starting scales happens when playback gets here; done directly,
    // the praise would show while earlier steps of the sequence are still running. The pointers
    // are captured as they are, so the view's objects must outlive the sequence.
    sequence.JoinCallback([praise, praiseObject, label, text] {
        praiseObject->SetActive(true);
        praise->SetText(text);
        if (label) label->GameObject()->SetLocalScale({0.5f, 0.5f, 0.5f});
        praiseObject->SetLocalScale({0.92f, 0.92f, 0.92f});
    });
    Engine::CanvasGroup* group = praise->canvasGroup;
    sequence.Join(Engine::Tweens::Float(0, 1, 0.3f, [group](float a) { group->SetAlpha(a); }).SetEase(Engine::Ease::InQuad));
    if (label) sequence.Join(Engine::DOScale(*label->GameObject(), 1.0f, 0.3f).SetEase(Engine::Ease::OutQuad));
    sequence.Join(Engine::DOScale(*praiseObject, 1.0f, 0.4f).SetEase(Engine::Ease::OutQuad));
    if (praise->_background)
        sequence.Join(SDFRendererAnimationExtensions::DOAnimateStroke(*praise->_background, _DefaultCongratsStrokeParams, true)
                          .SetDelay(0.3f)
                          .SetEase(Engine::Ease::OutQuad));
    // The setting is read while building, so a change made after that doesn't affect a sequence
    // already waiting.
    if (AnimationUtilities::VibrationSettingOn()) {
        const VibrationPreset pulse = PraisePulse(wordLength, Engine::Application::Platform());
        sequence.JoinCallback([pulse] { Quenor::Vibrations::VibrationManager::VibratePreset("", pulse); });
    }
    sequence.Join(Engine::DOFade(*group, 0.0f, 0.2f).SetDelay(FadeDelay(wordLength)).SetEase(Engine::Ease::OutQuad));
    if (label) sequence.Join(Engine::DOScale(*label->GameObject(), 1.1f, 0.2f).SetEase(Engine::Ease::OutQuad));
    // This hangs on the caller's whole sequence, so the praise object goes off only after
    // everything else in it has finished. The alpha returns to 1 because the fade-out left it at
    // 0.
    sequence.OnComplete([praiseObject, group] {
        praiseObject->SetActive(false);
        group->SetAlpha(1);
    });
}

void CongratsView::GetSpecialAnimation(Engine::Sequence& sequence) {
    CongratsText* praise = _specialCongratsText;
    if (!praise || !praise->canvasGroup) return;
    const std::string text = GetSpecialText();
    Engine::GameObject* praiseObject = praise->GameObject();
    sequence.JoinCallback([praise, praiseObject, text] {
        praiseObject->SetActive(true);
        praise->SetText(text);
    });
    Engine::CanvasGroup* group = praise->canvasGroup;
    sequence.Join(Engine::Tweens::Float(0, 1, 0.35f, [group](float a) { group->SetAlpha(a); }).SetEase(Engine::Ease::InQuad));
    if (QuenorTMP* label = praise->_text) {
        Engine::GameObject* labelObject = label->GameObject();
        // The scale runs between fixed values, so the label grows from half size whatever scale it
        // had before.
        sequence.Join(Engine::Tweens::Float(0.5f, 1, 0.35f, [labelObject](float s) { labelObject->SetLocalScale({s, s, s}); })
                          .SetEase(Engine::Ease::OutQuad));
    }
    if (praise->_background)
        sequence.Join(SDFRendererAnimationExtensions::DOAnimateStroke(*praise->_background, _SpecialCongratsStrokeParams, true)
                          .SetDelay(0.3f)
                          .SetEase(Engine::Ease::OutQuad));
}

// Also covers normal praise whose sequence was stopped before its completion callback could switch
// it off. Either praise may be missing.
void CongratsView::Hide() {
    for (CongratsText* praise : {_congratsText, _specialCongratsText}) {
        if (!praise) continue;
        praise->GameObject()->SetActive(false);
        if (praise->canvasGroup) praise->canvasGroup->SetAlpha(1);
    }
}

// Type descriptions of CongratsView.h.
LEXORA_TYPE(CongratsText, "CongratsText") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CongratsView, "CongratsView") { t.Base<Engine::Component>(); }
