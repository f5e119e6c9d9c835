// Sprites by name from the atlases the build rasterises from data/art (<assets>/art/<atlas>.png with its
// index <atlas>.json: name, rectangle with the origin at the bottom-left, pixels per unit, borders, pivot).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine {

class SpriteAtlas {
public:
    // Reads the index and its image. Null, with `error` filled, when either is missing or broken, or a
    // sprite's rectangle or borders do not fit.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& index, std::string* error = nullptr);

    const std::string& Name() const { return _name; }
    // Readable until a renderer uploads it; its pixels are then dropped (read again from the image
    // file for another renderer).
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::string _name;
    std::shared_ptr<Texture> _texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

// Every built atlas, read on first use.
class Sprites {
public:
    // The sprite of that name; a missing name logs one error line (once per name) and gives the
    // placeholder, so a screen shows a visible checkered square instead of failing.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    // Null without a line when no atlas has the name.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    // A terracotta and ivory checkered square.
    static std::shared_ptr<Sprite> Placeholder();
    // The atlases read (by name), for tools and tests.
    static std::vector<std::string> AtlasNames();
    // The sprites of one atlas in name order (of all atlases, atlas by atlas, when `atlas` is empty).
    static std::vector<std::string> Names(std::string_view atlas = {});
    // Forget the atlases (they are read again from BuiltAssets::Path() on next use).
    static void Reset();
};

}  // namespace Engine
