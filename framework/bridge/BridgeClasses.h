// The bridge classes: each forwards its library facade's calls to the framework facade of the same
// name. Found by the library's facades through the type registry; they keep no state.
#pragma once

#include "architecture/BridgeFacades.h"
#include "engine/core/TypeDeclare.h"

namespace Quenor::Kelvar::Ostrel {

// Lines pass under the framework's log level, not one of the library's own. With that level at
// Suppress, Error("CTX", "hidden") puts out nothing; at Error, Error("CTX", "shown") comes out as
// "OSTREL/CTX: shown" and a Warning is dropped.
class LogWrapper : public ILogWrapper {
public:
    void Any(std::string_view tag, std::string_view message) override;
    void AnySilent(std::string_view tag, std::string_view message) override;
    void Info(std::string_view tag, std::string_view message) override;
    void InfoSilent(std::string_view tag, std::string_view message) override;
    void Warning(std::string_view tag, std::string_view message) override;
    void WarningSilent(std::string_view tag, std::string_view message) override;
    void Error(std::string_view tag, std::string_view message) override;
    void ErrorSilent(std::string_view tag, std::string_view message) override;
    void CriticalError(std::string_view tag, std::string_view message) override;
    void Exception(std::string_view tag, const std::exception& exception) override;
};

class AnalyticsWrapper : public IAnalyticsWrapper {
public:
    // An exception_ptr keeps the thrown object alive with its real type, even one not derived from
    // std::exception, which Exception() above could not take.
    void LogException(std::exception_ptr exception) override;
};

// The listeners hear activations raised on the framework side, so code that knows only the library
// facade learns of them too.
class SuperUserWrapper : public ISuperUserWrapper {
public:
    bool IsActive() override;
    void AddAdminActivatedListener(Callback<> listener) override;
    void RemoveAdminActivatedListener(Callback<> listener) override;
};

class InitializerWrapper : public IInitializerWrapper {
public:
    // Queued until the loading hold ends, or called at once once it has.
    void AddLoaderHoldCompletedListener(Callback<> callback) override;
};

class BottomAreaWrapper : public IBottomAreaWrapper {
public:
    // 0 until a bottom area has been activated, so a caller may ask at any time.
    float RelativeSafeHeight() override;
    // A listener added here is dropped when scenes change; one that must outlast them belongs in
    // the persistent list below.
    void AddListener(Callback<float, float> listener) override;
    void RemoveListener(Callback<float, float> listener) override;
    void AddPersistentListener(Callback<float, float> listener) override;
    void RemovePersistentListener(Callback<float, float> listener) override;
    // Throws std::logic_error while no bottom area exists, unlike the two visibility lists, which
    // can be joined before there is one.
    void AddCloseButtonListener(Callback<> listener) override;
    void RemoveCloseButtonListener(Callback<> listener) override;
    void TriggerVisibilityChanged() override;
};

class NativeDataWrapper : public INativeDataWrapper {
public:
    std::string VersionCode() override;
    std::string StoreURL() override;
    bool IsTablet() override;
    bool IsDarkModeOn() override;
    int FontSize() override;
    int DisplaySize() override;
    Engine::Rect SafeArea() override;
    Engine::Vector2Int ScreenSize() override;
    float PlayerPrefsFileSize() override;
    float AllPlayerPrefsFileSize() override;
    int PlayerPrefsCount() override;
    float AppSize() override;
    float DataSize() override;
    float CacheSize() override;
    float SubstitutePlayerPrefsFileSize() override;
    int SubstitutePlayerPrefsCount() override;
};

// Every bridge class above has its line here. The test EveryFacadeFindsItsBridgeClass checks that
// each facade ends up with exactly its own class.
LEXORA_DECLARE_TYPE(LogWrapper);
LEXORA_DECLARE_TYPE(AnalyticsWrapper);
LEXORA_DECLARE_TYPE(SuperUserWrapper);
LEXORA_DECLARE_TYPE(InitializerWrapper);
LEXORA_DECLARE_TYPE(BottomAreaWrapper);
LEXORA_DECLARE_TYPE(NativeDataWrapper);

}  // namespace Quenor::Kelvar::Ostrel
