// The letter hint's strip above the board: the hinted word as a row of letter slots, hidden letters as
// "_", with a hint icon and the word's letter count. Every entry first completes the running sequence
// (with its callbacks) and builds a new one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class AnimatedLayoutElement;
class QuenorTMP;

class GameplayHint : public Engine::Component {
public:
    static constexpr const char* LOCKED_TEXT = "_";
    static constexpr float ANIMATE_ALL_PIECES_OPEN_DURATION = 0.2f;

    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    AnimatedLayoutElement* animatedLayoutElement = nullptr;
    Engine::RectTransform* lettersHolder = nullptr;
    Engine::RectTransform* pointsHolder = nullptr;
    QuenorTMP* countText = nullptr;
    Engine::RectTransform* hintIcon = nullptr;
    std::vector<QuenorTMP*> letterTexts;

    void AnimateOpen(const std::string& text, const std::vector<bool>& unlockedLetters, float initialDelay);
    void AnimateNewLettersOpened(const std::vector<bool>& newUnlocks);
    void AnimateSpecialOpen(const std::string& text, const std::vector<bool>& unlockedLetters, float initialDelay,
                            std::function<void()> onComplete);
    void AnimateWordGuessed(const std::string& guessedWord);

    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    const Engine::Sequence& Animation() const { return _animation; }
    const std::u16string& Word() const { return _word; }
    const std::vector<bool>& ShownLetters() const { return _unlockedLetters; }
    bool IsShown() const;

    void OnDestroy() override { _animation.Kill(); }

private:
    void Initialize(const std::string& text, const std::vector<bool>& unlockedLetters);
    Engine::Sequence NewSequence();
    // The strip's size follows the revealed letters; the slots change text only through the letter steps.
    Engine::Sequence LayoutStep(const std::vector<bool>& flags, float duration);
    Engine::Sequence LetterReveal(QuenorTMP* slot, char16_t character);
    Engine::Sequence LetterBounce(QuenorTMP* slot, const char16_t* character);
    Engine::Tween IconShake(float duration, float strength);
    void AppendClose(Engine::Sequence& sequence);
    void AppendScaleAndFadeIn(Engine::Sequence& sequence);
    int SlotCount() const;

    std::u16string _word;
    std::vector<bool> _unlockedLetters;
    Engine::Sequence _animation;
};

LEXORA_DECLARE_TYPE(GameplayHint);
