/*
 * Keeps an amount for an item type and reports changes to that type's listeners. The add calls
 * that take a TypeInfo run Check first and then share the unchecked helpers with the typed forms.
 * Amounts and listeners live in separate maps keyed by the type's address, so either can exist
 * without the other.
 */
#include "game/economy/AnimationCurrencyClaimService.h"

#include <stdexcept>

#include "architecture/Inventory.h"
#include "engine/core/Debug.h"

void AnimationCurrencyClaimService::Check(const Engine::TypeInfo& type) {
    if (!type.IsA(Engine::TypeOf<Quenor::Kelvar::Item>()))
        throw std::invalid_argument(type.Name() + " is not a inventory item. Derive it from BaseInventoryItem.");
}

int AnimationCurrencyClaimService::GetAmount(const Engine::TypeInfo& type) {
    Check(type);
    return Typed(type).amount;
}

void AnimationCurrencyClaimService::ForceAdd(const Engine::TypeInfo& type, int diff) {
    Check(type);
    ForceAddUnchecked(type, diff);
}

void AnimationCurrencyClaimService::Add(const Engine::TypeInfo& type, int diff) {
    Check(type);
    AddUnchecked(type, diff);
}

// A zero change creates no entry and tells nobody. The sum is not clamped: with 5 held, -8 leaves
// -3 and tells (-8, -3).
void AnimationCurrencyClaimService::ForceAddUnchecked(const Engine::TypeInfo& type, int diff) {
    if (diff == 0) return;
    AnimationItem& item = Typed(type);
    item.amount += diff;
    Tell(type, diff, item.amount);
}

void AnimationCurrencyClaimService::AddUnchecked(const Engine::TypeInfo& type, int diff) {
    if (diff == 0) return;
    Tell(type, diff, Typed(type).amount);
}

void AnimationCurrencyClaimService::Tell(const Engine::TypeInfo& type, int diff, int amount) {
    auto it = _valueChangeListeners.find(&type);
    if (it == _valueChangeListeners.end()) return;
    // Because of the copy, a listener removed during the round is still called in it, and one
    // added waits for the next change.
    const auto listeners = it->second;   // a listener may leave while it is told
    for (const auto& [id, listener] : listeners) {
        try {
            listener(diff, amount);
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
    }
}

void AnimationCurrencyClaimService::AddListener(const Engine::TypeInfo& type, Listener listener) {
    Check(type);
    // Ids start at 1 and are shared by all types.
    _valueChangeListeners[&type][++_nextId] = std::move(listener);
}

void AnimationCurrencyClaimService::RemoveListener(const Engine::TypeInfo& type, int id) {
    Check(type);
    auto it = _valueChangeListeners.find(&type);
    if (it == _valueChangeListeners.end()) return;
    it->second.erase(id);
    if (it->second.empty()) _valueChangeListeners.erase(it);
}
