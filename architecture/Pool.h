// Pools: hand items out first-in first-out and take them back, so items that come and go often are made once.
//
// Every item a pool makes is injected through the owner context once, when it is made; a reused item
// costs a queue step (and, for template pools, a reparenting and an activation), no allocation and no
// injection. Items learn that they are handed out or taken back through ISpawnable and IDespawnable.
//
// Class pools hold items by std::shared_ptr; template pools hand out raw pointers to scene objects (or
// their components), which belong to the scene. ObjectPool<Engine::GameObject> pools plain scene objects.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "architecture/BuildModels.h"
#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace Quenor::Kelvar {

class ISpawnable {
public:
    virtual ~ISpawnable() = default;
    virtual void OnSpawn() = 0;
};

class IDespawnable {
public:
    virtual ~IDespawnable() = default;
    virtual void OnDespawn() = 0;
};

namespace Detail {

// A hook failure under the library's guard, reported as "<item type>/<operation> is broken.".
void PoolHookFailed(std::exception_ptr error, const void* item, const std::type_info* itemType, const char* operation);
// Calls a template getter under the guarded function form: a failure is reported and yields null.
void* GuardedGetter(const std::function<void*()>& getter);
[[noreturn]] void ThrowMissingTemplate(const char* who);

// The template of a factory or pool: fetched through its getter once, and again only when it was
// destroyed or never came. `objectOf` names the template's scene object; it runs once a fetch.
template <class TItem> class TemplateSource {
public:
    std::function<TItem*()> getter;

    template <class ObjectOf> TItem* Get(ObjectOf&& objectOf) {
        if (_item && !_handle.expired() && !_handle.lock()->IsDestroyed()) return _item;
        _item = nullptr;
        void* got = GuardedGetter([this]() -> void* { return getter ? getter() : nullptr; });
        if (!got) return nullptr;
        _item = static_cast<TItem*>(got);
        _handle = Engine::WeakOf(objectOf(_item));
        return _item;
    }
    // A copy of the template under `parent`; throws where there is no template or no copy came.
    template <class ObjectOf> TItem* Copy(Engine::GameObject* parent, const char* who, ObjectOf&& objectOf) {
        TItem* item = Get(std::forward<ObjectOf>(objectOf));
        if (!item) ThrowMissingTemplate(who);
        TItem* copy = Engine::Templates::Instantiate(item, parent);
        if (!copy) ThrowMissingTemplate(who);
        return copy;
    }

private:
    TItem* _item = nullptr;
    std::weak_ptr<Engine::GameObject> _handle;
};

template <class H> auto* RawOf(const H& h) {
    if constexpr (requires { h.get(); }) return h.get();
    else return h;
}

// First-in first-out queue on a ring buffer: steady spawn/despawn cycles never allocate.
template <class T>
class RingQueue {
public:
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }
    void Push(T value) {
        if (_count == _items.size()) Grow();
        _items[(_head + _count) % _items.size()] = std::move(value);
        ++_count;
    }
    T Pop() {
        T value = std::move(_items[_head]);
        _items[_head] = T{};
        _head = (_head + 1) % _items.size();
        --_count;
        return value;
    }
    // Oldest first.
    const T& operator[](std::size_t i) const { return _items[(_head + i) % _items.size()]; }

private:
    void Grow() {
        std::vector<T> next(_items.empty() ? 8 : _items.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) next[i] = std::move(_items[(_head + i) % _items.size()]);
        _items = std::move(next);
        _head = 0;
    }
    std::vector<T> _items;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace Detail

// The base of every pool.
template <class TItem, class TCollectorModel, class THandle = std::shared_ptr<TItem>>
class Collector {
public:
    using Item = TItem;
    using Handle = THandle;
    using Model = TCollectorModel;

    virtual ~Collector() = default;

    // Called once, right after construction.
    virtual void Build(const TCollectorModel& model) {
        ownerContext = model.OwnerContext;
        _autoShrinkPeriod = model.AutoShrinkPeriod;
        minimumCount = model.MinimumCount;
        allObjects.clear();
        inactiveItems = {};
    }

    // Takes an item back. Null: nothing. An item this pool did not make is disposed. An item that is
    // already waiting is not queued a second time.
    void Despawn(const THandle& item) {
        if (!item) return;
        auto it = allObjects.find(item);
        if (it == allObjects.end()) {
            Dispose(item);
            return;
        }
        if (it->second) return;
        if (!IsUsable(item)) {
            // Its scene object is gone (destroyed with a parent, say): nothing to take back.
            allObjects.erase(it);
            Dispose(item);
            return;
        }
        it->second = true;
        inactiveItems.Push(item);
        Deactivate(item);
        CallHook<IDespawnable>(item, &IDespawnable::OnDespawn, "Despawn");
    }

    // Disposes waiting items, those that waited longest first: all of them, or down to the minimum count.
    void Clear(bool ignoreMinimumCount = true) {
        long remove = static_cast<long>(inactiveItems.Size());
        if (!ignoreMinimumCount) remove -= minimumCount;
        for (; remove > 0; --remove) {
            THandle item = inactiveItems.Pop();
            allObjects.erase(item);
            Dispose(item);
        }
    }

    int MinimumCount() const { return minimumCount; }
    int AutoShrinkPeriod() const { return _autoShrinkPeriod; }
    Context* OwnerContext() const { return ownerContext; }
    std::size_t AllCount() const { return allObjects.size(); }
    std::size_t InactiveCount() const { return inactiveItems.Size(); }
    // The waiting items, the one that waited longest first.
    std::vector<THandle> InactiveItems() const {
        std::vector<THandle> out;
        for (std::size_t i = 0; i < inactiveItems.Size(); ++i) out.push_back(inactiveItems[i]);
        return out;
    }
    bool Owns(const THandle& item) const { return allObjects.count(item) != 0; }

protected:
    virtual void Deactivate(const THandle&) {}
    virtual void Dispose(const THandle&) {}
    // Template pools: whether a waiting item still exists (its scene object may have been destroyed).
    virtual bool IsUsable(const THandle&) const { return true; }

    // A new item handed out: recorded, injected, told.
    void ConfigureSpawn(const THandle& item) {
        allObjects.emplace(item, false);
        Inject(item);
        CallHook<ISpawnable>(item, &ISpawnable::OnSpawn, "Spawn");
    }
    // A reused item handed out: told, not injected again.
    void ConfigureRespawn(const THandle& item) { CallHook<ISpawnable>(item, &ISpawnable::OnSpawn, "Spawn"); }

    // A new item made to wait: queued and recorded before it is injected.
    void AddWaiting(const THandle& item) {
        Deactivate(item);
        inactiveItems.Push(item);
        allObjects.emplace(item, true);
        Inject(item);
    }

    // The item that waited longest, skipping any that no longer exist.
    bool TakeWaiting(THandle& out) {
        while (!inactiveItems.Empty()) {
            THandle item = inactiveItems.Pop();
            auto it = allObjects.find(item);
            if (it == allObjects.end()) continue;
            if (!IsUsable(item)) {
                allObjects.erase(it);
                continue;
            }
            it->second = false;
            out = std::move(item);
            return true;
        }
        return false;
    }

    void Inject(const THandle& item) {
        using Raw = std::remove_pointer_t<decltype(Detail::RawOf(item))>;
        if constexpr (!std::is_same_v<std::remove_cv_t<Raw>, Engine::GameObject>) {
            // Plain scene objects carry no injected fields.
            if (ownerContext) ownerContext->FulfillDependencies(Detail::RawOf(item));
        }
    }

    template <class Hook>
    static void CallHook(const THandle& item, void (Hook::*method)(), const char* operation) {
        auto* raw = Detail::RawOf(item);
        using Raw = std::remove_pointer_t<decltype(raw)>;
        if constexpr (std::is_polymorphic_v<Raw>) {
            if (auto* hook = dynamic_cast<Hook*>(raw)) {
                try {
                    (hook->*method)();
                } catch (...) {
                    Detail::PoolHookFailed(std::current_exception(), dynamic_cast<const void*>(raw), &typeid(*raw),
                                           operation);
                }
            }
        }
    }

    int _autoShrinkPeriod = 60;
    int minimumCount = 0;
    std::unordered_map<THandle, bool> allObjects;   // every item made and not disposed -> whether it waits
    Detail::RingQueue<THandle> inactiveItems;
    Context* ownerContext = nullptr;
};

// A pool whose items are made without an argument.
template <class TItem, class TPoolModel, class THandle = std::shared_ptr<TItem>>
class Pool : public Collector<TItem, TPoolModel, THandle> {
public:
    THandle Spawn() {
        THandle item;
        if (this->TakeWaiting(item)) {
            ResetInternal(item);
            this->ConfigureRespawn(item);
        } else {
            item = CreateInternal();
            this->ConfigureSpawn(item);
        }
        return item;
    }
    void Prespawn(int count) {
        for (int i = 0; i < count; ++i) this->AddWaiting(CreateInternal());
    }

protected:
    virtual THandle CreateInternal() = 0;
    virtual void ResetInternal(const THandle& item) = 0;
};

// A pool whose items are made, and reset, for a model value.
template <class TItem, class TModel, class TPoolModel, class THandle = std::shared_ptr<TItem>>
class ArgumentPool : public Collector<TItem, TPoolModel, THandle> {
public:
    using ArgumentModel = TModel;
    THandle Spawn(const TModel& model) {
        THandle item;
        if (this->TakeWaiting(item)) {
            ResetInternal(item, model);
            this->ConfigureRespawn(item);
        } else {
            item = CreateInternal(model);
            this->ConfigureSpawn(item);
        }
        return item;
    }
    void Prespawn(int count, const TModel& model) {
        for (int i = 0; i < count; ++i) this->AddWaiting(CreateInternal(model));
    }

protected:
    virtual THandle CreateInternal(const TModel& model) = 0;
    virtual void ResetInternal(const THandle& item, const TModel& model) = 0;
};

// A pool of plain objects: the subclass makes a bare item and brings a reused one back to a fresh state.
template <class TItem>
class ClassPool : public Pool<TItem, ClassPoolModel> {
public:
    void Build(const ClassPoolModel& model) override {
        Pool<TItem, ClassPoolModel>::Build(model);
        this->Prespawn(this->minimumCount);
    }

protected:
    virtual std::shared_ptr<TItem> CreateInstance() = 0;
    virtual void ResetInstance(const std::shared_ptr<TItem>& item) = 0;
    std::shared_ptr<TItem> CreateInternal() override { return CreateInstance(); }
    void ResetInternal(const std::shared_ptr<TItem>& item) override { ResetInstance(item); }
};

template <class TItem, class TModel>
class ArgumentClassPool : public ArgumentPool<TItem, TModel, ArgumentClassPoolModel<TModel>> {
public:
    void Build(const ArgumentClassPoolModel<TModel>& model) override {
        ArgumentPool<TItem, TModel, ArgumentClassPoolModel<TModel>>::Build(model);
        this->Prespawn(this->minimumCount, model.DefaultModel);
    }

protected:
    virtual std::shared_ptr<TItem> CreateInstance(const TModel& model) = 0;
    virtual void ResetInstance(const std::shared_ptr<TItem>& item, const TModel& model) = 0;
    std::shared_ptr<TItem> CreateInternal(const TModel& model) override { return CreateInstance(model); }
    void ResetInternal(const std::shared_ptr<TItem>& item, const TModel& model) override { ResetInstance(item, model); }
};

// A pool of copies of a template, spawned under a parent (the top of the scene when null). Waiting
// copies are inactive, under the pool's parent.
template <class TItem>
class BaseObjectPool : public ArgumentPool<TItem, Engine::GameObject*, ObjectPoolModel<TItem>, TItem*> {
    using Base = ArgumentPool<TItem, Engine::GameObject*, ObjectPoolModel<TItem>, TItem*>;

public:
    void Build(const ObjectPoolModel<TItem>& model) override {
        Base::Build(model);
        _template.getter = model.PrefabGetter;
        _inactiveParent = model.ParentTransform;
        _inactiveParentHandle = _inactiveParent ? Engine::WeakOf(_inactiveParent) : std::weak_ptr<Engine::GameObject>{};
        this->Prespawn(this->minimumCount, model.ParentTransform);
    }

protected:
    virtual Engine::GameObject* ObjectOf(TItem* item) const = 0;

    TItem* CreateInternal(Engine::GameObject* const& parent) override {
        TItem* copy = _template.Copy(parent, "pool", TemplateObject());
        _objects[copy] = Engine::WeakOf(ObjectOf(copy));
        return copy;
    }
    void ResetInternal(TItem* const& item, Engine::GameObject* const& parent) override {
        Engine::GameObject* obj = ObjectOf(item);
        if (parent) obj->SetParent(parent, false);
        obj->SetActive(_prefabActive);
    }
    void Deactivate(TItem* const& item) override {
        Engine::GameObject* obj = ObjectOf(item);
        obj->SetActive(false);
        if (_inactiveParent && !_inactiveParentHandle.expired()) obj->SetParent(_inactiveParent, false);
    }
    void Dispose(TItem* const& item) override {
        auto it = _objects.find(item);
        if (it != _objects.end()) {
            auto obj = it->second.lock();
            _objects.erase(it);
            if (obj && !obj->IsDestroyed()) Engine::Destroy(obj.get());
            return;
        }
        Engine::Destroy(ObjectOf(item));   // a foreign object handed to the pool
    }
    bool IsUsable(TItem* const& item) const override {
        auto it = _objects.find(item);
        if (it == _objects.end()) return false;
        auto obj = it->second.lock();
        return obj && !obj->IsDestroyed();
    }

    // The template's scene object; a copy taken back is made as active as the template was when fetched.
    auto TemplateObject() {
        return [this](TItem* item) {
            Engine::GameObject* obj = ObjectOf(item);
            _prefabActive = obj->ActiveSelf();
            return obj;
        };
    }

    Detail::TemplateSource<TItem> _template;
    bool _prefabActive = true;
    Engine::GameObject* _inactiveParent = nullptr;
    std::weak_ptr<Engine::GameObject> _inactiveParentHandle;
    // The scene object of each copy made, to tell a destroyed one without touching it.
    std::unordered_map<TItem*, std::weak_ptr<Engine::GameObject>> _objects;
};

// A template pool of components (TItem a component type) or, with Engine::GameObject, of plain scene objects.
template <class TItem>
class ObjectPool : public BaseObjectPool<TItem> {
protected:
    Engine::GameObject* ObjectOf(TItem* item) const override {
        if constexpr (std::is_same_v<TItem, Engine::GameObject>) return item;
        else return item->GameObject();
    }
};

}  // namespace Quenor::Kelvar
