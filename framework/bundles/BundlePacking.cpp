/*
 * Packs the files under a folder into one resource pack and writes a text manifest beside it.
 * PackFolder reads the files into memory, has the pack built and hashes the finished bytes, so the
 * manifest's hash describes the very bytes written to the bundle file. A refusal gives an empty
 * optional.
 */
#include "framework/bundles/BundlePacking.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/ResourcePack.h"
#include "framework/bundles/BundleNames.h"

namespace Quenor::Ostrel::BundlePacking {

namespace {

namespace fs = std::filesystem;

// Goes by the extension alone, in any case: "ICON.PNG" passes, and the content is not looked at.
bool DataFile(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".txt" || extension == ".json";
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

std::string ManifestText(const std::string& hash, std::size_t fileCount) {
    // The hash line, its newline and the two spaces before TypeTreeHash must keep matching the
    // pattern in ManifestHashText, or the hash can no longer be found.
    return "LexoraBundleManifest: 1\nHash: " + hash + "\n  TypeTreeHash: none\nFiles: " + std::to_string(fileCount) + "\n";
}

std::optional<std::string> PackFolder(const fs::path& folder, const fs::path& bundleFile, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Fail(error, "Not a folder: " + folder.string());
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    // A failed step sets ec and ends the loop, so the check after the loop is what tells an error
    // from a normal end.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Names are relative with forward slashes, such as "sub/a.txt", on every platform.
        const std::string name = fs::relative(it->path(), folder).generic_string();
        if (!DataFile(it->path())) {
            Fail(error, "Only PNG images, texts and JSON go into a bundle: " + name);
            return std::nullopt;
        }
        std::ifstream in(it->path(), std::ios::binary);
        files.emplace_back(name, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
    if (ec) {
        Fail(error, "Cannot read " + folder.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Counted before the move below, after which the vector's content is unspecified.
    const std::size_t count = files.size();
    auto bytes = Engine::ResourcePack::Build(std::move(files), error);
    if (!bytes) return std::nullopt;
    const std::string content(bytes->begin(), bytes->end());
    const std::string hash = AssetBundleNames::ContentHash(content);
    for (const auto& [file, text] : {std::pair{bundleFile, content}, std::pair{fs::path(bundleFile.string() + ".manifest"), ManifestText(hash, count)}}) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            Fail(error, "Cannot write " + file.string());
            return std::nullopt;
        }
    }
    return hash;
}

}  // namespace Quenor::Ostrel::BundlePacking
