// A value before and after a change, handed to animators, which animate only a real change and count
// or slide from the old to the new value with DOValue.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Pairs two values and tells whether they differ; the DOValue overloads further down turn the pair
// into a tween. A default-made pair value-initialises both members, so for numbers it holds 0 and
// 0 and reports no change. Same and Text pick their form by overload, with a template for types
// that have no form of their own.
template <class T>
struct AnimationUpdatableData {
    T oldValue{};
    T newValue{};

    AnimationUpdatableData() = default;
    AnimationUpdatableData(T oldValue_, T newValue_) : oldValue(std::move(oldValue_)), newValue(std::move(newValue_)) {}
    // Both members get the same value, so there is no change to animate. A floating-point NaN is
    // the exception, as it differs from itself.
    explicit AnimationUpdatableData(T singleValue) : oldValue(singleValue), newValue(singleValue) {}

    // Exact equality of T (component by component for vectors and colours).
    bool HasChange() const { return !Same(oldValue, newValue); }

    // An int pair of 3 and 7 gives "(3, 7)"; vectors bring their own brackets inside the outer
    // ones.
    std::string ToString() const {
        std::ostringstream out;
        out << "(" << Text(oldValue) << ", " << Text(newValue) << ")";
        return out.str();
    }

private:
    // The engine's vector and colour equality is approximate; a change here is any difference.
    static bool Same(const Engine::Vector2& a, const Engine::Vector2& b) { return a.x == b.x && a.y == b.y; }
    static bool Same(const Engine::Vector3& a, const Engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool Same(const Engine::Vector4& a, const Engine::Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    static bool Same(const Engine::Color& a, const Engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    // On an equal match the plain overloads above win, so this serves the other types through
    // their own operator==. A T without that operator can still be stored as long as HasChange is
    // not used.
    template <class V> static bool Same(const V& a, const V& b) { return a == b; }
    static std::string Text(const Engine::Vector2& v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }
    static std::string Text(const Engine::Vector3& v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }
    static std::string Text(const Engine::Color& c) {
        return "RGBA(" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", " + Num(c.a) + ")";
    }
    // A stream shows six significant digits by default: 0.1234567 becomes 0.123457. Two values
    // that HasChange tells apart can therefore read the same in the text.
    static std::string Num(float f) {
        std::ostringstream out;
        out << f;
        return out.str();
    }
    template <class V> static std::string Text(const V& v) {
        // Tested before streaming, since a scoped enum has no stream operator by default and would
        // otherwise end up as empty text.
        if constexpr (std::is_enum_v<V>) {
            return std::to_string(static_cast<long long>(v));
        } else if constexpr (requires(std::ostream& o) { o << v; }) {
            std::ostringstream out;
            out << v;
            return out.str();
        } else {
            // A type that cannot be streamed still compiles and gives "(, )" from ToString.
            return {};
        }
    }
};

namespace AnimationUpdatableDataExtensions {

namespace Detail {
template <class T>
Engine::Tween DOValueOf(const AnimationUpdatableData<T>& value, float duration, std::function<void(T)> onUpdate) {
    // The running value has to outlive this call, so the getter and setter share ownership of it.
    // The pair passed in is not changed.
    auto current = std::make_shared<T>(value.oldValue);
    return Engine::Tweens::To(
        [current] { return *current; },
        [current, onUpdate = std::move(onUpdate)](T v) {
            *current = v;
            // Calling an empty std::function throws, so the tween also runs without a listener.
            if (onUpdate) onUpdate(v);
        },
        value.newValue, duration);
}
}  // namespace Detail

// A tween of a private copy from oldValue to newValue, calling onUpdate with each value. No ease or
// target is set; whole-number values move in whole steps.
inline Engine::Tween DOValue(const AnimationUpdatableData<float>& v, float duration, std::function<void(float)> onUpdate) {
    return Detail::DOValueOf<float>(v, duration, std::move(onUpdate));
}
// With T fixed in each overload a caller can pass a plain lambda; a template could not deduce T
// from a lambda for std::function<void(T)>.
inline Engine::Tween DOValue(const AnimationUpdatableData<double>& v, float duration, std::function<void(double)> onUpdate) {
    return Detail::DOValueOf<double>(v, duration, std::move(onUpdate));
}
inline Engine::Tween DOValue(const AnimationUpdatableData<int>& v, float duration, std::function<void(int)> onUpdate) {
    return Detail::DOValueOf<int>(v, duration, std::move(onUpdate));
}
inline Engine::Tween DOValue(const AnimationUpdatableData<long long>& v, float duration,
                             std::function<void(long long)> onUpdate) {
    return Detail::DOValueOf<long long>(v, duration, std::move(onUpdate));
}
inline Engine::Tween DOValue(const AnimationUpdatableData<Engine::Vector2>& v, float duration,
                             std::function<void(Engine::Vector2)> onUpdate) {
    return Detail::DOValueOf<Engine::Vector2>(v, duration, std::move(onUpdate));
}
inline Engine::Tween DOValue(const AnimationUpdatableData<Engine::Vector3>& v, float duration,
                             std::function<void(Engine::Vector3)> onUpdate) {
    return Detail::DOValueOf<Engine::Vector3>(v, duration, std::move(onUpdate));
}
inline Engine::Tween DOValue(const AnimationUpdatableData<Engine::Color>& v, float duration,
                             std::function<void(Engine::Color)> onUpdate) {
    return Detail::DOValueOf<Engine::Color>(v, duration, std::move(onUpdate));
}

}  // namespace AnimationUpdatableDataExtensions
