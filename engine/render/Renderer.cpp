/*
 * Draws batches of triangles with OpenGL ES 3, into render textures or onto the screen, and reads
 * pixels back. A screen pass fingerprints its batches and their pixel boxes, and DrawScreenChanges
 * compares them with the previous frame to clear and redraw the regions that differ; passes into a
 * render texture draw every batch. All passes end in State::DrawBatches, which packs the meshes
 * into one vertex and one index buffer and joins neighbours of equal state into one draw call. GL
 * objects hang on textures and render textures as shared handles tagged with the renderer's
 * generation. A dying handle queues its GL names, and they are deleted later with the context
 * current, so passes make the context current and flush that queue before they draw.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/StartupTrace.h"

namespace Engine {
namespace {

const char* kDefaultVertex = R"(
in vec3 a_Position;
in vec4 a_Color;
in vec4 a_TexCoord0;
uniform mat4 u_MVP;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    gl_Position = u_MVP * vec4(a_Position, 1.0);
    v_Color = a_Color * _Color;
    v_UV = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

// u_Alpha scales the alpha channel alone. In the Alpha and Additive blend modes the source colour
// is multiplied by that alpha at blending, so the colour fades along with it.
const char* kDefaultFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float u_Alpha;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    c.a *= u_Alpha;
    fragColor = c;
}
)";

// The position in this array is the attribute location. GetProgram binds the names in this order,
// and the vertex array set up in Create feeds locations 0 to 5 in the same order, so a change here
// must be made in both places.
const char* kAttribNames[] = {"a_Position", "a_Color", "a_TexCoord0", "a_TexCoord1", "a_TexCoord2", "a_TexCoord3"};

// Not owned; a renderer clears it in its destructor when it is the one registered.
Renderer* g_main = nullptr;

// Driver heap accounts (see Renderer::DriverHeapBytes); scopes do not nest.
bool g_heapAccounts = false;
// Counts the open scopes while accounting is on, so an inner scope's allocations are not added a
// second time.
int g_heapDepth = 0;
// Sum of signed differences, so it falls when a scope ends with less heap in use than it began
// with.
long long g_driverHeap = 0;

// Adds the bytes in use in malloc's arenas to those in separately mapped blocks, which glibc
// counts apart. The figures cover the whole process, so what other threads allocate while a scope
// is open is counted too. Without glibc the answer is 0 and all differences come out as 0.
long long HeapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

// Shaders every renderer knows, registered by the libraries that supply them.
std::map<std::string, ShaderSource>& SharedShaders() {
    // A function-local static is built on the first call, so a registration that runs during
    // static initialisation finds the map ready whatever the order of the translation units.
    static std::map<std::string, ShaderSource> shaders;
    return shaders;
}
// Starts at 1, so the 0 a State holds before Create numbers it matches no renderer that Create has
// set up.
std::uint64_t g_nextGeneration = 1;

// GL objects whose owners died; deleted the next time the renderer's context is current.
struct DeletionQueue {
    // Held by the renderer's State through a shared pointer and by the handles through weak ones,
    // so a handle that outlives its renderer finds no queue and makes no GL call.
    std::vector<GLuint> textures, framebuffers, renderbuffers;
};

// The GL side of one Texture, kept in its gpuHandle as a shared_ptr<void>; the control block still
// runs this destructor. Width and height are those of the storage allocated so far (0 before the
// first upload), and filter and wrap mirror the sampler state last set, which lets ApplySampler
// skip GL calls.
struct GlTexture {
    std::uint64_t generation;
    std::weak_ptr<DeletionQueue> queue;
    GLuint id = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool mipmaps = false;
    std::uint64_t lastDrawn = 0;   // the renderer's screen count when it was last bound
    // Runs wherever the last owner lets go, perhaps with no context or another one current, so it
    // queues the name and leaves glDeleteTextures to FlushDeletions.
    ~GlTexture() {
        if (auto q = queue.lock()) q->textures.push_back(id);
    }
};

// The framebuffers of one RenderTexture. With one sample, drawing goes straight into fbo; with
// more it goes into msaaFbo and ResolveTarget copies the colour into fbo, which is the one that
// sampling and reading back rely on.
struct GlTarget {
    std::uint64_t generation;
    std::weak_ptr<DeletionQueue> queue;
    int width = 0, height = 0, samples = 1, depthBits = 0;
    GLuint fbo = 0;          // resolved: the colour texture (+ depth when not multisampled)
    GLuint msaaFbo = 0;      // multisampled drawing target, resolved into fbo
    GLuint colorRb = 0, depthRb = 0;
    std::shared_ptr<void> colorHandle;   // keeps the colour texture's GL object
    ~GlTarget() {
        if (auto q = queue.lock()) {
            // EnsureTarget generates fbo for every target; the other objects exist only with
            // multisampling or a depth or stencil buffer, hence the checks.
            q->framebuffers.push_back(fbo);
            if (msaaFbo) q->framebuffers.push_back(msaaFbo);
            if (colorRb) q->renderbuffers.push_back(colorRb);
            if (depthRb) q->renderbuffers.push_back(depthRb);
        }
    }
};

// One compiled variant of a shader. A failed variant stays in the cache with `failed` set, so a
// broken shader is not compiled again on every draw.
struct Program {
    GLuint id = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> uniforms;
    // Caches the location, including -1 for a name the program does not use. GL ignores uniform
    // calls at -1, which is why DrawBatches can set values without asking whether the shader has
    // them.
    GLint Uniform(const std::string& name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        uniforms.emplace(name, loc);
        return loc;
    }
};

// The set is sorted and free of duplicates, so a choice of keywords has one key whatever order it
// was given in: "UI/Default" with B and A gives "UI/Default|A|B". RegisterShader relies on the "|"
// to find a shader's variants.
std::string KeywordKey(const std::string& shader, const std::set<std::string>& keywords) {
    std::string key = shader;
    for (const auto& k : keywords) key += "|" + k;
    return key;
}

// Writes `out` only on success. On failure the shader object is deleted here and `log` gets the
// driver's message behind the name of the stage, so the caller has nothing to free for this stage.
bool CompileStage(GLenum type, const std::string& src, GLuint& out, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed and passed with one byte less than its size, so the text ends in a null even if
        // the driver writes nothing.
        char buf[2048] = {0};
        glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
        log = (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buf);
        glDeleteShader(s);
        return false;
    }
    out = s;
    return true;
}

// Keywords become #define names, so they must be plain identifiers: "CLIP_2" passes, while "2D",
// "A-B" and the empty string do not. The casts matter because the ctype functions are undefined
// for negative char values.
bool ValidKeyword(const std::string& k) {
    if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
    return std::all_of(k.begin(), k.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Whole pixels of a target: x0, y0 inclusive, x1, y1 exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Also true for the inverted boxes Intersect can produce, not just for zero width or height.
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    // The first factor is widened before the multiplication, so a large area does not overflow
    // int.
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelBox Union(const PixelBox& o) const {
        // An empty box must not count: a default one sits at 0, 0 and would stretch the union to
        // the origin.
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox Intersect(const PixelBox& o) const {
        // Boxes that do not overlap give an inverted result: x from 0 to 10 with x from 20 to 30
        // becomes x0 = 20, x1 = 10. Callers test Empty() or clamp the size to 0 before handing it
        // to GL.
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Sharing an edge is enough: with exclusive ends, a box ending at x = 10 and one starting at
    // 10 lie side by side and can merge.
    bool Touches(const PixelBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool operator==(const PixelBox&) const = default;
};

// Rounds outwards so that partly covered pixels are included: 10.3 to 20.2 becomes 10 to 21. The
// scissor in DrawBatches and the box in BatchBox both use it and so agree on a clip rect's pixels.
PixelBox OuterPixels(const Rect& r) {
    return {static_cast<int>(std::floor(r.xMin())), static_cast<int>(std::floor(r.yMin())),
            static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax()))};
}

// Where a batch can write on a target of `size`: its vertices through the model and projection
// (vertex stages place them at u_MVP · a_Position), a pixel wider on each side, inside its clip rect.
PixelBox BatchBox(const DrawBatch& b, const Matrix4x4& projection, Vector2Int size) {
    const PixelBox target{0, 0, size.x, size.y};
    // A batch without geometry writes nothing; its empty box adds no damage and keeps it out of
    // partial redraws.
    if (!b.mesh || b.mesh->vertices.empty() || b.mesh->indices.empty()) return {};
    const Matrix4x4 mvp = projection * b.model;
    // Indexed column first, as GL reads the matrix: m[3][0] is the x translation. The products
    // below must match what the vertex stage computes.
    const auto& m = mvp.m;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const UIVertex& v : b.mesh->vertices) {
        const Vector3 p = v.position;
        const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
        // Written as a negated comparison so that a NaN also lands here. Answering the whole
        // target is the cautious choice: a box too large costs some drawing, one too small leaves
        // old pixels on the screen.
        if (!(w > 1e-6f)) return target;   // at or behind the eye: anywhere
        const float x = (m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0]) / w;
        const float y = (m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1]) / w;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Bounds that are not finite cannot be turned into pixels, so the batch counts as able to
    // write anywhere.
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return target;
    // Far outside the target: clamped before the conversion to int.
    auto pixel = [](float ndc, int extent) {
        // Maps -1..1 to 0..extent: on a target 800 wide, 0 becomes 400, while 5 would be 2400 and
        // is held at 801. The cast of a huge float to int would be undefined.
        return std::clamp((ndc * 0.5f + 0.5f) * static_cast<float>(extent), -1.0f, static_cast<float>(extent) + 1.0f);
    };
    // The extra pixel leaves room for rounding that differs between this arithmetic and the GPU's:
    // 100.2 to 199.5 becomes 99 to 201.
    PixelBox box{static_cast<int>(std::floor(pixel(minX, size.x))) - 1, static_cast<int>(std::floor(pixel(minY, size.y))) - 1,
                 static_cast<int>(std::ceil(pixel(maxX, size.x))) + 1, static_cast<int>(std::ceil(pixel(maxY, size.y))) + 1};
    // Cuts off the margin at the edges and leaves an empty box for a batch that lies wholly
    // outside.
    box = box.Intersect(target);
    if (b.clipRect) box = box.Intersect(OuterPixels(*b.clipRect));
    return box;
}

// A screen batch as last drawn: its fingerprint and where it wrote.
struct ShownBatch {
    // The sort key is not part of it; the place in the list stands for the order. New keys that
    // leave the order as it was therefore cause no redraw.
    std::uint64_t signature = 0;
    // Kept because the place a batch has left must be cleared and redrawn as well as the place it
    // moves to.
    PixelBox box;
};

// Merges boxes into a few regions: touching ones always, then, beyond four, the pair whose union adds
// the least area. More than half of `whole` becomes `whole`.
std::vector<PixelBox> MergeRegions(std::vector<PixelBox> boxes, const PixelBox& whole) {
    // Each region left costs a clear and a DrawBatches pass with its own buffer upload, so a few
    // larger regions beat many small ones.
    constexpr std::size_t Limit = 4;
    // The search below compares all pairs again after each merge, which grows steeply with the
    // count; a long list is collapsed into one bounding box first.
    if (boxes.size() > 32) {
        PixelBox all;
        for (const auto& b : boxes) all = all.Union(b);
        boxes = {all};
    }
    // Starts over after each merge, because a grown box may now touch one it did not touch before.
    // It ends when no two boxes touch and at most `Limit` are left, so the regions returned never
    // overlap and no pixel is drawn for two of them.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (boxes[i].Touches(boxes[j])) {
                    // i is less than j, so erasing j leaves box i where it is.
                    boxes[i] = boxes[i].Union(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
        // In a do-nothing pass `merged` is false and this `continue` ends the loop; after a merge
        // it begins another pass.
        if (merged || boxes.size() <= Limit) continue;
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // The pixels a union would add that neither box needs: two 10 x 10 boxes with a
                // gap of 10 between them unite to 30 x 10, so 300 - 200 = 100. No boxes touch at
                // this point, so the growth is not negative and -1 can mean that no pair has been
                // tried.
                const long long growth = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        boxes[bi] = boxes[bi].Union(boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
        merged = true;
    }
    long long area = 0;
    for (const auto& b : boxes) area += b.Area();
    // For a screen of 800 x 600, 480000 pixels, regions adding up to 250000 give 500000 and the
    // whole screen is drawn in one pass. DrawInto recognises this answer by comparing the region
    // with `whole`.
    if (area * 2 > whole.Area()) return {whole};
    return boxes;
}

// The regions where `after` can differ from `before` on screen. Lists of one length differ where the
// batches at the same place differ; otherwise everything between their common start and end.
std::vector<PixelBox> ChangedRegions(const std::vector<ShownBatch>& before, const std::vector<ShownBatch>& after,
                                     const PixelBox& whole) {
    auto same = [](const ShownBatch& a, const ShownBatch& b) { return a.signature == b.signature && a.box == b.box; };
    std::vector<PixelBox> boxes;
    auto add = [&](const PixelBox& b) {
        if (!b.Empty()) boxes.push_back(b);
    };
    // When the counts match, batches are compared place by place, so one changed batch in the
    // middle of a long list damages only its own boxes.
    const std::size_t n = before.size(), m = after.size();
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i)
            if (!same(before[i], after[i])) {
                // Both places count: a batch that moved from x 0..10 to x 50..60 must vanish from
                // the first and appear in the second.
                add(before[i].box);
                add(after[i].box);
            }
    } else {
        // p counts equal batches at the start and q those at the end; bounding q by n - p and m -
        // p keeps the two runs from overlapping. From A B C to A X B C, p = 1 and q = 2, so X
        // alone is damaged although B and C changed their index.
        std::size_t p = 0, q = 0;
        while (p < n && p < m && same(before[p], after[p])) ++p;
        while (q < n - p && q < m - p && same(before[n - 1 - q], after[m - 1 - q])) ++q;
        for (std::size_t i = p; i < n - q; ++i) add(before[i].box);
        for (std::size_t i = p; i < m - q; ++i) add(after[i].box);
    }
    // With no differences the result is an empty list, and DrawInto then draws nothing.
    return MergeRegions(std::move(boxes), whole);
}

// glClear obeys the scissor and the write masks, so all masks are opened first; a mask left closed
// by earlier drawing would keep old colour, depth or stencil values. The stencil must start at 0
// because a mask of depth 1 looks for 0.
void ClearTarget(const Color& c, const std::optional<PixelBox>& within) {
    if (within) {
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative width or height with an error and keeps the previous scissor,
        // hence the clamp to 0.
        glScissor(within->x0, within->y0, std::max(0, within->x1 - within->x0), std::max(0, within->y1 - within->y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Everything a Renderer holds. The GL names in it mean something only while `context` is current,
// so the public methods that use them call MakeCurrent first.
struct Renderer::State {
    std::unique_ptr<IGraphicsContext> context;
    // Tells this renderer's handles from those another renderer left on the same texture; HandleOf
    // and EnsureTarget compare it.
    std::uint64_t generation = 0;
    std::shared_ptr<DeletionQueue> queue = std::make_shared<DeletionQueue>();
    // Sources given to this renderer, plus copies of shared ones taken when GetProgram first needs
    // them.
    std::map<std::string, ShaderSource> shaders;
    std::map<std::string, Program> programs;   // by shader name + keywords
    // Program keys whose failure was logged, so a broken shader gives one message and not one for
    // each frame.
    std::set<std::string> reportedFailures;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Bound wherever a batch or material names no texture: multiplying by white leaves the vertex
    // colour as it is.
    std::shared_ptr<Texture> white;
    // The screen's pixels when they are not the window's own: a headless run's screen, or a window
    // whose back buffer keeps nothing across a swap (its frames are drawn here and copied to it whole),
    // so a frame can draw only what changed since the last one.
    std::shared_ptr<RenderTexture> screen;
    bool backBufferKept = false;   // the window's back buffer holds the last frame after a swap
    std::vector<ShownBatch> shown;             // the screen's batches in draw order, as last drawn
    std::optional<std::uint64_t> shownFrame;   // the clear colour, projection and size they were drawn with
    // In screen pixels, so it has to be unset again before anything is drawn into another target.
    std::optional<PixelBox> damage;            // while set, DrawBatches stays inside it
    long long lastScreenPixels = 0;
    int screenW = 0, screenH = 0;
    int maxSamples = 1;
    int lastDrawCalls = 0;
    long long totalDrawCalls = 0;
    // Goes up after each screen pass. Textures bound or shown in a pass are stamped with the value
    // from before the increment.
    std::uint64_t drawnScreens = 0;
    // Members and not locals, so their capacity carries over from pass to pass.
    std::vector<UIVertex> vertexScratch;
    std::vector<std::uint32_t> indexScratch;

    // The context must be current. The lists are emptied at the end, so no name is deleted twice,
    // which matters because GL hands freed names out again.
    void FlushDeletions() {
        auto& q = *queue;
        if (!q.textures.empty()) glDeleteTextures(static_cast<GLsizei>(q.textures.size()), q.textures.data());
        if (!q.framebuffers.empty())
            glDeleteFramebuffers(static_cast<GLsizei>(q.framebuffers.size()), q.framebuffers.data());
        if (!q.renderbuffers.empty())
            glDeleteRenderbuffers(static_cast<GLsizei>(q.renderbuffers.size()), q.renderbuffers.data());
        q.textures.clear();
        q.framebuffers.clear();
        q.renderbuffers.clear();
    }

    // Null when the texture has no handle or one made by another renderer, whose GL name could
    // denote something else in this context. The caller then makes its own handle, which replaces
    // the other.
    GlTexture* HandleOf(Texture& t) {
        auto* h = static_cast<GlTexture*>(t.gpuHandle.get());
        return h && h->generation == generation ? h : nullptr;
    }

    // A mipmap filter on a texture without mip levels makes it incomplete, and it would sample as
    // black. Trilinear therefore falls back to linear until the levels exist.
    static GLint MinFilter(FilterMode f, bool mips) {
        if (f == FilterMode::Point) return GL_NEAREST;
        return mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }

    // Acts on whatever is bound to the active unit, so `h` must be bound there already.
    void ApplySampler(GlTexture& h, FilterMode f, TextureWrapMode w) {
        if (h.filter == f && h.wrap == w) return;
        h.filter = f;
        h.wrap = w;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(f, h.mipmaps));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        GLint wrap = w == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    // Leaves the new texture bound on the active unit. The filters are set at once because GL's
    // default minifying filter expects mipmaps, and the values written to the handle must match
    // them for ApplySampler to work.
    GlTexture& NewTextureHandle(Texture& t) {
        auto h = std::make_shared<GlTexture>();
        h->generation = generation;
        h->queue = queue;
        glGenTextures(1, &h->id);
        h->filter = FilterMode::Bilinear;
        h->wrap = TextureWrapMode::Clamp;
        glBindTexture(GL_TEXTURE_2D, h->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GlTexture& ref = *h;
        // Dropping the previous handle here queues its name with the renderer that made it. The
        // reference taken before stays valid because the texture now owns the object.
        t.gpuHandle = std::move(h);
        // Forgets which version the old handle held, so BindTexture does not take the empty new
        // object for up to date.
        t.gpuVersion = 0;
        return ref;
    }

    // Binds `t` on the active unit, uploading its pixels when they changed.
    void BindTexture(Texture& t) {
        GlTexture* h = HandleOf(t);
        // A render target has no CPU pixels to upload. Its storage is allocated once without data,
        // and its contents come from the passes drawn into it.
        if (t.IsRenderTarget()) {
            if (!h) {
                h = &NewTextureHandle(t);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                h->width = t.Width();
                h->height = t.Height();
            }
            glBindTexture(GL_TEXTURE_2D, h->id);
            ApplySampler(*h, t.filterMode, t.wrapMode);
            return;
        }
        if (!h) h = &NewTextureHandle(t);
        h->lastDrawn = drawnScreens;
        glBindTexture(GL_TEXTURE_2D, h->id);
        // Needs both a changed version and somewhere to read from; otherwise the texture is bound
        // with what it already holds.
        if (t.gpuVersion != t.Version() && (t.IsReadable() || t.HasPixelSource())) {
            // In the start-up trace: an upload waits for the rasteriser when a queued frame still reads the texture.
            std::optional<StartupTrace::Scope> span;
            if (StartupTrace::Recording())
                span.emplace("upload " + t.name + " " + std::to_string(t.Width()) + "x" + std::to_string(t.Height()) +
                                 (t.IsReadable() ? "" : " decoded"),
                             0.0003);
            std::vector<Color32> reloaded;   // pixels dropped after an upload, read again for this renderer
            // Held in a local so the decoded pixels live through the upload and are freed when
            // this block ends.
            if (!t.IsReadable()) reloaded = t.LoadPixelsFromSource();
            const auto& px = t.IsReadable() ? t.GetPixels32() : reloaded;
            // GL reads width x height pixels from the pointer without knowing the vector's length,
            // so a source that answers with another count must not get as far as the upload.
            if (t.Width() > 0 && t.Height() > 0 && px.size() == static_cast<std::size_t>(t.Width()) * t.Height()) {
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                // Storage of the right size is overwritten in place; a new size, or a handle fresh
                // from NewTextureHandle with 0 x 0, gets new storage.
                if (h->width == t.Width() && h->height == t.Height())
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                 px.data());
                h->width = t.Width();
                h->height = t.Height();
                h->mipmaps = t.filterMode == FilterMode::Trilinear;
                if (h->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
                // The value equals no enumerator, so ApplySampler cannot return early. That
                // matters when `mipmaps` has changed while the filter mode has not.
                h->filter = static_cast<FilterMode>(-1);   // force the sampler state below
            }
            // Recorded even if the pixel count did not fit, so a source that yields nothing is not
            // read again on every bind of the same version.
            t.gpuVersion = t.Version();
            // Comes after the upload, since `px` may refer to the texture's own vector, which this
            // call releases.
            if (t.DropPixelsAfterUpload()) t.ReleaseCpuPixels();
        }
        ApplySampler(*h, t.filterMode, t.wrapMode);
    }

    // A texture the screen shows counts as drawn in this frame.
    void MarkShown(const DrawBatch& b) {
        // Touches existing handles alone and uploads nothing. Without the stamp, an atlas visible
        // in an unchanged part of the screen would look unused to ReleaseAtlasesNotDrawnSince.
        auto mark = [&](Texture* t) {
            if (GlTexture* h = t ? HandleOf(*t) : nullptr) h->lastDrawn = drawnScreens;
        };
        mark(b.texture.get());
        if (b.material)
            for (const auto& [name, t] : b.material->Textures()) mark(t.get());
    }

    // Gives the target's framebuffers, building them on first use or when the handle belongs to
    // another renderer. Building leaves one of the new framebuffers bound, so callers bind the one
    // they want afterwards.
    GlTarget* EnsureTarget(RenderTexture& rt) {
        auto* h = static_cast<GlTarget*>(rt.gpuHandle.get());
        if (h && h->generation == generation) return h;
        auto t = std::make_shared<GlTarget>();
        t->generation = generation;
        t->queue = queue;
        t->width = rt.Width();
        t->height = rt.Height();
        t->depthBits = rt.DepthBits();
        // A request for 4 samples on a device that allows 2 gets 2; the other sizes are kept as
        // asked.
        t->samples = std::min(rt.AntiAliasing(), std::max(1, maxSamples));
        Texture& color = *rt.ColorTexture();
        glActiveTexture(GL_TEXTURE0);
        BindTexture(color);   // allocates the colour texture
        // Shares ownership of the colour texture, so it is not deleted under the framebuffer when
        // the Texture alone lets go of its handle.
        t->colorHandle = color.gpuHandle;
        GLuint colorId = static_cast<GlTexture*>(color.gpuHandle.get())->id;
        // 24 bits come as a packed depth and stencil buffer, 16 as depth alone and 8 as stencil
        // alone; format and attachment point have to match. With 0 bits neither value is used.
        GLenum depthFormat = t->depthBits >= 24 ? GL_DEPTH24_STENCIL8 : t->depthBits > 8 ? GL_DEPTH_COMPONENT16 : GL_STENCIL_INDEX8;
        GLenum depthAttach = t->depthBits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT
                             : t->depthBits > 8  ? GL_DEPTH_ATTACHMENT
                                                 : GL_STENCIL_ATTACHMENT;
        glGenFramebuffers(1, &t->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorId, 0);
        // From here msaaFbo is the bound framebuffer, so the depth buffer below is attached to it,
        // and fbo keeps nothing but the colour texture.
        if (t->samples > 1) {
            glGenFramebuffers(1, &t->msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, t->msaaFbo);
            glGenRenderbuffers(1, &t->colorRb);
            glBindRenderbuffer(GL_RENDERBUFFER, t->colorRb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples, GL_RGBA8, t->width, t->height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colorRb);
        }
        if (t->depthBits > 0) {
            glGenRenderbuffers(1, &t->depthRb);
            glBindRenderbuffer(GL_RENDERBUFFER, t->depthRb);
            // All attachments of a framebuffer need the same sample count, so the depth buffer
            // follows the colour buffer.
            if (t->samples > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, t->samples, depthFormat, t->width, t->height);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, t->width, t->height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, t->depthRb);
        }
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogError("Render texture " + std::to_string(t->width) + "x" + std::to_string(t->height) +
                            " is incomplete (status " + std::to_string(status) + ")");
        }
        // Stored even when incomplete, so the failed setup and its message are not repeated on
        // every pass.
        rt.gpuHandle = t;
        return t.get();
    }

    // Answers the compiled variant, compiling it on first use, or null with a reason in `error`.
    // The pointer stays good while other variants are added, because std::map does not move its
    // nodes; RegisterShader erases entries and ends that.
    Program* GetProgram(const std::string& shader, const std::set<std::string>& keywords, std::string* error) {
        auto src = shaders.find(shader);
        if (src == shaders.end()) {
            // The renderer's own map is searched first, so a source registered with this renderer
            // wins over a shared one of the same name.
            auto shared = SharedShaders().find(shader);
            if (shared != SharedShaders().end()) src = shaders.emplace(shader, shared->second).first;
        }
        if (src == shaders.end()) {
            if (error) *error = "unknown shader " + shader;
            return nullptr;
        }
        std::string key = KeywordKey(shader, keywords);
        auto it = programs.find(key);
        if (it != programs.end()) {
            if (it->second.failed) {
                if (error) *error = "shader " + shader + " failed to compile";
                return nullptr;
            }
            return &it->second;
        }
        // GLSL wants #version on the first line, ahead of the defines, so shader sources must not
        // bring their own.
        std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
        for (const auto& k : keywords)
            if (ValidKeyword(k)) header += "#define " + k + " 1\n";
        Program p;
        std::string log;
        GLuint vs = 0, fs = 0;
        // Stops at the first failing stage, which leaves `fs` at 0 when the vertex stage did not
        // compile.
        bool ok = CompileStage(GL_VERTEX_SHADER, header + src->second.vertex, vs, log) &&
                  CompileStage(GL_FRAGMENT_SHADER, header + src->second.fragment, fs, log);
        if (ok) {
            p.id = glCreateProgram();
            glAttachShader(p.id, vs);
            glAttachShader(p.id, fs);
            // Locations take effect at linking, so they have to be bound before glLinkProgram.
            // Names a shader does not declare do no harm.
            for (GLuint i = 0; i < 6; ++i) glBindAttribLocation(p.id, i, kAttribNames[i]);
            glLinkProgram(p.id);
            GLint linked = 0;
            glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
            if (!linked) {
                char buf[2048] = {0};
                glGetProgramInfoLog(p.id, sizeof buf - 1, nullptr, buf);
                log = "link: " + std::string(buf);
                glDeleteProgram(p.id);
                p.id = 0;
                ok = false;
            }
        }
        // The linked program no longer needs the stage objects; GL frees an attached one together
        // with its program.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!ok) {
            // Remembering the failure makes later requests return from the cache without
            // compiling.
            p.failed = true;
            programs.emplace(key, p);
            if (error) *error = "shader " + shader + ": " + log;
            return nullptr;
        }
        return &programs.emplace(key, std::move(p)).first->second;
    }

    // Binds the framebuffer that drawing into `target` (null = screen) goes to; answers its size.
    Vector2Int BindDrawTarget(RenderTexture* target) {
        // A null target means the `screen` texture if there is one, and the window's framebuffer 0
        // otherwise. The size returned is what the projection and viewport are built from.
        if (!target && screen) target = screen.get();
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return {screenW, screenH};
        }
        GlTarget* t = EnsureTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t->msaaFbo ? t->msaaFbo : t->fbo);
        return {t->width, t->height};
    }

    // Finishes a pass: copies multisampled colour into the texture others sample, then renews its
    // mip levels if asked. Framebuffer 0 needs neither.
    void ResolveTarget(RenderTexture* target) {
        if (!target && screen) target = screen.get();
        if (!target) return;
        GlTarget* t = EnsureTarget(*target);
        if (t->msaaFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t->msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->fbo);
            // Source and destination rectangles are the same because ES 3 allows no scaling or
            // shifting when it resolves samples. Depth and stencil are not copied.
            glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        }
        if (target->useMipMap) {
            Texture& color = *target->ColorTexture();
            auto* h = static_cast<GlTexture*>(color.gpuHandle.get());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, h->id);
            glGenerateMipmap(GL_TEXTURE_2D);
            // The levels exist now, so MinFilter may choose a mipmap filter from the next bind on.
            h->mipmaps = true;
            h->filter = static_cast<FilterMode>(-1);   // sampler state again on next bind
        }
    }

    // Answers the draw calls made.
    int DrawBatches(const std::vector<const DrawBatch*>& order, const Matrix4x4& projection, Vector2Int size,
                    bool depthTest);
    // Pixels of the target the next DrawBatches maps clip space to (whole target when unset).
    std::optional<Rect> viewport;
};

namespace {

// Alpha has factors of its own in the Alpha mode: half-transparent paint over a target alpha of
// 0.5 gives 0.5 + 0.5 x 0.5 = 0.75. With the colour's factors it would be 0.25 + 0.25 = 0.5, and a
// render texture would come out too transparent.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
}

// The reference is held to 0..255, the range of the 8-bit stencil.
void ApplyStencil(StencilOp op, int ref) {
    GLint r = std::clamp(ref, 0, 255);
    switch (op) {
        case StencilOp::None:
            glDisable(GL_STENCIL_TEST);
            return;
        case StencilOp::Push:
            glEnable(GL_STENCIL_TEST);
            // Compares with the parent's depth, so a nested mask stays inside its parent: with ref
            // 2, pixels at 1 rise to 2, while pixels at 0, outside the outer mask, keep 0.
            glStencilFunc(GL_EQUAL, std::max(0, r - 1), 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            glStencilMask(0xFF);
            return;
        case StencilOp::Test:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, r, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Children must leave the mask values alone, or a later Pop would not find them.
            glStencilMask(0x00);
            return;
        case StencilOp::Pop:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, r, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            glStencilMask(0xFF);
            return;
    }
}

// Whether two neighbours can share one draw call, so it has to cover all that DrawBatches sets per
// call. Materials, textures and keyword lists are compared by pointer: equal content in separate
// objects costs one more call but draws the same. The sort key is left out because the order is
// settled by now.
bool SameState(const DrawBatch& a, const DrawBatch& b) {
    auto sameRect = [](const std::optional<Rect>& x, const std::optional<Rect>& y) {
        return x.has_value() == y.has_value() && (!x || *x == *y);
    };
    if (a.material != b.material || a.texture != b.texture || a.alpha != b.alpha || a.blend != b.blend ||
        a.keywords != b.keywords ||
        a.stencil != b.stencil || a.stencilRef != b.stencilRef || a.colorWrite != b.colorWrite ||
        !sameRect(a.clipRect, b.clipRect))
        return false;
    // The 16 floats lie in one block. The matrix must match because a call has a single u_MVP.
    return std::equal(&a.model.m[0][0], &a.model.m[0][0] + 16, &b.model.m[0][0]);
}

}  // namespace

int Renderer::State::DrawBatches(const std::vector<const DrawBatch*>& order, const Matrix4x4& projection,
                                 Vector2Int size, bool depthTest) {
    // One vertex and index buffer for the whole list; each batch draws a range of it.
    vertexScratch.clear();
    indexScratch.clear();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;   // index offset, count
    ranges.reserve(order.size());
    for (const DrawBatch* b : order) {
        std::size_t start = indexScratch.size();
        if (b->mesh && !b->mesh->vertices.empty()) {
            // Indices are shifted by the vertices already packed: after a mesh of 4 vertices,
            // index 2 of the next one becomes 6.
            auto base = static_cast<std::uint32_t>(vertexScratch.size());
            auto vcount = static_cast<std::uint32_t>(b->mesh->vertices.size());
            vertexScratch.insert(vertexScratch.end(), b->mesh->vertices.begin(), b->mesh->vertices.end());
            for (std::uint32_t i : b->mesh->indices)
                if (i < vcount) indexScratch.push_back(base + i);   // out-of-range indices are dropped
            // Cuts an incomplete triangle off the end, 5 indices becoming 3, so the next batch
            // starts on a triangle boundary when both are merged into one draw.
            indexScratch.resize(start + (indexScratch.size() - start) / 3 * 3);
        }
        // Batches without geometry get an entry with count 0 as well, because ranges[i] must
        // belong to order[i].
        ranges.emplace_back(start, indexScratch.size() - start);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // New storage on every pass lets the driver keep the old contents for draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch.size() * sizeof(UIVertex)),
                 vertexScratch.data(), GL_STREAM_DRAW);
    // The element buffer binding belongs to the vertex array, so it is made while `vao` is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)),
                 indexScratch.data(), GL_STREAM_DRAW);

    if (viewport)
        glViewport(static_cast<GLint>(viewport->x), static_cast<GLint>(viewport->y), static_cast<GLsizei>(viewport->width),
                   static_cast<GLsizei>(viewport->height));
    else
        glViewport(0, 0, size.x, size.y);
    glDisable(GL_CULL_FACE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    // Its shader is "UI/Default", and with no properties set its colour reads as white.
    static const Material kDefaultMaterial;
    int calls = 0;
    for (std::size_t i = 0; i < order.size();) {
        const DrawBatch& b = *order[i];
        std::size_t offset = ranges[i].first, count = ranges[i].second;
        // Packing put the ranges end to end, so a run of batches is one longer range: two quads of
        // 6 indices become one call of 12. Only direct neighbours are joined, which keeps the
        // drawing order.
        std::size_t j = i + 1;
        // Merge following batches with the same state into one draw.
        while (j < order.size() && SameState(b, *order[j]) && ranges[j].first == offset + count) {
            count += ranges[j].second;
            ++j;
        }
        // Moves on before any `continue` below; otherwise an empty or undrawable run would loop
        // forever.
        i = j;
        if (count == 0) continue;

        const Material& mat = b.material ? *b.material : kDefaultMaterial;
        std::string err;
        const std::set<std::string>* keywords = &mat.Keywords();
        std::set<std::string> merged;
        // The material may be shared with other batches, so the extra keywords go into a copy of
        // its set.
        if (b.keywords && !b.keywords->empty()) {
            merged = mat.Keywords();
            merged.insert(b.keywords->begin(), b.keywords->end());
            keywords = &merged;
        }
        Program* prog = GetProgram(mat.shader, *keywords, &err);
        if (!prog) {
            // insert() reports whether the key is new, so the message is logged the first time
            // only; the batch is drawn with the fallback each time.
            if (reportedFailures.insert(KeywordKey(mat.shader, *keywords)).second)
                Debug::LogError("Renderer: " + err + "; drawing with UI/Default");
            prog = GetProgram("UI/Default", {}, nullptr);
            if (!prog) continue;
        }
        glUseProgram(prog->id);
        Matrix4x4 mvp = projection * b.model;
        glUniformMatrix4fv(prog->Uniform("u_MVP"), 1, GL_FALSE, &mvp.m[0][0]);
        glUniform1f(prog->Uniform("u_Alpha"), b.alpha);
        Color c = mat.color();
        glUniform4f(prog->Uniform("_Color"), c.r, c.g, c.b, c.a);
        // A missing vector reads as zero, which would put every vertex on one texel, so the
        // neutral scale 1 and offset 0 stand in.
        Vector4 st = mat.HasProperty("_MainTex_ST") ? mat.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
        glUniform4f(prog->Uniform("_MainTex_ST"), st.x, st.y, st.z, st.w);
        std::shared_ptr<Texture> main = b.texture ? b.texture : mat.mainTexture();
        Texture& mainTex = main ? *main : *white;
        // Kept at 1 or more because the shader gets the reciprocals: 256 x 128 gives (1/256,
        // 1/128, 256, 128).
        float tw = static_cast<float>(std::max(1, mainTex.Width())), th = static_cast<float>(std::max(1, mainTex.Height()));
        glUniform4f(prog->Uniform("_MainTex_TexelSize"), 1 / tw, 1 / th, tw, th);
        for (const auto& [name, v] : mat.Floats()) glUniform1f(prog->Uniform(name), v);
        // The _ST vector was set above together with its default, and likewise _Color in the loop
        // after this one.
        for (const auto& [name, v] : mat.Vectors())
            if (name != "_MainTex_ST") glUniform4f(prog->Uniform(name), v.x, v.y, v.z, v.w);
        for (const auto& [name, v] : mat.Colors())
            if (name != "_Color") glUniform4f(prog->Uniform(name), v.r, v.g, v.b, v.a);

        glActiveTexture(GL_TEXTURE0);
        BindTexture(mainTex);
        glUniform1i(prog->Uniform("_MainTex"), 0);
        int unit = 1;
        for (const auto& [name, tex] : mat.Textures()) {
            // Unit 0 holds the main texture, which leaves units 1 to 7 for the others.
            if (name == "_MainTex" || unit >= 8) continue;
            GLint loc = prog->Uniform(name);
            // A texture the shader does not sample takes no unit and is not uploaded.
            if (loc < 0) continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            BindTexture(tex ? *tex : *white);
            glUniform1i(loc, unit);
            ++unit;
        }
        // ResolveTarget and EnsureTarget use unit 0 as well, so the active unit is put back.
        glActiveTexture(GL_TEXTURE0);

        ApplyBlend(b.blend);
        ApplyStencil(b.stencil, b.stencilRef);
        GLboolean cw = b.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(cw, cw, cw, cw);
        if (b.clipRect || damage) {
            glEnable(GL_SCISSOR_TEST);
            PixelBox box = b.clipRect ? OuterPixels(*b.clipRect) : *damage;
            // A partial redraw must not write outside its region even where the clip rect is
            // larger. If the two do not meet, the sizes clamp to 0 and nothing is drawn.
            if (b.clipRect && damage) box = box.Intersect(*damage);
            glScissor(box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an element buffer bound, GL takes this pointer as a byte offset: index 6 is byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset * sizeof(std::uint32_t)));
        ++calls;
    }
    // Puts back the state other code counts on: a scissor left on would also cut blits, and closed
    // masks would weaken clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Holds one pass's count; DrawInto replaces it by the sum when a screen frame took several
    // regions.
    lastDrawCalls = calls;
    totalDrawCalls += calls;
    return calls;
}

DriverHeapScope::DriverHeapScope() : _start(-1) {
    // _start stays at -1 in scopes that do not measure, and the destructor goes by that.
    if (g_heapAccounts && g_heapDepth++ == 0) _start = HeapInUse();   // the outermost scope measures
}

DriverHeapScope::~DriverHeapScope() {
    // Accounting may be switched off while a scope is open; the depth is then above 0 and still
    // has to be counted down.
    if (!g_heapAccounts && g_heapDepth == 0) return;
    --g_heapDepth;
    if (_start >= 0) g_driverHeap += HeapInUse() - _start;
}

void Renderer::SetDriverHeapAccounts(bool on) { g_heapAccounts = on; }
long long Renderer::DriverHeapBytes() { return g_driverHeap; }

Renderer::Renderer() : _s(std::make_unique<State>()) {}

Renderer::~Renderer() {
    DriverHeapScope heap;
    if (g_main == this) g_main = nullptr;
    if (_s->context && _s->context->MakeCurrent()) {
        // Objects still owned by textures are left to the context's destruction.
        _s->FlushDeletions();
        for (auto& [key, p] : _s->programs)
            if (p.id) glDeleteProgram(p.id);
        if (_s->vbo) glDeleteBuffers(1, &_s->vbo);
        if (_s->ibo) glDeleteBuffers(1, &_s->ibo);
        if (_s->vao) glDeleteVertexArrays(1, &_s->vao);
    }
    // Their handles queue their names, so they go before the queue does. Those names are not
    // deleted one by one; the end of the context frees them.
    _s->screen.reset();
    _s->white.reset();
    _s->queue.reset();
}

// Takes over the context and answers null with a reason in `error` on failure. A failure after the
// Renderer exists is cleaned up by its destructor.
std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<IGraphicsContext> context, int screenWidth,
                                           int screenHeight, std::string* error) {
    DriverHeapScope heap;
    if (!context) {
        if (error) *error = "no graphics context";
        return nullptr;
    }
    if (!context->MakeCurrent()) {
        if (error) *error = "cannot make the graphics context current";
        return nullptr;
    }
    // glGetString answers null without a working context, so the pointer is checked before it is
    // put into a string.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (!version || major < 3) {
        if (error) *error = std::string("OpenGL ES 3 is required, got ") + (version ? version : "none");
        return nullptr;
    }
    // The driver's names are device facts the rest of the program reads (the device classifier).
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Application::SetGraphicsDevice(vendor ? vendor : "", device ? device : "");
    std::unique_ptr<Renderer> r(new Renderer());
    State& s = *r->_s;
    s.context = std::move(context);
    s.generation = g_nextGeneration++;
    glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ibo);
    // The attribute pointers below remember `vbo` by name, so DrawBatches refills that buffer and
    // never has to set the layout again.
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised: the bytes 0..255 reach the shader as 0.0..1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    const std::size_t uvOffsets[] = {offsetof(UIVertex, uv0), offsetof(UIVertex, uv1), offsetof(UIVertex, uv2),
                                     offsetof(UIVertex, uv3)};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                              reinterpret_cast<const void*>(uvOffsets[i]));
    }
    glBindVertexArray(0);
    s.white = Texture::Create(1, 1, Color32(255, 255, 255, 255));
    s.white->name = "white";
    s.shaders["UI/Default"] = ShaderSource{kDefaultVertex, kDefaultFragment};
    std::string err;
    // Compiled right away because it is the fallback for every other shader; without it the
    // renderer could not promise to draw a batch.
    if (!s.GetProgram("UI/Default", {}, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    if (s.context->HasDefaultFramebuffer()) {
        s.backBufferKept = s.context->SwapKeepsBackBuffer();
        Debug::Log(s.backBufferKept ? "Renderer: the window keeps its frame between swaps; frames draw only what changed into it"
                                    : "Renderer: the window does not keep its frame between swaps; frames are drawn aside and copied to it");
    }
    // Has to follow the back buffer question above, since its answer decides whether SetScreenSize
    // makes the `screen` texture.
    r->SetScreenSize(screenWidth, screenHeight);
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int screenWidth, int screenHeight, std::string* error) {
    auto ctx = CreateSurfacelessContext(error);
    if (!ctx) return nullptr;
    return Create(std::move(ctx), screenWidth, screenHeight, error);
}

Renderer* Renderer::Main() { return g_main; }
void Renderer::SetMain(Renderer* renderer) { g_main = renderer; }

void Renderer::RegisterShader(const std::string& name, ShaderSource source) {
    _s->shaders[name] = std::move(source);
    // Drop compiled variants of the old source.
    _s->context->MakeCurrent();
    for (auto it = _s->programs.begin(); it != _s->programs.end();) {
        // The "|" keeps other shaders out: for "UI/Default" it matches "UI/Default|A" but not
        // "UI/Default2".
        if (it->first == name || it->first.rfind(name + "|", 0) == 0) {
            if (it->second.id) glDeleteProgram(it->second.id);
            it = _s->programs.erase(it);
        } else {
            ++it;
        }
    }
    // Forgotten along with the programs, so a failure of the new source is logged again.
    for (auto it = _s->reportedFailures.begin(); it != _s->reportedFailures.end();) {
        if (*it == name || it->rfind(name + "|", 0) == 0)
            it = _s->reportedFailures.erase(it);
        else
            ++it;
    }
}

bool Renderer::HasShader(const std::string& name) const {
    return _s->shaders.count(name) != 0 || SharedShaders().count(name) != 0;
}

void Renderer::RegisterSharedShader(const std::string& name, ShaderSource source) {
    SharedShaders()[name] = source;
    // Renderers that compiled an older source keep it; shared sources are registered before first use.
}

bool Renderer::HasSharedShader(const std::string& name) { return SharedShaders().count(name) != 0; }

// Fills the program cache ahead of use. A later draw with the same shader and keywords finds the
// variant there, whatever order the keywords are listed in.
bool Renderer::CompileShader(const std::string& name, const std::vector<std::string>& keywords, std::string* error) {
    _s->context->MakeCurrent();
    return _s->GetProgram(name, std::set<std::string>(keywords.begin(), keywords.end()), error) != nullptr;
}

int Renderer::ScreenWidth() const { return _s->screenW; }
int Renderer::ScreenHeight() const { return _s->screenH; }

// For a window its drawable size overrides the arguments, except where it reports 0. A changed
// size voids the remembered frame, because the kept pixels no longer fit.
void Renderer::SetScreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (_s->context->HasDefaultFramebuffer()) {
        Vector2Int d = _s->context->DrawableSize();
        if (d.x > 0) width = d.x;
        if (d.y > 0) height = d.y;
    }
    if (width != _s->screenW || height != _s->screenH) _s->shownFrame.reset();
    _s->screenW = width;
    _s->screenH = height;
    // Frames go directly into the back buffer, so no texture is needed.
    if (_s->backBufferKept) return;
    if (!_s->screen || _s->screen->Width() != width || _s->screen->Height() != height) {
        _s->screen = RenderTexture::Create(width, height, 8, 1);   // the UI needs a stencil, no depth
        _s->screen->name = "screen";
        // The new texture holds no earlier frame, so the next one must be drawn whole.
        _s->shownFrame.reset();
    }
}

void Renderer::Draw(const DrawList& list, RenderTexture* target) { DrawInto(list, target, false); }

void Renderer::DrawScreenChanges(const DrawList& list) { DrawInto(list, nullptr, true); }

// The summed areas of the regions drawn in the last screen pass; 0 when nothing had changed.
long long Renderer::LastScreenPixels() const { return _s->lastScreenPixels; }

bool Renderer::ScreenIsTheBackBuffer() const { return _s->backBufferKept; }

// The common path of Draw and DrawScreenChanges. `changesOnly` matters for the screen alone, where
// the last frame's batches are remembered.
void Renderer::DrawInto(const DrawList& list, RenderTexture* target, bool changesOnly) {
    State& s = *_s;
    DriverHeapScope heap;
    if (!s.context->MakeCurrent()) return;
    // The screen may show the target: its new content is not in the screen's draw list.
    if (target) FrameLoop::Instance().RequestRedraw();
    s.FlushDeletions();
    // A window may have been resized since the last frame; this must happen before the target is
    // bound and its size is used below.
    if (!target && s.context->HasDefaultFramebuffer()) SetScreenSize(s.screenW, s.screenH);
    Vector2Int size = s.BindDrawTarget(target);
    std::vector<const DrawBatch*> order;
    order.reserve(list.batches.size());
    for (const auto& b : list.batches) order.push_back(&b);
    // Stable, so batches with equal keys stay in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawBatch* a, const DrawBatch* b) { return a->sortKey < b->sortKey; });
    Matrix4x4 proj = list.projection
                         ? *list.projection
                         : Matrix4x4::Ortho(0, static_cast<float>(size.x), 0, static_cast<float>(size.y), -10000, 10000);
    if (target) {
        if (list.clearColor) ClearTarget(*list.clearColor, std::nullopt);
        s.DrawBatches(order, proj, size, false);
        s.ResolveTarget(target);
        // Gives the colour texture a new version, so the fingerprint of a batch that shows it
        // changes and the screen redraws that place.
        target->ColorTexture()->NoteContentChanged();
        return;
    }
    // The screen keeps its pixels between frames: with a clear colour and the same projection and size,
    // only the regions where batches changed, came or went are cleared and drawn again.
    std::vector<ShownBatch> shown(order.size());
    // Both values are worked out for whole frames too, since the next call compares against them.
    for (std::size_t i = 0; i < order.size(); ++i) shown[i] = {DrawBatchSignature(*order[i]), BatchBox(*order[i], proj, size)};
    DrawList frame;
    frame.clearColor = list.clearColor;
    frame.projection = list.projection;
    // The list without batches covers the clear colour and projection; the size is mixed in. If
    // any of these changes, pixels may differ everywhere and no region can be kept.
    const std::uint64_t frameKey = DrawListSignature(frame) ^ (static_cast<std::uint64_t>(size.x) << 32) ^
                                   static_cast<std::uint64_t>(size.y);
    const PixelBox whole{0, 0, size.x, size.y};
    std::vector<PixelBox> regions{whole};
    // A clear colour is required because a region has to be wiped before it is redrawn; blending
    // over the old pixels would show both frames.
    if (changesOnly && list.clearColor && s.shownFrame == frameKey) regions = ChangedRegions(s.shown, shown, whole);
    int calls = 0;
    long long pixels = 0;
    for (const PixelBox& region : regions) {
        if (region == whole) {
            s.damage.reset();
            if (list.clearColor) ClearTarget(*list.clearColor, std::nullopt);
            calls += s.DrawBatches(order, proj, size, false);
        } else {
            s.damage = region;
            // Regions other than the whole come from ChangedRegions, which is asked only when a
            // clear colour is set, so the dereference holds.
            ClearTarget(*list.clearColor, region);
            std::vector<const DrawBatch*> inside;
            // Unchanged batches that reach into the region are drawn again as well, in order,
            // because the clear removed them too.
            for (std::size_t i = 0; i < order.size(); ++i)
                if (!shown[i].box.Intersect(region).Empty()) inside.push_back(order[i]);
            calls += s.DrawBatches(inside, proj, size, false);
        }
        pixels += region.Area();
    }
    // Otherwise the next pass into a render texture would be cut to a region of the screen.
    s.damage.reset();
    // What stays on screen without being drawn again still counts as drawn (its atlas is in use).
    if (regions.size() != 1 || regions[0] != whole)
        for (const DrawBatch* b : order) s.MarkShown(*b);
    // DrawBatches left the count of its last pass, or an older one if no region was drawn.
    s.lastDrawCalls = calls;
    s.lastScreenPixels = pixels;
    s.shown = std::move(shown);
    s.shownFrame = frameKey;
    s.ResolveTarget(nullptr);
    if (s.context->HasDefaultFramebuffer() && s.screen) {
        // The window shows the whole screen; its back buffer keeps nothing across a swap.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.EnsureTarget(*s.screen)->fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Same size on both sides, so pixels are copied one to one.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ++s.drawnScreens;
}

std::uint64_t Renderer::DrawnScreens() const { return _s->drawnScreens; }

// Frees the GPU copies of atlases whose last stamp is below `drawnScreens`. With DrawnScreens() at
// 10, the next pass stamps 10 and raises the count to 11: passing 10 keeps the atlases of that
// pass, passing 11 releases them.
int Renderer::ReleaseAtlasesNotDrawnSince(std::uint64_t drawnScreens) {
    State& s = *_s;
    DriverHeapScope heap;
    if (!s.context->MakeCurrent()) return 0;
    int released = 0;
    Texture::ForEachLive([&](Texture& t) {
        // Only textures that can be read again from their source qualify; BindTexture reloads them
        // when they are next drawn.
        if (t.use != TextureUse::SpriteAtlas || !t.HasPixelSource()) return;
        GlTexture* h = s.HandleOf(t);
        if (!h || h->lastDrawn >= drawnScreens) return;
        t.gpuHandle.reset();   // queues the GL object for deletion
        t.gpuVersion = 0;
        ++released;
    });
    s.FlushDeletions();
    return released;
}

// Draws meshes with a given view and projection, into a part of the target if `viewport` is set,
// with depth testing when the target has a depth buffer. Unlike DrawInto it clears only if a
// colour is passed.
void Renderer::RenderMeshes(RenderTexture& target, const Matrix4x4& viewProjection,
                            const std::vector<DrawBatch>& items, std::optional<Color> clearColor,
                            std::optional<Rect> viewport) {
    State& s = *_s;
    DriverHeapScope heap;
    if (!s.context->MakeCurrent()) return;
    FrameLoop::Instance().RequestRedraw();
    s.FlushDeletions();
    Vector2Int size = s.BindDrawTarget(&target);
    if (viewport) {
        // Whole pixels inside the target.
        const float x0 = std::clamp(std::round(viewport->x), 0.0f, static_cast<float>(size.x));
        const float y0 = std::clamp(std::round(viewport->y), 0.0f, static_cast<float>(size.y));
        // The lower bound is x0, so the width cannot be negative: x = 790 with width 50 on a
        // target 800 wide gives 790 to 800, 10 pixels.
        const float x1 = std::clamp(std::round(viewport->xMax()), x0, static_cast<float>(size.x));
        const float y1 = std::clamp(std::round(viewport->yMax()), y0, static_cast<float>(size.y));
        viewport = Rect(x0, y0, x1 - x0, y1 - y0);
        if (viewport->width <= 0 || viewport->height <= 0) return;
    }
    if (clearColor) {
        // glClear ignores the viewport, so the scissor limits it to that part. DrawBatches turns
        // the scissor off again, even with no items.
        if (viewport) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(viewport->x), static_cast<GLint>(viewport->y),
                      static_cast<GLsizei>(viewport->width), static_cast<GLsizei>(viewport->height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(clearColor->r, clearColor->g, clearColor->b, clearColor->a);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    std::vector<const DrawBatch*> order;
    for (const auto& b : items) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawBatch* a, const DrawBatch* b) { return a->sortKey < b->sortKey; });
    s.viewport = viewport;
    // 8 bits means a stencil without depth, so depth testing starts above that.
    s.DrawBatches(order, viewProjection, size, target.DepthBits() > 8);
    // Applies to one pass; left set, it would squeeze the next one into the same rectangle.
    s.viewport.reset();
    s.ResolveTarget(&target);
    target.ColorTexture()->NoteContentChanged();
}

// Draws `source` as one quad over the whole target through the ordinary Draw path, so a material
// can process it on the way.
void Renderer::Blit(const std::shared_ptr<Texture>& source, RenderTexture* target,
                    std::shared_ptr<const Material> material) {
    // Sampling a texture while drawing into it is undefined in GL, so that case is refused with a
    // log message.
    if (!source || (target && source == target->ColorTexture())) {
        Debug::LogError("Renderer: Blit needs a source other than its target");
        return;
    }
    Vector2Int size = target ? Vector2Int(target->Width(), target->Height()) : Vector2Int(_s->screenW, _s->screenH);
    auto mesh = std::make_shared<Mesh>();
    mesh->AddRect(Rect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)), Color32(255, 255, 255, 255));
    DrawList list;
    list.clearColor = Color::Clear();
    DrawBatch b;
    b.mesh = std::move(mesh);
    b.material = std::move(material);
    b.texture = source;
    // Without blending the source's alpha is copied as it is instead of being mixed with the
    // cleared target.
    b.blend = BlendMode::Opaque;
    list.Add(std::move(b));
    Draw(list, target);
}

// Answers the part of the rectangle that lies inside the target, bottom row first, so the result
// can be smaller than asked: x = -10 with width 50 gives 40 columns. It is empty when nothing
// overlaps or the context cannot be made current.
std::vector<Color32> Renderer::ReadPixels(int x, int y, int width, int height, RenderTexture* target) {
    State& s = *_s;
    DriverHeapScope heap;
    std::vector<Color32> out;
    if (!s.context->MakeCurrent()) return out;
    RenderTexture* rt = target ? target : s.screen.get();
    int tw = rt ? rt->Width() : s.screenW, th = rt ? rt->Height() : s.screenH;
    int x0 = std::clamp(x, 0, tw), y0 = std::clamp(y, 0, th);
    int x1 = std::clamp(x + std::max(0, width), 0, tw), y1 = std::clamp(y + std::max(0, height), 0, th);
    if (x1 <= x0 || y1 <= y0) return out;
    // Reads from the resolved framebuffer, because glReadPixels cannot read a multisampled one.
    if (rt)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.EnsureTarget(*rt)->fbo);
    else
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.resize(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

std::shared_ptr<Texture> Renderer::ReadTexture(RenderTexture* target) {
    RenderTexture* rt = target ? target : _s->screen.get();
    int w = rt ? rt->Width() : _s->screenW, h = rt ? rt->Height() : _s->screenH;
    auto tex = Texture::Create(w, h);
    // SetPixels32 ignores a vector of the wrong size, so after a failed read the texture stays
    // transparent black.
    tex->SetPixels32(ReadPixels(0, 0, w, h, target));
    tex->Apply();
    return tex;
}

std::vector<std::uint8_t> Renderer::CaptureScreenPng(RenderTexture* target) {
    return ReadTexture(target)->EncodePng();
}

bool Renderer::SaveScreenshot(const std::string& path, RenderTexture* target) {
    return Texture::WriteFile(path, CaptureScreenPng(target));
}

// Shows the frame on the window; without a window framebuffer there is nothing to swap.
void Renderer::Present() {
    DriverHeapScope heap;
    if (_s->context->HasDefaultFramebuffer()) _s->context->SwapBuffers();
}

int Renderer::LastDrawCalls() const { return _s->lastDrawCalls; }
long long Renderer::TotalDrawCalls() const { return _s->totalDrawCalls; }
void Renderer::ResetStats() {
    _s->lastDrawCalls = 0;
    _s->totalDrawCalls = 0;
}

namespace {
// glGetString can answer null, which std::string must not be built from, so that becomes an empty
// string.
std::string GlString(GLenum e) {
    const char* s = reinterpret_cast<const char*>(glGetString(e));
    return s ? s : "";
}
}  // namespace

// The strings describe whichever context is current, so this renderer's own is selected first,
// here and in the two methods below.
std::string Renderer::GpuVendor() const {
    _s->context->MakeCurrent();
    return GlString(GL_VENDOR);
}
std::string Renderer::GpuRenderer() const {
    _s->context->MakeCurrent();
    return GlString(GL_RENDERER);
}
std::string Renderer::GlVersion() const {
    _s->context->MakeCurrent();
    return GlString(GL_VERSION);
}
const IGraphicsContext& Renderer::Context() const { return *_s->context; }

}  // namespace Engine
