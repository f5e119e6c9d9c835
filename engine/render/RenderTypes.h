// The renderer's data: UI vertices and meshes, textures, sprites, materials, render textures and the
// draw list the UI layer fills each frame. Plain data; the GL side lives in Renderer.cpp.
//
// Coordinates: pixels of the render target, origin at the bottom-left corner, y up (like the engine we
// stand in for). Texture rows are stored bottom row first, so pixel (0, 0) is the bottom-left texel and
// UV (0, 0) samples it; PNG files are flipped on load and save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// One vertex of a UI (or 3D) mesh. Shader attributes: a_Position, a_Color, a_TexCoord0 … a_TexCoord3.
struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector4 uv0, uv1, uv2, uv3;
};

// Triangles over UIVertex; indices are 32-bit, three per triangle, counter-clockwise not required.
struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() { vertices.clear(); indices.clear(); }
    std::uint32_t AddVertex(const UIVertex& v) {
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Four vertices in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br) {
        std::uint32_t i = AddVertex(bl);
        AddVertex(tl);
        AddVertex(tr);
        AddVertex(br);
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
    // An axis-aligned quad with one colour and UVs in `uv` (x, y, width, height in 0..1).
    void AddRect(const Rect& r, Color32 color, const Rect& uv = Rect(0, 0, 1, 1)) {
        auto v = [&](float x, float y, float u, float w) {
            UIVertex out;
            out.position = Vector3(x, y, 0);
            out.color = color;
            out.uv0 = Vector4(u, w, 0, 0);
            return out;
        };
        AddQuad(v(r.xMin(), r.yMin(), uv.xMin(), uv.yMin()), v(r.xMin(), r.yMax(), uv.xMin(), uv.yMax()),
                v(r.xMax(), r.yMax(), uv.xMax(), uv.yMax()), v(r.xMax(), r.yMin(), uv.xMax(), uv.yMin()));
    }
};

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };
// What a texture is for, for the memory accounts.
enum class TextureUse { Other, SpriteAtlas, GlyphAtlas, RenderTarget };

// Bytes held by the live textures of one use: their CPU pixels and the GPU copies the renderer made
// (from their sizes: RGBA8, a third more with mipmaps, depth and multisample buffers of targets).
struct TextureMemory {
    std::size_t textures = 0;
    std::size_t cpuBytes = 0;
    std::size_t gpuBytes = 0;
};

// An RGBA8 texture. Pixels stay on the CPU while the texture is readable; Apply() marks them for upload.
// The GPU copy is made lazily by the renderer the first time the texture is drawn.
class Texture {
public:
    Texture();
    // Filled with `fill` (transparent black by default).
    Texture(int width, int height, Color32 fill = Color32());
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture();
    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = Color32());
    // A texture of that size whose pixels are only read from `source` when a renderer uploads it
    // (unreadable on the CPU from the start, so nothing is decoded for a texture never drawn).
    static std::shared_ptr<Texture> FromPixelSource(int width, int height, std::function<std::vector<Color32>()> source);
    // The live textures' memory, by use (every use listed).
    static std::map<TextureUse, TextureMemory> MemoryByUse();
    // Calls `visit` with every live texture (under the accounts' lock: it must not make or drop one).
    static void ForEachLive(const std::function<void(Texture&)>& visit);
    static const char* UseName(TextureUse use);

    // Decodes a PNG file or PNG bytes (any bit depth and colour type, expanded to RGBA8).
    // Returns null and fills `error` when the data is missing or not a valid PNG.
    static std::shared_ptr<Texture> LoadPng(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Texture> DecodePng(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    // PNG bytes of `width` x `height` RGBA8 pixels stored bottom row first; empty on failure.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const Color32* pixels);
    // PNG of this texture's pixels; empty when the texture is not readable.
    std::vector<std::uint8_t> EncodePng() const;
    // Writes the PNG through a temporary file renamed into place; false on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsReadable() const { return _readable; }
    // A colour target of a RenderTexture: no CPU pixels, read back through the renderer.
    bool IsRenderTarget() const { return _renderTarget; }

    // Out-of-range coordinates are clamped; an unreadable texture answers transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& GetPixels32() const { return _pixels; }
    // Ignored unless `pixels` has exactly width x height entries.
    void SetPixels32(std::vector<Color32> pixels);
    // Marks the pixels for upload; `makeNoLongerReadable` drops the CPU copy once uploaded.
    void Apply(bool makeNoLongerReadable = false);
    // Where dropped pixels can be read again (an atlas's image file): a renderer without a copy of
    // its own (a new one) uploads from here, and the pixels are not kept.
    void SetPixelSource(std::function<std::vector<Color32>()> source) { _pixelSource = std::move(source); }
    bool HasPixelSource() const { return static_cast<bool>(_pixelSource); }
    std::vector<Color32> LoadPixelsFromSource() const;
    // Changes the size; pixels become transparent black.
    void Reinitialize(int width, int height);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    TextureUse use = TextureUse::Other;

    // Renderer bookkeeping: the GPU object (freed through the deleter the renderer gives it) and which
    // version of the pixels it holds.
    // Unique across every texture: a texture made at a freed one's address never repeats its version.
    std::uint64_t Version() const { return _version; }
    // A render target's pixels were drawn anew (its version moves, so the frames that show it see it).
    void NoteContentChanged();
    bool DropPixelsAfterUpload() const { return _dropAfterUpload; }
    void ReleaseCpuPixels();
    std::shared_ptr<void> gpuHandle;
    std::uint64_t gpuVersion = 0;

private:
    friend class RenderTexture;
    static std::uint64_t NextVersion();
    int _width = 0;
    int _height = 0;
    bool _readable = true;
    bool _renderTarget = false;
    bool _dropAfterUpload = false;
    std::uint64_t _version = NextVersion();
    std::size_t _targetExtraBytes = 0;   // a render target's depth and multisample buffers
    std::vector<Color32> _pixels;
    std::function<std::vector<Color32>()> _pixelSource;
};

// A region of a texture drawn as an image. Border (left, bottom, right, top) in pixels for 9-slicing.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                       // pixels in the texture
    Rect textureRect;                // the packed (visible) pixels inside `rect`; empty: all of `rect`
    Vector2 pivot{0.5f, 0.5f};       // normalised within `rect`
    float pixelsPerUnit = 100.0f;
    Vector4 border;                  // x = left, y = bottom, z = right, w = top

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // `rect` in UV space (0..1) of the texture; the unit rect without a texture.
    Rect UVRect() const;
    // The border in UV space (left, bottom, right, top).
    Vector4 UVBorder() const;
};

// A shader by name with named properties and keywords. Copies are independent (run-time material copies).
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string name;
    std::string shader = "UI/Default";
    // Drawn before (lower) or after (higher) others within one sorting key; not used by the UI layer.
    int renderQueue = 3000;

    void SetFloat(const std::string& prop, float v) { _floats[prop] = v; }
    void SetInt(const std::string& prop, int v) { _floats[prop] = static_cast<float>(v); }
    void SetVector(const std::string& prop, Vector4 v) { _vectors[prop] = v; }
    void SetColor(const std::string& prop, Color c) { _colors[prop] = c; }
    void SetTexture(const std::string& prop, std::shared_ptr<Texture> t) { _textures[prop] = std::move(t); }
    // Stored as the vector "<prop>_ST" (xy scale, zw offset) the shaders read.
    void SetTextureScale(const std::string& prop, Vector2 s);
    void SetTextureOffset(const std::string& prop, Vector2 o);
    // Missing properties answer zero / clear / null (white for "_Color").
    float GetFloat(const std::string& prop) const;
    int GetInt(const std::string& prop) const { return static_cast<int>(GetFloat(prop)); }
    Vector4 GetVector(const std::string& prop) const;
    Color GetColor(const std::string& prop) const;
    std::shared_ptr<Texture> GetTexture(const std::string& prop) const;
    bool HasProperty(const std::string& prop) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }

    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, Vector4>& Vectors() const { return _vectors; }
    const std::map<std::string, Color>& Colors() const { return _colors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return _textures; }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, Color> _colors;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
    std::set<std::string> _keywords;
};

// An off-screen target: an RGBA8 colour texture (drawable like any texture) with optional depth/stencil.
class RenderTexture {
public:
    // depthBits 0, 8 (an 8-bit stencil, no depth), 16 or 24 (24 comes with an 8-bit stencil);
    // antiAliasing 1, 2 or 4 samples.
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24, int antiAliasing = 1);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int DepthBits() const { return _depthBits; }
    int AntiAliasing() const { return _antiAliasing; }
    // The resolved colour, for drawing the target's content elsewhere.
    const std::shared_ptr<Texture>& ColorTexture() const { return _color; }

    // Frees the GPU copies now (drawing into it again makes them anew, empty).
    void Release() {
        gpuHandle.reset();
        if (_color) _color->gpuHandle.reset();
    }

    std::string name;
    // Rebuilds the colour texture's mipmaps after each pass drawn into it.
    bool useMipMap = false;
    // Renderer bookkeeping: framebuffer objects, freed through the renderer's deleter.
    std::shared_ptr<void> gpuHandle;

private:
    int _width, _height, _depthBits, _antiAliasing;
    std::shared_ptr<Texture> _color;
};

enum class BlendMode {
    Alpha,           // src·a + dst·(1 − a), the UI default
    Premultiplied,   // src + dst·(1 − a)
    Additive,        // src·a + dst
    Opaque,          // no blending
};

// Stencil masking for nested masks: a mask at depth d draws with Push and ref d (where the stencil is
// d − 1 it becomes d), its children with Test and ref d (drawn where the stencil equals d), then the mask
// again with Pop and ref d (d back to d − 1). None ignores the stencil.
enum class StencilOp { None, Push, Test, Pop };

// One draw: a mesh with a material (null = "UI/Default") and a texture that overrides the material's
// "_MainTex" when set (null and no material texture = white).
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    std::shared_ptr<Texture> texture;
    // Multiplies the vertex alpha (canvas-group alpha without a mesh rebuild).
    float alpha = 1.0f;
    BlendMode blend = BlendMode::Alpha;
    // Scissor in target pixels (bottom-left origin); nothing outside it is drawn.
    std::optional<Rect> clipRect;
    StencilOp stencil = StencilOp::None;
    int stencilRef = 0;
    // Whether colour is written (a mask that hides its own graphic writes only the stencil).
    bool colorWrite = true;
    // Applied to positions before the list's projection.
    Matrix4x4 model;
    // Batches draw in ascending key; equal keys keep the order they were added in.
    std::int64_t sortKey = 0;
    // Shader keywords added to the material's for this draw (a graphic's own variant of a shared material).
    std::shared_ptr<const std::vector<std::string>> keywords;
};

// What one frame (or one render-texture pass) draws.
struct DrawList {
    std::vector<DrawBatch> batches;
    // Cleared before drawing when set (also clears depth and stencil).
    std::optional<Color> clearColor = Color(0, 0, 0, 1);
    // Pixel-space orthographic projection of the target (0..width, 0..height) unless set.
    std::optional<Matrix4x4> projection;

    DrawBatch& Add(DrawBatch batch) {
        batches.push_back(std::move(batch));
        return batches.back();
    }
    void Clear() { batches.clear(); }
};

// A fingerprint of everything in the list the renderer reads: the meshes' vertices and indices,
// materials (shader, keywords, properties, textures), textures by identity, version and sampling,
// and each batch's alpha, blend, clip, stencil, matrix, order and keywords. Equal lists draw the
// same pixels (render textures' contents are not in it: drawing into one asks for a redraw).
std::uint64_t DrawListSignature(const DrawList& list);
// The same fingerprint of one batch, without its sort key.
std::uint64_t DrawBatchSignature(const DrawBatch& batch);

}  // namespace Engine
