// Making a bundle: the files of a folder (PNG images, texts and JSON only; anything else is refused)
// packed as a resource pack, and its manifest beside it, whose hash line is the pack's content hash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quenor::Ostrel::BundlePacking {

// The manifest of a bundle with that content hash and that many files.
std::string ManifestText(const std::string& hash, std::size_t fileCount);
// Writes `bundleFile` and `bundleFile` + ".manifest"; the content hash, or none with the reason.
std::optional<std::string> PackFolder(const std::filesystem::path& folder, const std::filesystem::path& bundleFile,
                                      std::string* error = nullptr);

}  // namespace Quenor::Ostrel::BundlePacking
