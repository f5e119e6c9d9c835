// The operations by which a service reaches its own context: resolve, events, streams and timers.
//
//   ContextExtensions::SendEvent(this, std::make_shared<ScoreSignal>());
//   ContextExtensions::FollowEvent<ScoreSignal>(this, KELVAR_BIND(this, OnScore));
//
// Only a service of an active context, or an object while its context runs its Initialize, has a
// context; any other object gets ServiceNotFoundException.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "architecture/Context.h"
#include "architecture/EventBus.h"
#include "architecture/StreamBus.h"
#include "architecture/TimerBus.h"

namespace Quenor::Kelvar {

// Stateless front for Context: each public operation finds the object's context through Of and
// passes ResolverType(obj) along, so that a failure can name who asked. T or TService comes first
// in the template lists so a caller can name it alone and leave the object's type to deduction.
class ContextExtensions {
public:
    // The object's own (most derived, where described) type: named in the resolution failures.
    template <class TObj> static const Engine::TypeInfo* ResolverType(const TObj* obj) {
        // The static type is the fallback, kept for a null object, a class without virtual
        // functions or a dynamic type the registry does not hold.
        const Engine::TypeInfo* type = &Engine::TypeOf<std::remove_cv_t<TObj>>();
        // typeid gives the dynamic type only for polymorphic classes, and throws on a dereferenced
        // null pointer, hence both tests. A Base pointer to a Derived object yields Derived if the
        // registry has it, otherwise Base.
        if constexpr (std::is_polymorphic_v<TObj>)
            if (obj)
                if (auto* dyn = Engine::TypeRegistry::Find(std::type_index(typeid(*obj)))) type = dyn;
        return type;
    }

    template <class TService, class TObj>
    static std::shared_ptr<TService> Resolve(const TObj* obj, bool throwIfNotFound = true) {
        // throwIfNotFound covers only the search for the service. The context is looked up first,
        // in Of, which never sees the flag.
        return Of(obj).template Resolve<TService>(ResolverType(obj), ServiceType::DEFAULT_ID, throwIfNotFound);
    }
    template <class TService, class TObj>
    static std::shared_ptr<TService> Resolve(const TObj* obj, ServiceId id, bool throwIfNotFound = true) {
        return Of(obj).template Resolve<TService>(ResolverType(obj), std::move(id), throwIfNotFound);
    }

    // Events.
    template <class T, class TObj> static void SendEvent(const TObj* obj, std::shared_ptr<T> eventData) {
        // T is deduced from the pointer, so the event's static type is what gets passed on, and
        // callers need not spell it out.
        Of(obj).SendEvent(std::move(eventData), ResolverType(obj));
    }
    // A... is deduced from the callback, which must already be a BasicCallback returning void. A
    // bare lambda has to be wrapped first, and KELVAR_BIND on a method returning int does not
    // match.
    template <class T, class TObj, class... A>
    static void FollowEvent(const TObj* obj, const BasicCallback<void(A...)>& callback, std::int32_t invocationOrder = 0) {
        Of(obj).template FollowEvent<T>(callback, ResolverType(obj), invocationOrder);
    }
    // A callback rebuilt from the same object and method equals the one used to follow. One made
    // from a lambda equals only its own copies, so the caller has to keep it.
    template <class T, class TObj, class... A>
    static void UnfollowEvent(const TObj* obj, const BasicCallback<void(A...)>& callback) {
        Of(obj).template UnfollowEvent<T>(callback, ResolverType(obj));
    }

    // Streams.
    template <class T, class TObj> static void PlayStream(const TObj* obj, std::shared_ptr<T> streamData) {
        Of(obj).PlayStream(std::move(streamData), ResolverType(obj));
    }
    // No argument carries the stream type here, so the caller must name T, as in
    // StopStream<T>(this).
    template <class T, class TObj> static void StopStream(const TObj* obj) { Of(obj).template StopStream<T>(ResolverType(obj)); }
    template <class T, class TObj> static void PauseStream(const TObj* obj) { Of(obj).template PauseStream<T>(ResolverType(obj)); }
    template <class T, class TObj> static void UnpauseStream(const TObj* obj) {
        Of(obj).template UnpauseStream<T>(ResolverType(obj));
    }
    // Takes callbacks with exactly one parameter, unlike the event and timer versions, whose A...
    // also matches an empty list.
    template <class T, class TObj, class A>
    static void FollowStream(const TObj* obj, const BasicCallback<void(A)>& callback, std::int32_t invocationOrder = 0) {
        Of(obj).template FollowStream<T>(callback, ResolverType(obj), invocationOrder);
    }
    template <class T, class TObj, class A>
    static void UnfollowStream(const TObj* obj, const BasicCallback<void(A)>& callback) {
        Of(obj).template UnfollowStream<T>(callback, ResolverType(obj));
    }

    // Timers.
    template <class T, class TObj> static void StartTimer(const TObj* obj, std::shared_ptr<T> timerData) {
        Of(obj).StartTimer(std::move(timerData), ResolverType(obj));
    }
    template <class T, class TObj> static void StopTimer(const TObj* obj) { Of(obj).template StopTimer<T>(ResolverType(obj)); }
    template <class T, class TObj> static void PauseTimer(const TObj* obj) { Of(obj).template PauseTimer<T>(ResolverType(obj)); }
    template <class T, class TObj> static void UnpauseTimer(const TObj* obj) {
        Of(obj).template UnpauseTimer<T>(ResolverType(obj));
    }
    template <class T, class TObj, class... A>
    static void FollowTimer(const TObj* obj, const BasicCallback<void(A...)>& callback, std::int32_t invocationOrder = 0) {
        Of(obj).template FollowTimer<T>(callback, ResolverType(obj), invocationOrder);
    }
    // The same equality of callbacks applies as for UnfollowEvent.
    template <class T, class TObj, class... A>
    static void UnfollowTimer(const TObj* obj, const BasicCallback<void(A...)>& callback) {
        Of(obj).template UnfollowTimer<T>(callback, ResolverType(obj));
    }

private:
    // Looks the context up afresh on each call and caches nothing, so the result follows the
    // object's current context.
    template <class TObj> static Context& Of(const TObj* obj) { return *Context::GetContextForObject(obj); }
};

}  // namespace Quenor::Kelvar
