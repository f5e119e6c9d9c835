/*
 * Keeps a table of named receivers and hands text messages to them. Send only queues its three
 * strings on MainThreadDispatcher; the lookup happens later in Deliver, so registrations made or
 * removed in between count. One mutex guards the table for registering, removing and finding, and
 * is free again while a receiver runs.
 */
#include "framework/core/EngineMessages.h"

#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/MainThreadDispatcher.h"

namespace Quenor::Ostrel {
namespace {

struct MessageEntry {
    int token;
    std::string name;
    EngineMessages::Receiver receiver;
};

struct MessageTable {
    std::mutex mutex;
    std::vector<MessageEntry> entries;
    // Not wound back by Unregister, so a late second Unregister of an old token removes nothing.
    int next = 1;
};

MessageTable& Messages() {
    static MessageTable t;
    return t;
}

}  // namespace

int EngineMessages::Register(const std::string& objectName, Receiver receiver) {
    std::lock_guard lock(Messages().mutex);
    const int token = Messages().next++;
    Messages().entries.push_back({token, objectName, std::move(receiver)});
    return token;
}

void EngineMessages::Unregister(int token) {
    std::lock_guard lock(Messages().mutex);
    std::erase_if(Messages().entries, [token](const MessageEntry& e) { return e.token == token; });
}

bool EngineMessages::HasReceiver(const std::string& objectName) {
    std::lock_guard lock(Messages().mutex);
    for (const auto& e : Messages().entries)
        if (e.name == objectName) return true;
    return false;
}

void EngineMessages::Send(std::string objectName, std::string method, std::string text) {
    MainThreadDispatcher::Enqueue([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Deliver(objectName, method, text);
    });
}

void EngineMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    Receiver receiver;
    {
        std::lock_guard lock(Messages().mutex);
        // Searched from the back because Register appends: the later of two equal names wins, and
        // the earlier one receives again once that is removed.
        for (auto it = Messages().entries.rbegin(); it != Messages().entries.rend(); ++it)
            if (it->name == objectName) {
                // Copied so that the call can run unlocked; a receiver may then unregister itself
                // without a deadlock.
                receiver = it->receiver;
                break;
            }
    }
    if (!receiver) {
        Engine::Debug::LogWarning("Message " + method + " to " + objectName + " dropped: no such object");
        return;
    }
    receiver(method, text);
}

}  // namespace Quenor::Ostrel
