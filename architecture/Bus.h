// Bus base: per registered item type, its followers ordered by invocation order, plus interface links.
//
// A follower with invocation order o takes the first free key counting up from o * GAP_FACTOR (64-bit),
// so a lower order always runs first and, within one order, the lowest key runs first. Followers are
// compared by identity (same target and method), so one callback follows a type at most once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Map.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

// A bus follower: called with the item, or without it, as the callback it was made from takes.
template <class TBase>
class Follower {
public:
    Follower() = default;
    Follower(std::function<void(TBase&)> fn, CallbackIdentity id, const char* method, bool takesItem)
        : _fn(std::move(fn)), _id(id), _method(method), _takesItem(takesItem) {}

    // T is the item type the follower was registered for; the callback takes nothing, T or a base of T
    // (or an interface of it), by reference.
    template <class T>
    static Follower From(const Callback<>& cb) {
        if (!cb) return {};
        return Follower([f = cb.Function()](TBase&) { f(); }, cb.Identity(), cb.MethodName(), false);
    }
    template <class T, class A>
    static Follower From(const BasicCallback<void(A)>& cb) {
        using Arg = std::remove_cvref_t<A>;
        static_assert(std::is_reference_v<A>, "a follower takes the item by reference");
        static_assert(std::is_base_of_v<Arg, T>, "the callback must take the item type or a base of it");
        if (!cb) return {};
        return Follower(
            [f = cb.Function()](TBase& item) {
                if constexpr (std::is_base_of_v<TBase, Arg>)
                    f(static_cast<Arg&>(item));
                else
                    f(dynamic_cast<Arg&>(item));
            },
            cb.Identity(), cb.MethodName(), true);
    }

    void operator()(TBase& item) const { _fn(item); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool TakesItem() const { return _takesItem; }
    const CallbackIdentity& Identity() const { return _id; }
    const void* Target() const { return _id.target; }
    const std::type_info* TargetType() const { return _id.targetType; }
    const char* MethodName() const { return _method ? _method : "Invoke"; }

    bool operator==(const Follower& o) const { return _id == o._id; }

private:
    std::function<void(TBase&)> _fn;
    CallbackIdentity _id;
    const char* _method = nullptr;
    bool _takesItem = false;
};

struct FollowerHash {
    template <class TBase> std::size_t operator()(const Follower<TBase>& f) const noexcept { return f.Identity().Hash(); }
};

namespace Detail {
// Logs and reports a follower's failure under the library's guard (rethrows it in debug builds).
void ReportFailure(std::exception_ptr error, const void* target, const std::type_info* targetType, const char* method);
[[noreturn]] void ThrowBusAlreadyRegistered(const Engine::TypeInfo& type);
// Every interface of `type` (through its bases and the interfaces' own bases), each once.
std::vector<const Engine::TypeInfo*> AllInterfaces(const Engine::TypeInfo& type);
}  // namespace Detail

template <class TBase, class TInterface>
class Bus {
public:
    using FollowerType = Follower<TBase>;
    using CallbackMap = Map<std::int64_t, FollowerType, std::hash<std::int64_t>, FollowerHash>;
    using SortedList = std::vector<std::pair<std::int64_t, FollowerType>>;
    using Type = const Engine::TypeInfo*;

    static constexpr std::int64_t GAP_FACTOR = 2147483649LL;   // 2^31 + 1

    Bus() = default;
    virtual ~Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    static constexpr std::int64_t FirstKey(std::int32_t invocationOrder) {
        return static_cast<std::int64_t>(invocationOrder) * GAP_FACTOR;
    }

    template <class T> void Register(bool includeInterfaces = false) {
        static_assert(std::is_base_of_v<TBase, T>, "not an item type of this bus");
        Register(Engine::TypeOf<T>(), includeInterfaces);
    }
    void Register(const Engine::TypeInfo& type, bool includeInterfaces = false) {
        if (HasType(type)) Detail::ThrowBusAlreadyRegistered(type);
        if (includeInterfaces) {
            const Engine::TypeInfo& marker = Engine::TypeOf<TInterface>();
            for (Type iface : Detail::AllInterfaces(type)) {
                if (iface == &marker || !iface->IsA(marker)) continue;
                _state->links[iface].push_back(&type);
            }
        }
        _state->maps[&type];
    }

    // A registered concrete type or a link (interface) type.
    bool HasType(const Engine::TypeInfo& type) const {
        return _state->maps.count(&type) != 0 || _state->links.count(&type) != 0;
    }

    // For a link type: follows every concrete type linked so far. An unknown type: nothing.
    void Follow(const Engine::TypeInfo& type, const FollowerType& follower, std::int32_t invocationOrder = 0) {
        if (!follower) return;
        if (_state->maps.count(&type)) {
            AddFollower(type, follower, invocationOrder);
            return;
        }
        auto link = _state->links.find(&type);
        if (link == _state->links.end()) return;
        for (Type concrete : std::vector<Type>(link->second)) AddFollower(*concrete, follower, invocationOrder);
    }

    void Unfollow(const Engine::TypeInfo& type, const FollowerType& follower) {
        if (_state->maps.count(&type)) {
            RemoveFollower(type, follower);
            return;
        }
        auto link = _state->links.find(&type);
        if (link == _state->links.end()) return;
        for (Type concrete : link->second) RemoveFollower(*concrete, follower);
    }

    void RemoveAllListeners(const Engine::TypeInfo& type) {
        auto it = _state->maps.find(&type);
        if (it == _state->maps.end()) return;
        it->second.Clear();
        _state->sorted.erase(&type);
    }

    // Forgets every registration, link and follower.
    void Reset() {
        _state->maps.clear();
        _state->links.clear();
        _state->sorted.clear();
    }

    // Null when the type is not registered as a concrete type.
    const CallbackMap* GetCallbackMap(const Engine::TypeInfo& type) const {
        auto it = _state->maps.find(&type);
        return it == _state->maps.end() ? nullptr : &it->second;
    }

    // The followers of a concrete type as they stand now, by ascending key. The list never changes:
    // following or unfollowing makes a new one, so a delivery holding it works on its own copy.
    std::shared_ptr<const SortedList> SortedFollowers(const Engine::TypeInfo& type) const {
        return Snapshot(*_state, type);
    }

protected:
    struct State {
        std::unordered_map<Type, CallbackMap> maps;         // _typeDelegateMapDict
        std::unordered_map<Type, std::vector<Type>> links;  // _typeLinkDict
        // Sorted copies of the follower maps, made on first delivery and dropped on every change.
        std::unordered_map<Type, std::shared_ptr<const SortedList>> sorted;
    };

    static std::shared_ptr<const SortedList> Snapshot(State& state, const Engine::TypeInfo& type) {
        auto cached = state.sorted.find(&type);
        if (cached != state.sorted.end()) return cached->second;
        auto it = state.maps.find(&type);
        if (it == state.maps.end()) return std::make_shared<const SortedList>();
        auto out = std::make_shared<SortedList>();
        out->reserve(it->second.Count());
        for (const auto& entry : it->second) out->emplace_back(entry.first, entry.second);
        std::sort(out->begin(), out->end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::shared_ptr<const SortedList> list = std::move(out);
        state.sorted.emplace(&type, list);
        return list;
    }

    void AddFollower(const Engine::TypeInfo& type, const FollowerType& follower, std::int32_t invocationOrder) {
        auto it = _state->maps.find(&type);
        if (it == _state->maps.end()) return;
        CallbackMap& map = it->second;
        std::int64_t key = FirstKey(invocationOrder);
        while (map.ContainsKey(key)) ++key;
        map.Add(key, follower);
        _state->sorted.erase(&type);
    }
    void RemoveFollower(const Engine::TypeInfo& type, const FollowerType& follower) {
        auto it = _state->maps.find(&type);
        if (it != _state->maps.end() && it->second.RemoveValue(follower)) _state->sorted.erase(&type);
    }

    // Calls a follower under the guard, with the item or without it.
    static void Call(const FollowerType& follower, TBase& item) {
        try {
            follower(item);
        } catch (...) {
            Detail::ReportFailure(std::current_exception(), follower.Target(), follower.TargetType(), follower.MethodName());
        }
    }

    // Shared so that queued work can keep the followers alive after the bus object is gone.
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Quenor::Kelvar
