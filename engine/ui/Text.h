// Text laid out from real glyph metrics (FreeType): wrapping, overflow, alignment, auto-size, rich
// text tags, and the per-character and per-line results the game reads (visibility, quads, extents).
//
// Rich text tags: <b>…</b>, <i>…</i>, <color=#RRGGBB[AA]> or <color=red> or <color="red">…</color>,
// <size=34> / <size=66%> / <size=+2> / <size=1.5em>…</size>, <sprite index=N> (or <sprite=N>,
// <sprite name="x">; a name the text's sprites lack comes from the atlases, as "x" or "icon_x"), <br>,
// <a href=KEY>…</a> (a link: LinkAt finds its key). Anything else in angle brackets is shown as it is.
// Auto-sizing and shrink-to-fit never take a size that splits a word across lines.
// Positions are in the rectangle's local space; glyph metrics are taken at one sampling size and
// scaled, so layout is the same at every size and does not depend on a renderer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace Engine {

class Font;

struct FontAsset {
    std::string name;
    std::shared_ptr<Font> regular;
    std::shared_ptr<Font> bold;   // null: bold draws with the regular face
    std::shared_ptr<Material> material;   // what the slot's texts draw with unless they have their own
};

// The game's font slots. Slot 0 defaults to the shipped DejaVu Sans (data/fonts); an empty slot
// falls back to slot 0.
class FontSlots {
public:
    static constexpr int Count = 8;
    static void Set(int slot, FontAsset asset);
    // Loads from files under Application::DataPath(); false (slot unchanged) when a file is missing.
    static bool Load(int slot, const std::string& regularPath, const std::string& boldPath = "");
    // Null when neither the slot nor slot 0 has a font.
    static const FontAsset* Get(int slot);
    static void Reset();
};

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2, Justified = 3 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };
enum class TextOverflowMode { Overflow = 0, Ellipsis = 1, Truncate = 2, Masking = 3 };

enum class TextElementType { Character = 0, Sprite = 1 };

struct TextCharacterInfo {
    std::uint32_t character = 0;
    int index = 0;                 // byte offset of the character (or the sprite tag) in the source text
    TextElementType elementType = TextElementType::Character;
    int spriteIndex = -1;
    bool isVisible = false;        // drawn: has ink, not whitespace, not truncated
    int lineNumber = 0;
    float pointSize = 0;
    bool bold = false;
    bool italic = false;
    int linkIndex = -1;            // inside the text's n-th <a href=…> tag (0-based); -1 outside links
    Engine::Color32 color;
    float origin = 0;              // pen x before the character
    float xAdvance = 0;            // pen x after it
    float baseLine = 0;
    float ascender = 0, descender = 0;
    // The quad: bottom-left, top-left, top-right, bottom-right.
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
    // Where its four vertices are once the mesh is built: the mesh (0 regular glyphs, 1 bold glyphs,
    // 2 + k sprite k) and the first vertex; -1 when it draws nothing.
    int meshIndex = -1;
    int vertexIndex = -1;
};

struct TextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float length = 0;              // width of the line's characters, trailing spaces left out
    float width = 0;               // the width the line was laid out in
    float ascender = 0, descender = 0, baseline = 0, lineHeight = 0;
    Vector2 lineExtentsMin, lineExtentsMax;
};

struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
};

class Text : public MaskableGraphic, public ILayoutElement {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    int FontSlot() const { return _fontSlot; }
    void SetFontSlot(int slot);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool EnableAutoSizing() const { return _autoSize; }
    void SetEnableAutoSizing(bool v);
    float FontSizeMin() const { return _sizeMin; }
    float FontSizeMax() const { return _sizeMax; }
    void SetFontSizeMin(float v);
    void SetFontSizeMax(float v);
    // The size used by the last layout (the auto-sized one when auto-sizing).
    float FontSizeUsed();
    HorizontalAlignment GetHorizontalAlignment() const { return _hAlign; }
    VerticalAlignment GetVerticalAlignment() const { return _vAlign; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool EnableWordWrapping() const { return _wrap; }
    void SetEnableWordWrapping(bool v);
    TextOverflowMode OverflowMode() const { return _overflow; }
    void SetOverflowMode(TextOverflowMode m);
    bool RichText() const { return _rich; }
    void SetRichText(bool v);
    // The whole text in the slot's bold face, as if inside <b> (a </b> in it still ends that).
    bool Bold() const { return _bold; }
    void SetBold(bool v);
    // Baseline-to-baseline distance as a multiple of the font's.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float v);
    // Left, top, right, bottom insets from the rectangle.
    Vector4 Margins() const { return _margins; }
    void SetMargins(Vector4 m);
    // Sprites for <sprite index=N>.
    const std::vector<std::shared_ptr<Sprite>>& SpriteAsset() const { return _sprites; }
    void SetSpriteAsset(std::vector<std::shared_ptr<Sprite>> sprites);

    // Lays out now (if needed) and answers the result.
    const Engine::TextInfo& GetTextInfo();
    // Lays out and rebuilds the meshes now (the vertex indices of the character info are then valid).
    void ForceMeshUpdate();
    // The vertices of one of the text's meshes (see TextCharacterInfo::meshIndex), to move or recolour
    // characters; the edits are drawn until the text next rebuilds. Null for a mesh that does not exist.
    std::vector<UIVertex>* EditableVertices(int meshIndex);
    // The key of the link drawn at a point of the rectangle's local space; "" when none is there.
    std::string LinkAt(Vector2 localPoint);
    // The key of the text's n-th <a href=KEY> tag; "" when there is none.
    std::string LinkKey(int linkIndex) const;
    bool IsTextTruncated();
    bool IsTextOverflowing();
    // The laid-out text fits its rectangle's width: no word split across lines, no line wider than it.
    bool FitsBox();
    // Without auto-sizing: a text that does not fit its rectangle (as FitsBox) is drawn at the largest
    // whole size down to `fraction` of the font size that fits (or at that floor); 0 turns it off.
    void SetShrinkToFit(float fraction);
    float ShrinkToFit() const { return _shrinkMin; }
    // The size the text wants: unwrapped width, height when wrapped in `width` (0: the rectangle's).
    Vector2 GetPreferredValues(const std::string& text, float width = 0);

    std::shared_ptr<Texture> MainTexture() const override;
    std::shared_ptr<const Material> MaterialForRendering() const override;
    std::vector<SubMesh> SubMeshes() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override;

    // Metrics are read at this pixel size and scaled.
    static constexpr int SamplingSize = 64;

    struct Layout;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool MeshStale() const override;

private:
    void Changed();
    void EnsureLayout();
    void AddNamedSprites();
    static bool FitsBox(const Layout& L, float innerW, float innerH);

    std::string _text;
    int _fontSlot = 0;
    float _fontSize = 36;
    bool _autoSize = false;
    float _sizeMin = 18, _sizeMax = 72;
    HorizontalAlignment _hAlign = HorizontalAlignment::Left;
    VerticalAlignment _vAlign = VerticalAlignment::Top;
    bool _wrap = true;
    TextOverflowMode _overflow = TextOverflowMode::Overflow;
    bool _rich = true;
    bool _bold = false;
    float _lineSpacing = 1;
    Vector4 _margins;
    std::vector<std::shared_ptr<Sprite>> _sprites;

    bool _layoutDirty = true;
    Engine::TextInfo _info;
    // Each character's glyph place in its font's atlas, and the fonts the layout used.
    std::vector<Engine::Rect> _glyphRects;
    const Font* _layoutFonts[2] = {nullptr, nullptr};
    float _sizeUsed = 36;
    bool _truncated = false, _overflowing = false, _fitsBox = true;
    float _shrinkMin = 0;
    Engine::Rect _layoutRect;
    Engine::Color _layoutColor;   // the colour baked into the laid-out glyphs
    std::shared_ptr<Mesh> _boldMesh;
    std::vector<SubMesh> _spriteMeshes;
    std::vector<std::shared_ptr<Mesh>> _spriteMeshByIndex;
    int _atlasVersions[2] = {-1, -1};
    // Layout asks for preferred sizes many times per rebuild: the last answer, until anything changes.
    bool _prefValid = false;
    float _prefWidth = 0;
    Vector2 _pref;
    // The unwrapped measure does not depend on the width: kept until the text or its settings change.
    bool _wideValid = false;
    Vector2 _wide;
    // That measure's whole layout, taken by the next mesh build of unwrapped text at the same size and
    // colour instead of laying the text out again (ready until taken or changed; kept for its room).
    std::shared_ptr<Layout> _wideLayout;
    bool _wideLayoutReady = false;
    std::vector<float> _wideAscs, _wideDescs;
    Color32 _wideColor;
    float _wideSize = 0;
};

LEXORA_DECLARE_TYPE(Text);

}  // namespace Engine
