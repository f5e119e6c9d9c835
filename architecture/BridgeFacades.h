// The library's facades for framework services. Each picks, at its first use, the bridge class
// registered in the type registry under its fixed name, or its placeholder when no bridge is linked in.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "architecture/Delegate.h"
#include "engine/core/Math.h"

namespace Quenor::Kelvar::Ostrel {

// What a logging bridge has to implement. A new pure method here also needs an override in
// LogPlaceholder, which otherwise turns abstract and can no longer be created by Choose, and a
// forwarder in Log for callers to reach it.
class ILogWrapper {
public:
    virtual ~ILogWrapper() = default;
    // Both views are borrowed for the call; an implementation that queues messages has to copy the
    // text first.
    virtual void Any(std::string_view tag, std::string_view message) = 0;
    virtual void AnySilent(std::string_view tag, std::string_view message) = 0;
    virtual void Info(std::string_view tag, std::string_view message) = 0;
    virtual void InfoSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Warning(std::string_view tag, std::string_view message) = 0;
    virtual void WarningSilent(std::string_view tag, std::string_view message) = 0;
    virtual void Error(std::string_view tag, std::string_view message) = 0;
    virtual void ErrorSilent(std::string_view tag, std::string_view message) = 0;
    virtual void CriticalError(std::string_view tag, std::string_view message) = 0;
    // The exception is borrowed too. Copying it as a std::exception would slice off its derived
    // type, so an implementation that defers its output should take what it needs, such as the
    // what() text, before returning.
    virtual void Exception(std::string_view tag, const std::exception& exception) = 0;
};

// Takes an exception_ptr where the log takes a reference: the pointer shares ownership of the
// exception, so an implementation may keep it after the call and rethrow it later with its full
// type.
class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
    // The pointer can be null, which has to be ruled out before std::rethrow_exception is called
    // on it.
    virtual void LogException(std::exception_ptr exception) = 0;
};

class ISuperUserWrapper {
public:
    virtual ~ISuperUserWrapper() = default;
    virtual bool IsActive() = 0;
    virtual void AddAdminActivatedListener(Callback<> listener) = 0;
    // The listener arrives by value, so the parameter's address cannot identify it; an
    // implementation has to compare what the callbacks hold.
    virtual void RemoveAdminActivatedListener(Callback<> listener) = 0;
};

class IInitializerWrapper {
public:
    virtual ~IInitializerWrapper() = default;
    // Callers must be ready for the callback to run before this returns, as it does with the
    // placeholder. Whatever the callback uses has to be set up before registering it.
    virtual void AddLoaderHoldCompletedListener(Callback<> callback) = 0;
};

// Carries both a value to poll and listeners to be told of changes. A caller should do both, since
// the placeholder answers the poll but never calls a listener.
class IBottomAreaWrapper {
public:
    virtual ~IBottomAreaWrapper() = default;
    virtual float RelativeSafeHeight() = 0;
    // Listeners take (relative safe-strip height, relative banner height).
    virtual void AddListener(Callback<float, float> listener) = 0;
    virtual void RemoveListener(Callback<float, float> listener) = 0;
    virtual void AddPersistentListener(Callback<float, float> listener) = 0;
    virtual void RemovePersistentListener(Callback<float, float> listener) = 0;
    virtual void AddCloseButtonListener(Callback<> listener) = 0;
    virtual void RemoveCloseButtonListener(Callback<> listener) = 0;
    virtual void TriggerVisibilityChanged() = 0;
};

class INativeDataWrapper {
public:
    virtual ~INativeDataWrapper() = default;
    virtual std::string VersionCode() = 0;
    virtual std::string StoreURL() = 0;
    virtual bool IsTablet() = 0;
    virtual bool IsDarkModeOn() = 0;
    virtual int FontSize() = 0;      // -1 smaller, 0 normal, 1 larger
    virtual int DisplaySize() = 0;   // -1 smaller, 0 default, 1 larger
    virtual Engine::Rect SafeArea() = 0;
    virtual Engine::Vector2Int ScreenSize() = 0;
    virtual float PlayerPrefsFileSize() = 0;
    virtual float AllPlayerPrefsFileSize() = 0;
    virtual int PlayerPrefsCount() = 0;
    virtual float AppSize() = 0;
    virtual float DataSize() = 0;
    virtual float CacheSize() = 0;
    virtual float SubstitutePlayerPrefsFileSize() = 0;
    virtual int SubstitutePlayerPrefsCount() = 0;
};

// Placeholders: no state, neutral answers.
class LogPlaceholder : public ILogWrapper {
public:
    // Messages of every level, errors included, vanish here. The caller has still built its
    // strings by then, so costly message text is paid for even with no bridge.
    void Any(std::string_view, std::string_view) override {}
    void AnySilent(std::string_view, std::string_view) override {}
    void Info(std::string_view, std::string_view) override {}
    void InfoSilent(std::string_view, std::string_view) override {}
    void Warning(std::string_view, std::string_view) override {}
    void WarningSilent(std::string_view, std::string_view) override {}
    void Error(std::string_view, std::string_view) override {}
    void ErrorSilent(std::string_view, std::string_view) override {}
    void CriticalError(std::string_view, std::string_view) override {}
    void Exception(std::string_view, const std::exception&) override {}
};
// Drops the exception without rethrowing it, so the caller simply carries on after reporting.
class AnalyticsPlaceholder : public IAnalyticsWrapper {
public:
    void LogException(std::exception_ptr) override {}
};
// IsActive stays false and listeners are discarded, so code waiting for admin mode through this
// facade is never woken while the placeholder is in the slot.
class SuperUserPlaceholder : public ISuperUserWrapper {
public:
    bool IsActive() override { return false; }
    void AddAdminActivatedListener(Callback<>) override {}
    void RemoveAdminActivatedListener(Callback<>) override {}
};
class InitializerPlaceholder : public IInitializerWrapper {
public:
    // No loading hold without the framework: the callback runs at once, guarded.
    void AddLoaderHoldCompletedListener(Callback<> callback) override;
};
// Reports no bottom strip at all. Layout code that positions itself only from a listener would
// never run, so it has to start from RelativeSafeHeight, here 0.
class BottomAreaPlaceholder : public IBottomAreaWrapper {
public:
    float RelativeSafeHeight() override { return 0.0f; }
    void AddListener(Callback<float, float>) override {}
    void RemoveListener(Callback<float, float>) override {}
    void AddPersistentListener(Callback<float, float>) override {}
    void RemovePersistentListener(Callback<float, float>) override {}
    void AddCloseButtonListener(Callback<>) override {}
    void RemoveCloseButtonListener(Callback<>) override {}
    void TriggerVisibilityChanged() override {}
};
class NativeDataPlaceholder : public INativeDataWrapper {
public:
    // A well-formed version rather than an empty text, so a caller that splits it at the dots
    // still gets three numbers: 0, 0 and 1.
    std::string VersionCode() override { return "0.0.1"; }
    std::string StoreURL() override { return ""; }
    bool IsTablet() override { return false; }
    bool IsDarkModeOn() override { return false; }
    int FontSize() override { return 0; }
    int DisplaySize() override { return 0; }
    // Width and height are zero, as is ScreenSize below, so a caller computing the ratio of the
    // two has to check for zero before dividing.
    Engine::Rect SafeArea() override { return Engine::Rect{0, 0, 0, 0}; }
    Engine::Vector2Int ScreenSize() override { return Engine::Vector2Int{0, 0}; }
    float PlayerPrefsFileSize() override { return 0; }
    float AllPlayerPrefsFileSize() override { return 0; }
    int PlayerPrefsCount() override { return 0; }
    float AppSize() override { return 0; }
    float DataSize() override { return 0; }
    float CacheSize() override { return 0; }
    float SubstitutePlayerPrefsFileSize() override { return 0; }
    int SubstitutePlayerPrefsCount() override { return 0; }
};

// The bridge module's identity, part of each bridge class's lookup name.
inline constexpr std::string_view BridgeModuleIdentity = "Kelvar.Ostrel, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Facade plumbing: the chosen implementation of one interface, kept for the run.
template <class I>
class WrapperSlot {
public:
    // Replaces the choice (tests); null forgets it, so the next use looks again.
    static void Set(std::shared_ptr<I> wrapper) { Slot() = std::move(wrapper); }
    // The next Wrapper call then chooses again and may create a new object. References obtained
    // from Wrapper before this must not be used afterwards, as the slot may have been the last
    // owner.
    static void Reset() { Slot().reset(); }

protected:
    static std::shared_ptr<I>& Slot() {
        // Never freed: contexts destroyed late in the program's exit still log through it.
        static auto* slot = new std::shared_ptr<I>();
        // Returned by reference because Resolve assigns its choice through it; a copy would lose
        // the choice and repeat the lookup at every call.
        return *slot;
    }
};

// Holds no state of its own. Each call goes through Wrapper, so the first message triggers the
// choice of implementation and a later Set takes effect from the very next message.
class Log : public WrapperSlot<ILogWrapper> {
public:
    static void Any(std::string_view tag, std::string_view message) { Wrapper().Any(tag, message); }
    static void AnySilent(std::string_view tag, std::string_view message) { Wrapper().AnySilent(tag, message); }
    static void Info(std::string_view tag, std::string_view message) { Wrapper().Info(tag, message); }
    static void InfoSilent(std::string_view tag, std::string_view message) { Wrapper().InfoSilent(tag, message); }
    static void Warning(std::string_view tag, std::string_view message) { Wrapper().Warning(tag, message); }
    static void WarningSilent(std::string_view tag, std::string_view message) { Wrapper().WarningSilent(tag, message); }
    static void Error(std::string_view tag, std::string_view message) { Wrapper().Error(tag, message); }
    static void ErrorSilent(std::string_view tag, std::string_view message) { Wrapper().ErrorSilent(tag, message); }
    static void CriticalError(std::string_view tag, std::string_view message) { Wrapper().CriticalError(tag, message); }
    // Passed on by reference, so the implementation still sees the exception's derived type and
    // its own what() text.
    static void Exception(std::string_view tag, const std::exception& e) { Wrapper().Exception(tag, e); }
    // Throws std::bad_cast when the class registered under the bridge name is not an ILogWrapper,
    // so even a plain log call can throw in such a build.
    static ILogWrapper& Wrapper();
};

class SuperUser : public WrapperSlot<ISuperUserWrapper> {
public:
    // Asked anew at each call and not cached here, so a change of mode in the bridge shows at
    // once.
    static bool IsActive() { return Wrapper().IsActive(); }
    static void AddAdminActivatedListener(Callback<> l) { Wrapper().AddAdminActivatedListener(std::move(l)); }
    // Goes to the implementation held now. A listener added before a Set or Reset was given to the
    // earlier object, and removing it here does not reach that one.
    static void RemoveAdminActivatedListener(Callback<> l) { Wrapper().RemoveAdminActivatedListener(std::move(l)); }
    static ISuperUserWrapper& Wrapper();
};

// Delays work until loading is released by the framework, or runs it immediately when no bridge is
// registered.
class Initializer : public WrapperSlot<IInitializerWrapper> {
public:
    // Only the part before the first comma, Quenor.Kelvar.Ostrel.InitializerWrapper, serves as the
    // registry key. A bridge must be registered under exactly that text; changing the module part
    // after it does not alter the lookup.
    static constexpr std::string_view BridgeName =
        "Quenor.Kelvar.Ostrel.InitializerWrapper, Kelvar.Ostrel, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // With the placeholder an empty callback is ignored.
    static void AddLoaderHoldCompletedListener(Callback<> c) { Wrapper().AddLoaderHoldCompletedListener(std::move(c)); }
    static IInitializerWrapper& Wrapper();
};

class BottomArea : public WrapperSlot<IBottomAreaWrapper> {
public:
    static float RelativeSafeHeight() { return Wrapper().RelativeSafeHeight(); }
    // With the placeholder the callback is let go when the call returns, together with anything it
    // captured, so it cannot be relied on to keep an object alive.
    static void AddListener(Callback<float, float> l) { Wrapper().AddListener(std::move(l)); }
    static void RemoveListener(Callback<float, float> l) { Wrapper().RemoveListener(std::move(l)); }
    static void AddPersistentListener(Callback<float, float> l) { Wrapper().AddPersistentListener(std::move(l)); }
    static void RemovePersistentListener(Callback<float, float> l) { Wrapper().RemovePersistentListener(std::move(l)); }
    static void AddCloseButtonListener(Callback<> l) { Wrapper().AddCloseButtonListener(std::move(l)); }
    static void RemoveCloseButtonListener(Callback<> l) { Wrapper().RemoveCloseButtonListener(std::move(l)); }
    static void TriggerVisibilityChanged() { Wrapper().TriggerVisibilityChanged(); }
    static IBottomAreaWrapper& Wrapper();
};

// Nothing is cached on this side: each getter asks the implementation again, so a caller that
// needs a value every frame may prefer to keep it.
class NativeData : public WrapperSlot<INativeDataWrapper> {
public:
    // Returns its own copy of the text, which stays valid after the wrapper is replaced.
    static std::string VersionCode() { return Wrapper().VersionCode(); }
    static std::string StoreURL() { return Wrapper().StoreURL(); }
    static bool IsTablet() { return Wrapper().IsTablet(); }
    static bool IsDarkModeOn() { return Wrapper().IsDarkModeOn(); }
    static int FontSize() { return Wrapper().FontSize(); }
    static int DisplaySize() { return Wrapper().DisplaySize(); }
    static Engine::Rect SafeArea() { return Wrapper().SafeArea(); }
    static Engine::Vector2Int ScreenSize() { return Wrapper().ScreenSize(); }
    static float PlayerPrefsFileSize() { return Wrapper().PlayerPrefsFileSize(); }
    static float AllPlayerPrefsFileSize() { return Wrapper().AllPlayerPrefsFileSize(); }
    static int PlayerPrefsCount() { return Wrapper().PlayerPrefsCount(); }
    static float AppSize() { return Wrapper().AppSize(); }
    static float DataSize() { return Wrapper().DataSize(); }
    static float CacheSize() { return Wrapper().CacheSize(); }
    static float SubstitutePlayerPrefsFileSize() { return Wrapper().SubstitutePlayerPrefsFileSize(); }
    static int SubstitutePlayerPrefsCount() { return Wrapper().SubstitutePlayerPrefsCount(); }
    static INativeDataWrapper& Wrapper();
};

}  // namespace Quenor::Kelvar::Ostrel

namespace Kelvar::Runtime::WrappedOstrel::GameData {

// Lives in another namespace but uses the same slot mechanism, so Set and Reset work on it as on
// the others, and its choice is independent of theirs.
class Analytics : public Quenor::Kelvar::Ostrel::WrapperSlot<Quenor::Kelvar::Ostrel::IAnalyticsWrapper> {
public:
    static void LogException(std::exception_ptr e) { Wrapper().LogException(std::move(e)); }
    // Defined in the source file, where the Resolve helper it needs is local.
    static Quenor::Kelvar::Ostrel::IAnalyticsWrapper& Wrapper();
};

}  // namespace Kelvar::Runtime::WrappedOstrel::GameData
