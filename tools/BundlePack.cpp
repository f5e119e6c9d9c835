// Packs a folder of PNG images, texts and JSON into an asset bundle and writes its manifest beside
// it, for the bundle server:   lexora_bundle_pack <folder> <bundle file>
#include <cstdio>
#include <string>

#include "framework/bundles/BundlePacking.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: lexora_bundle_pack <folder> <bundle file>\n"
                   "  writes the bundle and <bundle file>.manifest\n", stderr);
        return 2;
    }
    std::string error;
    auto hash = Quenor::Ostrel::BundlePacking::PackFolder(argv[1], argv[2], &error);
    if (!hash) {
        std::fprintf(stderr, "lexora_bundle_pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s %s\n", argv[2], hash->c_str());
    return 0;
}
