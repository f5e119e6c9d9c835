/*
 * Keeps a raw pointer to the praise view beside a weak handle and asks the handle before each use,
 * so a view destroyed with its scene gives an empty sequence, not a call on a dead object.
 */
#include "game/gameplay/submit/CongratsViewAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/hud/CongratsView.h"
#include "game/hud/HudView.h"

void CongratsViewAdapter::Bind(CongratsView* view) {
    _view = view;
    // Pointer and handle change together; binding null empties both, and View() then returns null.
    _handle = view ? view->WeakHandle() : std::weak_ptr<Engine::Component>();
}

// A new board: what the last level's end left on the level box goes, its special praise and its fade.
void CongratsViewAdapter::Bind(HUDView* hud) {
    LevelContent* content = hud ? hud->levelContent : nullptr;
    Bind(content ? content->congratsView : nullptr);
    if (!content) return;
    // View() is asked again here because the level panel may have no praise view.
    if (CongratsView* view = View()) view->Hide();
    if (content->canvasGroup) content->canvasGroup->SetAlpha(1);
}

CongratsView* CongratsViewAdapter::View() const { return _view && Engine::IsAlive(_handle) ? _view : nullptr; }

Engine::Sequence CongratsViewAdapter::GetNormalAnimation(int wordLength) {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    if (CongratsView* view = View()) view->GetNormalAnimation(sequence, wordLength);
    return sequence;
}

Engine::Sequence CongratsViewAdapter::GetSpecialAnimation() {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    if (CongratsView* view = View()) view->GetSpecialAnimation(sequence);
    return sequence;
}
