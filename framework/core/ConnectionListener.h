// Whether the internet is reachable, as the connectivity tracking service will keep it.
#pragma once

namespace Quenor::Ostrel {

class ConnectionListener {
public:
    // Read from the device on each call until connectivity tracking keeps a last known state.
    static bool Reachable();
};

}  // namespace Quenor::Ostrel
