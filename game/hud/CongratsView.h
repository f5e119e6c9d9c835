// Praise for long words in the HUD's level panel: a text chosen at random by word length, a stroke
// shine over its background and a haptic pulse; the special text for a level's last word stays shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class QuenorTMP;
class SDFRenderer;

class CongratsText : public Engine::Component {
public:
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    SDFRenderer* _background = nullptr;
    QuenorTMP* _text = nullptr;
    void SetText(const std::string& text);
};

class CongratsView : public Engine::Component {
public:
    static const StrokeAnimationParameters _DefaultCongratsStrokeParams;
    static const StrokeAnimationParameters _SpecialCongratsStrokeParams;

    CongratsText* _congratsText = nullptr;
    CongratsText* _specialCongratsText = nullptr;
    // A uniform integer in [0, count); the engine's shared generator unless a test sets one.
    std::function<int(int count)> randomIndex;

    // Joined into the caller's sequence at its current position.
    void GetNormalAnimation(Engine::Sequence& sequence, int wordLength);
    void GetSpecialAnimation(Engine::Sequence& sequence);
    // Both praises off, at full alpha for their next showing (the last level's special one stays until then).
    void Hide();

    // The praise texts: up to 5 letters the five-letter list … 9 or more the nine-letter list.
    std::string GetNormalText(int wordLength);
    std::string GetSpecialText();
    const std::vector<std::string>& TextsFor(int wordLength);
    // How long the praise stays before it fades: 0.5 s up to 5 letters … 1.0 s for 9 or more.
    static float FadeDelay(int wordLength);
    // The pulse: light up to 5 letters, medium above on Android; the next stronger ones elsewhere.
    static Quenor::Vibrations::VibrationPreset PraisePulse(int wordLength, const std::string& platform);

private:
    void InitializeTexts();
    int Random(int count);

    bool _congratsTextsInitialized = false;
    std::vector<std::string> _fiveLetterWords, _sixLetterWords, _sevenLetterWords, _eightLetterWords, _nineLetterWords;
};

LEXORA_DECLARE_TYPE(CongratsText);
LEXORA_DECLARE_TYPE(CongratsView);
