// Lists, extracts or makes a level pack (data/spgamedata/<LANG>.pack).
//
//   lexora_level_pack list <pack>                  every entry: size and name
//   lexora_level_pack extract <pack> <dir> [name]  all entries (or one) as files under <dir>
//   lexora_level_pack create <dir> <pack>          every file under <dir>, named by its path inside it
#include "engine/core/ResourcePack.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace fs = std::filesystem;
using Engine::ResourcePack;

namespace {
// Status 2 marks a wrong command line, so a script can tell it from status 1, which stands for a
// pack or file that could not be processed.
int Usage() {
    std::cerr << "usage: lexora_level_pack list <pack>\n"
                 "       lexora_level_pack extract <pack> <dir> [name]\n"
                 "       lexora_level_pack create <dir> <pack>\n";
    return 2;
}

// Prints the reason that Open leaves in error and passes the null pointer on, so a caller needs no
// message of its own and just returns 1.
std::unique_ptr<ResourcePack> OpenOrSay(const fs::path& file) {
    std::string error;
    auto pack = ResourcePack::Open(file, &error);
    if (!pack) std::cerr << file.string() << ": " << error << "\n";
    return pack;
}

int Run(int argc, char** argv);
}  // namespace

int main(int argc, char** argv) {
    // create_directories and fs::relative are used below in their throwing forms; uncaught, a
    // protected output folder would end the program through std::terminate instead of with a
    // message and status 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "lexora_level_pack: " << e.what() << "\n";
        return 1;
    }
}

namespace {
int Run(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string command = argv[1];
    if (command == "list" && argc == 3) {
        auto pack = OpenOrSay(argv[2]);
        if (!pack) return 1;
        for (const auto& e : pack->Entries()) std::cout << e.size << "\t" << e.name << "\n";
        return 0;
    }
    if (command == "extract" && (argc == 4 || argc == 5)) {
        auto pack = OpenOrSay(argv[2]);
        if (!pack) return 1;
        fs::path dir = argv[3];
        std::vector<const ResourcePack::Entry*> chosen;
        // The argc test has to come first: without a name argv[4] is null, and comparing a string
        // with it would be undefined. chosen keeps addresses of the pack's entries, so the pack
        // must outlive the loop below.
        for (const auto& e : pack->Entries())
            if (argc == 4 || e.name == argv[4]) chosen.push_back(&e);
        if (chosen.empty()) {
            std::cerr << argv[2] << ": no entry " << argv[4] << "\n";
            return 1;
        }
        for (const auto* e : chosen) {
            // Names were checked at open: plain relative parts, so nothing lands outside <dir>.
            fs::path file = dir / e->name;
            auto bytes = pack->Read(*e);
            // An ofstream does not create folders: entry _daily/12 extracted to out needs
            // out/_daily to exist first.
            fs::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            if (bytes) out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            if (!bytes || !out) {
                std::cerr << file.string() << ": cannot write\n";
                return 1;
            }
        }
        std::cout << chosen.size() << " files extracted to " << dir.string() << "\n";
        return 0;
    }
    if (command == "create" && argc == 4) {
        fs::path dir = argv[2];
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
        std::error_code ec;
        // Errors go to ec, both on opening dir and on each step; the check after the loop tells a
        // failed walk from a finished one.
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            std::ifstream in(it->path(), std::ios::binary);
            // The generic form has forward slashes on every platform, so a pack made on Windows
            // has the entry name _daily/12 too.
            files.emplace_back(fs::relative(it->path(), dir).generic_string(),
                               std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        if (ec) {
            std::cerr << dir.string() << ": " << ec.message() << "\n";
            return 1;
        }
        std::string error;
        if (!ResourcePack::Write(argv[3], std::move(files), &error)) {
            std::cerr << argv[3] << ": " << error << "\n";
            return 1;
        }
        std::cout << argv[3] << ": written\n";
        return 0;
    }
    return Usage();
}
}  // namespace
