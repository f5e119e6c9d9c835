/*
 * Turns a submitted word into the preview bubble's look, joining its tweens onto the animation's
 * sequence. Both animators first note whether the bubble is visible, place a hidden one, let the
 * shared join step grow or pop it in, and then set the style for the result. The order matters,
 * because the join step switches the bubble on and so erases the answer to whether it was visible.
 * Normal levels also show, shrink or hide the points bubble, while daily levels keep it off.
 */
#include "game/gameplay/preview/WordSelectPreviewAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SubmitState.h"
#include "game/gameplay/board/BoardView.h"
#include "game/core/data/RCService.h"
#include "game/ui/text/TMPTextFader.h"

using Engine::Ease;

namespace {

// A missing config counts as the strip being off.
bool HintStripActive() {
    auto config = RCService::GetNewHintConfig();
    return config && config->isActive;
}

// A HUD query that was not supplied counts as not shown.
bool Shown(const std::function<bool()>& f) { return f && f(); }

// The letters a player sees: UTF-8 sequences outside rich-text tags ("<b>…</b>").
std::size_t Letters(const std::string& s) {
    // UTF-8 continuation bytes start with the bits 10 and are not counted, so a two-byte letter
    // such as é adds one. An opening bracket that is not closed hides the rest of the text from
    // the count.
    std::size_t n = 0;
    bool inTag = false;
    for (unsigned char c : s) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) n += (c & 0xC0) != 0x80;
    }
    return n;
}

void SetTextAlpha(Engine::Text* text, float a) {
    if (!text) return;
    Engine::Color c = text->Color();
    c.a = a;
    text->SetColor(c);
}

}  // namespace

namespace PreviewAnimation {

bool JoinWordAppear(Engine::Sequence& sequence, BoardPreview& preview, const std::string& word) {
    Engine::GameObject* object = preview.GameObject();
    // Has to be read before the two calls below, which make the bubble visible in any case.
    const bool wasVisible = object->ActiveSelf() && (!preview.CanvasGroup() || preview.CanvasGroup()->Alpha() > 0);
    object->SetActive(true);
    if (preview.CanvasGroup()) preview.CanvasGroup()->SetAlpha(1);
    if (wasVisible) {
        // A pop-in that was cut short may have left the scale below 1.
        object->SetLocalScale({1, 1, 1});
        // Taken before SetText replaces the old word.
        const std::size_t oldLength = Letters(preview.GetText());
        const Engine::Vector2 before = preview.SetText(word);
        const std::size_t newLength = Letters(word);
        Engine::RectTransform* rect = preview.RectTransform();
        const Engine::Vector2 after = rect ? rect->SizeDelta() : before;
        if (rect) {
            // The new size is already noted as the tween's target, so the rect goes back to the
            // old one and grows from there.
            rect->SetSizeDelta(before);
            sequence.Join(Engine::DOSizeDelta(*rect, after, 0.15f).SetEase(Ease::OutQuad));
        }
        // The added letters are written in as if by hand while the bubble grows.
        if (TMPTextFader* fader = preview.TextFader(); fader && newLength > 0) {
            // Letters already shown stay written: 2 of 4 start at 0.5. A shorter word, say 3 after
            // 6, would give 2 and is held at 1, so nothing is rewritten.
            fader->SetValue(std::min(1.0f, static_cast<float>(oldLength) / static_cast<float>(newLength)));
            sequence.Join(HandWrittenWriterExtensions::DOWrite(*fader, 1.0f, 0.15f).SetEase(Ease::OutQuad));
        }
    } else {
        preview.SetText(word);
        sequence.Join(Engine::Tweens::Float(0, 1, 0.2f, [object](float s) { object->SetLocalScale({s, s, s}); }).SetEase(Ease::OutBack));
    }
    return wasVisible;
}

// With the strip active the parent is set either way. Otherwise it is only switched to the target,
// for a centered button in a normal level, and is left alone in other cases. Daily levels ignore
// the centered button.
void PlaceHidden(BoardPreview& preview, const PreviewHudState& hud, bool daily) {
    if (HintStripActive()) {
        preview.SetTargetParent(Shown(hud.hintStripShown) || (!daily && Shown(hud.centeredRewardedHintShown)));
    } else if (!daily && Shown(hud.centeredRewardedHintShown)) {
        preview.SetTargetParent(true);
    }
}

}  // namespace PreviewAnimation

void WordSelectPreviewAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    BoardPreview* preview = boardView ? boardView->Preview() : nullptr;
    if (!preview) return;
    Engine::Sequence& s = mainAnimation.Sequence();
    PreviewPoint* point = preview->Point();
    if (preview->Renderer()) preview->Renderer()->SetDirty();
    // Asked here as well because placement must happen before the join step shows the bubble.
    const bool wasVisible = preview->GameObject()->ActiveSelf() && (!preview->CanvasGroup() || preview->CanvasGroup()->Alpha() > 0);
    if (!wasVisible) {
        if (point) {
            point->GameObject()->SetActive(false);
            // Scaled to nothing so that the points can grow in with the word.
            point->GameObject()->SetLocalScale({0, 0, 0});
        }
        preview->SetText(word);
        if (preview->RectTransform()) preview->RectTransform()->SetAnchoredPosition({0, 0});
        PreviewAnimation::PlaceHidden(*preview, hud, false);
    }
    PreviewAnimation::JoinWordAppear(s, *preview, word);

    // False for a preview that was hidden until now, since its points were switched off above;
    // there is then nothing to shrink.
    const bool pointShown = point && point->GameObject()->ActiveSelf();
    if (!wordIsValid) {
        preview->SetStyle(SubmitState::Selected);
        if (pointShown) {
            Engine::GameObject* pointObject = point->GameObject();
            Engine::Text* text = point->Text();
            s.Join(Engine::DOScale(*pointObject, 0.0f, 0.1f).SetEase(Ease::InSine));
            if (text) s.Join(Engine::Tweens::Float(1, 0, 0.1f, [text](float a) { SetTextAlpha(text, a); }).SetEase(Ease::OutQuad));
            // Appended rather than joined, so the points go off only after the joined tweens have
            // ended.
            s.AppendCallback([pointObject] { pointObject->SetActive(false); });
        }
    } else if (wordIsAlreadyFound) {
        if (point) point->GameObject()->SetActive(false);
        preview->SetStyle(SubmitState::AlreadyFound);
    } else {
        preview->SetStyle(SubmitState::Selected);
        if (point) {
            Engine::GameObject* pointObject = point->GameObject();
            // Copied so that a later SetProperties call cannot change the number this sequence
            // shows.
            const int points = score;
            s.JoinCallback([point, pointObject, points] {
                pointObject->SetActive(true);
                SetTextAlpha(point->Text(), 1);
                point->SetScore(points);
            });
            s.Join(Engine::DOScale(*pointObject, 1.0f, 0.2f).SetEase(Ease::OutBack));
        }
    }
}

void DailyWordSelectPreviewAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    BoardPreview* preview = boardView ? boardView->Preview() : nullptr;
    if (!preview) return;
    Engine::Sequence& s = mainAnimation.Sequence();
    if (preview->Point()) preview->Point()->GameObject()->SetActive(false);
    if (preview->Renderer()) preview->Renderer()->SetDirty();
    const bool wasVisible = preview->GameObject()->ActiveSelf() && (!preview->CanvasGroup() || preview->CanvasGroup()->Alpha() > 0);
    if (!wasVisible) PreviewAnimation::PlaceHidden(*preview, hud, true);
    PreviewAnimation::JoinWordAppear(s, *preview, word);
    // Validity is tested first, so an invalid word looks merely selected even if it is also
    // flagged as found.
    preview->SetStyle(!wordIsValid ? SubmitState::Selected : wordIsAlreadyFound ? SubmitState::AlreadyFound : SubmitState::CorrectWord);
}
