/*
 * Keeps a list of non-owned controls and tells them when input is switched off or on. Blocks exist
 * on two levels, a set of categories and one global flag, and IsCategoryBlocked reports true for
 * either. A category change reaches controls through OnInteractionChanged, a global one through
 * SetInteractable.
 */
#include "game/core/services/InteractionManager.h"

#include <algorithm>
#include "engine/core/TypeRegistry.h"

// Registering twice is harmless: the back pointer is set again, but the control is listed once and
// so is notified once.
void InteractionManager::RegisterClickable(IClickable* clickable) {
    if (!clickable) return;
    clickable->SetInteractionManager(this);
    if (std::find(_clickables.begin(), _clickables.end(), clickable) == _clickables.end()) _clickables.push_back(clickable);
}

void InteractionManager::RegisterClickable(IClickable* clickable, ClickCategory category) {
    if (!clickable) return;
    clickable->SetCategory(category);
    RegisterClickable(clickable);
}

void InteractionManager::UnregisterClickable(IClickable* clickable) {
    // A control that belongs to another manager is left alone, so its back pointer there survives.
    if (!clickable || clickable->GetInteractionManager() != this) return;
    clickable->SetInteractionManager(nullptr);
    _clickables.erase(std::remove(_clickables.begin(), _clickables.end(), clickable), _clickables.end());
}

void InteractionManager::SetCategoryBlocked(ClickCategory category, bool blocked) {
    if (blocked) _blockedCategories.insert(category);
    else _blockedCategories.erase(category);
    auto controls = _clickables;   // a control may unregister itself when told
    for (IClickable* c : controls)
        if (c && c->Category() == category) c->OnInteractionChanged(!blocked);
}

void InteractionManager::BlockAll(bool block) {
    _isAllBlocked = block;
    auto controls = _clickables;
    for (IClickable* c : controls) {
        if (!c) continue;
        // Lifting the global block respects category blocks. With Popup blocked, BlockAll(false)
        // gives Popup controls false and Menu controls true.
        c->SetInteractable(!block && !_blockedCategories.count(c->Category()));
    }
}

bool InteractionManager::IsCategoryBlocked(ClickCategory category) const {
    return _isAllBlocked || _blockedCategories.count(category) > 0;
}

void InteractionManager::ResetInteractionManager() {
    _clickables.clear();
    _blockedCategories.clear();
}

// Type descriptions of InteractionManager.h.
LEXORA_TYPE(ClickCategory, "ClickCategory") {
    t.Value("None", ClickCategory::None).Value("GameplayItem", ClickCategory::GameplayItem).Value("HUD", ClickCategory::HUD)
        .Value("NavigationBar", ClickCategory::NavigationBar).Value("Menu", ClickCategory::Menu)
        .Value("CollectionPage", ClickCategory::CollectionPage).Value("ProgressiveEvent", ClickCategory::ProgressiveEvent)
        .Value("Board", ClickCategory::Board).Value("Popup", ClickCategory::Popup).Value("PowerUp", ClickCategory::PowerUp)
        .Value("UI", ClickCategory::UI);
}
LEXORA_TYPE(IClickable, "IClickable") { t.NoFactory(); }
LEXORA_TYPE(InteractionManager, "InteractionManager") {}
