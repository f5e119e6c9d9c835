// What the context tests share: services that trace their lifecycle, and the fixture that installs them.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContextTestSupport.h"
#include "architecture/Context.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"

namespace CtxTesting {

using namespace Quenor::Kelvar;

// A static inside an inline function is one object for the whole program, so all sources that
// include this header write to the same list.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// An installer made of a function, standing in for any kind.
struct FnInstaller : DataAssetInstaller {
    std::function<void(Context&)> body;
    explicit FnInstaller(std::function<void(Context&)> b) : body(std::move(b)) {}
    void Install(Context& c) override { body(c); }
};

// A service that records its making, initialisation and dismissal under its name.
struct Named : IInitializable, IDismissible, IRefreshable {
    std::string name;
    bool initialized = false;
    bool throwOnDismiss = false;
    bool throwOnRefresh = false;
    // Copying or moving a Named would add no line; only this constructor records a making.
    explicit Named(std::string n = "?") : name(std::move(n)) { Trace().push_back("make " + name); }
    void Initialize() override {
        initialized = true;
        Trace().push_back("init " + name);
    }
    void Dismiss() override {
        // Traced before the throw, so a failing dismissal still shows that it was attempted.
        // Refresh does the same.
        Trace().push_back("dismiss " + name);
        if (throwOnDismiss) throw std::runtime_error("dismiss failed");
    }
    void Refresh() override {
        Trace().push_back("refresh " + name);
        if (throwOnRefresh) throw std::runtime_error("refresh failed");
    }
};

// Each number gives a separate type, so one context can hold several of them: Tagged<3> is traced
// as "T3".
template <int N> struct Tagged : Named {
    Tagged() : Named("T" + std::to_string(N)) {}
};

struct INamed {
    virtual ~INamed() = default;
};

// Has two unrelated bases, so a pointer to INamed need not hold the address of the Service.
struct Service : Named, INamed {
    Service() : Named("service") {}
};

template <int N> struct Dep {
    Dep() { Trace().push_back("dep" + std::to_string(N)); }
};

// Fails while being made, whereas BrokenInit is made normally and fails one step later.
struct Throwing {
    Throwing() { throw std::runtime_error("cannot make"); }
};

struct BrokenInit : IInitializable {
    void Initialize() override { throw std::runtime_error("init failed"); }
};

// Asks for its own context while it initialises.
struct SelfFinder : IInitializable {
    Context* found = nullptr;
    void Initialize() override { found = Context::GetContextForObject(this); }
};

class ContextLifecycle : public ContextTesting::ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        // Cleared after the base has set up, so a test starts with an empty trace.
        Trace().clear();
    }
    void TearDown() override {
        // The viewer installer is static and would otherwise reach the contexts of the next test.
        Context::SetViewerInstaller(nullptr);
        ContextFixture::TearDown();
    }
    // Returns the context for chaining and does not register it, so the caller decides when it
    // starts.
    static Context* WithInstaller(Context* c, std::function<void(Context&)> body) {
        c->AddDataAssetInstaller(std::make_shared<FnInstaller>(std::move(body)));
        return c;
    }
};

}  // namespace CtxTesting
