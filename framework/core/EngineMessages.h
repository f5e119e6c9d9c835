// Messages from the platform side to a named scene object: "object, method, text", as the Android
// companion classes answer. Receivers register under their object's name; a message sent from any
// thread is delivered on the main thread through MainThreadDispatcher, to the receiver registered
// under that name when it arrives.
#pragma once

#include <functional>
#include <string>

namespace Quenor::Ostrel {

class EngineMessages {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;

    // The newest registration of a name receives its messages; answers a token for Unregister.
    static int Register(const std::string& objectName, Receiver receiver);
    static void Unregister(int token);
    static bool HasReceiver(const std::string& objectName);

    // Any thread. A message for a name nobody holds is logged as a warning and dropped.
    static void Send(std::string objectName, std::string method, std::string text);
    // Main thread: delivers at once (what Send's queued action does).
    static void Deliver(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace Quenor::Ostrel
