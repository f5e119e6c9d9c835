/*
 * Builds the tutorials' fades and hands them back as tweens, which the caller may append to a
 * sequence or leave to play alone. The fades from zero write alpha through a setter; the fades out
 * go through DOFade.
 */
#include "game/tutorial/TutorialAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/text/QuenorTMP.h"

namespace TutorialAnimations {

namespace {
// Changes alpha only; the graphic's red, green and blue are kept.
void SetAlpha(Engine::Graphic& g, float a) {
    Engine::Color c = g.Color();
    c.a = a;
    g.SetColor(c);
}
}  // namespace

Engine::Tween FadeInFromZero(Engine::Graphic& graphic, float duration) {
    Engine::Graphic* g = &graphic;
    // Linked to the graphic's object: the tutorial's view can go while a fade still runs.
    return Engine::Tweens::Float(0, 1, duration, [g](float a) { SetAlpha(*g, a); }).SetTarget(g).SetLink(g->GameObject());
}

Engine::Tween FadeInFromZero(Engine::CanvasGroup& group, float duration) {
    Engine::CanvasGroup* c = &group;
    return Engine::Tweens::Float(0, 1, duration, [c](float a) { c->SetAlpha(a); }).SetTarget(c).SetLink(c->GameObject());
}

Engine::Tween FadeOut(Engine::Graphic& graphic, float duration) { return Engine::DOFade(graphic, 0.0f, duration); }

Engine::Tween FadeOut(Engine::CanvasGroup& group, float duration) { return Engine::DOFade(group, 0.0f, duration); }

Engine::Tween InitializeInfoText(ITutorialView& view, const std::string& text, float y, float duration) {
    QuenorTMP* info = view.InfoText();
    if (!info) return Engine::Tween();
    info->GameObject()->SetActive(true);
    info->SetText(text);
    if (auto* rt = Engine::RectTransform::Ensure(info->GameObject())) rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
    // The fade writes its 0 only when it starts, which may be later if the caller appends it to a
    // sequence; without this line the text would show at its old alpha until then.
    SetAlpha(*info, 0);
    return FadeInFromZero(*info, duration);
}

}  // namespace TutorialAnimations
