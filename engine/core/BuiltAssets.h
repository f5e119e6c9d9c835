// The folder of assets the build makes from the project's sources (sprite atlases, sounds): these are
// build outputs, so they live in the build tree, not in the shipped data folder.
//
// Found as $LEXORA_ASSETS_DIR, else the first `assets` folder with `art` or `audio` in it beside or above the
// executable (the build tree's <build>/assets), else "assets". Names are looked up by Resolve, which refuses anything path-like.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class BuiltAssets {
public:
    static std::filesystem::path Path();
    // Tests point it elsewhere; an empty path searches again.
    static void SetPath(std::filesystem::path path);
    // <folder>/<name><extension> inside Path(), when `name` is a plain name (letters, digits, '_', '-',
    // '.' not first; no separator) and the file exists.
    static std::optional<std::filesystem::path> Resolve(std::string_view folder, std::string_view name,
                                                        std::string_view extension);
    static bool IsPlainName(std::string_view name);
};

}  // namespace Engine
