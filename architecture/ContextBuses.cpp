// The context's bus operations: each finds the nearest bus, from this context up, that knows the type.
#include "architecture/Context.h"
#include "architecture/EventBus.h"
#include "architecture/Exceptions.h"
#include "architecture/StreamBus.h"
#include "architecture/Timer.h"
#include "architecture/TimerBus.h"

namespace Quenor::Kelvar {

// Registers on this context's own bus, with no walk to the parents, so the type can be found from
// this context and those that have it as an ancestor, but not from its parents. _eventBus must
// already be set when this is called.
void Context::RegisterEvent(const Engine::TypeInfo& type, bool includeInterfaces) {
    _eventBus->Register(type, includeInterfaces);
}
void Context::RegisterStream(const Engine::TypeInfo& type, bool includeInterfaces) {
    _streamBus->Register(type, includeInterfaces);
}
void Context::RegisterTimer(const Engine::TypeInfo& type, bool includeInterfaces) {
    _timerBus->Register(type, includeInterfaces);
}

// The nearest match wins: a type registered both here and on a parent is served by this context's
// bus alone. A context with no bus, or whose bus lacks the type, is passed over. For a child
// without the type and a parent with it, the second pass returns the parent's bus.
EventBus& Context::FindEventBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const {
    for (const Context* c = this; c; c = c->_hasParent ? c->_parentContext : nullptr)
        if (c->_eventBus && c->_eventBus->HasType(type)) return *c->_eventBus;
    // Reached once the chain is exhausted. objectName is that of the context the search began
    // from, not of the last one visited.
    throw EventResolutionException::Create(&type, resolverType, objectName);
}

// Walks like FindEventBus but asks only stream buses, so a type registered just as an event or a
// timer is not found here.
StreamBus& Context::FindStreamBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const {
    for (const Context* c = this; c; c = c->_hasParent ? c->_parentContext : nullptr)
        if (c->_streamBus && c->_streamBus->HasType(type)) return *c->_streamBus;
    throw StreamResolutionException::Create(&type, resolverType, objectName);
}

TimerBus& Context::FindTimerBus(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) const {
    for (const Context* c = this; c; c = c->_hasParent ? c->_parentContext : nullptr)
        if (c->_timerBus && c->_timerBus->HasType(type)) return *c->_timerBus;
    // An unknown type always ends in this exception rather than a null result, which is why the
    // callers below use the returned reference unchecked.
    throw TimerResolutionException::Create(&type, resolverType, objectName);
}

void Context::SendEvent(const Engine::TypeInfo& type, std::shared_ptr<Event> eventData,
                        const Engine::TypeInfo* resolverType) {
    // Hands the event to one bus only, even when a parent's bus knows the type too.
    FindEventBus(type, resolverType).TrySend(type, std::move(eventData));
}
void Context::FollowEvent(const Engine::TypeInfo& type, const Follower<Event>& follower,
                          const Engine::TypeInfo* resolverType, std::int32_t invocationOrder) {
    FindEventBus(type, resolverType).Follow(type, follower, invocationOrder);
}
void Context::UnfollowEvent(const Engine::TypeInfo& type, const Follower<Event>& follower,
                            const Engine::TypeInfo* resolverType) {
    // Searches anew instead of remembering where FollowEvent went, so the nearest bus that knows
    // the type must still be the one the follower was added to.
    FindEventBus(type, resolverType).Unfollow(type, follower);
}

void Context::PlayStream(const Engine::TypeInfo& type, std::shared_ptr<Stream> streamData,
                         const Engine::TypeInfo* resolverType) {
    FindStreamBus(type, resolverType).Play(type, std::move(streamData));
}
// The type alone picks what to stop. If no bus on the chain knows it, the search throws, whether
// or not anything was ever played.
void Context::StopStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindStreamBus(type, resolverType).Stop(type);
}
void Context::PauseStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindStreamBus(type, resolverType).Pause(type);
}
void Context::UnpauseStream(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindStreamBus(type, resolverType).Unpause(type);
}
void Context::FollowStream(const Engine::TypeInfo& type, const Follower<Stream>& follower,
                           const Engine::TypeInfo* resolverType, std::int32_t invocationOrder) {
    FindStreamBus(type, resolverType).Follow(type, follower, invocationOrder);
}
void Context::UnfollowStream(const Engine::TypeInfo& type, const Follower<Stream>& follower,
                             const Engine::TypeInfo* resolverType) {
    // Must reach the same bus as FollowStream did, so registering the type on a nearer context in
    // between changes where this looks.
    FindStreamBus(type, resolverType).Unfollow(type, follower);
}

void Context::StartTimer(const Engine::TypeInfo& type, std::shared_ptr<Timer> timerData,
                         const Engine::TypeInfo* resolverType) {
    // The search starts at this context, so a timer type registered on a parent is started on the
    // parent's bus.
    FindTimerBus(type, resolverType).Start(type, std::move(timerData));
}
void Context::StopTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindTimerBus(type, resolverType).Stop(type);
}
void Context::PauseTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindTimerBus(type, resolverType).Pause(type);
}
void Context::UnpauseTimer(const Engine::TypeInfo& type, const Engine::TypeInfo* resolverType) {
    FindTimerBus(type, resolverType).Unpause(type);
}
void Context::FollowTimer(const Engine::TypeInfo& type, const Follower<Timer>& follower,
                          const Engine::TypeInfo* resolverType, std::int32_t invocationOrder) {
    FindTimerBus(type, resolverType).Follow(type, follower, invocationOrder);
}
void Context::UnfollowTimer(const Engine::TypeInfo& type, const Follower<Timer>& follower,
                            const Engine::TypeInfo* resolverType) {
    // As with events and streams, the bus is looked up again, not taken from FollowTimer.
    FindTimerBus(type, resolverType).Unfollow(type, follower);
}

}  // namespace Quenor::Kelvar
