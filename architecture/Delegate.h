// Callbacks with an identity (target object + method) and multicast delegates built from them.
//
//   auto cb = Quenor::Kelvar::Bind(this, &Hud::OnScore, "OnScore");   // equal to any other Bind of the same pair
//   KELVAR_BIND(this, OnScore)                                         // the same, naming the method for you
//   Quenor::Kelvar::Callback<int> free(&OnScoreFree, "OnScoreFree");   // identity: the function pointer
//   Quenor::Kelvar::Callback<int> l([](int) {});                       // identity: unique to this callback (and its copies)
//   Quenor::Kelvar::Callback<int> k = Callback<int>::Keyed(key, [](int) {}); // identity: the caller's key
//
// A delegate is a value: copying it is a snapshot of its entries, so a pass over a copy never sees
// entries added or removed meanwhile. An empty delegate counts as null.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quenor::Kelvar {

// What makes two callbacks equal: the same target object and the same method (or key).
struct CallbackIdentity {
    const void* target = nullptr;                  // null for free functions and lambdas
    const std::type_info* targetType = nullptr;    // dynamic type of the target, for log lines
    const std::type_info* kind = nullptr;          // type of the method pointer / key; null when empty
    std::array<unsigned char, 16> method{};        // bytes of the method pointer, function pointer or key

    bool operator==(const CallbackIdentity& o) const {
        return target == o.target && method == o.method &&
               (kind == o.kind || (kind && o.kind && *kind == *o.kind));
    }
    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>{}(target);
        for (unsigned char b : method) h = h * 131u + b;
        return h;
    }

    template <class P> static CallbackIdentity Of(const void* target, const std::type_info* targetType, P pointer) {
        static_assert(sizeof(P) <= sizeof(method), "method pointer too large");
        CallbackIdentity id;
        id.target = target;
        id.targetType = targetType;
        id.kind = &typeid(P);
        std::memcpy(id.method.data(), &pointer, sizeof(P));
        return id;
    }
    // A fresh identity no other callback shares.
    static CallbackIdentity Unique() {
        struct UniqueKey { std::uint64_t n; };
        static std::atomic<std::uint64_t> next{1};
        return Of(nullptr, nullptr, UniqueKey{next.fetch_add(1, std::memory_order_relaxed)});
    }
};

namespace Detail {
template <class T> const std::type_info* DynamicTypeOf(const T* obj) {
    if constexpr (std::is_polymorphic_v<T>) return obj ? &typeid(*obj) : &typeid(T);
    else return &typeid(T);
}
// The object's own address, whichever base it is seen through.
template <class T> const void* TargetAddress(const T* obj) {
    if constexpr (std::is_polymorphic_v<T>) return obj ? dynamic_cast<const void*>(obj) : nullptr;
    else return obj;
}
}  // namespace Detail

template <class Sig> class BasicCallback;

// One callable entry: a std::function plus who it calls and the method's name (for failure lines).
template <class R, class... Args>
class BasicCallback<R(Args...)> {
public:
    using Signature = R(Args...);

    BasicCallback() = default;
    BasicCallback(std::nullptr_t) {}

    // A free or static function: its identity is the function pointer.
    BasicCallback(R (*fn)(Args...), const char* methodName = nullptr)
        : _fn(fn), _id(fn ? CallbackIdentity::Of(nullptr, nullptr, fn) : CallbackIdentity{}), _method(methodName) {}

    // An object's method: equal to every other callback of the same object and method.
    template <class T, class C, class MR, class... P>
        requires std::is_base_of_v<C, T>
    BasicCallback(T* obj, MR (C::*m)(P...), const char* methodName = nullptr)
        : _fn([obj, m](Args... a) -> R { return static_cast<R>((obj->*m)(std::forward<Args>(a)...)); }),
          _id(CallbackIdentity::Of(Detail::TargetAddress(obj), Detail::DynamicTypeOf(obj), m)), _method(methodName) {}
    template <class T, class C, class MR, class... P>
        requires std::is_base_of_v<C, T>
    BasicCallback(const T* obj, MR (C::*m)(P...) const, const char* methodName = nullptr)
        : _fn([obj, m](Args... a) -> R { return static_cast<R>((obj->*m)(std::forward<Args>(a)...)); }),
          _id(CallbackIdentity::Of(Detail::TargetAddress(obj), Detail::DynamicTypeOf(obj), m)), _method(methodName) {}

    // Any other callable (lambda, functor): unique identity, shared only by copies of this callback.
    template <class F>
        requires(!std::is_convertible_v<std::decay_t<F>, R (*)(Args...)> &&
                 !std::is_same_v<std::decay_t<F>, BasicCallback> && std::is_invocable_v<F&, Args...>)
    BasicCallback(F&& f, const char* methodName = nullptr)
        : _fn(std::forward<F>(f)), _id(CallbackIdentity::Unique()), _method(methodName) {}

    // A callable whose identity is (target, key): lets a caller rebuild an equal callback later.
    template <class F>
    static BasicCallback Keyed(const void* key, F&& f, const void* target = nullptr,
                               const std::type_info* targetType = nullptr, const char* methodName = nullptr) {
        BasicCallback c;
        c._fn = std::function<R(Args...)>(std::forward<F>(f));
        c._id = CallbackIdentity::Of(target, targetType, key);
        c._method = methodName;
        return c;
    }

    R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    const void* Target() const { return _id.target; }
    const std::type_info* TargetType() const { return _id.targetType; }
    // The method's name as given at binding ("Invoke" when none was given).
    const char* MethodName() const { return _method ? _method : "Invoke"; }
    const CallbackIdentity& Identity() const { return _id; }
    const std::function<R(Args...)>& Function() const { return _fn; }

    bool operator==(const BasicCallback& o) const { return _id == o._id; }

private:
    std::function<R(Args...)> _fn;
    CallbackIdentity _id;
    const char* _method = nullptr;   // a string literal
};

template <class... Args> using Callback = BasicCallback<void(Args...)>;
template <class R, class... Args> using Func = BasicCallback<R(Args...)>;

// Binds an object's method; the callback's signature is the method's.
template <class T, class C, class MR, class... P>
    requires std::is_base_of_v<C, T>
BasicCallback<MR(P...)> Bind(T* obj, MR (C::*method)(P...), const char* methodName = nullptr) {
    return BasicCallback<MR(P...)>(obj, method, methodName);
}
template <class T, class C, class MR, class... P>
    requires std::is_base_of_v<C, T>
BasicCallback<MR(P...)> Bind(const T* obj, MR (C::*method)(P...) const, const char* methodName = nullptr) {
    return BasicCallback<MR(P...)>(obj, method, methodName);
}

template <class Sig> class BasicDelegate;

// An ordered list of callbacks, as adding appends them. Copies share the list until one changes (copy on write).
template <class R, class... Args>
class BasicDelegate<R(Args...)> {
public:
    using Entry = BasicCallback<R(Args...)>;

    BasicDelegate() = default;
    BasicDelegate(std::nullptr_t) {}
    BasicDelegate(Entry e) { Add(std::move(e)); }

    bool IsNull() const { return !_entries || _entries->empty(); }
    explicit operator bool() const { return !IsNull(); }
    std::size_t Count() const { return _entries ? _entries->size() : 0; }

    // The entries as they stand now; the returned snapshot never changes.
    std::shared_ptr<const std::vector<Entry>> Snapshot() const { return _entries; }
    const std::vector<Entry>& Entries() const { return _entries ? *_entries : Empty(); }

    void Add(Entry e) {
        if (!e) return;
        auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        _entries = std::move(next);
    }
    // Removes the last occurrence of an equal entry; returns whether one was there.
    bool Remove(const Entry& e) {
        if (!_entries) return false;
        for (std::size_t i = _entries->size(); i-- > 0;) {
            if ((*_entries)[i] == e) {
                auto next = std::make_shared<std::vector<Entry>>(*_entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _entries = next->empty() ? nullptr : std::move(next);
                return true;
            }
        }
        return false;
    }
    bool Contains(const Entry& e) const {
        for (const auto& x : Entries())
            if (x == e) return true;
        return false;
    }
    void Clear() { _entries.reset(); }

    BasicDelegate& operator+=(Entry e) { Add(std::move(e)); return *this; }
    BasicDelegate& operator-=(const Entry& e) { Remove(e); return *this; }

    // Unguarded call of every entry in order; the result is the last entry's.
    R operator()(Args... args) const {
        auto snap = _entries;
        if constexpr (std::is_void_v<R>) {
            if (!snap) return;
            for (const auto& e : *snap) e(args...);
        } else {
            R result{};
            if (!snap) return result;
            for (const auto& e : *snap) result = e(args...);
            return result;
        }
    }

    // The last entry's target and method: what a failure of the whole delegate is reported under.
    const void* Target() const { return IsNull() ? nullptr : _entries->back().Target(); }
    const std::type_info* TargetType() const { return IsNull() ? nullptr : _entries->back().TargetType(); }
    const char* MethodName() const { return IsNull() ? "Invoke" : _entries->back().MethodName(); }

    bool operator==(const BasicDelegate& o) const { return Entries() == o.Entries(); }

private:
    static const std::vector<Entry>& Empty() {
        static const std::vector<Entry> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<Entry>> _entries;
};

template <class... Args> using Delegate = BasicDelegate<void(Args...)>;
template <class R, class... Args> using FuncDelegate = BasicDelegate<R(Args...)>;

}  // namespace Quenor::Kelvar

template <class Sig>
struct std::hash<Quenor::Kelvar::BasicCallback<Sig>> {
    std::size_t operator()(const Quenor::Kelvar::BasicCallback<Sig>& c) const noexcept { return c.Identity().Hash(); }
};

// Binds obj->Method, naming the method for failure lines: KELVAR_BIND(this, OnScore).
#define KELVAR_BIND(obj, Method) \
    ::Quenor::Kelvar::Bind((obj), &std::remove_cvref_t<decltype(*(obj))>::Method, #Method)
