// A registry of claim amounts by inventory item type with a change listener per type. Nothing in
// the game uses it: the claims hold amounts back in PlayerInventory instead. Kept as the place a
// claim animation can report amounts to.
#pragma once

#include <functional>
#include <map>

#include "engine/core/TypeRegistry.h"

class AnimationCurrencyClaimService {
public:
    struct AnimationItem {
        int amount = 0;
    };
    using Listener = std::function<void(int change, int newAmount)>;

    // Each operation throws std::invalid_argument "<type> is not a inventory item. Derive it from
    // BaseInventoryItem." for a type that is not an inventory item; the typed forms skip the check.
    int GetAmount(const Engine::TypeInfo& type);
    // Adds a non-zero change, then tells the type's listener (change, new amount); a throwing
    // listener is logged.
    void ForceAdd(const Engine::TypeInfo& type, int diff);
    // Tells the listener of a non-zero change against the current amount, which stays as it is.
    void Add(const Engine::TypeInfo& type, int diff);
    void Reset(const Engine::TypeInfo& type) { Add(type, -GetAmount(type)); }
    void AddListener(const Engine::TypeInfo& type, Listener listener);
    // Listeners are told apart by the id AddListener gave; a type left without one loses its entry.
    void RemoveListener(const Engine::TypeInfo& type, int id);
    int LastListenerId() const { return _nextId; }

    template <class T> int GetAmount() { return Typed(Engine::TypeOf<T>()).amount; }
    template <class T> void ForceAdd(int diff) { ForceAddUnchecked(Engine::TypeOf<T>(), diff); }
    template <class T> void Add(int diff) { AddUnchecked(Engine::TypeOf<T>(), diff); }

private:
    static void Check(const Engine::TypeInfo& type);
    AnimationItem& Typed(const Engine::TypeInfo& type) { return _storeItemDict[&type]; }
    void ForceAddUnchecked(const Engine::TypeInfo& type, int diff);
    void AddUnchecked(const Engine::TypeInfo& type, int diff);
    void Tell(const Engine::TypeInfo& type, int diff, int amount);

    std::map<const Engine::TypeInfo*, AnimationItem> _storeItemDict;
    std::map<const Engine::TypeInfo*, std::map<int, Listener>> _valueChangeListeners;
    int _nextId = 0;
};
