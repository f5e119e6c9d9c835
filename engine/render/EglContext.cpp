// EGL context on Mesa's surfaceless platform: GL ES 3 with no display and no window.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/render/Renderer.h"

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace Engine {
namespace {

// Matches a whole name in a space-separated list; a plain substring test would also accept a
// longer name that merely contains it. A null list, which eglQueryString returns on failure,
// counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

class SurfacelessContext final : public IGraphicsContext {
public:
    SurfacelessContext(EGLDisplay display, EGLContext context) : _display(display), _context(context) {}
    ~SurfacelessContext() override {
        // Detached from the calling thread first, because EGL puts off destroying a context that
        // is still current.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        // The display stays initialised: Mesa shares it per process, and other renderers may use it.
    }
    bool MakeCurrent() override {
        return eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
    }
    // With no surface bound, framebuffer 0 is undefined, so drawing has to go to a framebuffer
    // object.
    bool HasDefaultFramebuffer() const override { return false; }
    std::string Description() const override { return "EGL surfaceless"; }

private:
    EGLDisplay _display;
    EGLContext _context;
};

}  // namespace

std::unique_ptr<IGraphicsContext> CreateSurfacelessContext(std::string* error) {
    DriverHeapScope heap;
    auto fail = [&](const std::string& why) -> std::unique_ptr<IGraphicsContext> {
        if (error) *error = why;
        return nullptr;
    };
    // Client extensions belong to EGL itself and are queried without a display, so support is
    // known before a display is requested.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail("eglInitialize failed on the surfaceless display");
    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) return fail("EGL_KHR_surfaceless_context is missing");
    // The bound API is per-thread state that eglCreateContext reads, so it is set before the
    // context is made.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("cannot bind the GL ES API");

    EGLConfig config = nullptr;
    EGLint count = 0;
    // Left out, EGL_SURFACE_TYPE defaults to window configs, which a platform without windows may
    // not offer; asking for pbuffer replaces that default.
    const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                              EGL_RED_SIZE,        8,                  EGL_GREEN_SIZE,   8,
                              EGL_BLUE_SIZE,       8,                  EGL_ALPHA_SIZE,   8,
                              EGL_NONE};
    // eglChooseConfig can succeed with zero matches, so count is tested too. Without a match the
    // context can still be made with no config, provided the display has the extension for it.
    if (!eglChooseConfig(display, attribs, &config, 1, &count) || count == 0) {
        if (!HasExtension(ext, "EGL_KHR_no_config_context")) return fail("no GL ES 3 EGL config");
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, ctxAttribs);
    if (context == EGL_NO_CONTEXT) return fail("cannot create a GL ES 3 context");
    auto out = std::make_unique<SurfacelessContext>(display, context);
    // On failure the destructor of out releases the context. On success the context is already
    // current on the calling thread.
    if (!out->MakeCurrent()) return fail("cannot make the surfaceless context current");
    return out;
}

}  // namespace Engine
