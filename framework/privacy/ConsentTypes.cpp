/*
 * Turns the consent flow's states into readable text, falling back to the plain number for values
 * that have no name.
 */
#include "framework/privacy/ConsentTypes.h"

namespace Quenor::Ostrel::Privacy {

// The switch has no default label, so a compiler that checks enum switches can warn when a new
// state is added without its text.
std::string ToString(TCFStatus status) {
    switch (status) {
        case TCFStatus::None: return "None";
        case TCFStatus::FailedToShow: return "FailedToShow";
        case TCFStatus::TimedOut: return "TimedOut";
        case TCFStatus::FailedToLoad: return "FailedToLoad";
        case TCFStatus::NotNeeded: return "NotNeeded";
        case TCFStatus::Loading: return "Loading";
        case TCFStatus::Loaded: return "Loaded";
        case TCFStatus::Showing: return "Showing";
        case TCFStatus::Completed: return "Completed";
    }
    // Reached only by a value outside the named ones, which a cast from an integer can produce: 7
    // becomes "7".
    return std::to_string(static_cast<int>(status));
}

std::string ToString(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::NotDetermined: return "NotDetermined";
        case AuthorizationStatus::Restricted: return "Restricted";
        case AuthorizationStatus::Denied: return "Denied";
        case AuthorizationStatus::Authorized: return "Authorized";
        case AuthorizationStatus::DeniedFromSettings: return "DeniedFromSettings";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Quenor::Ostrel::Privacy
