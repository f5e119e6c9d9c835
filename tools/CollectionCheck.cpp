// lexora_collection_check <data-dir>: checks the shipped collection (every language's texts, the
// progress tables, the movement assets and the pictures under <data-dir>/art) and lists what breaks
// its rules; exits 1 when anything does, so a build with broken collection data fails.
#include <filesystem>
#include <iostream>

#include "game/meta/CollectionRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lexora_collection_check <data-dir>\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const auto problems = CollectionRules::CheckShippedData(data, data / "art");
    for (const auto& p : problems) std::cerr << "collection: " << p << "\n";
    return problems.empty() ? 0 : 1;
}
