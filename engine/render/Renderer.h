// The OpenGL ES 3 renderer shared by the desktop window and headless off-screen runs: shaders by name,
// textures, render textures, draw lists in order with scissor/stencil masks, and pixel read-back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine {

// A GL ES 3 context the renderer draws with: the window's, or an EGL surfaceless one.
class IGraphicsContext {
public:
    virtual ~IGraphicsContext() = default;
    virtual bool MakeCurrent() = 0;
    // Whether framebuffer 0 is a real surface (a window); headless contexts draw the screen into an FBO.
    virtual bool HasDefaultFramebuffer() const = 0;
    // The window's drawable size in pixels; ignored without a default framebuffer.
    virtual Vector2Int DrawableSize() const { return {0, 0}; }
    virtual void SwapBuffers() {}
    // Whether the window's back buffer keeps its frame across swaps (EGL's preserved swap), so a frame
    // may draw only what changed straight into it.
    virtual bool SwapKeepsBackBuffer() const { return false; }
    virtual std::string Description() const = 0;
};

// An EGL context on Mesa's surfaceless platform (no display needed). Null with `error` filled when
// EGL, the platform or a GL ES 3 context is unavailable.
std::unique_ptr<IGraphicsContext> CreateSurfacelessContext(std::string* error = nullptr);

// While it lives, the heap's growth counts as the graphics driver's (Renderer::DriverHeapBytes).
class DriverHeapScope {
public:
    DriverHeapScope();
    ~DriverHeapScope();
    DriverHeapScope(const DriverHeapScope&) = delete;
    DriverHeapScope& operator=(const DriverHeapScope&) = delete;

private:
    long long _start;
};

// A shader's GLSL ES 3.00 bodies without the #version line. The renderer prepends "#version 300 es",
// default precision and one "#define KEYWORD 1" per enabled material keyword.
// Attributes: a_Position (vec3), a_Color (vec4, 0..1), a_TexCoord0 … a_TexCoord3 (vec4). A vertex
// stage places its vertex at u_MVP · a_Position (the screen's partial redraws bound batches by it).
// Uniforms set on every draw where declared: u_MVP (mat4), u_Alpha (float, the batch alpha), _Color,
// _MainTex (unit 0), _MainTex_ST and _MainTex_TexelSize (1/width, 1/height, width, height); then every
// material property by its own name (floats, vectors, colours, and textures on the following units).
struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

class Renderer {
public:
    // Takes the context over; null with `error` filled when it cannot be made current or lacks GL ES 3.
    static std::unique_ptr<Renderer> Create(std::unique_ptr<IGraphicsContext> context, int screenWidth,
                                            int screenHeight, std::string* error = nullptr);
    // Surfaceless EGL with an off-screen screen of the given size.
    static std::unique_ptr<Renderer> CreateHeadless(int screenWidth, int screenHeight, std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the game draws its screen with, if any (set by whoever creates it).
    static Renderer* Main();
    static void SetMain(Renderer* renderer);

    // "UI/Default" is built in. A name registered again replaces the shader. Compile errors are
    // reported on first use (logged once; the batch then draws with "UI/Default").
    void RegisterShader(const std::string& name, ShaderSource source);
    bool HasShader(const std::string& name) const;
    // A shader for every renderer, now and later (a renderer's own registration of the name wins).
    static void RegisterSharedShader(const std::string& name, ShaderSource source);
    static bool HasSharedShader(const std::string& name);
    // Compiles the shader with these keywords now; false with `error` filled on failure.
    bool CompileShader(const std::string& name, const std::vector<std::string>& keywords, std::string* error = nullptr);

    // The screen: the window's drawable, or the off-screen framebuffer of a headless run.
    int ScreenWidth() const;
    int ScreenHeight() const;
    void SetScreenSize(int width, int height);

    // Draws into `target`, or the screen when null.
    void Draw(const DrawList& list, RenderTexture* target = nullptr);
    // Draws the screen's list where it differs from the last one drawn to the screen (the batches that
    // changed, came or went, by where they write), and keeps the rest of the screen; the whole list
    // when there is no last one, or its clear colour, projection or the screen's size differ, or it has
    // no clear colour, or the changes cover more than half the screen. The same pixels as Draw.
    void DrawScreenChanges(const DrawList& list);
    // Pixels the last screen draw cleared and drew again (the whole screen for a whole draw).
    long long LastScreenPixels() const;
    // Whether the screen is the window's back buffer, which keeps its frame across swaps; otherwise
    // it is a texture of the renderer's (headless, or copied whole to the window at each frame).
    bool ScreenIsTheBackBuffer() const;
    // Renders meshes once with a view-projection matrix into a render texture, depth-tested when the
    // target has depth (the camera render-once path for 3D content). With a viewport (target pixels)
    // the drawing and the clear stay inside it.
    void RenderMeshes(RenderTexture& target, const Matrix4x4& viewProjection, const std::vector<DrawBatch>& items,
                      std::optional<Color> clearColor = Color::Clear(), std::optional<Rect> viewport = std::nullopt);

    // Copies `source` stretched over the whole target (or screen), through `material` when given
    // (a post-process shader), without blending.
    void Blit(const std::shared_ptr<Texture>& source, RenderTexture* target,
              std::shared_ptr<const Material> material = nullptr);

    // Pixels of a rectangle (bottom-left origin), bottom row first; clamped to the target.
    std::vector<Color32> ReadPixels(int x, int y, int width, int height, RenderTexture* target = nullptr);
    // A readable copy of the whole screen or target.
    std::shared_ptr<Texture> ReadTexture(RenderTexture* target = nullptr);
    // PNG bytes / file of the screen (or target).
    std::vector<std::uint8_t> CaptureScreenPng(RenderTexture* target = nullptr);
    bool SaveScreenshot(const std::string& path, RenderTexture* target = nullptr);

    // Swaps the window's buffers (no-op headless).
    void Present();

    // Screens drawn so far: a texture bound after a reading was drawn since it.
    std::uint64_t DrawnScreens() const;
    // Frees this renderer's copies of the sprite atlases (textures that can read their pixels again)
    // not drawn since that reading; a later draw uploads them again. Answers how many went.
    int ReleaseAtlasesNotDrawnSince(std::uint64_t drawnScreens);

    // Draw calls of the last Draw / RenderMeshes, and since the last ResetStats.
    int LastDrawCalls() const;
    long long TotalDrawCalls() const;
    void ResetStats();
    // Heap the graphics driver keeps for the renderers (a software renderer holds its textures and
    // compiled state there): the heap's growth inside the renderers' GL work (context creation, draws,
    // reads, swaps) while the accounts are on (glibc only; off by default, for benchmarks).
    static void SetDriverHeapAccounts(bool on);
    static long long DriverHeapBytes();
    std::string GpuVendor() const;
    std::string GpuRenderer() const;
    std::string GlVersion() const;
    const IGraphicsContext& Context() const;

private:
    Renderer();
    void DrawInto(const DrawList& list, RenderTexture* target, bool changesOnly);
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace Engine
