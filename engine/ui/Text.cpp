/*
 * Turns a string with rich-text tags into placed glyphs and sprites, and then into meshes. A font
 * comes from a numbered slot; the text is parsed into styled elements, measured at one sampling
 * size and scaled, broken into lines, and placed in the rectangle. Layout is lazy: setters mark it
 * dirty through Changed, and queries and mesh building go through EnsureLayout, which stores its
 * results in _info and _glyphRects for OnPopulateMesh. Preferred-size queries run the same
 * measuring code with caches of their own, and an unwrapped result can be taken over by the next
 * layout. Kerning pairs are shared by all texts and dropped whenever a slot changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

// ---- Font slots ----

namespace {
// Per font (fonts change only through the slots, which clear it).
std::unordered_map<const Font*, std::unordered_map<std::uint64_t, float>>& KerningCache() {
    // The outer key is the font's address, so entries must not outlive the font: another font
    // allocated at the same address would inherit its pairs. The inner key packs two code points,
    // and the value is the kerning at Text::SamplingSize, before scaling to an element's size.
    static std::unordered_map<const Font*, std::unordered_map<std::uint64_t, float>> cache;
    return cache;
}

// defaultsTried remembers that loading the default font was attempted, whether or not it worked,
// so a missing file is not opened and logged again on each FontSlots::Get.
struct SlotTable {
    FontAsset slots[FontSlots::Count];
    bool defaultsTried = false;
};
SlotTable& Slots() {
    static SlotTable t;
    return t;
}

// A path starting with '/' is used as it is, and others are taken under the application's data
// path. An empty path gives null without a log entry, while a failed load is logged here, so
// callers need only test the pointer.
std::shared_ptr<Font> LoadFontFile(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string full = path.front() == '/' ? path : Application::DataPath() + "/" + path;
    std::string error;
    auto f = Font::Load(full, &error);
    if (!f) Debug::LogError("Font not loaded: " + full + (error.empty() ? "" : " (" + error + ")"));
    return f;
}
}  // namespace

// An index outside 0 to Count - 1 is ignored. The kerning cache is emptied here because replacing
// the asset may free the fonts whose addresses it uses as keys.
void FontSlots::Set(int slot, FontAsset asset) {
    if (slot < 0 || slot >= Count) return;
    KerningCache().clear();
    Slots().slots[slot] = std::move(asset);
}

// Both faces are loaded before the slot is touched, so a failure leaves the former font in place.
// An empty bold path is accepted and gives a font without a bold face, but a bold path that fails
// to load fails the whole call.
bool FontSlots::Load(int slot, const std::string& regularPath, const std::string& boldPath) {
    if (slot < 0 || slot >= Count) return false;
    auto regular = LoadFontFile(regularPath);
    if (!regular) return false;
    auto bold = boldPath.empty() ? nullptr : LoadFontFile(boldPath);
    if (!boldPath.empty() && !bold) return false;
    KerningCache().clear();
    Slots().slots[slot] = FontAsset{regular->Name(), regular, bold};
    return true;
}

// An empty or out-of-range slot falls back to slot 0, which is filled with the default font on
// first need. The result points into the shared table: a later Set, Load or Reset changes what it
// refers to, so fetch it again rather than keep it. Null means that slot 0 has no font either.
const FontAsset* FontSlots::Get(int slot) {
    auto& t = Slots();
    if (slot >= 0 && slot < Count && t.slots[slot].regular) return &t.slots[slot];
    if (!t.slots[0].regular && !t.defaultsTried) {
        t.defaultsTried = true;
        Load(0, "fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf");
    }
    return t.slots[0].regular ? &t.slots[0] : nullptr;
}

// Assigning a new table also clears defaultsTried, so the next Get may load the default font
// again.
void FontSlots::Reset() {
    KerningCache().clear();
    Slots() = SlotTable{};
}

// ---- Parsing ----

namespace {

// One unit of layout: a character, a line break or a sprite, with the style in force where it
// stood. index is a byte offset into the source string, not a character count, so it jumps over
// tags and multi-byte characters. sprite is a position in the text's sprite list, or -1 for a
// character.
struct Elem {
    std::uint32_t cp = 0;
    int index = 0;
    Color32 color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    int sprite = -1;
    int link = -1;   // the ordinal of its <a href=…> tag in the text
};

// Decodes one UTF-8 sequence at `i`; malformed bytes become U+FFFD.
std::uint32_t DecodeAt(const std::string& s, std::size_t& i) {
    // The caller must pass i inside the string. The position is moved past whatever was read, by
    // at least one byte, so a loop over the text ends even on malformed input.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (b0 < 0x80) { ++i; return b0; }
    // n is the number of continuation bytes the lead byte promises, or -1 when it cannot start a
    // sequence.
    int n = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0) { ++i; return 0xFFFD; }
    // The mask keeps the lead byte's payload: 0x1F for n = 1, 0x0F for 2, 0x07 for 3. For bytes C3
    // A9, 0xC3 gives 3, and (3 << 6) | 0x29 gives 0xE9.
    std::uint32_t cp = b0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        // A broken sequence uses up just its first byte, so a valid character that follows a
        // cut-off one is still decoded.
        if (!cont(i + k)) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += n + 1;
    return cp;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of non-ASCII text can be where char is signed.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Unquote(std::string v) {
    // Quotes are removed only as a matching pair, and the length test keeps a lone quote from
    // counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// The whole string must be a number: "12" passes and "12px" fails. out may be written even when
// the result is false, so use it only after success.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0';
}

// The state of the open tags while parsing. colors and sizes are stacks that ParseInto seeds with
// the base values, and closing tags leave the last entry in place, so back() is valid throughout.
// bold and italic are depth counters, which lets the tags nest.
struct Style {
    std::vector<Color32> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
    std::vector<int> links;   // open <a> tags, innermost last
    int linkCount = 0;
};

// Applies a tag; false when it is not one we know (it is then shown as text).
bool ApplyTag(const std::string& raw, Style& st, float baseSize, const std::vector<std::shared_ptr<Sprite>>& sprites,
              int& spriteOut) {
    std::string tag = raw;
    while (!tag.empty() && tag.back() == ' ') tag.pop_back();
    const std::size_t eq = tag.find('=');
    const std::size_t sp = tag.find(' ');
    // The name ends at the first '=' or space, whichever comes first; npos is the largest value,
    // so min also works when one or both are absent. "color=red" gives "color", and "sprite
    // name=x" gives "sprite" because its space precedes the '='.
    const std::size_t nameEnd = std::min(eq, sp);
    const std::string name = Lower(tag.substr(0, nameEnd));
    const std::string value = eq == std::string::npos ? "" : Unquote(tag.substr(eq + 1));
    if (name == "b") { ++st.bold; return true; }
    if (name == "/b") { st.bold = std::max(0, st.bold - 1); return true; }
    if (name == "a") {
        // <a href=KEY>: only the key form; the text's owner decides what a key opens.
        if (sp == std::string::npos || Lower(tag.substr(sp + 1, 5)) != "href=") return false;
        // Links are numbered by opening tag, from 0 in text order. LinkKey finds the key again by
        // counting the same tags in the same way, so the two conditions for a link tag must stay
        // alike.
        st.links.push_back(st.linkCount++);
        return true;
    }
    if (name == "/a") { if (!st.links.empty()) st.links.pop_back(); return true; }
    if (name == "i") { ++st.italic; return true; }
    if (name == "/i") { st.italic = std::max(0, st.italic - 1); return true; }
    if (name == "color") {
        Color c;
        // A value that does not parse returns false before any state changes, so the tag appears
        // in the text as it was typed. The size and sprite tags below reject bad values the same
        // way.
        if (!ColorUtility::TryParseHtmlString(value, c)) return false;
        st.colors.push_back(Color32(c));
        return true;
    }
    if (name == "/color") { if (st.colors.size() > 1) st.colors.pop_back(); return true; }
    if (name == "size") {
        // Percent and em values are relative to the base size, while a signed value is relative to
        // the enclosing size. With a base of 40, "150%" and "1.5em" both give 60, and "+10" inside
        // that gives 70. The percent test comes first, so "+50%" is read as half of the base.
        const float cur = st.sizes.back();
        float v = 0;
        std::string num = value;
        if (!num.empty() && num.back() == '%') {
            if (!ParseFloat(num.substr(0, num.size() - 1), v)) return false;
            st.sizes.push_back(baseSize * v / 100.0f);
        } else if (num.size() > 2 && Lower(num.substr(num.size() - 2)) == "em") {
            if (!ParseFloat(num.substr(0, num.size() - 2), v)) return false;
            st.sizes.push_back(baseSize * v);
        } else if (!num.empty() && (num.front() == '+' || num.front() == '-')) {
            if (!ParseFloat(num, v)) return false;
            st.sizes.push_back(cur + v);
        } else {
            if (!ParseFloat(num, v)) return false;
            st.sizes.push_back(v);
        }
        // A relative step can go below zero, such as "-50" inside size 40, and is then held at 0.
        if (st.sizes.back() < 0) st.sizes.back() = 0;
        return true;
    }
    if (name == "/size") { if (st.sizes.size() > 1) st.sizes.pop_back(); return true; }
    if (name == "sprite") {
        // <sprite=N>, <sprite index=N>, <sprite name="x">
        std::string rest = eq != std::string::npos && eq < sp ? "index=" + tag.substr(eq + 1) : (sp == std::string::npos ? "" : tag.substr(sp + 1));
        // By now both spellings have the key=value form, as "<sprite=3>" was rewritten to
        // "index=3".
        const std::size_t e2 = rest.find('=');
        if (e2 == std::string::npos) return false;
        const std::string key = Lower(rest.substr(0, e2));
        std::string val = Unquote(rest.substr(e2 + 1));
        // Drops further attributes after the value. In name="x" followed by another attribute, the
        // first Unquote finds no closing quote at the end, so the quotes come off here, once the
        // value stands alone.
        if (const std::size_t space = val.find(' '); space != std::string::npos) val = Unquote(val.substr(0, space));
        if (key == "index") {
            char* end = nullptr;
            const long idx = std::strtol(val.c_str(), &end, 10);
            if (!end || *end != '\0' || idx < 0) return false;
            // The index is not checked against the list here. One past its end still takes up room
            // in the line, and EnsureLayout marks it invisible.
            spriteOut = static_cast<int>(idx);
            return true;
        }
        if (key == "name") {
            for (std::size_t k = 0; k < sprites.size(); ++k)
                if (sprites[k] && sprites[k]->name == val) { spriteOut = static_cast<int>(k); return true; }
            spriteOut = static_cast<int>(sprites.size());   // unknown name: a sprite that draws nothing
            return true;
        }
        return false;
    }
    return false;
}

// Into `out` (emptied first; its room is kept for the next text).
void ParseInto(std::vector<Elem>& out, const std::string& text, bool rich, float baseSize, Color32 baseColor,
               const std::vector<std::shared_ptr<Sprite>>& sprites, bool bold = false) {
    out.clear();
    Style st;
    // Bold from the component counts as one open tag, so a "</b>" in the text can end it.
    st.bold = bold ? 1 : 0;
    st.colors.push_back(baseColor);
    st.sizes.push_back(baseSize);
    std::size_t i = 0;
    while (i < text.size()) {
        // The offset is saved before anything is read, because DecodeAt moves i. An element made
        // from a tag gets the offset of its '<'.
        const int at = static_cast<int>(i);
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // A '<' without a closing '>' and an empty "<>" are not tags and are shown as text.
            if (close != std::string::npos && close > i + 1) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                if (Lower(tag) == "br") {
                    Elem e; e.cp = '\n'; e.index = at; e.size = st.sizes.back(); e.color = st.colors.back();
                    out.push_back(e);
                    i = close + 1;
                    continue;
                }
                int sprite = -1;
                // When the tag is not accepted, control falls through to the character case, which
                // emits the '<' alone. The rest of the tag is then read as ordinary characters.
                if (ApplyTag(tag, st, baseSize, sprites, sprite)) {
                    if (sprite >= 0) {
                        Elem e; e.cp = 0xFFFC; e.index = at; e.size = st.sizes.back(); e.sprite = sprite;
                        Color32 c = st.colors.back();
                        e.color = Color32(255, 255, 255, c.a);   // sprites keep their own colours
                        out.push_back(e);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        Elem e;
        e.cp = DecodeAt(text, i);
        if (e.cp == '\r') continue;   // line breaks are "\n"; a carriage return before one adds nothing
        e.index = at;
        e.color = st.colors.back();
        e.size = st.sizes.back();
        e.bold = st.bold > 0;
        e.italic = st.italic > 0;
        e.link = st.links.empty() ? -1 : st.links.back();
        out.push_back(e);
    }
}

// The form for trial sizes. Percent and em tags depend on the base size, so EnsureLayout has to
// parse again for each size it tries.
std::vector<Elem> Parse(const std::string& text, bool rich, float baseSize, Color32 baseColor,
                        const std::vector<std::shared_ptr<Sprite>>& sprites, bool bold) {
    std::vector<Elem> out;
    ParseInto(out, text, rich, baseSize, baseColor, sprites, bold);
    return out;
}

bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B); }

// No-break spaces (U+00A0, the figure space, the narrow one) join what stands on either side: a
// text keeps "round\u00a02." together instead of leaving the number alone on a line.
bool IsNoBreak(std::uint32_t cp) { return cp == 0xA0 || cp == 0x2007 || cp == 0x202F; }

// An element with its measurements. advance, ascender, descender and kern are already scaled to
// the element's size, while glyph stays at the sampling size and is scaled when placed. font is
// null for sprites and line breaks.
struct Measured {
    Elem e;
    Font* font = nullptr;
    float advance = 0;
    float ascender = 0, descender = 0;
    GlyphInfo glyph;
    bool space = false;
    bool newline = false;
    float kern = 0;   // with the element before it, found once when measured
};

struct LineSpan {
    int first = 0, last = -1;   // inclusive; last < first for an empty line
};

}  // namespace

// The result of one measuring run. lines holds index ranges into m, and lengths runs parallel to
// lines, with trailing spaces left out of each length.
struct Text::Layout {
    std::vector<Elem> elems;   // what was parsed, kept with the layout for its room
    std::vector<Measured> m;
    std::vector<LineSpan> lines;
    std::vector<float> lengths;
    float maxLength = 0;
    float totalHeight = 0;
    bool brokeWord = false;   // a word too long for the width was split across lines
};

namespace {

struct Settings {
    const FontAsset* font;
    float width;            // <= 0 or infinite: no limit
    bool wrap;
    float lineSpacing;
    float baseSize;
};

// Kerning at the sampling size, asked of FreeType once per pair; the font's table is looked up again
// only when the font changes along the text.
struct KernTable {
    const Font* font = nullptr;
    std::unordered_map<std::uint64_t, float>* pairs = nullptr;
};

float Kern(const Measured& a, const Measured& b, KernTable& table) {
    // Pairs are kerned only within one face and one size. The font test also covers line breaks,
    // which have none.
    if (a.font != b.font || a.e.size != b.e.size || a.e.sprite >= 0 || b.e.sprite >= 0 || !a.font) return 0;
    if (table.font != a.font) {
        table.font = a.font;
        // The pointer to the inner map stays valid while other fonts are added, since
        // unordered_map does not move its elements on insertion. Clearing the cache would break
        // it, so a KernTable should not be kept beyond one measuring pass.
        table.pairs = &KerningCache()[a.font];
    }
    auto& cache = *table.pairs;
    const std::uint64_t key = (static_cast<std::uint64_t>(a.e.cp) << 32) | b.e.cp;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, a.font->Kerning(a.e.cp, b.e.cp, Text::SamplingSize)).first;
    // The stored value belongs to the sampling size, so text at half that size gets half the
    // kerning.
    return it->second * (b.e.size / Text::SamplingSize);
}

float Kern(const Measured& a, const Measured& b) {
    KernTable table;
    return Kern(a, b, table);
}

void Measure(std::vector<Measured>& out, const std::vector<Elem>& elems, const FontAsset& fa) {
    out.clear();
    out.reserve(elems.size());
    // Line metrics come from the regular face for bold elements too, so switching to bold within a
    // line does not change its height.
    const FontMetrics rm = fa.regular->Metrics(Text::SamplingSize);
    KernTable kerning;
    for (const Elem& e : elems) {
        Measured m;
        m.e = e;
        const float k = e.size / Text::SamplingSize;
        m.ascender = rm.ascender * k;
        m.descender = rm.descender * k;
        if (e.cp == '\n') {
            m.newline = true;
        } else if (e.sprite >= 0) {
            // A sprite is as wide as the text's ascender-to-descender height, and EnsureLayout
            // draws it over that same height, so it fills a square. Descenders are negative, hence
            // the subtraction.
            m.advance = (rm.ascender - rm.descender) * k;
        } else {
            m.font = (e.bold && fa.bold) ? fa.bold.get() : fa.regular.get();
            m.space = IsSpace(e.cp);
            // A tab borrows the glyph of a space and takes four times its advance.
            const std::uint32_t cp = e.cp == '\t' ? ' ' : e.cp;
            m.glyph = m.font->GetGlyph(cp, Text::SamplingSize);
            m.advance = m.glyph.advance * k * (e.cp == '\t' ? 4 : 1);
            // Fake bold without a bold face: a little wider.
            if (e.bold && !fa.bold) m.advance *= 1.05f;
        }
        // Kerning is found for each neighbouring pair before line breaks are known. Code that adds
        // up a line must therefore skip the kern of the line's first element.
        if (!out.empty()) m.kern = Kern(out.back(), m, kerning);
        out.push_back(m);
    }
}

// Greedy line breaking. Empty text gives one empty line, {0, -1}, and text ending in a line break
// gives an empty last line, so lines has at least one entry. Each range includes the space or line
// break that ends it.
void BreakLines(Text::Layout& L, const Settings& s) {
    auto& m = L.m;
    const int n = static_cast<int>(m.size());
    const bool limit = s.wrap && s.width > 0 && std::isfinite(s.width);
    L.lines.clear();
    L.brokeWord = false;
    int start = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        if (m[i].newline) {
            L.lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        const float adv = m[i].advance + (i > start ? m[i].kern : 0);
        // A space may hang past the edge, as trailing spaces do not count in a line's length.
        // Requiring i > start leaves at least one element on each line, without which a width
        // narrower than a single glyph would loop forever.
        if (limit && !m[i].space && i > start && x + adv > s.width + 0.001f) {
            // Prefers the last space on the line, and splits the word only when there is none.
            // With a width of 50 and glyphs 10 wide, "abc def" overflows at 'e': the first line
            // becomes "abc " and the next starts at 'd'.
            if (lastBreak >= start) {
                L.lines.push_back({start, lastBreak});
                start = lastBreak + 1;
            } else {
                L.lines.push_back({start, i - 1});
                start = i;
                L.brokeWord = true;
            }
            lastBreak = -1;
            x = 0;
            // Elements after the break have been passed already, so their width is carried over to
            // the new line: 10 for the 'd' in that example.
            for (int k = start; k < i; ++k) x += m[k].advance + (k > start ? m[k].kern : 0);
            i--;   // measure this character again on the new line
            continue;
        }
        // No-break spaces count as spaces elsewhere but are not recorded as a place to break.
        if (m[i].space && !IsNoBreak(m[i].e.cp)) lastBreak = i;
        x += adv;
    }
    L.lines.push_back({start, n - 1});
}

// Trailing spaces and the line break are left out, so they affect neither alignment nor the width
// test. A line of spaces alone has length 0.
float LineLength(const Text::Layout& L, const LineSpan& ln) {
    int last = ln.last;
    while (last >= ln.first && (L.m[last].space || L.m[last].newline)) --last;
    float x = 0;
    for (int k = ln.first; k <= last; ++k) x += L.m[k].advance + (k > ln.first ? L.m[k].kern : 0);
    return x;
}

void LineMetrics(const Text::Layout& L, const LineSpan& ln, float baseAsc, float baseDesc, float& asc, float& desc) {
    asc = 0;
    desc = 0;
    bool any = false;
    for (int k = ln.first; k <= ln.last; ++k) {
        // The line break's own size counts only when it is the line's first element, which gives
        // an empty line the height of the size in force there. A final line with no elements takes
        // the base metrics below.
        if (L.m[k].newline && k != ln.first) continue;
        asc = any ? std::max(asc, L.m[k].ascender) : L.m[k].ascender;
        desc = any ? std::min(desc, L.m[k].descender) : L.m[k].descender;
        any = true;
    }
    if (!any) {
        asc = baseAsc;
        desc = baseDesc;
    }
}

// Measures, breaks and sums up one layout. Heights are appended to ascs and descs without clearing
// them, so pass empty vectors.
void RunLayout(Text::Layout& L, const std::vector<Elem>& elems, const Settings& s, std::vector<float>* ascs = nullptr,
               std::vector<float>* descs = nullptr) {
    Measure(L.m, elems, *s.font);
    BreakLines(L, s);
    const FontMetrics rm = s.font->regular->Metrics(Text::SamplingSize);
    const float k = s.baseSize / Text::SamplingSize;
    const float baseAsc = rm.ascender * k, baseDesc = rm.descender * k, baseLine = rm.lineHeight * k;
    L.lengths.clear();
    L.maxLength = 0;
    float height = 0, prevDesc = 0;
    for (std::size_t i = 0; i < L.lines.size(); ++i) {
        float asc, desc;
        LineMetrics(L, L.lines[i], baseAsc, baseDesc, asc, desc);
        if (ascs) ascs->push_back(asc);
        if (descs) descs->push_back(desc);
        // The first line adds its ascent and each later one the distance between baselines, which
        // grows when large text would otherwise overlap the line above. With ascent 8, descent -2,
        // line height 12 and spacing 1, two lines give 8 + 12 = 20, and removing the last descent
        // makes 22.
        if (i == 0) height = asc;
        else height += std::max(baseLine, asc - prevDesc) * s.lineSpacing;
        prevDesc = desc;
        const float len = LineLength(L, L.lines[i]);
        L.lengths.push_back(len);
        L.maxLength = std::max(L.maxLength, len);
    }
    L.totalHeight = height - prevDesc;
}

}  // namespace

// ---- Text ----

void Text::Changed() {
    // Drops all that was derived from the text and its style. Any new setter that affects
    // measuring has to end here, or the old layout and preferred size would still be served.
    _layoutDirty = true;
    _prefValid = false;
    _wideValid = false;
    _wideLayoutReady = false;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    // Must come before the text is parsed, because the sprite tag looks names up in _sprites. New
    // sprites are appended, so the indices of earlier ones do not move.
    AddNamedSprites();
    Changed();
}

// A <sprite name="x"> that the text's own sprites lack comes from the atlases: "x", else "icon_x"
// (a name in neither shows the atlases' placeholder and is logged once).
void Text::AddNamedSprites() {
    static const std::string tag = "<sprite name=";
    for (std::size_t at = _text.find(tag); at != std::string::npos; at = _text.find(tag, at + tag.size())) {
        std::size_t start = at + tag.size();
        const bool quoted = start < _text.size() && _text[start] == '"';
        if (quoted) ++start;
        const std::size_t end = _text.find_first_of(quoted ? "\"" : " >", start);
        if (end == std::string::npos) return;
        const std::string name = _text.substr(start, end - start);
        if (name.empty()) continue;
        // A name already in the list is skipped, so repeated tags and repeated SetText calls do
        // not add the same sprite twice.
        if (std::any_of(_sprites.begin(), _sprites.end(), [&](const auto& s) { return s && s->name == name; })) continue;
        std::shared_ptr<Sprite> sprite = Sprites::Find(name);
        if (!sprite) sprite = Sprites::Get("icon_" + name);
        if (!sprite) continue;
        // Found under the name the text uses.
        if (sprite->name != name) {
            // The rename is made on a copy, because the sprite found is shared and other users
            // know it by its own name.
            sprite = std::make_shared<Sprite>(*sprite);
            sprite->name = name;
        }
        _sprites.push_back(std::move(sprite));
    }
}
void Text::SetFontSlot(int slot) { _fontSlot = slot; Changed(); }
void Text::SetFontSize(float size) { _fontSize = std::max(0.0f, size); Changed(); }
void Text::SetEnableAutoSizing(bool v) { _autoSize = v; Changed(); }
void Text::SetFontSizeMin(float v) { _sizeMin = std::max(0.0f, v); Changed(); }
void Text::SetFontSizeMax(float v) { _sizeMax = std::max(0.0f, v); Changed(); }
void Text::SetAlignment(HorizontalAlignment h, VerticalAlignment v) { _hAlign = h; _vAlign = v; Changed(); }
void Text::SetEnableWordWrapping(bool v) { _wrap = v; Changed(); }
void Text::SetOverflowMode(TextOverflowMode m) { _overflow = m; Changed(); }
void Text::SetRichText(bool v) { _rich = v; Changed(); }
void Text::SetBold(bool v) {
    if (_bold == v) return;
    _bold = v;
    Changed();
}
void Text::SetLineSpacing(float v) { _lineSpacing = v; Changed(); }
void Text::SetMargins(Vector4 m) { _margins = m; Changed(); }
void Text::SetSpriteAsset(std::vector<std::shared_ptr<Sprite>> sprites) { _sprites = std::move(sprites); Changed(); }

void Text::OnRectTransformDimensionsChange() {
    // Only the placement is marked dirty. The preferred-size caches stay, since the text has not
    // changed and a wrapped measure is checked against its width anyway.
    _layoutDirty = true;
    Graphic::OnRectTransformDimensionsChange();
}

float Text::FontSizeUsed() {
    EnsureLayout();
    return _sizeUsed;
}

// The reference is to a member that the next layout overwrites. meshIndex and vertexIndex in it
// are filled in later, by OnPopulateMesh.
const Engine::TextInfo& Text::GetTextInfo() {
    EnsureLayout();
    return _info;
}

void Text::ForceMeshUpdate() {
    _layoutDirty = true;
    EnsureLayout();
    Rebuild();
}

bool Text::IsTextTruncated() { EnsureLayout(); return _truncated; }

std::string Text::LinkKey(int linkIndex) const {
    if (!_rich || linkIndex < 0) return {};
    int seen = 0;
    for (std::size_t i = _text.find('<'); i != std::string::npos; i = _text.find('<', i + 1)) {
        const std::size_t close = _text.find('>', i + 1);
        if (close == std::string::npos) break;
        std::string tag = _text.substr(i + 1, close - i - 1);
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        const std::size_t sp = tag.find(' ');
        if (sp == std::string::npos || Lower(tag.substr(0, sp)) != "a" || Lower(tag.substr(sp + 1, 5)) != "href=") continue;
        // The key starts six characters after the space: in "a href=KEY" the space is at 1 and the
        // key at 7. Its case is kept, as only the tag's own words are compared in lower case.
        if (seen++ == linkIndex) return Unquote(tag.substr(sp + 6));
        i = close;
    }
    return {};
}

// The point is in the rectangle's local space, as are the layout's positions. The hit area is the
// character's advance by the full height of its line, so gaps above small letters count as well.
std::string Text::LinkAt(Vector2 p) {
    const TextInfo& info = GetTextInfo();
    for (const TextCharacterInfo& c : info.characterInfo) {
        if (c.linkIndex < 0 || c.lineNumber < 0 || c.lineNumber >= static_cast<int>(info.lineInfo.size())) continue;
        const TextLineInfo& line = info.lineInfo[c.lineNumber];
        if (p.x >= c.origin && p.x <= c.xAdvance && p.y >= line.descender && p.y <= line.ascender) return LinkKey(c.linkIndex);
    }
    return {};
}
bool Text::IsTextOverflowing() { EnsureLayout(); return _overflowing; }
bool Text::FitsBox() { EnsureLayout(); return _fitsBox; }
// Both 0 and 1 turn shrinking off, because EnsureLayout requires a fraction strictly between them.
void Text::SetShrinkToFit(float fraction) { _shrinkMin = std::clamp(fraction, 0.0f, 1.0f); Changed(); }

// No word split and no line wider than the box. Lines past its height are left alone: many labels
// wrap by words over a box a line high, centred on it.
bool Text::FitsBox(const Layout& L, float innerW, float) {
    if (L.brokeWord) return false;
    return innerW <= 0 || L.maxLength <= innerW + 0.5f;
}

std::shared_ptr<Texture> Text::MainTexture() const {
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    return fa ? fa->regular->Atlas() : nullptr;
}

std::shared_ptr<const Material> Text::MaterialForRendering() const {
    if (GetMaterial()) return GetMaterial();
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    return fa ? fa->material : nullptr;
}

// Besides a dirty layout, a changed atlas makes the mesh stale, because texture coordinates are
// fractions of the atlas size. Without a font there is nothing to rebuild, so the answer is false.
bool Text::MeshStale() const {
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    if (!fa) return false;
    if (_layoutDirty) return true;
    if (fa->regular->AtlasVersion() != _atlasVersions[0]) return true;
    return fa->bold && fa->bold->AtlasVersion() != _atlasVersions[1];
}

Vector2 Text::GetPreferredValues(const std::string& text, float width) {
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    if (!fa) return {};
    // The text is recognised by address, not by content. Passing an equal string held elsewhere
    // gives the same measure but neither uses nor fills the caches.
    const bool own = &text == &_text;
    if (own && _prefValid && !_wrap) return _pref;   // unwrapped: the same at every width
    if (width <= 0) width = Rect()->GetRect().width;
    if (own && _prefValid && _prefWidth == width) return _pref;
    // With auto-sizing the preferred size is measured at the maximum size, not at the one the
    // current rectangle allows.
    const float size = _autoSize ? _sizeMax : _fontSize;
    // Each text is measured once per change: the unwrapped size is kept for every width, and only
    // wrapped text is measured again at a new width.
    // The text's own measure is made in its kept layout (whose room the next change reuses).
    if (own && !_wideLayout) _wideLayout = std::make_shared<Layout>();
    std::vector<Elem> otherElems;
    std::vector<Elem>& elems = own ? _wideLayout->elems : otherElems;
    bool parsed = false;
    // Parses on first use and at most once per call, so a cached unwrapped size with no wrapping
    // to do costs no parse.
    auto elements = [&]() -> const std::vector<Elem>& {
        if (!parsed) ParseInto(elems, text, _rich, size, Color32(Color()), _sprites, _bold);
        parsed = true;
        return elems;
    };
    Vector2 wide;
    if (own && _wideValid) {
        wide = _wide;
    } else if (own) {
        _wideAscs.clear();
        _wideDescs.clear();
        RunLayout(*_wideLayout, elements(), Settings{fa, 0, false, _lineSpacing, size}, &_wideAscs, &_wideDescs);
        wide = {_wideLayout->maxLength, _wideLayout->totalHeight};
        _wide = wide;
        _wideValid = true;
        _wideLayoutReady = true;
        // Colour and size are noted because EnsureLayout takes over this layout only when both
        // still match its own.
        _wideColor = Color32(Color());
        _wideSize = size;
    } else {
        Layout L;
        RunLayout(L, elements(), Settings{fa, 0, false, _lineSpacing, size});
        wide = {L.maxLength, L.totalHeight};
    }
    float height = wide.y;
    if (_wrap) {
        // Wrapping changes only the height. The width returned stays the unwrapped one, which is
        // the room the text would need to avoid wrapping.
        Layout wrapped;
        RunLayout(wrapped, elements(), Settings{fa, width - _margins.x - _margins.z, _wrap, _lineSpacing, size});
        height = wrapped.totalHeight;
    }
    // Margins are left, top, right, bottom in x, y, z, w. A 200 by 20 text with margins 5, 2, 5, 2
    // prefers 210 by 24.
    const Vector2 result{wide.x + _margins.x + _margins.z, height + _margins.y + _margins.w};
    if (own) {
        _prefValid = true;
        _prefWidth = width;
        _pref = result;
    }
    return result;
}

float Text::PreferredWidth() const { return const_cast<Text*>(this)->GetPreferredValues(_text).x; }
float Text::PreferredHeight() const { return const_cast<Text*>(this)->GetPreferredValues(_text).y; }

void Text::EnsureLayout() {
    // A finished layout holds for one rectangle and one colour. Otherwise everything below is
    // rebuilt, starting with emptied results, so a missing font leaves no characters of the former
    // text behind.
    const Engine::Rect r = Rect()->GetRect();
    // A new colour lays the text out again: the glyphs carry it.
    if (!_layoutDirty && r == _layoutRect && Color() == _layoutColor) return;
    _layoutDirty = false;
    _layoutRect = r;
    _layoutColor = Color();
    _info = Engine::TextInfo{};
    _glyphRects.clear();
    _truncated = _overflowing = false;
    _fitsBox = true;
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    if (!fa) return;
    // These pointers are compared in OnPopulateMesh to tell whether the stored glyph rectangles
    // belong to the fonts in use then.
    _layoutFonts[0] = fa->regular.get();
    _layoutFonts[1] = fa->bold.get();

    const float innerW = r.width - _margins.x - _margins.z;
    const float innerH = r.height - _margins.y - _margins.w;
    const Color32 base(Color());

    // Auto-size: the largest whole size in [min, max] whose text fits the rectangle.
    float size = _fontSize;
    if (_autoSize) {
        auto fits = [&](float s) {
            Layout L;
            RunLayout(L, Parse(_text, _rich, s, base, _sprites, _bold), Settings{fa, innerW, _wrap, _lineSpacing, s});
            return !L.brokeWord && L.totalHeight <= innerH + 0.01f && L.maxLength <= innerW + 0.01f;
        };
        // Only whole sizes inside the range are tried: 10.5 to 20.9 gives 11 to 20. A range with
        // none, such as 10.2 to 10.8, keeps the minimum.
        int lo = static_cast<int>(std::ceil(_sizeMin)), hi = static_cast<int>(std::floor(_sizeMax));
        size = _sizeMin;
        if (hi >= lo) {
            if (fits(static_cast<float>(hi))) {
                size = static_cast<float>(hi);
            } else {
                while (lo < hi) {
                    // Rounds up so that lo = mid makes progress. With lo = 10 and hi = 11,
                    // rounding down would pick 10 again and never end.
                    const int mid = (lo + hi + 1) / 2;
                    if (fits(static_cast<float>(mid))) lo = mid;
                    else hi = mid - 1;
                }
                // The search can reach lo without having tested it, so it is checked once more
                // before use. If even that does not fit, the minimum size is taken.
                size = fits(static_cast<float>(lo)) ? static_cast<float>(lo) : _sizeMin;
            }
        }
    }
    // Shrink to fit: the largest whole size down to the floor that breaks no word and fits the box.
    const float shrinkFloor = size * _shrinkMin;
    // Unlike auto-sizing, this starts from the set font size and judges by width and split words,
    // not by height.
    if (!_autoSize && _shrinkMin > 0 && _shrinkMin < 1) {
        auto fits = [&](float s) {
            Layout L;
            RunLayout(L, Parse(_text, _rich, s, base, _sprites, _bold), Settings{fa, innerW, _wrap, _lineSpacing, s});
            return FitsBox(L, innerW, innerH);
        };
        if (!fits(size)) {
            // The candidates are whole sizes below the current one, since that has just failed.
            // For size 20 and a fraction of 0.5 they are 10 to 19. The floor itself is used when
            // none fits.
            int lo = static_cast<int>(std::ceil(shrinkFloor)), hi = static_cast<int>(std::ceil(size)) - 1;
            float best = shrinkFloor;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (fits(static_cast<float>(mid))) {
                    best = static_cast<float>(mid);
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            size = best;
        }
    }
    _sizeUsed = size;

    Layout own;
    std::vector<float> ownAscs, ownDescs;
    Layout* laidOut = &own;
    std::vector<float>* lineAscs = &ownAscs;
    std::vector<float>* lineDescs = &ownDescs;
    if (!_wrap && _wideLayoutReady && _wideSize == size && _wideColor == base) {
        // Measured for the layout pass already: the same lines without wrapping, whatever the width.
        // Taken as it is (what follows may change it), so it is not ready for another taker.
        laidOut = _wideLayout.get();
        lineAscs = &_wideAscs;
        lineDescs = &_wideDescs;
    } else {
        RunLayout(own, Parse(_text, _rich, size, base, _sprites, _bold), Settings{fa, innerW, _wrap, _lineSpacing, size}, &ownAscs, &ownDescs);
    }
    // Only the line layout is used up. _wideValid stays set, so the preferred size is still
    // answered without measuring again.
    _wideLayoutReady = false;
    Layout& L = *laidOut;
    std::vector<float>& ascs = *lineAscs;
    std::vector<float>& descs = *lineDescs;
    const FontMetrics rm = fa->regular->Metrics(SamplingSize);
    const float baseLineHeight = rm.lineHeight * size / SamplingSize;

    _overflowing = L.totalHeight > innerH + 0.01f || (innerW >= 0 && L.maxLength > innerW + 0.01f);
    _fitsBox = FitsBox(L, innerW, innerH);
    const bool cutting = _overflow == TextOverflowMode::Truncate || _overflow == TextOverflowMode::Ellipsis;

    // Baselines from the top of the block; lines that do not fit are dropped when cutting.
    const int lineTotal = static_cast<int>(L.lines.size());
    std::vector<float> baselines(lineTotal);
    float y = 0;
    int shown = lineTotal;
    for (int i = 0; i < lineTotal; ++i) {
        // Baselines are offsets from the block's top, negative downwards, and must use the same
        // steps as RunLayout. With ascent 8, descent -2 and line height 12 they are -8 and -20.
        y = i == 0 ? -ascs[0] : y - std::max(baseLineHeight, ascs[i] - descs[i - 1]) * _lineSpacing;
        baselines[i] = y;
        // The first line whose bottom passes the box fixes the count, and all later lines go with
        // it. In that example the second line ends at 22, so a box 20 high shows one line. A box
        // too low for the first line shows none.
        if (cutting && shown == lineTotal && -(y + descs[i]) > innerH + 0.01f) shown = i;
    }
    const int n = static_cast<int>(L.m.size());
    std::vector<bool> hidden(n, false);
    int ellipsisAt = -1;
    if (shown < lineTotal) {
        _truncated = true;
        for (int i = shown; i < lineTotal; ++i)
            for (int k = L.lines[i].first; k <= L.lines[i].last; ++k) hidden[k] = true;
    }
    // Ellipsis: on the last shown line when text follows it or when that line is too wide.
    if (_overflow == TextOverflowMode::Ellipsis && shown > 0) {
        const int li = shown - 1;
        const bool more = shown < lineTotal;
        const bool tooWide = innerW > 0 && L.lengths[li] > innerW + 0.01f;
        if (more || tooWide) {
            // The ellipsis takes its size and style from the last element of the line, but its
            // glyph from the regular face.
            Measured dots = L.m.empty() ? Measured{} : L.m[std::max(0, std::min(n - 1, L.lines[li].last))];
            dots.e.cp = 0x2026;
            dots.e.sprite = -1;
            dots.font = fa->regular.get();
            dots.glyph = dots.font->GetGlyph(0x2026, SamplingSize);
            dots.advance = dots.glyph.advance * dots.e.size / SamplingSize;
            dots.space = dots.newline = false;
            int cut = L.lines[li].last + 1;   // characters from `cut` on are replaced
            // The cut moves back from the line's end until the remaining text and the ellipsis
            // fit. It also steps over spaces and line breaks, so the dots follow a word directly.
            auto lengthBefore = [&](int end) {
                float x = 0;
                for (int k = L.lines[li].first; k < end; ++k) x += L.m[k].advance + (k > L.lines[li].first ? L.m[k].kern : 0);
                return x;
            };
            while (cut > L.lines[li].first && (lengthBefore(cut) + dots.advance > innerW + 0.01f || L.m[cut - 1].space || L.m[cut - 1].newline)) --cut;
            if (cut < n) {
                dots.e.index = L.m[cut].e.index;
                dots.e.color = L.m[cut].e.color;
                // The ellipsis overwrites an element instead of being inserted, so the count and
                // the indices of hidden and _info stay aligned. Its kerning must then be found
                // anew, as its left neighbour was paired with another character.
                L.m[cut] = dots;
                L.m[cut].kern = cut > 0 ? Kern(L.m[cut - 1], L.m[cut]) : 0;
                ellipsisAt = cut;
                for (int k = cut + 1; k < n; ++k) hidden[k] = true;
                // Shortening the range makes the alignment below centre or right-align the line as
                // shown, dots included.
                L.lines[li].last = cut;
                _truncated = true;
            }
        }
    }
    if (_overflow == TextOverflowMode::Truncate && !_wrap && innerW > 0) {
        // Without wrapping, characters past the right edge are cut too (checked below by position).
    }

    // Block placement.
    const int shownLines = std::max(0, shown);
    float blockHeight = 0;
    // The distance from the block's top to the bottom of the last shown line, so dropped lines do
    // not shift the vertical alignment.
    if (shownLines > 0) blockHeight = -baselines[shownLines - 1] - descs[shownLines - 1];
    float top = r.yMax() - _margins.y;
    // Half the block goes above the middle of the inner box. For a box from -50 to 50 and a block
    // 22 high, top is 11, and an ascent of 8 puts the first baseline at 3.
    if (_vAlign == VerticalAlignment::Middle) top = (r.yMin() + _margins.w + r.yMax() - _margins.y) / 2 + blockHeight / 2;
    else if (_vAlign == VerticalAlignment::Bottom) top = r.yMin() + _margins.w + blockHeight;
    const float left = r.xMin() + _margins.x;

    _info.characterInfo.resize(n);
    _glyphRects.assign(n, Engine::Rect());
    _info.characterCount = n;
    int lastShownChar = -1;
    for (int li = 0; li < lineTotal; ++li) {
        const LineSpan ln = L.lines[li];
        const bool lineShown = li < shownLines;
        // Characters of dropped lines get the last shown line's number, because lineInfo receives
        // shown lines only. With no line shown the number is 0 and lineInfo is empty, so check the
        // range before indexing.
        const int number = lineShown ? li : std::max(0, shownLines - 1);
        const float baseline = top + baselines[li];
        // Measured again rather than read from L.lengths, since an ellipsis may have changed the
        // line.
        const float length = LineLength(L, ln);
        float offset = 0, spaceExtra = 0;
        switch (_hAlign) {
        case HorizontalAlignment::Left: break;
        // A line wider than the box gets a negative offset and sticks out equally on both sides:
        // 120 in a width of 100 starts at -10.
        case HorizontalAlignment::Center: offset = (innerW - length) / 2; break;
        case HorizontalAlignment::Right: offset = innerW - length; break;
        case HorizontalAlignment::Justified: {
            // The last line of a paragraph is not stretched, whether the text or a line break ends
            // it.
            const bool lastOfParagraph = li == lineTotal - 1 || (ln.last >= 0 && ln.last < n && L.m[ln.last].newline);
            int spaces = 0;
            for (int k = ln.first; k <= ln.last; ++k) spaces += L.m[k].space ? 1 : 0;
            if (!lastOfParagraph && spaces > 0 && innerW > length) spaceExtra = (innerW - length) / spaces;
            break;
        }
        }
        float pen = left + offset;
        TextLineInfo info;
        info.firstCharacterIndex = ln.first;
        info.lastCharacterIndex = ln.last;
        info.width = innerW;
        info.length = length;
        info.ascender = baseline + ascs[li];
        info.descender = baseline + descs[li];
        info.baseline = baseline;
        info.lineHeight = ascs[li] - descs[li];
        float minX = std::numeric_limits<float>::max(), maxX = -std::numeric_limits<float>::max();
        for (int k = ln.first; k <= ln.last && k < n; ++k) {
            const Measured& m = L.m[k];
            if (k > ln.first) pen += m.kern;
            TextCharacterInfo& c = _info.characterInfo[k];
            c.character = m.e.cp;
            c.index = m.e.index;
            c.elementType = m.e.sprite >= 0 ? TextElementType::Sprite : TextElementType::Character;
            c.spriteIndex = m.e.sprite;
            c.lineNumber = number;
            c.pointSize = m.e.size;
            c.bold = m.e.bold;
            c.italic = m.e.italic;
            c.linkIndex = m.e.link;
            c.color = m.e.color;
            c.origin = pen;
            c.baseLine = baseline;
            c.ascender = baseline + m.ascender;
            c.descender = baseline + m.descender;
            _glyphRects[k] = m.glyph.atlasRect;
            // Brings glyph bearings and bitmap sizes from the sampling size to the element's size.
            // The vertical bearing is measured from the baseline up to the bitmap's top.
            const float kk = m.e.size / SamplingSize;
            float x0, x1, y0, y1;
            if (m.e.sprite >= 0) {
                x0 = pen; x1 = pen + m.advance;
                y0 = baseline + m.descender; y1 = baseline + m.ascender;
            } else {
                x0 = pen + m.glyph.bearing.x * kk;
                x1 = x0 + m.glyph.bitmapSize.x * kk;
                y1 = baseline + m.glyph.bearing.y * kk;
                y0 = y1 - m.glyph.bitmapSize.y * kk;
            }
            // Italics are made by slanting the quad: each corner moves right by 0.2 of its height
            // above the baseline. A top 10 above moves by 2, and a bottom 5 below moves left by 1.
            const float shear = m.e.italic ? 0.2f : 0.0f;
            c.bottomLeft = Vector3(x0 + (y0 - baseline) * shear, y0, 0);
            c.topLeft = Vector3(x0 + (y1 - baseline) * shear, y1, 0);
            c.topRight = Vector3(x1 + (y1 - baseline) * shear, y1, 0);
            c.bottomRight = Vector3(x1 + (y0 - baseline) * shear, y0, 0);
            // OnPopulateMesh indexes _sprites without a check of its own for visible characters,
            // so this range and null test must stay. Spaces and empty bitmaps get no quad.
            const bool ink = m.e.sprite >= 0 ? (m.e.sprite < static_cast<int>(_sprites.size()) && _sprites[m.e.sprite] != nullptr)
                                             : (!m.space && !m.newline && m.glyph.bitmapSize.x > 0 && m.glyph.bitmapSize.y > 0);
            bool cut = !lineShown || hidden[k];
            if (_overflow == TextOverflowMode::Truncate && !_wrap && innerW > 0 && pen + m.advance > left + innerW + 0.01f) {
                cut = true;
                _truncated = true;
            }
            c.isVisible = ink && !cut;
            pen += m.advance + (m.space ? spaceExtra : 0);
            c.xAdvance = pen;
            if (!m.newline && lineShown && !hidden[k]) {
                minX = std::min(minX, c.origin);
                maxX = std::max(maxX, c.xAdvance);
            }
            if (lineShown) {
                info.characterCount++;
                if (c.isVisible) info.visibleCharacterCount++;
                if (!hidden[k] || k == ellipsisAt) lastShownChar = k;
            }
        }
        // A line with nothing to show would keep the starting limits, so its extent collapses to a
        // point at the line's start.
        if (minX > maxX) minX = maxX = left + offset;
        info.lineExtentsMin = Vector2(minX, info.descender);
        info.lineExtentsMax = Vector2(maxX, info.ascender);
        if (lineShown) _info.lineInfo.push_back(info);
    }
    (void)lastShownChar;
    _info.lineCount = static_cast<int>(_info.lineInfo.size());
    // Empty text still has one lineInfo entry, which places its empty line, but reports a count of
    // zero.
    if (n == 0) _info.lineCount = 0;
}

void Text::OnPopulateMesh(Mesh& mesh) {
    EnsureLayout();
    // New meshes are made instead of clearing the old ones, so a mesh already handed out by
    // SubMeshes stays as it was.
    _boldMesh = std::make_shared<Mesh>();
    _spriteMeshes.clear();
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    if (!fa) return;
    // Recorded for MeshStale, after EnsureLayout has fetched the glyphs. A font without a bold
    // face is stored as -1.
    _atlasVersions[0] = fa->regular->AtlasVersion();
    _atlasVersions[1] = fa->bold ? fa->bold->AtlasVersion() : -1;
    std::vector<std::shared_ptr<Mesh>> spriteMeshes(_sprites.size());
    const Color32 tint(Color());
    std::size_t visible = 0;
    for (const auto& c : _info.characterInfo) visible += c.isVisible ? 1 : 0;
    mesh.vertices.reserve(mesh.vertices.size() + 4 * visible);
    mesh.indices.reserve(mesh.indices.size() + 6 * visible);
    // The glyphs' atlas places were found by the layout (growing the atlas keeps them): taken from there
    // unless the slot's fonts changed since.
    const bool laidOutWithThese = _layoutFonts[0] == fa->regular.get() && _layoutFonts[1] == fa->bold.get() &&
                                  _glyphRects.size() == _info.characterInfo.size();
    UIVertex v;   // one vertex filled in turn: the other UV sets stay zero
    for (std::size_t index = 0; index < _info.characterInfo.size(); ++index) {
        auto& c = _info.characterInfo[index];
        // Characters that are not drawn keep -1 in both fields, so anyone editing vertices must
        // skip them.
        c.meshIndex = c.vertexIndex = -1;
        if (!c.isVisible) continue;
        Color32 col = c.color;
        col.a = static_cast<std::uint8_t>(col.a * tint.a / 255);
        const Vector3 pos[4] = {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight};
        Engine::Rect uv(0, 0, 1, 1);
        Mesh* target = &mesh;
        if (c.elementType == TextElementType::Sprite) {
            const auto& sp = _sprites[c.spriteIndex];
            uv = sp->UVRect();
            if (!spriteMeshes[c.spriteIndex]) spriteMeshes[c.spriteIndex] = std::make_shared<Mesh>();
            target = spriteMeshes[c.spriteIndex].get();
            // Mesh numbers are 0 for the main mesh, 1 for bold and 2 + k for sprite k.
            // EditableVertices decodes the same numbering.
            c.meshIndex = 2 + c.spriteIndex;
        } else {
            Font* font = (c.bold && fa->bold) ? fa->bold.get() : fa->regular.get();
            if (laidOutWithThese) {
                const Engine::Rect& r = _glyphRects[index];
                // The stored rectangle is in atlas pixels and is divided by the atlas size of this
                // moment. A glyph at x = 64 has u = 0.125 in an atlas 512 wide and 0.0625 once it
                // has grown to 1024.
                const float w = static_cast<float>(font->Atlas()->Width()), h = static_cast<float>(font->Atlas()->Height());
                uv = Engine::Rect(r.x / w, r.y / h, r.width / w, r.height / h);
            } else {
                uv = font->GlyphUV(font->GetGlyph(c.character, SamplingSize));
            }
            if (font != fa->regular.get()) target = _boldMesh.get();
            c.meshIndex = target == &mesh ? 0 : 1;
        }
        const auto first = static_cast<std::uint32_t>(target->vertices.size());
        // The index of the first of four consecutive vertices, in the order bottom-left, top-left,
        // top-right, bottom-right. The coordinates in us and vs follow the same order.
        c.vertexIndex = static_cast<int>(first);
        const float us[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMax(), uv.yMax(), uv.yMin()};
        v.color = col;
        for (int q = 0; q < 4; ++q) {
            v.position = pos[q];
            v.uv0 = Vector4(us[q], vs[q], 0, 0);
            target->vertices.push_back(v);
        }
        // The quad's two triangles, as AddQuad makes them.
        target->indices.insert(target->indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    // This list keeps a null for each unused sprite so that it can be indexed by sprite number,
    // while _spriteMeshes holds just the meshes to draw.
    _spriteMeshByIndex = spriteMeshes;
    for (std::size_t k = 0; k < spriteMeshes.size(); ++k)
        if (spriteMeshes[k]) _spriteMeshes.push_back({spriteMeshes[k], _sprites[k]->texture});
}

std::vector<UIVertex>* Text::EditableVertices(int meshIndex) {
    // Called first because the bold and sprite meshes come from OnPopulateMesh. The pointer
    // returned belongs to the current meshes, so ask for it again after a rebuild. Null means that
    // there is no such mesh.
    GetMesh();
    if (meshIndex == 0) return &EditableMesh()->vertices;
    if (meshIndex == 1) return _boldMesh ? &_boldMesh->vertices : nullptr;
    const int k = meshIndex - 2;
    if (k < 0 || k >= static_cast<int>(_spriteMeshByIndex.size()) || !_spriteMeshByIndex[k]) return nullptr;
    return &_spriteMeshByIndex[k]->vertices;
}

std::vector<Graphic::SubMesh> Text::SubMeshes() {
    GetMesh();
    std::vector<SubMesh> out;
    const FontAsset* fa = FontSlots::Get(_fontSlot);
    // Bold glyphs need a submesh because they live in another atlas. It is left out when empty,
    // and sprite meshes follow in sprite order, each with its own texture.
    if (_boldMesh && !_boldMesh->vertices.empty() && fa && fa->bold) out.push_back({_boldMesh, fa->bold->Atlas()});
    for (auto& s : _spriteMeshes) out.push_back(s);
    return out;
}

}  // namespace Engine

// Type descriptions of Text.h.
namespace Engine {
LEXORA_TYPE(Text, "Engine.Text") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
