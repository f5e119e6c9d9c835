/*
 * Turns atlas indexes into named sprites and serves them from one process-wide store. Loading an
 * atlas checks its JSON and the PNG's header, then cuts sprites that share one texture, whose
 * pixels are decoded later through a callback. The static lookups lock the store's mutex, read the
 * art folder if that has not been done yet, and search the atlases in index path order. The
 * helpers that take the store by reference lock nothing themselves, so their callers must already
 * hold the mutex.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/BuiltAssets.h"
#include "engine/core/Debug.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The size in a PNG file's header; false, with the reason, for a file that is missing or no PNG.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // The first 24 bytes hold the signature (8), the first chunk's length (4) and type (4), then
    // width and height (4 each). A shorter file fails the read, and the short-circuit keeps the
    // comparisons off bytes that were never filled.
    unsigned char header[24];
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, kSignature, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        error = "not a PNG: " + path;
        return false;
    }
    // PNG integers are big-endian: bytes 00 00 08 00 give 2048. The casts come before the shifts
    // because a byte of 0x80 or more, promoted to int, would not fit when shifted by 24.
    auto big = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    // Larger than a side any renderer takes.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "not a PNG of a usable size: " + path;
        return false;
    }
    // Both are between 1 and 16384 by now, so the conversion to int loses nothing.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Takes an array of exactly `count` numbers. A number such as 1e39 is valid JSON but too large for
// a float, hence the finite check. On failure `out` may be partly overwritten, so the caller must
// discard it.
bool ReadNumbers(const nlohmann::json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const fs::path& index, std::string* error) {
    std::ifstream in(index);
    if (!in) {
        Fail(error, index.string() + ": cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches along with arrays and plain values.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(error, index.string() + ": not a JSON object");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    const auto name = doc.find("atlas");
    const auto image = doc.find("image");
    const auto sprites = doc.find("sprites");
    if (name == doc.end() || !name->is_string() || image == doc.end() || !image->is_string() || sprites == doc.end() ||
        !sprites->is_array()) {
        Fail(error, index.string() + ": needs \"atlas\", \"image\" and \"sprites\"");
        return nullptr;
    }
    atlas->_name = name->get<std::string>();
    const std::string imageName = image->get<std::string>();
    if (!BuiltAssets::IsPlainName(imageName)) {
        Fail(error, index.string() + ": the image must be a file beside the index");
        return nullptr;
    }
    // Only the image's header is read here: its pixels are decoded when a renderer first draws one of
    // its sprites (and again for another renderer), and not kept, so an atlas no screen shows costs
    // neither the decoding nor the memory.
    std::string pngError;
    const std::string file = (index.parent_path() / imageName).string();
    int width = 0, height = 0;
    if (!ReadPngSize(file, width, height, pngError)) {
        Fail(error, index.string() + ": " + pngError);
        return nullptr;
    }
    // The callback can run long after Load has returned, so it holds its own copy of the path. By
    // then there is no caller to hand an error to: a failed decode is logged and gives an empty
    // pixel list.
    atlas->_texture = Texture::FromPixelSource(width, height, [file] {
        std::string decodeError;
        auto image = Texture::LoadPng(file, &decodeError);
        if (!image) Debug::LogError("Sprites: " + decodeError);
        return image ? image->GetPixels32() : std::vector<Color32>{};
    });
    atlas->_texture->name = atlas->_name;
    atlas->_texture->use = TextureUse::SpriteAtlas;
    const float tw = static_cast<float>(atlas->_texture->Width()), th = static_cast<float>(atlas->_texture->Height());
    for (const auto& s : *sprites) {
        // Declared inside the loop so that a sprite without a border or pivot gets these defaults,
        // not the values of the sprite before it.
        float rect[4], border[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f};
        // Each key is tested with contains first, because operator[] on a const JSON object must
        // not be given a missing key.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect") ||
            !ReadNumbers(s["rect"], 4, rect) || (s.contains("border") && !ReadNumbers(s["border"], 4, border)) ||
            (s.contains("pivot") && !ReadNumbers(s["pivot"], 2, pivot))) {
            Fail(error, index.string() + ": a sprite needs \"name\" and \"rect\" [x, y, w, h]");
            return nullptr;
        }
        const std::string spriteName = s["name"].get<std::string>();
        float ppu = 100.0f;
        if (s.contains("pixelsPerUnit")) {
            if (!s["pixelsPerUnit"].is_number() || !(s["pixelsPerUnit"].get<float>() > 0)) {
                Fail(error, index.string() + ": '" + spriteName + "' has a bad pixelsPerUnit");
                return nullptr;
            }
            ppu = s["pixelsPerUnit"].get<float>();
        }
        // Touching the edge is allowed: in an image 256 wide, x 200 with width 56 fits, and width
        // 57 does not.
        const bool inside = rect[0] >= 0 && rect[1] >= 0 && rect[2] > 0 && rect[3] > 0 && rect[0] + rect[2] <= tw &&
                            rect[1] + rect[3] <= th;
        // Elements 0 and 2 share the width, 1 and 3 the height. Borders of 20 and 20 fit a sprite
        // 40 wide, leaving no middle; 20 and 21 do not.
        const bool bordersFit = std::all_of(border, border + 4, [](float b) { return b >= 0; }) &&
                                border[0] + border[2] <= rect[2] && border[1] + border[3] <= rect[3];
        if (!inside || !bordersFit) {
            Fail(error, index.string() + ": '" + spriteName + "' does not fit the atlas image");
            return nullptr;
        }
        // emplace would silently keep the first of two equal names, so duplicates are caught here.
        // As with the other checks, one bad sprite rejects the whole atlas.
        if (atlas->_sprites.count(spriteName)) {
            Fail(error, index.string() + ": '" + spriteName + "' is listed twice");
            return nullptr;
        }
        auto sprite = Sprite::Create(atlas->_texture, Rect(rect[0], rect[1], rect[2], rect[3]), Vector2(pivot[0], pivot[1]),
                                     ppu, Vector4(border[0], border[1], border[2], border[3]));
        sprite->name = spriteName;
        atlas->_sprites.emplace(spriteName, std::move(sprite));
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    // The map's transparent comparator allows a search by string_view without building a string.
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : _sprites) out.push_back(name);
    return out;
}

// ---- Sprites ----

namespace {

// The mutex guards all the other fields. `loaded` is separate from `atlases` so that a folder with
// no usable atlas is not scanned again at every lookup.
struct SpriteState {
    std::mutex mutex;
    bool loaded = false;
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    std::set<std::string, std::less<>> reported;
    std::shared_ptr<Sprite> placeholder;
};

SpriteState& State() {
    static SpriteState s;
    return s;
}

// Every <assets>/art/*.json, in name order; a broken atlas is left out with an error line.
void LoadAtlases(SpriteState& s) {
    if (s.loaded) return;
    // Set before the work, so a failed load is not retried until Reset.
    s.loaded = true;
    const fs::path dir = BuiltAssets::Path() / "art";
    std::vector<fs::path> indexes;
    std::error_code ec;
    // The error_code overloads do not throw: a missing folder just ends the loop at once and leads
    // to the error line below.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") indexes.push_back(it->path());
    if (indexes.empty()) Debug::LogError("Sprites: no sprite atlases in " + dir.string() + " (build the lexora_assets target)");
    // Directory order is unspecified; sorting makes it predictable which atlas wins when two hold
    // the same sprite name.
    std::sort(indexes.begin(), indexes.end());
    for (const auto& index : indexes) {
        std::string error;
        if (auto atlas = SpriteAtlas::Load(index, &error))
            s.atlases.push_back(std::move(atlas));
        else
            Debug::LogError("Sprites: " + error);
    }
}

// The first atlas with the name wins, so a sprite in a.json hides one of the same name in b.json.
std::shared_ptr<Sprite> FindLocked(SpriteState& s, std::string_view name) {
    LoadAtlases(s);
    for (const auto& atlas : s.atlases)
        if (auto sprite = atlas->Find(name)) return sprite;
    return nullptr;
}

std::shared_ptr<Sprite> PlaceholderLocked(SpriteState& s) {
    if (!s.placeholder) {
        constexpr int size = 16;
        auto texture = Texture::Create(size, size);
        const Color32 terracotta(0xC8, 0x55, 0x3D, 0xFF), ivory(0xF6, 0xF1, 0xE7, 0xFF);
        // Integer division makes squares of 4 pixels: (0,0) sums to 0, terracotta; (4,0) to 1,
        // ivory; (5,6) to 1 + 1 = 2, terracotta again.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) texture->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? ivory : terracotta);
        texture->filterMode = FilterMode::Point;
        texture->name = "placeholder";
        texture->use = TextureUse::SpriteAtlas;
        texture->Apply();
        // 12.5 pixels per unit: 128 units across, the size of a touch target.
        s.placeholder = Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f), 12.5f);
        s.placeholder->name = "placeholder";
    }
    return s.placeholder;
}

}  // namespace

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (auto sprite = FindLocked(s, name)) return sprite;
    // insert reports true only for a name not yet in the set, which is what limits the log to one
    // line per name.
    if (s.reported.insert(std::string(name)).second) Debug::LogError("Sprites: no sprite named '" + std::string(name) + "'");
    return PlaceholderLocked(s);
}

// Leaves `reported` alone, so a later Get of the same missing name still logs.
std::shared_ptr<Sprite> Sprites::Find(std::string_view name) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return FindLocked(s, name);
}

std::shared_ptr<Sprite> Sprites::Placeholder() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return PlaceholderLocked(s);
}

std::vector<std::string> Sprites::AtlasNames() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadAtlases(s);
    std::vector<std::string> out;
    // These names come from each index's "atlas" field while the order follows the index paths, so
    // the list need not be alphabetical.
    for (const auto& a : s.atlases) out.push_back(a->Name());
    return out;
}

std::vector<std::string> Sprites::Names(std::string_view atlas) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadAtlases(s);
    std::vector<std::string> out;
    for (const auto& a : s.atlases)
        if (atlas.empty() || a->Name() == atlas)
            for (auto& name : a->Names()) out.push_back(std::move(name));
    return out;
}

// The placeholder is kept, so it stays the same object across resets. Sprites already handed out
// live on while their holders keep them, but the next load makes new objects. Missing names will
// be logged afresh.
void Sprites::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.atlases.clear();
    s.reported.clear();
}

}  // namespace Engine
