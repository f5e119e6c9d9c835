// The answers of the consent flow's steps.
#pragma once

#include <string>

namespace Quenor::Ostrel::Privacy {

// Failures lie below zero and the steps of a normal run count up from 0; None sits apart at -100.
enum class TCFStatus {
    None = -100, FailedToShow = -3, TimedOut = -2, FailedToLoad = -1,
    NotNeeded = 0, Loading = 1, Loaded = 2, Showing = 3, Completed = 4,
};
std::string ToString(TCFStatus status);

// GdprManager stores these numbers in the player preferences, so renumbering would change the
// meaning of saved answers.
enum class ConsentStatus { Denied = -1, Unknown = 0, Consented = 1, TCFHandled = 2 };

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, DeniedFromSettings = 4 };
std::string ToString(AuthorizationStatus status);

}  // namespace Quenor::Ostrel::Privacy
