#include "framework/core/ConnectionListener.h"

#include "engine/core/Application.h"

namespace Quenor::Ostrel {

bool ConnectionListener::Reachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

}  // namespace Quenor::Ostrel
