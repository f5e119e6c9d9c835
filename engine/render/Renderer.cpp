#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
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

const char* kAttribNames[] = {"a_Position", "a_Color", "a_TexCoord0", "a_TexCoord1", "a_TexCoord2", "a_TexCoord3"};

Renderer* g_main = nullptr;

// Driver heap accounts (see Renderer::DriverHeapBytes); scopes do not nest.
bool g_heapAccounts = false;
int g_heapDepth = 0;
long long g_driverHeap = 0;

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
    static std::map<std::string, ShaderSource> shaders;
    return shaders;
}
std::uint64_t g_nextGeneration = 1;

// GL objects whose owners died; deleted the next time the renderer's context is current.
struct DeletionQueue {
    std::vector<GLuint> textures, framebuffers, renderbuffers;
};

struct GlTexture {
    std::uint64_t generation;
    std::weak_ptr<DeletionQueue> queue;
    GLuint id = 0;
    int width = 0, height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool mipmaps = false;
    std::uint64_t lastDrawn = 0;   // the renderer's screen count when it was last bound
    ~GlTexture() {
        if (auto q = queue.lock()) q->textures.push_back(id);
    }
};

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
            q->framebuffers.push_back(fbo);
            if (msaaFbo) q->framebuffers.push_back(msaaFbo);
            if (colorRb) q->renderbuffers.push_back(colorRb);
            if (depthRb) q->renderbuffers.push_back(depthRb);
        }
    }
};

struct Program {
    GLuint id = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> uniforms;
    GLint Uniform(const std::string& name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        uniforms.emplace(name, loc);
        return loc;
    }
};

std::string KeywordKey(const std::string& shader, const std::set<std::string>& keywords) {
    std::string key = shader;
    for (const auto& k : keywords) key += "|" + k;
    return key;
}

bool CompileStage(GLenum type, const std::string& src, GLuint& out, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {0};
        glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
        log = (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buf);
        glDeleteShader(s);
        return false;
    }
    out = s;
    return true;
}

bool ValidKeyword(const std::string& k) {
    if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
    return std::all_of(k.begin(), k.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

struct Renderer::State {
    std::unique_ptr<IGraphicsContext> context;
    std::uint64_t generation = 0;
    std::shared_ptr<DeletionQueue> queue = std::make_shared<DeletionQueue>();
    std::map<std::string, ShaderSource> shaders;
    std::map<std::string, Program> programs;   // by shader name + keywords
    std::set<std::string> reportedFailures;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::shared_ptr<Texture> white;
    std::shared_ptr<RenderTexture> screen;     // headless only
    int screenW = 0, screenH = 0;
    int maxSamples = 1;
    int lastDrawCalls = 0;
    long long totalDrawCalls = 0;
    std::uint64_t drawnScreens = 0;
    std::vector<UIVertex> vertexScratch;
    std::vector<std::uint32_t> indexScratch;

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

    GlTexture* HandleOf(Texture& t) {
        auto* h = static_cast<GlTexture*>(t.gpuHandle.get());
        return h && h->generation == generation ? h : nullptr;
    }

    static GLint MinFilter(FilterMode f, bool mips) {
        if (f == FilterMode::Point) return GL_NEAREST;
        return mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    }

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
        t.gpuHandle = std::move(h);
        t.gpuVersion = 0;
        return ref;
    }

    // Binds `t` on the active unit, uploading its pixels when they changed.
    void BindTexture(Texture& t) {
        GlTexture* h = HandleOf(t);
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
        if (t.gpuVersion != t.Version() && (t.IsReadable() || t.HasPixelSource())) {
            // In the start-up trace: an upload waits for the rasteriser when a queued frame still reads the texture.
            std::optional<StartupTrace::Scope> span;
            if (StartupTrace::Recording())
                span.emplace("upload " + t.name + " " + std::to_string(t.Width()) + "x" + std::to_string(t.Height()) +
                                 (t.IsReadable() ? "" : " decoded"),
                             0.0003);
            std::vector<Color32> reloaded;   // pixels dropped after an upload, read again for this renderer
            if (!t.IsReadable()) reloaded = t.LoadPixelsFromSource();
            const auto& px = t.IsReadable() ? t.GetPixels32() : reloaded;
            if (t.Width() > 0 && t.Height() > 0 && px.size() == static_cast<std::size_t>(t.Width()) * t.Height()) {
                glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                if (h->width == t.Width() && h->height == t.Height())
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                 px.data());
                h->width = t.Width();
                h->height = t.Height();
                h->mipmaps = t.filterMode == FilterMode::Trilinear;
                if (h->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
                h->filter = static_cast<FilterMode>(-1);   // force the sampler state below
            }
            t.gpuVersion = t.Version();
            if (t.DropPixelsAfterUpload()) t.ReleaseCpuPixels();
        }
        ApplySampler(*h, t.filterMode, t.wrapMode);
    }

    GlTarget* EnsureTarget(RenderTexture& rt) {
        auto* h = static_cast<GlTarget*>(rt.gpuHandle.get());
        if (h && h->generation == generation) return h;
        auto t = std::make_shared<GlTarget>();
        t->generation = generation;
        t->queue = queue;
        t->width = rt.Width();
        t->height = rt.Height();
        t->depthBits = rt.DepthBits();
        t->samples = std::min(rt.AntiAliasing(), std::max(1, maxSamples));
        Texture& color = *rt.ColorTexture();
        glActiveTexture(GL_TEXTURE0);
        BindTexture(color);   // allocates the colour texture
        t->colorHandle = color.gpuHandle;
        GLuint colorId = static_cast<GlTexture*>(color.gpuHandle.get())->id;
        GLenum depthFormat = t->depthBits >= 24 ? GL_DEPTH24_STENCIL8 : t->depthBits > 8 ? GL_DEPTH_COMPONENT16 : GL_STENCIL_INDEX8;
        GLenum depthAttach = t->depthBits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT
                             : t->depthBits > 8  ? GL_DEPTH_ATTACHMENT
                                                 : GL_STENCIL_ATTACHMENT;
        glGenFramebuffers(1, &t->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorId, 0);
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
        rt.gpuHandle = t;
        return t.get();
    }

    Program* GetProgram(const std::string& shader, const std::set<std::string>& keywords, std::string* error) {
        auto src = shaders.find(shader);
        if (src == shaders.end()) {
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
        std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
        for (const auto& k : keywords)
            if (ValidKeyword(k)) header += "#define " + k + " 1\n";
        Program p;
        std::string log;
        GLuint vs = 0, fs = 0;
        bool ok = CompileStage(GL_VERTEX_SHADER, header + src->second.vertex, vs, log) &&
                  CompileStage(GL_FRAGMENT_SHADER, header + src->second.fragment, fs, log);
        if (ok) {
            p.id = glCreateProgram();
            glAttachShader(p.id, vs);
            glAttachShader(p.id, fs);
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
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        if (!ok) {
            p.failed = true;
            programs.emplace(key, p);
            if (error) *error = "shader " + shader + ": " + log;
            return nullptr;
        }
        return &programs.emplace(key, std::move(p)).first->second;
    }

    // Binds the framebuffer that drawing into `target` (null = screen) goes to; answers its size.
    Vector2Int BindDrawTarget(RenderTexture* target) {
        if (!target && screen) target = screen.get();
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return {screenW, screenH};
        }
        GlTarget* t = EnsureTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t->msaaFbo ? t->msaaFbo : t->fbo);
        return {t->width, t->height};
    }

    void ResolveTarget(RenderTexture* target) {
        if (!target && screen) target = screen.get();
        if (!target) return;
        GlTarget* t = EnsureTarget(*target);
        if (t->msaaFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, t->msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->fbo);
            glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        }
        if (target->useMipMap) {
            Texture& color = *target->ColorTexture();
            auto* h = static_cast<GlTexture*>(color.gpuHandle.get());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, h->id);
            glGenerateMipmap(GL_TEXTURE_2D);
            h->mipmaps = true;
            h->filter = static_cast<FilterMode>(-1);   // sampler state again on next bind
        }
    }

    void DrawBatches(const std::vector<const DrawBatch*>& order, const Matrix4x4& projection, Vector2Int size,
                     bool depthTest);
    // Pixels of the target the next DrawBatches maps clip space to (whole target when unset).
    std::optional<Rect> viewport;
};

namespace {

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
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
    }
}

void ApplyStencil(StencilOp op, int ref) {
    GLint r = std::clamp(ref, 0, 255);
    switch (op) {
        case StencilOp::None:
            glDisable(GL_STENCIL_TEST);
            return;
        case StencilOp::Push:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, std::max(0, r - 1), 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            glStencilMask(0xFF);
            return;
        case StencilOp::Test:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, r, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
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

bool SameState(const DrawBatch& a, const DrawBatch& b) {
    auto sameRect = [](const std::optional<Rect>& x, const std::optional<Rect>& y) {
        return x.has_value() == y.has_value() && (!x || *x == *y);
    };
    if (a.material != b.material || a.texture != b.texture || a.alpha != b.alpha || a.blend != b.blend ||
        a.keywords != b.keywords ||
        a.stencil != b.stencil || a.stencilRef != b.stencilRef || a.colorWrite != b.colorWrite ||
        !sameRect(a.clipRect, b.clipRect))
        return false;
    return std::equal(&a.model.m[0][0], &a.model.m[0][0] + 16, &b.model.m[0][0]);
}

}  // namespace

void Renderer::State::DrawBatches(const std::vector<const DrawBatch*>& order, const Matrix4x4& projection,
                                  Vector2Int size, bool depthTest) {
    // One vertex and index buffer for the whole list; each batch draws a range of it.
    vertexScratch.clear();
    indexScratch.clear();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;   // index offset, count
    ranges.reserve(order.size());
    for (const DrawBatch* b : order) {
        std::size_t start = indexScratch.size();
        if (b->mesh && !b->mesh->vertices.empty()) {
            auto base = static_cast<std::uint32_t>(vertexScratch.size());
            auto vcount = static_cast<std::uint32_t>(b->mesh->vertices.size());
            vertexScratch.insert(vertexScratch.end(), b->mesh->vertices.begin(), b->mesh->vertices.end());
            for (std::uint32_t i : b->mesh->indices)
                if (i < vcount) indexScratch.push_back(base + i);   // out-of-range indices are dropped
            indexScratch.resize(start + (indexScratch.size() - start) / 3 * 3);
        }
        ranges.emplace_back(start, indexScratch.size() - start);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch.size() * sizeof(UIVertex)),
                 vertexScratch.data(), GL_STREAM_DRAW);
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

    static const Material kDefaultMaterial;
    int calls = 0;
    for (std::size_t i = 0; i < order.size();) {
        const DrawBatch& b = *order[i];
        std::size_t offset = ranges[i].first, count = ranges[i].second;
        std::size_t j = i + 1;
        // Merge following batches with the same state into one draw.
        while (j < order.size() && SameState(b, *order[j]) && ranges[j].first == offset + count) {
            count += ranges[j].second;
            ++j;
        }
        i = j;
        if (count == 0) continue;

        const Material& mat = b.material ? *b.material : kDefaultMaterial;
        std::string err;
        const std::set<std::string>* keywords = &mat.Keywords();
        std::set<std::string> merged;
        if (b.keywords && !b.keywords->empty()) {
            merged = mat.Keywords();
            merged.insert(b.keywords->begin(), b.keywords->end());
            keywords = &merged;
        }
        Program* prog = GetProgram(mat.shader, *keywords, &err);
        if (!prog) {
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
        Vector4 st = mat.HasProperty("_MainTex_ST") ? mat.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
        glUniform4f(prog->Uniform("_MainTex_ST"), st.x, st.y, st.z, st.w);
        std::shared_ptr<Texture> main = b.texture ? b.texture : mat.mainTexture();
        Texture& mainTex = main ? *main : *white;
        float tw = static_cast<float>(std::max(1, mainTex.Width())), th = static_cast<float>(std::max(1, mainTex.Height()));
        glUniform4f(prog->Uniform("_MainTex_TexelSize"), 1 / tw, 1 / th, tw, th);
        for (const auto& [name, v] : mat.Floats()) glUniform1f(prog->Uniform(name), v);
        for (const auto& [name, v] : mat.Vectors())
            if (name != "_MainTex_ST") glUniform4f(prog->Uniform(name), v.x, v.y, v.z, v.w);
        for (const auto& [name, v] : mat.Colors())
            if (name != "_Color") glUniform4f(prog->Uniform(name), v.r, v.g, v.b, v.a);

        glActiveTexture(GL_TEXTURE0);
        BindTexture(mainTex);
        glUniform1i(prog->Uniform("_MainTex"), 0);
        int unit = 1;
        for (const auto& [name, tex] : mat.Textures()) {
            if (name == "_MainTex" || unit >= 8) continue;
            GLint loc = prog->Uniform(name);
            if (loc < 0) continue;
            glActiveTexture(GL_TEXTURE0 + unit);
            BindTexture(tex ? *tex : *white);
            glUniform1i(loc, unit);
            ++unit;
        }
        glActiveTexture(GL_TEXTURE0);

        ApplyBlend(b.blend);
        ApplyStencil(b.stencil, b.stencilRef);
        GLboolean cw = b.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(cw, cw, cw, cw);
        if (b.clipRect) {
            glEnable(GL_SCISSOR_TEST);
            const Rect& r = *b.clipRect;
            int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
            int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(offset * sizeof(std::uint32_t)));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    lastDrawCalls = calls;
    totalDrawCalls += calls;
}

DriverHeapScope::DriverHeapScope() : _start(-1) {
    if (g_heapAccounts && g_heapDepth++ == 0) _start = HeapInUse();   // the outermost scope measures
}

DriverHeapScope::~DriverHeapScope() {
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
    _s->screen.reset();
    _s->white.reset();
    _s->queue.reset();
}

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
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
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
    if (!s.GetProgram("UI/Default", {}, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    if (!s.context->HasDefaultFramebuffer()) {
        s.screen = RenderTexture::Create(std::max(1, screenWidth), std::max(1, screenHeight), 8, 1);
        s.screen->name = "screen";
    }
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
        if (it->first == name || it->first.rfind(name + "|", 0) == 0) {
            if (it->second.id) glDeleteProgram(it->second.id);
            it = _s->programs.erase(it);
        } else {
            ++it;
        }
    }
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

bool Renderer::CompileShader(const std::string& name, const std::vector<std::string>& keywords, std::string* error) {
    _s->context->MakeCurrent();
    return _s->GetProgram(name, std::set<std::string>(keywords.begin(), keywords.end()), error) != nullptr;
}

int Renderer::ScreenWidth() const { return _s->screenW; }
int Renderer::ScreenHeight() const { return _s->screenH; }

void Renderer::SetScreenSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (_s->context->HasDefaultFramebuffer()) {
        Vector2Int d = _s->context->DrawableSize();
        _s->screenW = d.x > 0 ? d.x : width;
        _s->screenH = d.y > 0 ? d.y : height;
        return;
    }
    _s->screenW = width;
    _s->screenH = height;
    if (_s->screen->Width() != width || _s->screen->Height() != height) {
        _s->screen = RenderTexture::Create(width, height, 8, 1);   // the UI needs a stencil, no depth
        _s->screen->name = "screen";
    }
}

void Renderer::Draw(const DrawList& list, RenderTexture* target) {
    State& s = *_s;
    DriverHeapScope heap;
    if (!s.context->MakeCurrent()) return;
    // The screen may show the target: its new content is not in the screen's draw list.
    if (target) FrameLoop::Instance().RequestRedraw();
    s.FlushDeletions();
    if (!target && s.context->HasDefaultFramebuffer()) SetScreenSize(s.screenW, s.screenH);
    Vector2Int size = s.BindDrawTarget(target);
    if (list.clearColor) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(list.clearColor->r, list.clearColor->g, list.clearColor->b, list.clearColor->a);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    std::vector<const DrawBatch*> order;
    order.reserve(list.batches.size());
    for (const auto& b : list.batches) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawBatch* a, const DrawBatch* b) { return a->sortKey < b->sortKey; });
    Matrix4x4 proj = list.projection
                         ? *list.projection
                         : Matrix4x4::Ortho(0, static_cast<float>(size.x), 0, static_cast<float>(size.y), -10000, 10000);
    s.DrawBatches(order, proj, size, false);
    s.ResolveTarget(target);
    if (!target) ++s.drawnScreens;
}

std::uint64_t Renderer::DrawnScreens() const { return _s->drawnScreens; }

int Renderer::ReleaseAtlasesNotDrawnSince(std::uint64_t drawnScreens) {
    State& s = *_s;
    DriverHeapScope heap;
    if (!s.context->MakeCurrent()) return 0;
    int released = 0;
    Texture::ForEachLive([&](Texture& t) {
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
        const float x1 = std::clamp(std::round(viewport->xMax()), x0, static_cast<float>(size.x));
        const float y1 = std::clamp(std::round(viewport->yMax()), y0, static_cast<float>(size.y));
        viewport = Rect(x0, y0, x1 - x0, y1 - y0);
        if (viewport->width <= 0 || viewport->height <= 0) return;
    }
    if (clearColor) {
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
    s.DrawBatches(order, viewProjection, size, target.DepthBits() > 8);
    s.viewport.reset();
    s.ResolveTarget(&target);
}

void Renderer::Blit(const std::shared_ptr<Texture>& source, RenderTexture* target,
                    std::shared_ptr<const Material> material) {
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
    b.blend = BlendMode::Opaque;
    list.Add(std::move(b));
    Draw(list, target);
}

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
std::string GlString(GLenum e) {
    const char* s = reinterpret_cast<const char*>(glGetString(e));
    return s ? s : "";
}
}  // namespace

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
