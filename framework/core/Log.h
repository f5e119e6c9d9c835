// The framework's log: "OSTREL/<tag>: <message>" lines with the local time, gated by one level.
//
// A line whose level does not pass costs one comparison: the message becomes text only after the
// test. Callers with costly messages test Log::CompareLevel first and then write with Log::Any.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/TypeRegistry.h"

namespace Engine {
class Routine;
}

namespace Quenor::Ostrel {

enum class LogLevel : std::int32_t { Suppress = 0, Error = 1, Warning = 2, Info = 3, Verbose = 4 };

namespace Detail {

// A message of any type as text; a null pointer gives "".
template <class T> std::string LogText(const T& message) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        const char* p = message;
        return p ? std::string(p) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(message));
    } else if constexpr (std::is_same_v<T, bool>) {
        return message ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::int64_t>(message));
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        return message.what();
    } else if constexpr (requires(std::ostream& os) { os << message; }) {
        std::ostringstream os;
        os << message;
        return os.str();
    } else {
        return Engine::TypeOf<T>().FullName();
    }
}

}  // namespace Detail

class BaseLog {
public:
    static constexpr const char* DOMAIN_NAME = "OSTREL/";
    static constexpr const char* SEPARATOR = ": ";

    LogLevel Level = LogLevel::Suppress;

    virtual ~BaseLog();
    virtual std::string MessageWithTime(std::string_view text) = 0;
    virtual void AnySilent(std::string_view tag, std::string_view message) { Any(tag, message); }
    virtual void VerboseSilent(std::string_view tag, std::string_view message) { Verbose(tag, message); }
    virtual void InfoSilent(std::string_view tag, std::string_view message) { Info(tag, message); }
    virtual void WarningSilent(std::string_view tag, std::string_view message) { Warning(tag, message); }
    virtual void ErrorSilent(std::string_view tag, std::string_view message) { Error(tag, message); }
    // An error line whatever the level, again every 0.1 s of real time for the rest of the run.
    virtual void CriticalError(std::string_view tag, std::string_view message);
    // When Error passes: "Exception occurred:" under the tag, then the exception on its own channel.
    virtual void Exception(std::string_view tag, std::exception_ptr exception);

    void Any(std::string_view tag, std::string_view message);
    void Verbose(std::string_view tag, std::string_view message);
    void Info(std::string_view tag, std::string_view message);
    void Warning(std::string_view tag, std::string_view message);
    void Error(std::string_view tag, std::string_view message);

protected:
    void InfoLog(std::string_view tag, std::string_view message);
    void WarningLog(std::string_view tag, std::string_view message);
    void ErrorLog(std::string_view tag, std::string_view message);

private:
    bool Passes(LogLevel level) const { return static_cast<std::int32_t>(Level) >= static_cast<std::int32_t>(level); }
    std::string Line(std::string_view tag, std::string_view message);
    static Engine::Routine Repeat(std::shared_ptr<BaseLog> log, std::string tag, std::string message);
};

// The one log: appends the local time of day as "\nHH:mm:ss.fff". Starts at Info in a debug build
// or in super-user mode (Verbose in verbose mode), otherwise at Suppress.
class LogPlaceholder : public BaseLog {
public:
    LogPlaceholder();
    std::string MessageWithTime(std::string_view text) override;
};

class Log {
public:
    static LogLevel Level() { return Instance().Level; }
    static bool CompareLevel(LogLevel level) {
        return static_cast<std::int32_t>(Instance().Level) >= static_cast<std::int32_t>(level);
    }
    // Any value is kept: above Verbose every line passes, below Error none does.
    static void SetLogRate(LogLevel level) { Instance().Level = level; }

    template <class T> static void Any(std::string_view tag, const T& message) { Instance().Any(tag, Detail::LogText(message)); }
    template <class T> static void AnySilent(std::string_view tag, const T& message) {
        Instance().AnySilent(tag, Detail::LogText(message));
    }
    template <class T> static void Verbose(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Verbose)) Instance().Verbose(tag, Detail::LogText(message));
    }
    template <class T> static void VerboseSilent(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Verbose)) Instance().VerboseSilent(tag, Detail::LogText(message));
    }
    template <class T> static void Info(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Info)) Instance().Info(tag, Detail::LogText(message));
    }
    template <class T> static void InfoSilent(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Info)) Instance().InfoSilent(tag, Detail::LogText(message));
    }
    template <class T> static void Warning(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Warning)) Instance().Warning(tag, Detail::LogText(message));
    }
    template <class T> static void WarningSilent(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Warning)) Instance().WarningSilent(tag, Detail::LogText(message));
    }
    template <class T> static void Error(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Error)) Instance().Error(tag, Detail::LogText(message));
    }
    template <class T> static void ErrorSilent(std::string_view tag, const T& message) {
        if (CompareLevel(LogLevel::Error)) Instance().ErrorSilent(tag, Detail::LogText(message));
    }
    template <class T> static void CriticalError(std::string_view tag, const T& message) {
        Instance().CriticalError(tag, Detail::LogText(message));
    }
    static void Exception(std::string_view tag, std::exception_ptr exception) { Instance().Exception(tag, exception); }
    static void Exception(std::string_view tag, const std::exception& exception);

    // Tests: forget the log object, so the next call creates it (and chooses its level) again.
    static void Reset();

private:
    static BaseLog& Instance() { return _Instance ? *_Instance : Create(); }
    static BaseLog& Create();
    friend class BaseLog;
    static inline std::shared_ptr<BaseLog> _Instance;
};

LEXORA_DECLARE_TYPE(BaseLog);
LEXORA_DECLARE_TYPE(LogPlaceholder);

}  // namespace Quenor::Ostrel
