// The seam between native code and a Java runtime: find classes, make objects, call methods, read
// fields, implement Java interfaces with native handlers, and release what was handed out.
//
//   Engine::Java::JavaClass uri("android.net.Uri");                    // looked up anew each time
//   Engine::Java::JavaObject address = uri.CallStatic<Engine::Java::JavaObject>("fromParts", "package", name, nullptr);
//   int level = Engine::Java::JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
//
// Every handle the runtime hands out is the receiver's to release; JavaObject and JavaClass do it when
// they are destroyed, so locals of a function are released in reverse order of creation, also when a
// call throws. A Java exception surfaces as JavaException. Strings and byte arrays cross as values; a
// null Java string reads as empty text. Calls are made from the main thread; proxy handlers are called
// on Java threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"

namespace Engine::Java {

// The engine's Android player class and its static field holding the running activity.
inline constexpr const char* PLAYER_CLASS = "com.quenor.lexora.engine.LexoraPlayer";
inline constexpr const char* PLAYER_ACTIVITY_FIELD = "currentActivity";

// A reference to a Java object or class; id 0 is null.
struct Handle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Handle&) const = default;
};

using ByteArray = std::vector<std::uint8_t>;

// Void (and "no value") is the monostate; a null object is a null Handle. The alternatives are in
// the order of Type below.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, Handle, ByteArray>;
using Arguments = std::vector<Value>;

// What a call is expected to answer (a real runtime builds the method signature from it).
enum class Type { Void, Bool, Int, Long, Float, String, Object, Bytes };
// Its Java name: "int", "java.lang.String", "byte[]".
const char* TypeName(Type type);

// A Java exception (or a failure of the bridge itself, such as a missing class or runtime).
class JavaException : public Engine::Exception {
public:
    JavaException(std::string javaClass, std::string message);
    // "java.lang.IllegalStateException"
    const std::string& JavaClass() const { return _javaClass; }
    // The exception's own message, without the class.
    const std::string& JavaMessage() const { return _javaMessage; }

private:
    std::string _javaClass;
    std::string _javaMessage;
};

// A Java method call on a proxy: the method's name and its arguments, which stay valid during the call
// only. Called on a Java thread; the answer goes back to Java (monostate for void).
using ProxyHandler = std::function<Value(const std::string& method, const Arguments& args)>;

class JavaRuntime {
public:
    virtual ~JavaRuntime() = default;

    virtual Handle FindClass(const std::string& name) = 0;
    virtual Handle New(const std::string& className, const Arguments& args) = 0;
    virtual Value CallStatic(Handle cls, const std::string& method, const Arguments& args, Type result) = 0;
    virtual Value Call(Handle object, const std::string& method, const Arguments& args, Type result) = 0;
    virtual Value GetStaticField(Handle cls, const std::string& name, Type type) = 0;
    virtual Value GetField(Handle object, const std::string& name, Type type) = 0;
    // A new object implementing the interface; the runtime keeps the handler while the object lives.
    virtual Handle CreateProxy(const std::string& interfaceName, ProxyHandler handler) = 0;
    virtual void Release(Handle handle) = 0;

    // The process's runtime; throws JavaException when there is none (every platform but Android).
    static std::shared_ptr<JavaRuntime> Current();
    static bool Available();
    static void SetCurrent(std::shared_ptr<JavaRuntime> runtime);
};

class JavaObject;

namespace Detail {
template <class T> constexpr Type TypeFor() {
    if constexpr (std::is_void_v<T>) return Type::Void;
    else if constexpr (std::is_same_v<T, bool>) return Type::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>) return Type::Int;
    else if constexpr (std::is_same_v<T, std::int64_t>) return Type::Long;
    else if constexpr (std::is_same_v<T, float>) return Type::Float;
    else if constexpr (std::is_same_v<T, std::string>) return Type::String;
    else if constexpr (std::is_same_v<T, JavaObject>) return Type::Object;
    else if constexpr (std::is_same_v<T, ByteArray>) return Type::Bytes;
    else static_assert(sizeof(T) == 0, "not a Java value type");
}
// The runtime's answer as T; a value of another kind is a ClassCastException.
template <class T> T As(Value value, const std::shared_ptr<JavaRuntime>& runtime);
}  // namespace Detail

// An owned reference: released when destroyed. Move-only.
class JavaReference {
public:
    JavaReference() = default;
    JavaReference(Handle handle, std::shared_ptr<JavaRuntime> runtime) : _handle(handle), _runtime(std::move(runtime)) {}
    JavaReference(JavaReference&& other) noexcept { *this = std::move(other); }
    JavaReference& operator=(JavaReference&& other) noexcept;
    JavaReference(const JavaReference&) = delete;
    JavaReference& operator=(const JavaReference&) = delete;
    ~JavaReference() { Reset(); }

    Handle Raw() const { return _handle; }
    explicit operator bool() const { return static_cast<bool>(_handle); }
    const std::shared_ptr<JavaRuntime>& Runtime() const { return _runtime; }
    // Releases the reference now (a null one does nothing).
    void Reset();

protected:
    Handle _handle;
    std::shared_ptr<JavaRuntime> _runtime;
};

// A call argument: the Java value of a native one.
class Argument {
public:
    Argument(bool v) : value(v) {}
    Argument(std::int32_t v) : value(v) {}
    Argument(std::int64_t v) : value(v) {}
    Argument(float v) : value(v) {}
    Argument(const char* v) : value(std::string(v)) {}
    Argument(std::string v) : value(std::move(v)) {}
    Argument(std::nullptr_t) : value(Handle{}) {}
    Argument(Handle v) : value(v) {}
    Argument(const JavaReference& v) : value(v.Raw()) {}
    Argument(ByteArray v) : value(std::move(v)) {}
    Value value;
};

class JavaObject : public JavaReference {
public:
    using JavaReference::JavaReference;

    // new className(args…)
    template <class... A> static JavaObject New(const std::string& className, const A&... args) {
        auto runtime = JavaRuntime::Current();
        Handle h = runtime->New(className, Pack(args...));
        return JavaObject(h, runtime);
    }
    // A proxy implementing the interface through the handler.
    static JavaObject Proxy(const std::string& interfaceName, ProxyHandler handler);

    // Instance method; throws JavaException for a null object.
    template <class R = void, class... A> R Call(const std::string& method, const A&... args) const {
        Value v = Live().Call(_handle, method, Pack(args...), Detail::TypeFor<R>());
        if constexpr (!std::is_void_v<R>) return Detail::As<R>(std::move(v), _runtime);
    }
    template <class R> R Get(const std::string& field) const {
        return Detail::As<R>(Live().GetField(_handle, field, Detail::TypeFor<R>()), _runtime);
    }

    template <class... A> static Arguments Pack(const A&... args) { return Arguments{Argument(args).value...}; }

private:
    JavaRuntime& Live() const;
};

// A class looked up by its fully qualified name ("android.provider.Settings$System").
class JavaClass : public JavaReference {
public:
    explicit JavaClass(const std::string& name);

    template <class R = void, class... A> R CallStatic(const std::string& method, const A&... args) const {
        Value v = _runtime->CallStatic(_handle, method, JavaObject::Pack(args...), Detail::TypeFor<R>());
        if constexpr (!std::is_void_v<R>) return Detail::As<R>(std::move(v), _runtime);
    }
    template <class R> R GetStatic(const std::string& field) const {
        return Detail::As<R>(_runtime->GetStaticField(_handle, field, Detail::TypeFor<R>()), _runtime);
    }
};

namespace Detail {
[[noreturn]] void ThrowCast(const Value& value, Type wanted);

template <class T> T As(Value value, const std::shared_ptr<JavaRuntime>& runtime) {
    if constexpr (std::is_same_v<T, JavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) return JavaObject();
        if (auto* h = std::get_if<Handle>(&value)) return *h ? JavaObject(*h, runtime) : JavaObject();
        ThrowCast(value, Type::Object);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&value)) return std::move(*s);
        if (auto* h = std::get_if<Handle>(&value); h && !*h) return std::string();
        ThrowCast(value, Type::String);
    } else {
        if (auto* v = std::get_if<T>(&value)) return std::move(*v);
        ThrowCast(value, TypeFor<T>());
    }
}
}  // namespace Detail

}  // namespace Engine::Java
