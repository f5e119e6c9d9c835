// A TrueType/OpenType font rendered by FreeType into a glyph atlas texture, glyph by glyph on first use.
// Positions follow the render convention: pixels, y up, the baseline at y = 0 of a line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine {

struct GlyphInfo {
    std::uint32_t codepoint = 0;
    int size = 0;               // pixel size it was rendered at
    bool present = false;       // the font has the character (else the font's missing-glyph box)
    Rect atlasRect;             // pixels in the atlas, bottom-left origin; empty for blank glyphs
    Vector2 bearing;            // x: pen to the bitmap's left edge; y: baseline to its top edge
    Vector2 bitmapSize;
    float advance = 0;          // pen advance in pixels
};

struct FontMetrics {
    float ascender = 0;    // above the baseline, positive
    float descender = 0;   // below the baseline, negative
    float lineHeight = 0;  // baseline to baseline
};

class Font {
public:
    // Null with `error` filled when the file is missing or not a font. The file is read as glyphs are
    // needed (it stays open), not held in memory.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Font> LoadFromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    bool HasCharacter(std::uint32_t codepoint) const;
    // Renders the glyph into the atlas on first use; sizes are clamped to 1..512 pixels.
    const GlyphInfo& GetGlyph(std::uint32_t codepoint, int size);
    float Kerning(std::uint32_t left, std::uint32_t right, int size);
    FontMetrics Metrics(int size);

    // White RGBA with the glyph coverage in alpha, small at first. It grows when full (glyph UVs change: rebuild meshes
    // when AtlasVersion changes).
    const std::shared_ptr<Texture>& Atlas() const { return _atlas; }
    int AtlasVersion() const { return _atlasVersion; }
    Rect GlyphUV(const GlyphInfo& glyph) const;

    // Width of one line (no wrapping), with kerning.
    float MeasureWidth(std::string_view utf8, int size);
    // Appends one quad per visible glyph of one line whose baseline starts at `origin`; answers the
    // pen position after the last glyph.
    Vector2 AppendText(Mesh& mesh, std::string_view utf8, Vector2 origin, int size, Color32 color);

    // Code points of UTF-8 text; malformed bytes become U+FFFD.
    static std::vector<std::uint32_t> DecodeUtf8(std::string_view utf8);

private:
    Font() = default;
    void Init();
    bool SetSize(int size);
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    struct Face;
    std::vector<std::uint8_t> _bytes;   // FreeType reads the face from here: declared first, freed last
    std::unique_ptr<Face> _face;
    std::string _name;
    std::map<std::pair<std::uint32_t, int>, GlyphInfo> _glyphs;
    std::shared_ptr<Texture> _atlas;
    int _atlasVersion = 0;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;   // packing cursor (rows fill from the atlas bottom)
    int _currentSize = 0;
};

}  // namespace Engine
