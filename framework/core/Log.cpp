/*
 * Formats log lines, filters them by level and sends them to the engine's debug output.
 * Log::Create obtains the BaseLog service through ReflectionHelper and keeps it in _Instance until
 * Reset. The level methods ask Passes first and then use InfoLog, WarningLog or ErrorLog, which
 * build their text in Line. LogPlaceholder adds the time and picks its level from the debug and
 * super-user state.
 */
#include "framework/core/Log.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializer.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

BaseLog::~BaseLog() = default;

std::string BaseLog::Line(std::string_view tag, std::string_view message) {
    std::string text;
    text.reserve(16 + tag.size() + message.size());
    text.append(DOMAIN_NAME).append(tag).append(SEPARATOR).append(message);
    return MessageWithTime(text);
}

void BaseLog::InfoLog(std::string_view tag, std::string_view message) { Engine::Debug::Log(Line(tag, message)); }
void BaseLog::WarningLog(std::string_view tag, std::string_view message) { Engine::Debug::LogWarning(Line(tag, message)); }
void BaseLog::ErrorLog(std::string_view tag, std::string_view message) { Engine::Debug::LogError(Line(tag, message)); }

// Has no level check, so the message is written even at LogLevel::Suppress.
void BaseLog::Any(std::string_view tag, std::string_view message) { InfoLog(tag, message); }
void BaseLog::Verbose(std::string_view tag, std::string_view message) {
    if (Passes(LogLevel::Verbose)) InfoLog(tag, message);
}
void BaseLog::Info(std::string_view tag, std::string_view message) {
    if (Passes(LogLevel::Info)) InfoLog(tag, message);
}
void BaseLog::Warning(std::string_view tag, std::string_view message) {
    if (Passes(LogLevel::Warning)) WarningLog(tag, message);
}
void BaseLog::Error(std::string_view tag, std::string_view message) {
    if (Passes(LogLevel::Error)) ErrorLog(tag, message);
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// string_view could dangle after the first wait.
Engine::Routine BaseLog::Repeat(std::shared_ptr<BaseLog> log, std::string tag, std::string message) {
    Engine::WaitForSecondsRealtime wait(0.1);
    for (;;) {
        // Goes to ErrorLog directly, past the level check, so a critical error appears about ten
        // times a second even when logging is suppressed. The loop has no exit of its own.
        log->ErrorLog(tag, message);
        co_await wait;
    }
}

void BaseLog::CriticalError(std::string_view tag, std::string_view message) {
    // The routine keeps the log object alive even if a test drops it meanwhile.
    std::shared_ptr<BaseLog> self = Log::_Instance.get() == this ? Log::_Instance : std::shared_ptr<BaseLog>(std::shared_ptr<BaseLog>{}, this);
    // If this object is not the current instance, self owns nothing, and the object must then
    // outlive the routine.
    RoutineRunner::Invoke(Repeat(std::move(self), std::string(tag), std::string(message)));
}

void BaseLog::Exception(std::string_view tag, std::exception_ptr exception) {
    if (!Passes(LogLevel::Error)) return;
    ErrorLog(tag, "Exception occurred:");
    // A null pointer leaves just the heading line.
    if (exception) Engine::Debug::LogException(exception);
}

LogPlaceholder::LogPlaceholder() {
    // Chosen once, at construction, so the debug flag and the super-user state have to be settled
    // before the log is first created.
    if (Initializer::IsDebug || SuperUser::IsActive())
        Level = SuperUser::VerboseModeActive() ? LogLevel::Verbose : LogLevel::Info;
    else
        Level = LogLevel::Suppress;
}

std::string LogPlaceholder::MessageWithTime(std::string_view text) {
    Engine::DateTime now = Engine::WallClock::Now();
    char time[32];
    // The time goes on a line of its own after the message, for example "09:05:07.042".
    std::snprintf(time, sizeof time, "\n%02d:%02d:%02d.%03d", now.Hour(), now.Minute(), now.Second(), now.Millisecond());
    std::string out(text);
    out.append(time);
    return out;
}

void Log::Exception(std::string_view tag, const std::exception& exception) {
    BaseLog& log = Instance();
    if (!CompareLevel(LogLevel::Error)) return;
    log.Error(tag, "Exception occurred:");
    Engine::Debug::LogException(exception);
}

BaseLog& Log::Create() {
    _Instance = ReflectionHelper::GetServiceInstance<BaseLog>();
    return *_Instance;
}

void Log::Reset() { _Instance.reset(); }

}  // namespace Quenor::Ostrel

// Type descriptions of Log.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseLog, "Quenor.Ostrel.Core.BaseLog") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(LogPlaceholder, "Quenor.Ostrel.Core.LogPlaceholder") { t.Module("Quenor.Ostrel").Base<BaseLog>(); }
}  // namespace Quenor::Ostrel
