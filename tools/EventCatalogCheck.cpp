// lexora_event_catalog_check <data-dir>: checks the mission center's catalogues under
// <data-dir>/assets/events and their pictures under <data-dir>/art/events, naming every entry that
// breaks a rule; exits 1 when anything does, so a build with a broken catalogue fails.
#include <filesystem>
#include <iostream>

#include "game/events/MissionCatalogRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lexora_event_catalog_check <data-dir>\n";
        return 2;
    }
    const auto problems = MissionCatalogRules::CheckShippedData(std::filesystem::path(argv[1]));
    for (const auto& p : problems) std::cerr << "mission catalogue: " << p << "\n";
    return problems.empty() ? 0 : 1;
}
