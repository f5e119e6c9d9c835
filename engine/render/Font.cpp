/*
 * Turns text into textured quads: UTF-8 is decoded to code points, each glyph is rendered once per
 * size through FreeType, packed into a shared atlas and cached, and its pixel rectangle is
 * converted to UVs when a mesh is built. The FreeType face holds one current size, so glyph,
 * kerning and metrics lookups go through SetSize first. Packing fills shelves from the bottom and
 * doubles the atlas when a glyph does not fit. Growth keeps pixel rectangles valid but changes
 * UVs, which is why the version counter exists.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine {
namespace {

// Added to a glyph's width and height when packing, which leaves an empty column on its right and
// an empty row above it, so texture filtering does not pick up a neighbour.
constexpr int kPadding = 1;
constexpr int kMaxAtlas = 4096;
constexpr int kFirstAtlas = 128;

// Started once, on first use, and shared by the fonts. A failed start is remembered as null and
// not tried again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    if (!Library()) {
        if (error) *error = "FreeType could not start";
        return nullptr;
    }
    // FreeType reads the file as it needs it: the face is not held in memory.
    std::shared_ptr<Font> f(new Font());
    f->_name = std::filesystem::path(path).stem().string();
    f->_face = std::make_unique<Face>();
    if (FT_New_Face(Library(), path.c_str(), 0, &f->_face->face) != 0) {
        // Keeps ~Face from passing a face that never opened to FT_Done_Face.
        f->_face->face = nullptr;
        if (error) *error = "not a font: " + f->_name;
        return nullptr;
    }
    f->Init();
    return f;
}

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<std::uint8_t> bytes, std::string name, std::string* error) {
    if (!Library()) {
        if (error) *error = "FreeType could not start";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    // Moved into the font before the face is opened: FT_New_Memory_Face does not copy the buffer,
    // so the bytes must stay in place as long as the face lives.
    f->_bytes = std::move(bytes);
    f->_name = std::move(name);
    f->_face = std::make_unique<Face>();
    if (f->_bytes.empty() ||
        FT_New_Memory_Face(Library(), f->_bytes.data(), static_cast<FT_Long>(f->_bytes.size()), 0, &f->_face->face) != 0) {
        f->_face->face = nullptr;
        if (error) *error = "not a font: " + f->_name;
        return nullptr;
    }
    f->Init();
    return f;
}

void Font::Init() {
    FT_Select_Charmap(_face->face, FT_ENCODING_UNICODE);
    // Small at first: it grows with the glyphs asked for.
    _atlas = Texture::Create(kFirstAtlas, kFirstAtlas, Color32(255, 255, 255, 0));
    _atlas->name = _name + " atlas";
    _atlas->use = TextureUse::GlyphAtlas;
}

// Callers clamp to 1..512 first, so the initial _currentSize of 0 never matches and the first call
// reaches FreeType. On failure the remembered size is left alone.
bool Font::SetSize(int size) {
    if (size == _currentSize) return true;
    if (FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    _currentSize = size;
    return true;
}

bool Font::HasCharacter(std::uint32_t codepoint) const { return FT_Get_Char_Index(_face->face, codepoint) != 0; }

// Doubles the shorter side, height first on a tie: 128x128 becomes 128x256, then 256x256. Old rows
// are copied to the same x and y, so stored atlas rectangles and the packing cursor stay valid.
// The copy is finished before Reinitialize, because old refers to the texture's own pixels.
void Font::Grow() {
    int w = _atlas->Width(), h = _atlas->Height();
    int nw = w, nh = h;
    if (h <= w) nh = h * 2; else nw = w * 2;
    auto grown = std::vector<Color32>(static_cast<std::size_t>(nw) * nh, Color32(255, 255, 255, 0));
    const auto& old = _atlas->GetPixels32();
    for (int y = 0; y < h; ++y) std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(y) * w, w, grown.begin() + static_cast<std::ptrdiff_t>(y) * nw);
    _atlas->Reinitialize(nw, nh);
    _atlas->SetPixels32(std::move(grown));
    ++_atlasVersion;
}

// Answers the bottom-left corner of a free w by h area. If the current shelf lacks width, a new
// one starts above the tallest glyph of the old one; if that does not fit either, the atlas grows
// and the loop tries again. It gives up once both sides have reached kMaxAtlas.
bool Font::Place(int w, int h, int& x, int& y) {
    for (;;) {
        int aw = _atlas->Width(), ah = _atlas->Height();
        if (_shelfX + w > aw) {   // next shelf
            _shelfY += _shelfH;
            _shelfX = 0;
            _shelfH = 0;
        }
        if (w <= aw && _shelfY + h <= ah) {
            x = _shelfX;
            y = _shelfY;
            _shelfX += w;
            _shelfH = std::max(_shelfH, h);
            return true;
        }
        if (aw >= kMaxAtlas && ah >= kMaxAtlas) return false;
        Grow();
    }
}

const GlyphInfo& Font::GetGlyph(std::uint32_t codepoint, int size) {
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(codepoint, size);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    GlyphInfo g;
    g.codepoint = codepoint;
    g.size = size;
    FT_Face face = _face->face;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    g.present = index != 0;
    if (SetSize(size) && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType gives advances in 1/64 pixel: 640 becomes 10 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.bearing = Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
        g.bitmapSize = Vector2(static_cast<float>(bm.width), static_cast<float>(bm.rows));
        int x = 0, y = 0;
        // Blank glyphs such as a space skip the atlas but keep their advance. A glyph that is not
        // 8-bit gray, or finds no room, also keeps an empty atlasRect, and AppendText draws no
        // quad for it.
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
            Place(static_cast<int>(bm.width) + kPadding, static_cast<int>(bm.rows) + kPadding, x, y)) {
            // Bitmap rows run top-down; the atlas bottom-up.
            for (unsigned row = 0; row < bm.rows; ++row) {
                const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                // With y = 10 and 5 rows, bitmap row 0 lands on atlas row 14 and row 4 on atlas
                // row 10.
                int ay = y + static_cast<int>(bm.rows) - 1 - static_cast<int>(row);
                for (unsigned col = 0; col < bm.width; ++col)
                    _atlas->SetPixel(x + static_cast<int>(col), ay, Color32(255, 255, 255, src[col]));
            }
            _atlas->Apply();
            g.atlasRect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(bm.width),
                               static_cast<float>(bm.rows));
        }
    }
    // Failed glyphs are cached too and not retried. Map nodes do not move, so references handed
    // out earlier survive later insertions.
    return _glyphs.emplace(key, g).first->second;
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, int size) {
    FT_Face face = _face->face;
    if (!FT_HAS_KERNING(face) || !SetSize(std::clamp(size, 1, 512))) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return static_cast<float>(k.x) / 64.0f;
}

FontMetrics Font::Metrics(int size) {
    FontMetrics m;
    if (!SetSize(std::clamp(size, 1, 512))) return m;
    const FT_Size_Metrics& sm = _face->face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    return m;
}

// Divides by the atlas size at the time of the call: x = 64 gives 0.5 in an atlas 128 wide and
// 0.25 once it is 256 wide.
Rect Font::GlyphUV(const GlyphInfo& glyph) const {
    float w = static_cast<float>(_atlas->Width()), h = static_cast<float>(_atlas->Height());
    const Rect& r = glyph.atlasRect;
    return Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

// Sums pen advances, not inked pixels, and renders glyphs not seen before, so measuring can also
// grow the atlas.
float Font::MeasureWidth(std::string_view utf8, int size) {
    float pen = 0;
    std::uint32_t prev = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        if (prev) pen += Kerning(prev, cp, size);
        pen += GetGlyph(cp, size).advance;
        prev = cp;
    }
    return pen;
}

Vector2 Font::AppendText(Mesh& mesh, std::string_view utf8, Vector2 origin, int size, Color32 color) {
    Vector2 pen = origin;
    std::uint32_t prev = 0;
    auto cps = DecodeUtf8(utf8);
    for (std::uint32_t cp : cps) GetGlyph(cp, size);   // the atlas may grow: settle it before taking UVs
    for (std::uint32_t cp : cps) {
        if (prev) pen.x += Kerning(prev, cp, size);
        const GlyphInfo& g = GetGlyph(cp, size);
        if (g.atlasRect.width > 0) {
            // bearing.y is the top edge, so the height is subtracted to get the bottom: with the
            // baseline at 0, bearing 12 and height 15, the quad spans -3 to 12.
            Rect quad(pen.x + g.bearing.x, pen.y + g.bearing.y - g.bitmapSize.y, g.bitmapSize.x, g.bitmapSize.y);
            mesh.AddRect(quad, color, GlyphUV(g));
        }
        pen.x += g.advance;
        prev = cp;
    }
    return pen;
}

std::vector<std::uint32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            // Errors skip a single byte, so decoding picks up again at the next valid lead.
            ++i;
            continue;
        }
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed for each length, which rejects overlong forms: C0 AF decodes
        // to 0x2F, below 0x80, and yields two U+FFFD.
        static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace Engine
