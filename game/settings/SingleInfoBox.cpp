/*
 * Keeps at most one pooled box on show and gives it back either through the box's close action or
 * through Return, which the destructor also calls.
 */
#include "game/settings/SingleInfoBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/InfoBox.h"

void SingleInfoBox::Show(Engine::GameObject* parent, Engine::RectTransform* target, const std::string& text) {
    if (_box || !_pool || !parent || !target) return;
    InfoBoxSmall* box = _pool->Spawn(parent);
    if (!box) return;
    box->GameObject()->SetAsLastSibling();
    Engine::Canvas::ForceUpdateCanvases();
    _box = box;
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, CloseSeconds));
    // The close action may outlive this object; the expired pointer is tested first so that the
    // members are not touched then.
    std::weak_ptr<int> alive = _alive;
    std::shared_ptr<InfoBoxSmallPool> pool = _pool;
    box->SetCloseAction([this, alive, pool, box] {
        if (!alive.expired() && _box == box) _box = nullptr;
        std::shared_ptr<InfoBoxSmallPool> keep = pool;   // the despawn drops this action and its captures
        keep->Despawn(box);
    });
    box->SetAlignment(text, target->GameObject()->Position(), Gap + target->Size().y / 2);
    box->Open();
}

void SingleInfoBox::Return() {
    InfoBoxSmall* box = _box;
    // Cleared before the despawn, so a close action running meanwhile finds no match.
    _box = nullptr;
    if (box && _pool && Engine::IsAlive(box)) _pool->Despawn(box);
}
