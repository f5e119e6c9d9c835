/*
 * Lets code that knows only the Kelvar interfaces reach the Ostrel framework: each method passes
 * its arguments straight to a static framework call and hands back the result. The wrappers hold
 * no state, so ordering, threading and error rules are those of the framework classes behind them.
 * The type descriptions at the end tie each wrapper to its interface under a registered text name.
 */
#include "framework/bridge/BridgeClasses.h"

#include "framework/ads/BottomArea.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/SuperUser.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar::Ostrel {

namespace Framework = ::Quenor::Ostrel;

// The calls go through the `Framework` alias because inside this namespace a plain `Ostrel` would
// mean `Quenor::Kelvar::Ostrel` itself. The text is passed as a view without a copy, so the
// caller's buffer must stay valid for the length of the call.
void LogWrapper::Any(std::string_view tag, std::string_view message) { Framework::Log::Any(tag, message); }
// Each silent variant goes to the silent call of the same level. The signatures are identical, so
// the compiler would not notice two of them being swapped.
void LogWrapper::AnySilent(std::string_view tag, std::string_view message) { Framework::Log::AnySilent(tag, message); }
void LogWrapper::Info(std::string_view tag, std::string_view message) { Framework::Log::Info(tag, message); }
void LogWrapper::InfoSilent(std::string_view tag, std::string_view message) { Framework::Log::InfoSilent(tag, message); }
void LogWrapper::Warning(std::string_view tag, std::string_view message) { Framework::Log::Warning(tag, message); }
void LogWrapper::WarningSilent(std::string_view tag, std::string_view message) {
    Framework::Log::WarningSilent(tag, message);
}
void LogWrapper::Error(std::string_view tag, std::string_view message) { Framework::Log::Error(tag, message); }
void LogWrapper::ErrorSilent(std::string_view tag, std::string_view message) { Framework::Log::ErrorSilent(tag, message); }
void LogWrapper::CriticalError(std::string_view tag, std::string_view message) {
    Framework::Log::CriticalError(tag, message);
}
// Takes the exception by reference to its base class, so the object passed in is not sliced and
// `what()` still gives the message of the derived type.
void LogWrapper::Exception(std::string_view tag, const std::exception& exception) { Framework::Log::Exception(tag, exception); }

// The pointer shares ownership of the exception, so the report can outlive the catch block it came
// from. Moving it saves a change of the reference count.
void AnalyticsWrapper::LogException(std::exception_ptr exception) { Framework::AnalyticsReport::LogException(std::move(exception)); }

bool SuperUserWrapper::IsActive() { return Framework::SuperUser::IsActive(); }
// The listener arrives by value, so this copy belongs to the call and can be moved on into the
// framework.
void SuperUserWrapper::AddAdminActivatedListener(Callback<> listener) {
    Framework::SuperUser::AddAdminActivatedListener(std::move(listener));
}
// Here the listener serves to name the one to take out and is not kept, so it is passed on without
// a move.
void SuperUserWrapper::RemoveAdminActivatedListener(Callback<> listener) {
    Framework::SuperUser::RemoveAdminActivatedListener(listener);
}

void InitializerWrapper::AddLoaderHoldCompletedListener(Callback<> callback) {
    Framework::Initializer::AddLoaderHoldCompletedListener(std::move(callback));
}

using Area = Framework::Monetization::BottomArea;
// The value is asked for afresh on each call and not cached, so it follows changes of the area.
float BottomAreaWrapper::RelativeSafeHeight() { return Area::RelativeSafeHeight(); }
void BottomAreaWrapper::AddListener(Callback<float, float> listener) { Area::AddListener(std::move(listener)); }
void BottomAreaWrapper::RemoveListener(Callback<float, float> listener) { Area::RemoveListener(listener); }
// Persistent listeners have their own pair of calls. Both pairs take the same callback type, so a
// mix-up would compile; keep each add and remove matched with the framework call of the same name.
void BottomAreaWrapper::AddPersistentListener(Callback<float, float> listener) { Area::AddPersistentListener(std::move(listener)); }
void BottomAreaWrapper::RemovePersistentListener(Callback<float, float> listener) { Area::RemovePersistentListener(listener); }
void BottomAreaWrapper::AddCloseButtonListener(Callback<> listener) { Area::AddCloseButtonListener(std::move(listener)); }
void BottomAreaWrapper::RemoveCloseButtonListener(Callback<> listener) { Area::RemoveCloseButtonListener(listener); }
// Forwards the request alone; whom it reaches is decided by the listeners registered with the
// framework.
void BottomAreaWrapper::TriggerVisibilityChanged() { Area::TriggerVisibilityChanged(); }

using Native = Framework::NativeData;
// From here on each getter is a plain query of `NativeData`, with the result returned by value, so
// callers own what they get.
std::string NativeDataWrapper::VersionCode() { return Native::VersionCode(); }
std::string NativeDataWrapper::StoreURL() { return Native::StoreURL(); }
bool NativeDataWrapper::IsTablet() { return Native::IsTablet(); }
bool NativeDataWrapper::IsDarkModeOn() { return Native::IsDarkModeOn(); }
int NativeDataWrapper::FontSize() { return Native::FontSize(); }
int NativeDataWrapper::DisplaySize() { return Native::DisplaySize(); }
Engine::Rect NativeDataWrapper::SafeArea() { return Native::SafeArea(); }
Engine::Vector2Int NativeDataWrapper::ScreenSize() { return Native::ScreenSize(); }
// The names part here: what this interface calls PlayerPrefs is Preferences in the framework, both
// for the sizes and for the counts.
float NativeDataWrapper::PlayerPrefsFileSize() { return Native::PreferencesFileSize(); }
float NativeDataWrapper::AllPlayerPrefsFileSize() { return Native::AllPreferencesFileSize(); }
int NativeDataWrapper::PlayerPrefsCount() { return Native::PreferencesCount(); }
float NativeDataWrapper::AppSize() { return Native::AppSize(); }
float NativeDataWrapper::DataSize() { return Native::DataSize(); }
float NativeDataWrapper::CacheSize() { return Native::CacheSize(); }
// The substitute store has a size and a count of its own; they must not be crossed with the
// ordinary ones, whose types are the same.
float NativeDataWrapper::SubstitutePlayerPrefsFileSize() { return Native::SubstitutePreferencesFileSize(); }
int NativeDataWrapper::SubstitutePlayerPrefsCount() { return Native::SubstitutePreferencesCount(); }

}  // namespace Quenor::Kelvar::Ostrel

// Type descriptions of BridgeClasses.h.
namespace Quenor::Kelvar::Ostrel {
// The registered name repeats the namespace and class with dots. It is plain text, so renaming the
// class does not change it, and code that looks the type up by name depends on it staying the
// same.
LEXORA_TYPE(LogWrapper, "Quenor.Kelvar.Ostrel.LogWrapper") { t.Module("Kelvar.Ostrel").Interface<ILogWrapper>(); }
LEXORA_TYPE(AnalyticsWrapper, "Quenor.Kelvar.Ostrel.AnalyticsWrapper") {
    t.Module("Kelvar.Ostrel").Interface<IAnalyticsWrapper>();
}
// `Interface` names the abstract type the wrapper stands for; it has to be the one the class
// really implements for a lookup by interface to give a usable object.
LEXORA_TYPE(SuperUserWrapper, "Quenor.Kelvar.Ostrel.SuperUserWrapper") {
    t.Module("Kelvar.Ostrel").Interface<ISuperUserWrapper>();
}
LEXORA_TYPE(InitializerWrapper, "Quenor.Kelvar.Ostrel.InitializerWrapper") {
    t.Module("Kelvar.Ostrel").Interface<IInitializerWrapper>();
}
LEXORA_TYPE(BottomAreaWrapper, "Quenor.Kelvar.Ostrel.BottomAreaWrapper") {
    t.Module("Kelvar.Ostrel").Interface<IBottomAreaWrapper>();
}
// A further wrapper needs a description like these, with the same module name, to be registered
// beside them.
LEXORA_TYPE(NativeDataWrapper, "Quenor.Kelvar.Ostrel.NativeDataWrapper") {
    t.Module("Kelvar.Ostrel").Interface<INativeDataWrapper>();
}
}  // namespace Quenor::Kelvar::Ostrel
