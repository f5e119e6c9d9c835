/*
 * Builds log text and delivers it under one process-wide lock. The logging calls all end in Write,
 * which stores the line in the registered captures and then, unless they silence it, passes it to
 * the sink or the console. Exceptions go through Describe first, which adds type name, stack and
 * nested causes. An Exception records only raw addresses when made; StackTrace turns them into
 * text on first use.
 */
#include "engine/core/Debug.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <mutex>
#include <typeinfo>

namespace Engine {

namespace {

// Falls back to the raw name when demangling fails. The demangler's buffer comes from malloc,
// hence free, which accepts the null of a failure.
std::string DemangleName(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}

// "lib.so(_ZN3Foo3barEv+0x12) [0x7f..]" -> "lib.so(Foo::bar()+0x12) [0x7f..]"
std::string DemangleFrame(const char* frame) {
    std::string s = frame;
    auto open = s.find('(');
    // Searching from the parenthesis keeps a plus sign in the path, as in "libstdc++.so(", from
    // being taken for the offset.
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol, such as "app(+0x12) [0x7f..]", has nothing between the two marks
    // and is returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* out = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && out) s = s.substr(0, open + 1) + out + s.substr(plus);
    std::free(out);
    return s;
}

struct LogState {
    std::recursive_mutex mutex;   // recursive: a sink may log
    Debug::Sink sink;
    std::vector<Debug::Capture*> captures;
};

LogState& State() {
    static LogState* state = new LogState();   // never destroyed: threads may log during exit
    return *state;
}

void ConsoleWrite(LogType type, const std::string& text) {
    // Indexed by the LogType value, so the order must match the enum.
    static const char* const prefixes[] = {"", "Warning: ", "Error: ", "Exception: "};
    FILE* out = type == LogType::Log ? stdout : stderr;
    std::fprintf(out, "%s%s\n", prefixes[static_cast<int>(type)], text.c_str());
    std::fflush(out);
}

}  // namespace

struct Exception::Trace {
    void* frames[48];
    int count = 0;
    std::once_flag once;
    std::string text;
};

Exception::Exception(std::string message) : _message(std::move(message)), _trace(std::make_shared<Trace>()) {
    _trace->count = backtrace(_trace->frames, 48);
}

const std::string& Exception::StackTrace() const {
    // Copies of an exception share the Trace, so one lookup serves them all, from any thread. If
    // the symbol lookup returns null, the text stays empty and is not tried again.
    std::call_once(_trace->once, [t = _trace.get()] {
        char** symbols = backtrace_symbols(t->frames, t->count);
        if (!symbols) return;
        // Frame 0 is this constructor: skip it.
        for (int i = 1; i < t->count; ++i) {
            t->text += "  at ";
            t->text += DemangleFrame(symbols[i]);
            if (i + 1 < t->count) t->text += '\n';
        }
        // One block holds the array and its strings, so a single free releases both.
        std::free(symbols);
    });
    return _trace->text;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, std::string(message)); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, std::string(message)); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, std::string(message)); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, Describe(e)); }
void Debug::LogException(std::exception_ptr e) { Write(LogType::Exception, Describe(e)); }

std::string Debug::Describe(const std::exception& e) {
    std::string text = DemangleName(typeid(e).name()) + ": " + e.what();
    if (auto* ex = dynamic_cast<const Exception*>(&e)) {
        const std::string& trace = ex->StackTrace();
        if (!trace.empty()) text += "\n" + trace;
    }
    try {
        // Does nothing when e carries no nested exception. Otherwise the cause is thrown, caught
        // below and described recursively, one " ---> " section per level.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        text += "\n ---> " + Describe(inner);
    } catch (...) {
        text += "\n ---> unknown exception";
    }
    return text;
}

std::string Debug::Describe(std::exception_ptr e) {
    if (!e) return "null exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return Describe(ex);
    } catch (...) {
        return "unknown exception";
    }
}

void Debug::SetSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Debug::Write(LogType type, std::string text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // With no captures the line is printed. With some, one echoing capture is enough:
    // Capture(true) inside Capture(false) stores the line in both and prints it once.
    bool echo = s.captures.empty();
    for (auto* c : s.captures) {
        c->_lines.push_back({type, text});
        echo = echo || c->_echo;
    }
    if (!echo) return;
    if (s.sink) {
        try {
            s.sink(type, text);
        } catch (...) {
            ConsoleWrite(type, text);   // a broken sink must not lose the line
        }
    } else {
        ConsoleWrite(type, text);
    }
}

Debug::Capture::Capture(bool echo) : _echo(echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The list holds plain addresses, so a capture must stay where it was built until its
    // destructor removes it.
    s.captures.push_back(this);
}

Debug::Capture::~Capture() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

std::vector<LogEntry> Debug::Capture::Lines() const {
    std::lock_guard lock(State().mutex);
    return _lines;
}

std::size_t Debug::Capture::Count(LogType type) const {
    std::lock_guard lock(State().mutex);
    std::size_t n = 0;
    for (auto& l : _lines) n += l.type == type;
    return n;
}

// Searches the stored text, which lacks the "Warning: " style prefixes added by ConsoleWrite. An
// empty fragment matches any line, but no lines give false.
bool Debug::Capture::Contains(std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    for (auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Debug::Capture::Contains(LogType type, std::string_view fragment) const {
    std::lock_guard lock(State().mutex);
    for (auto& l : _lines)
        if (l.type == type && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::Capture::Clear() {
    std::lock_guard lock(State().mutex);
    _lines.clear();
}

}  // namespace Engine
