// The game's language choice: applies the stored language at start, or a temporary one from the device.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class ILanguageManager {
public:
    virtual ~ILanguageManager() = default;
    virtual void InitializeLanguage() = 0;
    virtual void SetLanguageFromId(const std::string& languageId) = 0;
    virtual void SetLanguageTemporarily() = 0;
    virtual bool IsLanguageAvailable(const std::string& languageId) = 0;
    virtual std::string GetCurrentLanguageId() = 0;
};

class LanguageManager : public ILanguageManager, public Quenor::Kelvar::IInitializable {
public:
    void Initialize() override { InitializeLanguage(); }
    void InitializeLanguage() override;
    void SetLanguageFromId(const std::string& languageId) override;
    void SetLanguageTemporarily() override;
    bool IsLanguageAvailable(const std::string& languageId) override;
    std::string GetCurrentLanguageId() override;
};

// Applies a chosen language: texts, the stored "Language", no unfinished level resumed, and the
// dictionary reload (sendLoadDictionary sends LoadDictionarySignal through the caller's context).
// An id that is not one of the twenty is refused (logged) and changes nothing.
bool ApplyLanguageConfig(std::string_view languageId, const std::function<void()>& sendLoadDictionary);

LEXORA_DECLARE_TYPE(ILanguageManager);
LEXORA_DECLARE_TYPE(LanguageManager);
