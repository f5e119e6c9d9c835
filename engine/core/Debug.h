// The engine's diagnostic log: plain, warning, error and exception channels, usable from any thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string text;
};

// Base of the engine's exceptions: a message and the stack where it was made.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& Message() const { return _message; }
    // One frame per line, innermost first; symbolised on first use.
    const std::string& StackTrace() const;

private:
    struct Trace;
    std::string _message;
    std::shared_ptr<Trace> _trace;   // shared so copies of the exception stay cheap
};

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // "<type>: <message>", the stack trace where the exception carries one, then any nested causes.
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    // The exception channel's text for `e`.
    static std::string Describe(const std::exception& e);
    static std::string Describe(std::exception_ptr e);

    // Replaces the console output (stdout for plain lines, stderr for the rest); null restores it.
    static void SetSink(Sink sink);

    // Collects every line written while it lives (from any thread); nested captures each get the lines.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<LogEntry> Lines() const;
        std::size_t Count(LogType type) const;
        // Whether any line (of `type`, when given) contains `fragment`.
        bool Contains(std::string_view fragment) const;
        bool Contains(LogType type, std::string_view fragment) const;
        void Clear();

    private:
        friend class Debug;
        bool _echo;
        std::vector<LogEntry> _lines;   // guarded by the log's lock
    };

private:
    static void Write(LogType type, std::string text);
};

}  // namespace Engine
