/*
 * Simulates a Java virtual machine inside the process: classes are tables of C++ callables,
 * objects are sets of named fields, and callers hold objects through numbered handles. A call
 * turns its handles into objects, writes a journal line, raises a planned failure if one is due,
 * runs the fake and checks the answer against the requested type before issuing a new handle for
 * an object. _mutex guards the handles, journal, failures and UI queue shared by these steps.
 * Proxy handlers are the exception: they run with the lock released, so they can call back in. A
 * class must be defined before it can be found, and each issued handle is released once.
 */
#include "engine/java/fake/FakeJavaRuntime.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace Engine::Java::Fake {

namespace {

// Set only in threads started by RunOnJavaThread. It needs no reset because such a thread ends
// with its action.
thread_local bool t_onJavaThread = false;

// A class is represented by an ordinary object of this class whose field "name" holds the class it
// stands for. The static calls test for it to refuse handles to other objects.
const char* const kClassObject = "java.lang.Class";

// Key equality for the fake maps. Values of different kinds are never equal, so an int 1 does not
// match a long 1. Objects match by identity and the rest by content.
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* o = std::get_if<ObjectPtr>(&a)) return *o == std::get<ObjectPtr>(b);
    return a == b;
}

}  // namespace

FakeJavaRuntime::FakeJavaRuntime() {
    // The root has no parent, which is what ends the walks up the class chain.
    _classes["java.lang.Object"] = ClassDef{};
    DefineJavaUtil();
}

// Defining a known name again returns the existing definition and keeps its first parent, so
// members can be added in several places. The lock covers only the lookup, not what is chained
// onto the returned reference, so finish defining before other threads use the class.
ClassDef& FakeJavaRuntime::Define(const std::string& name, const std::string& parent) {
    std::lock_guard lock(_mutex);
    auto [it, added] = _classes.try_emplace(name);
    if (added) it->second.parent = parent;
    return it->second;
}

// Runs no constructor, issues no handle and does not check that the class is defined. An undefined
// name shows up only when a method is called on the object.
ObjectPtr FakeJavaRuntime::Make(const std::string& className) {
    auto o = std::make_shared<Object>();
    o->className = className;
    return o;
}

ObjectPtr FakeJavaRuntime::MakeMap(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto map = Make("java.util.HashMap");
    // Duplicate keys are not merged: {"a","1"} and {"a","2"} give size 2, and get("a") answers the
    // first, "1".
    for (const auto& [k, v] : entries) {
        auto entry = Make("java.util.Map$Entry");
        entry->fields["key"] = k;
        entry->fields["value"] = v;
        map->items.emplace_back(entry);
    }
    return map;
}

void FakeJavaRuntime::DefineJavaUtil() {
    Define("java.util.HashMap")
        .Constructor([](Object&, const Args&) {})
        .Method("size", [](Object& self, const Args&) -> Value { return static_cast<std::int32_t>(self.items.size()); })
        .Method("isEmpty", [](Object& self, const Args&) -> Value { return self.items.empty(); })
        .Method("get", [](Object& self, const Args& a) -> Value {
            // A linear search over entries kept in insertion order, which is also the order of
            // iteration.
            for (auto& item : self.items) {
                auto entry = Obj(item);
                if (Same(entry->fields["key"], a.at(0))) return entry->fields["value"];
            }
            // A null object pointer stands for Java null, here for a missing key.
            return ObjectPtr{};
        })
        .Method("put", [](Object& self, const Args& a) -> Value {
            for (auto& item : self.items) {
                auto entry = Obj(item);
                if (Same(entry->fields["key"], a.at(0))) {
                    // Copied before the overwrite, because put answers the value it replaced, or
                    // null for a new key.
                    Value previous = entry->fields["value"];
                    entry->fields["value"] = a.at(1);
                    return previous;
                }
            }
            auto entry = Make("java.util.Map$Entry");
            entry->fields["key"] = a.at(0);
            entry->fields["value"] = a.at(1);
            self.items.emplace_back(entry);
            return ObjectPtr{};
        })
        .Method("entrySet", [](Object& self, const Args&) -> Value {
            auto set = Make("java.util.HashSet");
            // The list is copied but the entries are shared: a value replaced later by put shows
            // in this set, while a key added later does not.
            set->items = self.items;
            return set;
        });
    Define("java.util.HashSet")
        .Method("size", [](Object& self, const Args&) -> Value { return static_cast<std::int32_t>(self.items.size()); })
        .Method("iterator", [](Object& self, const Args&) -> Value {
            auto it = Make("java.util.Iterator");
            // Each iterator has its own list and cursor, so several can walk one set
            // independently.
            it->items = self.items;
            return it;
        });
    Define("java.util.Iterator")
        .Method("hasNext", [](Object& self, const Args&) -> Value { return self.cursor < self.items.size(); })
        .Method("next", [](Object& self, const Args&) -> Value {
            // The check comes before the cursor moves, so calling next at the end throws again
            // each time and never reads past the list.
            if (self.cursor >= self.items.size()) Throw("java.util.NoSuchElementException", "No more elements");
            return self.items[self.cursor++];
        });
    Define("java.util.Map$Entry")
        .Method("getKey", [](Object& self, const Args&) -> Value { return self.fields["key"]; })
        .Method("getValue", [](Object& self, const Args&) -> Value { return self.fields["value"]; });
}

// --- Lookup and conversion ---

const ClassDef* FakeJavaRuntime::FindDef(const std::string& name) const {
    // Takes no lock itself, and neither do the other lookup and conversion helpers below. Their
    // callers hold _mutex.
    auto it = _classes.find(name);
    return it == _classes.end() ? nullptr : &it->second;
}

const Method* FakeJavaRuntime::FindMethod(const std::string& className, const std::string& method) const {
    // Starts at the object's own class and climbs, so the nearest definition wins and a subclass
    // overrides its parent. The walk stops at an empty parent or at a parent name that was never
    // defined.
    for (const ClassDef* def = FindDef(className); def; def = def->parent.empty() ? nullptr : FindDef(def->parent)) {
        auto it = def->methods.find(method);
        if (it != def->methods.end()) return &it->second;
    }
    return nullptr;
}

void FakeJavaRuntime::MaybeFail(const std::string& member) {
    auto it = _failures.find(member);
    // A count of 0 is a used-up plan, a positive count goes down with each failure, and a negative
    // one fails forever. With 2, two calls throw and the third goes through.
    if (it == _failures.end() || it->second.times == 0) return;
    if (it->second.times > 0) --it->second.times;
    Throw(it->second.javaClass, it->second.message);
}

void FakeJavaRuntime::Record(std::string line) { _journal.push_back(std::move(line)); }

ObjectPtr FakeJavaRuntime::Deref(Handle h) const {
    // A null handle is legal and means Java null. An id missing from the table is an error, and as
    // ids only count up, a released one is never mistaken for a newer object.
    if (!h) return nullptr;
    auto it = _handles.find(h.id);
    if (it == _handles.end()) Throw("java.lang.IllegalArgumentException", "Stale or unknown handle " + std::to_string(h.id));
    return it->second;
}

Handle FakeJavaRuntime::Issue(const ObjectPtr& object) {
    if (!object) return Handle{};
    // Every issue takes a new id, even for an object that already has one, so each handle needs
    // its own Release. The table entry keeps the object alive until then.
    Handle h{_nextHandle++};
    _handles[h.id] = object;
    return h;
}

Value FakeJavaRuntime::In(const Java::Value& v) const {
    return std::visit(
        [this](const auto& x) -> Value {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, Handle>) return Deref(x);
            else return x;
        },
        v);
}

Java::Value FakeJavaRuntime::Out(const Value& v) {
    return std::visit(
        [this](const auto& x) -> Java::Value {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, ObjectPtr>) return Issue(x);
            else return x;
        },
        v);
}

Args FakeJavaRuntime::InArgs(const Arguments& args) const {
    Args out;
    for (const auto& a : args) out.push_back(In(a));
    return out;
}

// Turns a fake's result into what the caller asked for, without numeric conversion: an int
// answered where a long was requested is refused. Void discards whatever the fake returned.
Java::Value FakeJavaRuntime::Answer(const std::string& what, const Value& v, Type type) {
    bool fits = false;
    switch (type) {
        case Type::Void: return std::monostate{};
        case Type::Bool: fits = std::holds_alternative<bool>(v); break;
        case Type::Int: fits = std::holds_alternative<std::int32_t>(v); break;
        case Type::Long: fits = std::holds_alternative<std::int64_t>(v); break;
        case Type::Float: fits = std::holds_alternative<float>(v); break;
        case Type::Bytes: fits = std::holds_alternative<ByteArray>(v); break;
        case Type::String:
            // Java null reaches a caller who asked for a string as an empty string, so the two
            // cannot be told apart there.
            if (auto* o = std::get_if<ObjectPtr>(&v); o && !*o) return std::string();
            fits = std::holds_alternative<std::string>(v);
            break;
        case Type::Object:
            // A fake that returned nothing counts as null when an object is requested.
            if (std::holds_alternative<std::monostate>(v)) return Handle{};
            fits = std::holds_alternative<ObjectPtr>(v);
            break;
    }
    // As a real runtime finds no method of that signature.
    if (!fits) Throw("java.lang.NoSuchMethodError", what + " does not answer " + TypeName(type));
    return Out(v);
}

// Writes the arguments as journal lines show them: a float 1.5, a string a and a null become 1.5,
// "a", null. Quotes inside strings are not escaped, and byte arrays show only their length, as in
// byte[3].
std::string FakeJavaRuntime::Describe(const Args& args) const {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        std::visit(
            [&out](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::monostate>) out += "void";
                else if constexpr (std::is_same_v<X, bool>) out += x ? "true" : "false";
                else if constexpr (std::is_same_v<X, std::int32_t> || std::is_same_v<X, std::int64_t>) out += std::to_string(x);
                else if constexpr (std::is_same_v<X, float>) {
                    char buf[32];
                    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(x));
                    out += buf;
                } else if constexpr (std::is_same_v<X, std::string>) out += "\"" + x + "\"";
                else if constexpr (std::is_same_v<X, ObjectPtr>) {
                    if (!x) out += "null";
                    else if (x->className == kClassObject) out += "class " + std::get<std::string>(x->fields.at("name"));
                    else out += x->className;
                } else out += "byte[" + std::to_string(x.size()) + "]";
            },
            args[i]);
    }
    return out;
}

// --- The runtime ---

Handle FakeJavaRuntime::FindClass(const std::string& name) {
    std::lock_guard lock(_mutex);
    // Recorded before the check, so a failed lookup is in the journal too. Planned failures are
    // not consulted here.
    Record("find " + name);
    if (!FindDef(name)) Throw("java.lang.ClassNotFoundException", name);
    auto cls = Make(kClassObject);
    cls->fields["name"] = name;
    return Issue(cls);
}

Handle FakeJavaRuntime::New(const std::string& className, const Arguments& args) {
    std::lock_guard lock(_mutex);
    // Arguments are resolved first, so a stale handle among them throws before anything is
    // recorded.
    Args in = InArgs(args);
    Record("new " + className + "(" + Describe(in) + ")");
    // Comes before the class lookup, so a planned failure hides a missing class or constructor.
    MaybeFail(className + ".<init>");
    const ClassDef* def = FindDef(className);
    if (!def) Throw("java.lang.ClassNotFoundException", className);
    // Constructors are not inherited: the class needs its own, even if its parent has one.
    if (!def->constructor) Throw("java.lang.NoSuchMethodError", className + ".<init>");
    auto object = Make(className);
    def->constructor(*object, in);
    return Issue(object);
}

Java::Value FakeJavaRuntime::CallStatic(Handle cls, const std::string& method, const Arguments& args, Type result) {
    std::lock_guard lock(_mutex);
    auto c = Deref(cls);
    if (!c || c->className != kClassObject) Throw("java.lang.IllegalArgumentException", "Not a class handle");
    const std::string name = std::get<std::string>(c->fields["name"]);
    Args in = InArgs(args);
    const std::string member = name + "." + method;
    Record(member + "(" + Describe(in) + ")");
    MaybeFail(member);
    const ClassDef* def = FindDef(name);
    // Searches the named class only. Unlike instance methods and static fields, static methods are
    // not looked up in parents.
    auto it = def->statics.find(method);
    if (it == def->statics.end()) Throw("java.lang.NoSuchMethodError", member);
    // The fake runs with _mutex held, so it must not wait for another thread that needs this
    // runtime.
    return Answer(member, it->second(in), result);
}

Java::Value FakeJavaRuntime::Call(Handle object, const std::string& method, const Arguments& args, Type result) {
    std::unique_lock lock(_mutex);
    auto self = Deref(object);
    if (!self) Throw("java.lang.NullPointerException", "Call of " + method + " on null");
    Args in = InArgs(args);
    const std::string member = self->className + "." + method;
    Record(member + "(" + Describe(in) + ")");
    MaybeFail(member);
    // Tested before the method lookup, so a proxy's interface needs no definition. The handler is
    // copied so that it outlives a release of the proxy during the call, and the lock is dropped
    // so that it can call back in. It receives the caller's own handles, and its answer skips the
    // type check in Answer.
    if (self->proxy) {
        auto handler = self->proxy;
        lock.unlock();
        return handler(method, args);
    }
    const Fake::Method* m = FindMethod(self->className, method);
    if (!m) Throw("java.lang.NoSuchMethodError", member);
    return Answer(member, (*m)(*self, in), result);
}

Java::Value FakeJavaRuntime::GetStaticField(Handle cls, const std::string& name, Type type) {
    std::lock_guard lock(_mutex);
    auto c = Deref(cls);
    if (!c || c->className != kClassObject) Throw("java.lang.IllegalArgumentException", "Not a class handle");
    const std::string className = std::get<std::string>(c->fields["name"]);
    const std::string member = className + "." + name;
    Record("get " + member);
    MaybeFail(member);
    for (const ClassDef* def = FindDef(className); def; def = def->parent.empty() ? nullptr : FindDef(def->parent)) {
        auto it = def->staticFields.find(name);
        // The stored field is a callable run at each read, so it can give a value that changes
        // between reads.
        if (it != def->staticFields.end()) return Answer(member, it->second(), type);
    }
    Throw("java.lang.NoSuchFieldError", member);
}

Java::Value FakeJavaRuntime::GetField(Handle object, const std::string& name, Type type) {
    std::lock_guard lock(_mutex);
    auto self = Deref(object);
    if (!self) Throw("java.lang.NullPointerException", "Field " + name + " of null");
    const std::string member = self->className + "." + name;
    Record("get " + member);
    MaybeFail(member);
    // Looks only at fields already set on this object. One that no fake or test has assigned is an
    // error, not null.
    auto it = self->fields.find(name);
    if (it == self->fields.end()) Throw("java.lang.NoSuchFieldError", member);
    return Answer(member, it->second, type);
}

Handle FakeJavaRuntime::CreateProxy(const std::string& interfaceName, ProxyHandler handler) {
    std::lock_guard lock(_mutex);
    Record("proxy " + interfaceName);
    // The interface name serves as the class name in the journal and in failure plans, and it is
    // not checked against the defined classes.
    auto proxy = Make(interfaceName);
    proxy->proxy = std::move(handler);
    return Issue(proxy);
}

void FakeJavaRuntime::Release(Handle handle) {
    std::lock_guard lock(_mutex);
    auto it = _handles.find(handle.id);
    if (it == _handles.end()) {
        Record("release of an unknown handle");
        Throw("java.lang.IllegalStateException", "Handle released twice or never issued");
    }
    const Object& o = *it->second;
    // The line is built before the erase, because the table entry may hold the last reference to
    // the object.
    Record(o.className == kClassObject ? "release class " + std::get<std::string>(o.fields.at("name")) : "release " + o.className);
    _handles.erase(it);
}

// --- Test view and steering ---

std::vector<std::string> FakeJavaRuntime::Journal() const {
    std::lock_guard lock(_mutex);
    return _journal;
}

void FakeJavaRuntime::ClearJournal() {
    std::lock_guard lock(_mutex);
    _journal.clear();
}

std::size_t FakeJavaRuntime::LiveHandles() const {
    std::lock_guard lock(_mutex);
    return _handles.size();
}

// Answers null for an unknown or released handle instead of throwing as Deref does, so a test can
// probe any handle. It writes nothing to the journal.
ObjectPtr FakeJavaRuntime::Resolve(Handle handle) const {
    std::lock_guard lock(_mutex);
    auto it = _handles.find(handle.id);
    return it == _handles.end() ? nullptr : it->second;
}

void FakeJavaRuntime::FailOn(const std::string& member, std::string javaClass, std::string message, int times) {
    std::lock_guard lock(_mutex);
    // A new plan for the same member replaces the earlier one along with its remaining count.
    _failures[member] = Failure{std::move(javaClass), std::move(message), times};
}

void FakeJavaRuntime::ClearFailures() {
    std::lock_guard lock(_mutex);
    _failures.clear();
}

// Calls a handler the way Java would: arguments become temporary handles under the lock, the
// handler runs without it, and the handles are dropped afterwards. A handler must not keep an
// argument handle after it returns, nor give one back as its answer, since the answer is resolved
// after they are gone.
Value FakeJavaRuntime::CallProxy(const ObjectPtr& proxy, const std::string& method, const Args& args) {
    ProxyHandler handler;
    Arguments out;
    {
        std::lock_guard lock(_mutex);
        if (!proxy || !proxy->proxy) Throw("java.lang.IllegalArgumentException", "Not a proxy");
        Record("proxy " + proxy->className + "." + method + "(" + Describe(args) + ")");
        handler = proxy->proxy;
        for (const auto& a : args) out.push_back(Out(a));
    }
    // The handler runs unlocked: it may call back into the runtime.
    Java::Value answer;
    std::exception_ptr failure;
    try {
        answer = handler(method, out);
    } catch (...) {
        // Held back so that the temporary handles are dropped even when the handler throws.
        // Otherwise LiveHandles would count them as leaked.
        failure = std::current_exception();
    }
    std::lock_guard lock(_mutex);
    for (const auto& a : out)
        if (auto* h = std::get_if<Handle>(&a); h && *h) _handles.erase(h->id);
    if (failure) std::rethrow_exception(failure);
    return In(answer);
}

// Starts a new thread and waits for it, so the caller sees the action's effects on return. Do not
// call it with _mutex held if the action uses the runtime: the new thread would wait for the lock
// while the caller waits for the thread.
void FakeJavaRuntime::RunOnJavaThread(const std::function<void()>& action) {
    std::exception_ptr failure;
    std::thread thread([&] {
        t_onJavaThread = true;
        try {
            action();
        } catch (...) {
            // An exception that left the thread's function would terminate the process, so it is
            // carried over and rethrown in the caller.
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure) std::rethrow_exception(failure);
}

bool FakeJavaRuntime::OnJavaThread() { return t_onJavaThread; }

void FakeJavaRuntime::PostToUiThread(ObjectPtr runnable) {
    std::lock_guard lock(_mutex);
    // Only queues the runnable. Nothing runs until DrainUiThread is called.
    _uiQueue.push_back(std::move(runnable));
}

std::size_t FakeJavaRuntime::DrainUiThread() {
    std::vector<ObjectPtr> queue;
    {
        std::lock_guard lock(_mutex);
        // Takes the whole queue at once, so a runnable posted while this batch runs waits for the
        // next drain. If one of three runnables posts another, this drain answers 3 and the next
        // finds 1.
        queue.swap(_uiQueue);
    }
    RunOnJavaThread([&] {
        // The batch runs in posting order on a single Java thread. An exception from one runnable
        // ends the batch and reaches the caller.
        for (const auto& runnable : queue) CallProxy(runnable, "run");
    });
    return queue.size();
}

// --- Helpers ---

std::string FakeJavaRuntime::Text(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // Null and void both read as an empty string, while any other kind is a failed cast.
    if (auto* o = std::get_if<ObjectPtr>(&v); o && !*o) return {};
    if (std::holds_alternative<std::monostate>(v)) return {};
    Throw("java.lang.ClassCastException", "Not a string");
}

std::int32_t FakeJavaRuntime::Int(const Value& v) {
    // Accepts only a 32-bit int. A long, a bool or a null throws.
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    Throw("java.lang.ClassCastException", "Not an int");
}

ObjectPtr FakeJavaRuntime::Obj(const Value& v) {
    if (auto* o = std::get_if<ObjectPtr>(&v)) return *o;
    // Lets a field that was never set be read as null.
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    Throw("java.lang.ClassCastException", "Not an object");
}

// Never returns, which functions that end with it in place of a return, such as GetStaticField and
// Int, depend on.
void FakeJavaRuntime::Throw(std::string javaClass, std::string message) { throw JavaException(std::move(javaClass), std::move(message)); }

}  // namespace Engine::Java::Fake
