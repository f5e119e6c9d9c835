/*
 * Builds the tween sequences that open the letter strip, reveal letters in it and close it again.
 * Each entry point takes a fresh sequence first, then sets the word and flags, measures the layout
 * change, and finally places the letter, icon and close steps on the timeline. The single running
 * sequence, the word and the unlocked flags are shared by all entries, so the order of these calls
 * matters.
 */
#include "game/gameplay/hints/GameplayHint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/AnimatedLayoutElement.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Vector3;

namespace {
std::string Letter(char16_t c) { return Engine::ToUtf8(std::u16string(1, c)); }
void SetAlpha(QuenorTMP* t, float a) {
    Engine::Color c = t->Color();
    c.a = a;
    t->SetColor(c);
}
}  // namespace

// The smaller of both sizes, so an index below it is valid for the word and for the slots even
// when the word is longer than the strip.
int GameplayHint::SlotCount() const { return static_cast<int>(std::min(_word.size(), letterTexts.size())); }

bool GameplayHint::IsShown() const { return GameObject()->ActiveSelf(); }

Engine::Sequence GameplayHint::NewSequence() {
    // A close still running finishes first (the strip hides) before the new entry shows it again.
    if (_animation.IsActive()) _animation.Complete(true);
    _animation.Kill();
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    return _animation;
}

void GameplayHint::Initialize(const std::string& text, const std::vector<bool>& unlockedLetters) {
    _word = Engine::ToUtf16(text);
    _unlockedLetters = unlockedLetters;
    // Keeps one flag per UTF-16 unit of the word: missing flags become hidden and surplus ones are
    // dropped. The animation loops index the flags without a check and rely on this.
    _unlockedLetters.resize(_word.size(), false);
    if (countText) countText->SetText(std::to_string(_word.size()));
    for (size_t i = 0; i < letterTexts.size(); ++i) {
        QuenorTMP* slot = letterTexts[i];
        if (!slot) continue;
        const bool used = i < _word.size();
        // Slots beyond the word are switched off, and used ones go back to the locked text, full
        // alpha and unit scale, so nothing is carried over from an earlier word.
        slot->GameObject()->SetActive(used);
        if (used) {
            slot->SetText(LOCKED_TEXT);
            SetAlpha(slot, 1);
            slot->GameObject()->SetLocalScale({1, 1, 1});
        }
    }
}

// Gets the resize animation by trial: it snapshots the current layout, writes the texts the slots
// will end up with, lays out again, asks for the animation between both states, and puts the old
// texts back.
Engine::Sequence GameplayHint::LayoutStep(const std::vector<bool>& flags, float duration) {
    Engine::Sequence step = Engine::Tweens::Sequence();
    if (!animatedLayoutElement) {
        // Without a layout element an empty interval of the same length takes the step's place.
        step.AppendInterval(duration);
        return step;
    }
    animatedLayoutElement->UpdateLayout(true);
    animatedLayoutElement->TakeSnapshot(true);
    std::vector<std::string> previous;
    const int n = SlotCount();
    for (int i = 0; i < n; ++i) {
        QuenorTMP* slot = letterTexts[static_cast<size_t>(i)];
        previous.push_back(slot ? slot->GetText() : std::string());
        // A slot without a flag counts as hidden, so a short list is allowed.
        const bool shown = static_cast<size_t>(i) < flags.size() && flags[static_cast<size_t>(i)];
        if (slot) slot->SetText(shown ? Letter(_word[static_cast<size_t>(i)]) : LOCKED_TEXT);
    }
    animatedLayoutElement->UpdateLayout(false);
    step = animatedLayoutElement->GetAnimationToCurrentStateFromLastSnapshot(duration, Ease::Linear);
    // The final texts were needed only for measuring; left in place, they would show the letters
    // before their reveal steps play.
    for (int i = 0; i < n; ++i)
        if (QuenorTMP* slot = letterTexts[static_cast<size_t>(i)]) slot->SetText(previous[static_cast<size_t>(i)]);
    return step;
}

// Fades the locked sign out in 0.05 s, swaps in the letter while it is invisible and squashed,
// then springs it to full size in 0.12 s as it fades in. The locked text is set at once, while the
// step is being built, so call this after LayoutStep.
Engine::Sequence GameplayHint::LetterReveal(QuenorTMP* slot, char16_t character) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (!slot) return s;
    slot->SetText(LOCKED_TEXT);
    Engine::GameObject* go = slot->GameObject();
    s.Append(Engine::DOFade(*slot, 0, 0.05f).From(1.0f));
    s.AppendCallback([go, slot, character] {
        go->SetLocalScale({0.8f, 0.5f, 1});
        slot->SetText(Letter(character));
    });
    s.Append(Engine::DOScale(*go, 1.0f, 0.12f).SetEase(Ease::OutBack));
    s.Join(Engine::DOFade(*slot, 1, 0.05f));
    return s;
}

// A null character means the letter stays hidden and the slot only bounces; otherwise the bounce
// also turns the locked sign into the letter.
Engine::Sequence GameplayHint::LetterBounce(QuenorTMP* slot, const char16_t* character) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (!slot) return s;
    slot->SetText(LOCKED_TEXT);
    Engine::GameObject* go = slot->GameObject();
    s.Append(Engine::DOScale(*go, 1.2f, 0.1f).SetEase(Ease::InOutSine));
    s.Append(Engine::DOScale(*go, 1.0f, 0.1f).SetEase(Ease::OutBack));
    if (character) {
        // Copied because the callback runs later, when the caller's loop variable behind the
        // pointer no longer exists.
        const char16_t c = *character;
        Engine::Sequence turn = Engine::Tweens::Sequence();
        turn.Append(Engine::DOFade(*slot, 0, 0.05f));
        turn.AppendCallback([go, slot, c] {
            go->SetLocalScale({0.8f, 0.5f, 1});
            slot->SetText(Letter(c));
        });
        turn.Append(Engine::DOScale(*go, 1.0f, 0.12f).SetEase(Ease::OutBack));
        turn.Join(Engine::DOFade(*slot, 1, 0.05f));
        s.Join(turn);
    }
    return s;
}

// Shakes around the z axis only, and turns the whole strip when there is no icon.
Engine::Tween GameplayHint::IconShake(float duration, float strength) {
    Engine::GameObject* icon = hintIcon ? hintIcon->GameObject() : GameObject();
    return Engine::DOShakeRotation(*icon, duration, Vector3(0, 0, strength), 10, 90, true, Engine::ShakeRandomness::Harmonic);
}

void GameplayHint::AppendScaleAndFadeIn(Engine::Sequence& sequence) {
    sequence.Append(Engine::DOScale(*GameObject(), 1.0f, 0.2f).From(0.9f).SetEase(Ease::OutCirc));
    if (canvasGroup) sequence.Join(Engine::DOFade(*canvasGroup, 1, 0.2f).From(0.0f));
}

void GameplayHint::AppendClose(Engine::Sequence& sequence) {
    sequence.AppendInterval(0.1f);
    Engine::RectTransform* rect = rectTransform;
    Engine::CanvasGroup* group = canvasGroup;
    Engine::GameObject* self = GameObject();
    // Shared between two callbacks that run after this function has returned: the first stores the
    // resting position, the last one restores it.
    auto start = std::make_shared<Engine::Vector2>();
    sequence.AppendCallback([rect, start] {
        if (rect) *start = rect->AnchoredPosition();
    });
    if (rect) {
        // The target is read when the move starts, from the position noted just before.
        sequence.Append(Engine::Tweens::To([rect] { return rect->AnchoredPosition().y; },
                                           [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); },
                                           25.0f, 0.3f)
                            .SetRelative()
                            .SetEase(Ease::InCirc));
    }
    // The negative delay equals the length of the move, so the fade runs together with it and not
    // after it.
    if (group) sequence.Append(Engine::DOFade(*group, 0, 0.3f).SetDelay(-0.3f));
    sequence.AppendCallback([self, group, rect, start] {
        // Alpha and position are reset once the strip is hidden, so the jump back is not seen and
        // the next opening starts from the resting place.
        self->SetActive(false);
        if (group) group->SetAlpha(1);
        if (rect) rect->SetAnchoredPosition(*start);
    });
}

void GameplayHint::AnimateOpen(const std::string& text, const std::vector<bool>& unlockedLetters, float initialDelay) {
    // Has to come before SetActive: completing an unfinished close deactivates the object, which
    // would hide the strip just opened.
    Engine::Sequence s = NewSequence();
    Initialize(text, unlockedLetters);
    GameObject()->SetActive(true);
    const int revealed = static_cast<int>(std::count(_unlockedLetters.begin(), _unlockedLetters.end(), true));
    // Three revealed letters give 0.3 + 3 * 0.05 = 0.45 s.
    Engine::Sequence layout = LayoutStep(_unlockedLetters, 0.3f + 0.05f * static_cast<float>(revealed));
    s.SetDelay(initialDelay);
    AppendScaleAndFadeIn(s);
    // Counts revealed letters, not slots, so hidden ones leave no gap: with letters 0 and 3
    // unlocked and no initial delay, the reveals start at 0.2 s and 0.25 s.
    int k = 0;
    for (int i = 0; i < SlotCount(); ++i)
        if (_unlockedLetters[static_cast<size_t>(i)])
            s.Insert(0.2f + 0.05f * static_cast<float>(k++) + initialDelay, LetterReveal(letterTexts[static_cast<size_t>(i)], _word[static_cast<size_t>(i)]));
    if (countText) s.Append(Engine::DOFade(*countText, 1, 0.2f).From(0.0f).SetDelay(-0.2f));
    s.Insert(initialDelay + 0.3f, IconShake(0.4f, 12));
    s.Insert(initialDelay, layout);
}

void GameplayHint::AnimateNewLettersOpened(const std::vector<bool>& newUnlocks) {
    Engine::Sequence s = NewSequence();
    // The list is the complete state, not just the additions: a letter already shown but false
    // here would be measured as locked.
    Engine::Sequence layout = LayoutStep(newUnlocks, 0.2f);
    s.Append(IconShake(0.4f, 7));
    int k = 0;
    for (int i = 0; i < SlotCount(); ++i) {
        const size_t u = static_cast<size_t>(i);
        // Letters already open are skipped and keep their text; the stagger of 0.1 s counts only
        // the new ones.
        if (u < newUnlocks.size() && newUnlocks[u] && !_unlockedLetters[u]) {
            _unlockedLetters[u] = true;
            s.Insert(0.1f * static_cast<float>(k++), LetterReveal(letterTexts[u], _word[u]));
        }
    }
    // A list shorter than the word never closes the strip, even if all its flags are set.
    const bool all = !newUnlocks.empty() && newUnlocks.size() >= _word.size() &&
                     std::all_of(newUnlocks.begin(), newUnlocks.begin() + static_cast<long>(_word.size()), [](bool b) { return b; });
    if (all) AppendClose(s);
    s.Insert(0, layout);
}

void GameplayHint::AnimateSpecialOpen(const std::string& text, const std::vector<bool>& unlockedLetters, float initialDelay,
                                      std::function<void()> onComplete) {
    Engine::Sequence s = NewSequence();
    Initialize(text, unlockedLetters);
    // Lowers the pivot so the bounce stretches the letters upward; the completion callback sets it
    // back to 0.5.
    for (QuenorTMP* slot : letterTexts)
        if (auto* rt = slot ? Engine::RectTransform::Of(slot->GameObject()) : nullptr) rt->SetPivot({rt->Pivot().x, -0.1f});
    GameObject()->SetActive(true);
    // A five-letter word gets 0.4 s, matching the 0.08 s stagger of the bounces below.
    Engine::Sequence layout = LayoutStep(_unlockedLetters, 0.08f * static_cast<float>(_word.size()));
    s.SetDelay(initialDelay);
    AppendScaleAndFadeIn(s);
    const float d = initialDelay + 0.2f;
    for (int i = 0; i < SlotCount(); ++i) {
        const size_t u = static_cast<size_t>(i);
        const char16_t c = _word[u];
        s.Insert(d + 0.08f * static_cast<float>(i), LetterBounce(letterTexts[u], _unlockedLetters[u] ? &c : nullptr));
    }
    if (countText) s.Append(Engine::DOFade(*countText, 1, 0.2f).From(0.0f).SetDelay(-0.2f));
    s.Insert(d + 0.1f, IconShake(0.4f, 12));
    s.Insert(d, layout);
    AnimatedLayoutElement* layoutElement = animatedLayoutElement;
    std::vector<QuenorTMP*> slots = letterTexts;
    // Pivots are restored before the layout is refreshed, and the caller is told last. If another
    // entry interrupts this one, NewSequence completes it, so onComplete can run inside that later
    // call, before the new word is set.
    s.OnComplete([slots, layoutElement, onComplete = std::move(onComplete)] {
        for (QuenorTMP* slot : slots)
            if (auto* rt = slot ? Engine::RectTransform::Of(slot->GameObject()) : nullptr) rt->SetPivot({rt->Pivot().x, 0.5f});
        if (layoutElement) layoutElement->UpdateLayout(true);
        if (onComplete) onComplete();
    });
}

void GameplayHint::AnimateWordGuessed(const std::string& guessedWord) {
    Engine::Sequence s = NewSequence();
    // Copied before the resize, which may drop flags when the guessed word is shorter.
    const std::vector<bool> before = _unlockedLetters;
    _word = Engine::ToUtf16(guessedWord);
    _unlockedLetters.resize(_word.size(), false);
    Engine::Sequence layout = LayoutStep(std::vector<bool>(_word.size(), true), 0.2f);
    if (hintIcon) s.Append(Engine::DOPunchScale(*hintIcon->GameObject(), Vector3(0.2f, 0.2f, 0.2f), 0.4f, 1, 1));
    const int shownBefore = static_cast<int>(std::count(before.begin(), before.end(), true));
    // With no letter shown before the guess the reveals share the whole stagger among the word's letters.
    const int r = shownBefore > 0 ? shownBefore : std::max(1, static_cast<int>(_word.size()));
    // With nothing shown before, five letters give 0.04 s, so reveals start at 0, 0.04, 0.08, 0.12
    // and 0.16 s. The minimum of 1 above prevents division by zero for an empty word.
    const float step = ANIMATE_ALL_PIECES_OPEN_DURATION / static_cast<float>(r);
    int k = 0;
    for (int i = 0; i < SlotCount(); ++i) {
        const size_t u = static_cast<size_t>(i);
        if (!_unlockedLetters[u]) {
            _unlockedLetters[u] = true;
            s.Insert(step * static_cast<float>(k++), LetterReveal(letterTexts[u], _word[u]));
        }
    }
    // Appended after the reveals are inserted, so the strip leaves only when they are done.
    AppendClose(s);
    s.Insert(0, layout);
}

// Type descriptions of GameplayHint.h.
LEXORA_TYPE(GameplayHint, "GameplayHint") { t.Base<Engine::Component>(); }
