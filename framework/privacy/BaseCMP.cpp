/*
 * Passes the events of a consent form on to listeners and the log, and decides from the stored TC
 * string whether consent must be asked for again. The placeholder stands in where there is no
 * form: loading reports that none is needed, and both ways of showing report it closed, so callers
 * waiting for an answer can go on.
 */
#include "framework/privacy/BaseCMP.h"

#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/privacy/TCFManager.h"
#include "framework/privacy/TCStringParser.h"

namespace Quenor::Ostrel::Privacy {

std::string StoredTCString() { return NativeData::Instance().GetTCString(); }

void BaseCMP::OnClosed() {
    ListenerControlExtensions::SafeInvoke(onClosed);
    Log::Info("PRV", "TCF closed");
}

void BaseCMP::OnConsentChanged() {
    TCFManager::InvokeConsentChanged();
    Log::Info("PRV", "TCF consent changed");
}

void BaseCMP::OnShown() { Log::Info("PRV", "TCF shown"); }

// Failure goes through the load-completed listener with its own status, so a caller waits on one
// callback for either outcome.
void BaseCMP::OnLoadFailed(const std::string& message) {
    ListenerControlExtensions::SafeInvoke(onLoadCompleted, TCFStatus::FailedToLoad);
    Log::Warning("PRV", "TCF error on load: " + message);
}

void BaseCMP::OnFailedToShow(const std::string& message) {
    ListenerControlExtensions::SafeInvoke(onFailedToShow);
    Log::Warning("PRV", "TCF error on show: " + message);
}

bool BaseCMP::IsCmpChangeReConsentNeeded() {
    std::string tcString = StoredTCString();
    if (tcString.empty()) {
        Log::Info("PRV", "TCString is empty");
        return true;
    }
    // Covers the cmp id read for the log line as well as the update time, since an unreadable
    // string can fail at either.
    try {
        Engine::DateTime lastUpdated = TCStringParser::LastUpdateTimeOf(tcString);
        Log::Info("PRV", "Checking if TCString is outdated, last cmp id: " +
                             std::to_string(TCStringParser::FieldOf(tcString, TCStringParser::CMP_ID_START, TCStringParser::CMP_ID_LENGTH)) +
                             ", last updated: " + lastUpdated.ToString());
        int days = (DateTimeAPI::Now() - lastUpdated).Days();
        // Exactly DAYS_REQUIRED_FOR_RECONSENT days still counts as current; one day more asks
        // again. An update time ahead of the clock gives a negative count and is current too.
        if (days <= DAYS_REQUIRED_FOR_RECONSENT) return false;
    } catch (const TCStringError& error) {
        // The SDK writes valid strings; one that is not is treated as outdated so the form fixes it.
        Log::Warning("PRV", std::string("TCString cannot be read: ") + error.what());
        return true;
    }
    Log::Info("PRV", "TCString is outdated");
    return true;
}

void CMPPlaceholder::Load() { ListenerControlExtensions::SafeInvoke(onLoadCompleted, TCFStatus::NotNeeded); }
void CMPPlaceholder::Show() { ListenerControlExtensions::SafeInvoke(onClosed); }
void CMPPlaceholder::ForceShow() { ListenerControlExtensions::SafeInvoke(onClosed); }

}  // namespace Quenor::Ostrel::Privacy
