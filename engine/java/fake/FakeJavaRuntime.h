// A Java runtime for tests: classes are defined in C++ (constructors, methods, static methods and
// fields), objects are plain records, and everything that crosses the seam is written to a journal.
//
//   auto fake = std::make_shared<FakeJavaRuntime>();
//   fake->Define("com.example.Counter").Method("next", [](Object& self, const Args&) -> Value { … });
//   Engine::Java::JavaRuntime::SetCurrent(fake);
//
// What tests can see and steer: the journal ("find android.net.Uri", "android.net.Uri.fromParts(\"package\",
// \"com.x\", null)", "release android.content.Intent"), the number of handles handed out and not yet
// released, a failure injected per member ("android.content.Intent.addCategory", "….<init>" for a
// constructor), a Java thread that calls proxies off the test's thread, and a UI-thread queue the test
// drains. java.util.HashMap with its entry set, iterator and entries is built in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/java/JavaRuntime.h"

namespace Engine::Java::Fake {

struct Object;
using ObjectPtr = std::shared_ptr<Object>;
// A value inside the fake: objects by pointer, not by handle.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, ObjectPtr, ByteArray>;
using Args = std::vector<Value>;

// A fake Java object (or a class object, or a proxy).
struct Object {
    std::string className;
    std::map<std::string, Value> fields;
    std::vector<Value> items;           // the elements of a collection or iterator
    std::size_t cursor = 0;             // an iterator's position
    ProxyHandler proxy;                 // set on proxies
    std::vector<ObjectPtr> listeners;   // e.g. a task's completion listeners
};

using Method = std::function<Value(Object& self, const Args& args)>;
using StaticMethod = std::function<Value(const Args& args)>;

struct ClassDef {
    std::string parent;   // methods not found here are looked up there
    std::function<void(Object& self, const Args& args)> constructor;
    std::map<std::string, Fake::Method> methods;
    std::map<std::string, StaticMethod> statics;
    std::map<std::string, std::function<Value()>> staticFields;

    ClassDef& Constructor(std::function<void(Object&, const Args&)> c) { constructor = std::move(c); return *this; }
    ClassDef& Method(const std::string& name, Fake::Method m) { methods[name] = std::move(m); return *this; }
    ClassDef& Static(const std::string& name, StaticMethod m) { statics[name] = std::move(m); return *this; }
    ClassDef& StaticField(const std::string& name, std::function<Value()> read) { staticFields[name] = std::move(read); return *this; }
    ClassDef& StaticField(const std::string& name, Value constant) {
        staticFields[name] = [constant] { return constant; };
        return *this;
    }
};

class FakeJavaRuntime : public JavaRuntime, public std::enable_shared_from_this<FakeJavaRuntime> {
public:
    FakeJavaRuntime();

    // Defines (or returns) a class; every class but java.lang.Object has a parent.
    ClassDef& Define(const std::string& name, const std::string& parent = "java.lang.Object");
    // A new object of the class, its constructor not run (for fake code and tests).
    static ObjectPtr Make(const std::string& className);
    // A java.util.HashMap of texts, in the given order.
    static ObjectPtr MakeMap(const std::vector<std::pair<std::string, std::string>>& entries);

    // --- JavaRuntime ---
    Handle FindClass(const std::string& name) override;
    Handle New(const std::string& className, const Arguments& args) override;
    Java::Value CallStatic(Handle cls, const std::string& method, const Arguments& args, Type result) override;
    Java::Value Call(Handle object, const std::string& method, const Arguments& args, Type result) override;
    Java::Value GetStaticField(Handle cls, const std::string& name, Type type) override;
    Java::Value GetField(Handle object, const std::string& name, Type type) override;
    Handle CreateProxy(const std::string& interfaceName, ProxyHandler handler) override;
    void Release(Handle handle) override;

    // --- What the test sees ---
    std::vector<std::string> Journal() const;
    void ClearJournal();
    std::size_t LiveHandles() const;
    // The object behind a live handle (null for a null or unknown handle).
    ObjectPtr Resolve(Handle handle) const;

    // --- What the test steers ---
    // The member (class + "." + method, field or "<init>") throws the Java exception; `times` < 0: always.
    void FailOn(const std::string& member, std::string javaClass = "java.lang.RuntimeException",
                std::string message = "injected failure", int times = -1);
    void ClearFailures();

    // Calls a proxy's handler on the calling thread, its arguments as handles valid during the call.
    Value CallProxy(const ObjectPtr& proxy, const std::string& method, const Args& args = {});
    // Runs the action on a thread of its own, as a Java thread, and waits for it; rethrows its failure.
    static void RunOnJavaThread(const std::function<void()>& action);
    static bool OnJavaThread();
    // activity.runOnUiThread: queued until the test drains the queue (each runnable's "run" on the
    // UI thread, a Java thread). Answers how many ran.
    void PostToUiThread(ObjectPtr runnable);
    std::size_t DrainUiThread();

    // Helpers for fake methods.
    static std::string Text(const Value& v);   // a string value; "" for null
    static std::int32_t Int(const Value& v);
    static ObjectPtr Obj(const Value& v);
    [[noreturn]] static void Throw(std::string javaClass, std::string message);

private:
    struct Failure {
        std::string javaClass, message;
        int times;
    };
    const ClassDef* FindDef(const std::string& name) const;
    const Fake::Method* FindMethod(const std::string& className, const std::string& method) const;
    void MaybeFail(const std::string& member);
    void Record(std::string line);
    ObjectPtr Deref(Handle h) const;
    Handle Issue(const ObjectPtr& object);
    Value In(const Java::Value& v) const;
    Java::Value Out(const Value& v);
    Args InArgs(const Arguments& args) const;
    Java::Value Answer(const std::string& what, const Value& v, Type type);
    std::string Describe(const Args& args) const;
    void DefineJavaUtil();

    mutable std::recursive_mutex _mutex;
    std::map<std::string, ClassDef> _classes;
    std::map<std::uint64_t, ObjectPtr> _handles;
    std::uint64_t _nextHandle = 1;
    std::vector<std::string> _journal;
    std::map<std::string, Failure> _failures;
    std::vector<ObjectPtr> _uiQueue;
};

}  // namespace Engine::Java::Fake
