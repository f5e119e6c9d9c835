/*
 * Turns a result code into text: a switch returns the spelling of each named code, and a value
 * that matches no case falls through and is written as its number.
 */
#include "framework/user/CloudSaveResult.h"

namespace Quenor::Ostrel {

std::string ToString(CloudSaveResult result) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a code added to the enum but not here. Until it has a case, such a code still comes out, as
    // its number.
    switch (result) {
        case CloudSaveResult::Success: return "Success";
        case CloudSaveResult::InternalError: return "InternalError";
        case CloudSaveResult::BadContainer: return "BadContainer";
        case CloudSaveResult::MissingEntitlement: return "MissingEntitlement";
        case CloudSaveResult::UnknownItem: return "UnknownItem";
        case CloudSaveResult::UserNotSignedIn: return "UserNotSignedIn";
        case CloudSaveResult::AppPermissionDenied: return "AppPermissionDenied";
        case CloudSaveResult::ServiceUnavailable: return "ServiceUnavailable";
        case CloudSaveResult::NetworkError: return "NetworkError";
        case CloudSaveResult::RequestRateLimit: return "RequestRateLimit";
        case CloudSaveResult::QuotaExceeded: return "QuotaExceeded";
        case CloudSaveResult::KeyNotUnique: return "KeyNotUnique";
        case CloudSaveResult::CloudValueChanged: return "CloudValueChanged";
        case CloudSaveResult::AppVersionIncompatible: return "AppVersionIncompatible";
        case CloudSaveResult::PlayGamesConnectionError: return "PlayGamesConnectionError";
        case CloudSaveResult::UnresolvedConflict: return "UnresolvedConflict";
        case CloudSaveResult::ErrorReadingBytes: return "ErrorReadingBytes";
        case CloudSaveResult::ErrorReadingSnapshot: return "ErrorReadingSnapshot";
        case CloudSaveResult::CommitCloseError: return "CommitCloseError";
        case CloudSaveResult::ErrorWritingToSnapshot: return "ErrorWritingToSnapshot";
        case CloudSaveResult::Unknown: return "Unknown";
    }
    // Reached by an integer cast to the enum without a matching enumerator, which the language
    // allows: -50 gives "-50".
    return std::to_string(static_cast<int>(result));
}

}  // namespace Quenor::Ostrel
