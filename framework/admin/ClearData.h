// The home panel's clear data: every stored preference and persistent-data domain goes, except the
// framework's own keys (the player's identifier, progress, group, grants, consent, ad and revenue
// counters, session history, the admin button's place ...), which are written back as they were.
#pragma once

#include <string>
#include <vector>

namespace Quenor::Ostrel::ClearData {

struct KeptKeys {
    std::vector<std::string> strings, ints, floats;
};

// The kept keys by stored type; "DEZ.Subscription.Id.<id>" for each id of "DEZ.Subscriptions" comes on top.
const KeptKeys& Kept();
void ClearPreferencesExclOstrel();

}  // namespace Quenor::Ostrel::ClearData
