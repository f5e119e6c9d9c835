/*
 * Holds the process-wide Java runtime behind a mutex, and the parts of the reference, object and
 * class wrappers that need no templates. Callers of Current get their own shared pointer, so
 * replacing the runtime does not destroy it under a wrapper that still has handles to release.
 */
#include "engine/java/JavaRuntime.h"

#include <mutex>

namespace Engine::Java {

namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<JavaRuntime> runtime;
};

// A function-local static is built on first use, so other static initialisers may call this.
Current& State() {
    static Current state;
    return state;
}

}  // namespace

const char* TypeName(Type type) {
    switch (type) {
        case Type::Void: return "void";
        case Type::Bool: return "boolean";
        case Type::Int: return "int";
        case Type::Long: return "long";
        case Type::Float: return "float";
        case Type::String: return "java.lang.String";
        case Type::Object: return "java.lang.Object";
        case Type::Bytes: return "byte[]";
    }
    return "?";
}

JavaException::JavaException(std::string javaClass, std::string message)
    : Engine::Exception(javaClass + ": " + message), _javaClass(std::move(javaClass)), _javaMessage(std::move(message)) {}

std::shared_ptr<JavaRuntime> JavaRuntime::Current() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.runtime) throw JavaException("java.lang.IllegalStateException", "No Java runtime in this process");
    return s.runtime;
}

bool JavaRuntime::Available() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.runtime != nullptr;
}

void JavaRuntime::SetCurrent(std::shared_ptr<JavaRuntime> runtime) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.runtime = std::move(runtime);
}

JavaReference& JavaReference::operator=(JavaReference&& other) noexcept {
    if (this != &other) {
        // Releases the handle held so far before taking the other's. The exchange leaves the other
        // null, so one handle is not released twice.
        Reset();
        _handle = std::exchange(other._handle, Handle{});
        _runtime = std::move(other._runtime);
    }
    return *this;
}

void JavaReference::Reset() {
    if (_handle && _runtime) {
        try {
            _runtime->Release(_handle);
        } catch (const std::exception& e) {
            // Runs in destructors, often while another exception unwinds: log, never throw.
            Debug::LogException(e);
        }
    }
    // Cleared even when Release threw, so a second Reset does nothing.
    _handle = Handle{};
    _runtime.reset();
}

JavaObject JavaObject::Proxy(const std::string& interfaceName, ProxyHandler handler) {
    auto runtime = JavaRuntime::Current();
    Handle h = runtime->CreateProxy(interfaceName, std::move(handler));
    return JavaObject(h, runtime);
}

JavaRuntime& JavaObject::Live() const {
    if (!_handle || !_runtime) throw JavaException("java.lang.NullPointerException", "Call on a null object");
    return *_runtime;
}

JavaClass::JavaClass(const std::string& name) {
    _runtime = JavaRuntime::Current();
    _handle = _runtime->FindClass(name);
    // A null handle becomes an exception here, so a constructed JavaClass holds a class until it
    // is moved from or reset.
    if (!_handle) throw JavaException("java.lang.ClassNotFoundException", name);
}

namespace Detail {
void ThrowCast(const Value& value, Type wanted) {
    // The cast from index to Type works only while Value's alternatives and Type keep the same
    // order.
    throw JavaException("java.lang.ClassCastException", std::string(TypeName(static_cast<Type>(value.index()))) + " cannot be read as " + TypeName(wanted));
}
}  // namespace Detail

}  // namespace Engine::Java
