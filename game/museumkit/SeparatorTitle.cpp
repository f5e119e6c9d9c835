/*
 * Animates a title's text, icons and lines between a closed state (transparent, shifted to the
 * right) and their normal look, and fills letter tiles from one localised text. DOAppear takes the
 * pieces' present look as its goal, while the closed-version pair works from values that
 * SaveValues stores once. Both ways return a sequence for the caller to run, and any missing piece
 * is skipped.
 */
#include "game/museumkit/SeparatorTitle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector3;

namespace {
// A missing image gives the defaults: scale 1, x 0, alpha 1.
SeparatorTitle::PieceInfo Info(Engine::Image* image) {
    SeparatorTitle::PieceInfo info;
    if (!image) return info;
    auto* rect = Engine::RectTransform::Of(image->GameObject());
    info.scale = rect->LocalScale();
    info.anchorX = rect->AnchoredPosition().x;
    info.alpha = image->Color().a;
    return info;
}
// Callers test the image for null first, and its object must have a RectTransform.
Engine::RectTransform& RectOf(Engine::Image& image) { return *Engine::RectTransform::Of(image.GameObject()); }
void SetAlpha(Engine::Image& image, float a) { image.SetColor(image.Color().WithAlpha(a)); }
void SetX(Engine::Image& image, float x) {
    auto& r = RectOf(image);
    r.SetAnchoredPosition({x, r.AnchoredPosition().y});
}
}  // namespace

void SeparatorTitle::SaveValues() {
    // Only the first call stores anything. A later one could find the pieces closed or halfway
    // through a tween and would save that as their normal look.
    if (_valuesSaved) return;
    _valuesSaved = true;
    _lineL = Info(_lineLeft);
    _lineR = Info(_lineRight);
    _iconL = Info(_iconLeft);
    _iconR = Info(_iconRight);
    _textAlpha = _text ? _text->Color().a : 1;
}

// The start state is written while the sequence is being built, so the pieces vanish at once, even
// if the caller plays it later. Calling this in the middle of an animation would make the halfway
// values the goal.
Engine::Sequence SeparatorTitle::DOAppear(float duration, bool scaleText) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (_text) {
        s.Join(AnimationUtilities::DOFadeIn(*_text, duration));
        if (scaleText) {
            // The text grows from 0.8 to exactly 1, whatever scale it had before.
            _text->GameObject()->SetLocalScale({0.8f, 0.8f, 0.8f});
            s.Join(Engine::DOScale(*_text->GameObject(), 1.0f, duration).SetEase(Engine::Ease::OutQuart));
        }
    }
    for (Engine::Image* icon : {_iconLeft, _iconRight}) {
        if (!icon) continue;
        auto& r = RectOf(*icon);
        // Read before the lines below overwrite them, since these are the values the tweens return
        // to.
        const float alpha = icon->Color().a, x = r.AnchoredPosition().x;
        const Vector3 scale = r.LocalScale();
        SetAlpha(*icon, 0);
        // The fade takes 0.6 whatever `duration` is, so with a shorter duration it outlasts the
        // movement.
        s.Join(Engine::DOFade(*icon, alpha, 0.6f));
        // An icon resting at x = -60 starts at -52 and slides left; the right one moves the same
        // way, not mirrored.
        SetX(*icon, x + 8);
        s.Join(Engine::DOAnchorPosX(r, x, duration).SetEase(Engine::Ease::OutSine));
        r.SetLocalScale({0.2f, 0.2f, 0.2f});
        s.Join(Engine::DOScale(r, scale, duration).SetEase(Engine::Ease::OutSine));
    }
    for (Engine::Image* line : {_lineLeft, _lineRight}) {
        if (!line) continue;
        auto& r = RectOf(*line);
        const float alpha = line->Color().a, x = r.AnchoredPosition().x, sx = r.LocalScale().x;
        SetAlpha(*line, 0);
        s.Join(Engine::DOFade(*line, alpha, 0.6f));
        SetX(*line, x + 12);
        s.Join(Engine::DOAnchorPosX(r, x, duration).SetEase(Engine::Ease::OutSine));
        // Only x shrinks, so a line grows in length and keeps its thickness.
        r.SetLocalScale({0.2f, r.LocalScale().y, r.LocalScale().z});
        s.Join(Engine::DOScaleX(r, sx, duration).SetEase(Engine::Ease::OutSine));
    }
    return s;
}

void SeparatorTitle::SetToClosedVersion() {
    SaveValues();
    if (_text) _text->SetColor(_text->Color().WithAlpha(0));
    for (auto [icon, saved] : {std::pair{_iconLeft, &_iconL}, std::pair{_iconRight, &_iconR}}) {
        if (!icon) continue;
        SetAlpha(*icon, 0);
        // Offset from the saved x, not the present one, so repeated calls do not push the icon
        // further along.
        SetX(*icon, saved->anchorX + 8);
        RectOf(*icon).SetLocalScale({0.2f, 0.2f, 0.2f});
    }
    for (auto [line, saved] : {std::pair{_lineLeft, &_lineL}, std::pair{_lineRight, &_lineR}}) {
        if (!line) continue;
        SetAlpha(*line, 0);
        SetX(*line, saved->anchorX + 12);
        RectOf(*line).SetLocalScale(saved->scale);
    }
}

// Unlike DOAppear this moves nothing while it is built; the closed look comes from
// SetToClosedVersion.
Engine::Sequence SeparatorTitle::DOAppearFromClosedVersion(float duration) {
    SaveValues();
    Engine::Sequence s = Engine::Tweens::Sequence();
    // Ends at the saved alpha, so a text that is meant to be half transparent stays so.
    if (_text) s.Join(Engine::DOFade(*_text, _textAlpha, duration));
    for (auto [icon, saved] : {std::pair{_iconLeft, &_iconL}, std::pair{_iconRight, &_iconR}}) {
        if (!icon) continue;
        auto& r = RectOf(*icon);
        s.Join(Engine::DOFade(*icon, saved->alpha, 0.6f));
        s.Join(Engine::DOAnchorPosX(r, saved->anchorX, duration).SetEase(Engine::Ease::OutSine));
        // From the saved scale to the one the icon has now, as the closed version leaves it.
        const Vector3 now = r.LocalScale(), from = saved->scale;
        // `r` is itself a reference, so the lambdas refer to the RectTransform and not to a loop
        // local; it has to live as long as the tween.
        s.Join(Engine::Tweens::To([&r] { return r.LocalScale(); }, [&r](Vector3 v) { r.SetLocalScale(v); }, now, duration)
                   .From(from)
                   .SetEase(Engine::Ease::OutSine));
    }
    for (auto [line, saved] : {std::pair{_lineLeft, &_lineL}, std::pair{_lineRight, &_lineR}}) {
        if (!line) continue;
        auto& r = RectOf(*line);
        s.Join(Engine::DOFade(*line, saved->alpha, 0.6f));
        s.Join(Engine::DOAnchorPosX(r, saved->anchorX, duration).SetEase(Engine::Ease::OutSine));
        s.Join(Engine::DOScaleX(r, saved->scale.x, duration).SetEase(Engine::Ease::OutSine));
    }
    return s;
}

// "A-B-C" gives three pieces, "A--C" has an empty one in the middle, and a text without a dash is
// one piece.
void LetterTilesView::SetLetters() {
    const std::string text = Quenor::Ostrel::Localization::GetText("TutorialsInfoLetterAsset");
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = text.find('-', start);
        pieces.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        // Has to leave before the next line, where npos + 1 would wrap to 0 and start the split
        // again without end.
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // Spare tiles keep their text and spare pieces are dropped. A null tile still uses up its
    // piece, so the later letters stay in place.
    for (std::size_t i = 0; i < tileLetters.size() && i < pieces.size(); ++i)
        if (tileLetters[i]) tileLetters[i]->SetText(pieces[i]);
}

// Type descriptions of SeparatorTitle.h.
LEXORA_TYPE(SeparatorTitle, "SeparatorTitle") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(LetterTilesView, "LetterTilesView") { t.Module("Game").Base<Engine::Component>(); }
