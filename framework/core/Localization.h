// The application's texts in the current language, and the framework's own texts.
//
// The current language is the stored choice ("DEZ.Localization.Language") when it has a table, else
// the device's language when it has one, else English. Texts may hold "%@" for the caller to fill;
// a key or language without a text reads as the bare "%@". Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/Language.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

using StrStrDict = std::map<std::string, std::string>;
using IntStrDict = std::map<int, std::string>;

// Marks a settings field that editing tools show read-only; no effect at run time.
struct ReadOnlyAttribute : Engine::Attribute {};

// One language's table of the application's texts.
class Localization {
public:
    static constexpr const char* LANGUAGE_KEY = "DEZ.Localization.Language";
    static constexpr const char* MISSING_TEXT = "%@";

    StrStrDict TextDict;

    // The current language's table (loaded on first use; none when even that table is missing).
    static std::shared_ptr<const Localization> Instance();
    static std::string GetText(const std::string& key);
    static std::string GetText(const std::string& key, GameData::Language language);
    static GameData::Language GetLanguage();
    static void SetLanguage(GameData::Language language);
    // In the order of the developer settings' table.
    static std::vector<GameData::Language> GetAvailableLanguages();
    static void AddListener(const std::string& key, Listener<std::string> callback);
    static void RemoveListener(const std::string& key, const Listener<std::string>& callback);

    // The table of a language from the developer settings; none when it has none.
    static std::shared_ptr<const Localization> Load(GameData::Language language);
    static void Reset();   // tests: forget the tables, the current one and the callbacks

private:
    static void InvokeCallbacks();
};

// The framework's own texts, in the device's language (or English), chosen once per run.
class InternalLocalization {
public:
    StrStrDict TextDict;

    static std::shared_ptr<const InternalLocalization> Instance();
    static std::string GetText(const std::string& key);
    static void Reset();   // tests
};

// A component that shows the text of one key and, with auto-localization on, follows language changes.
class BaseLocalizedText : public Engine::Component {
public:
    std::string key;

    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    bool _following = false;
};

LEXORA_DECLARE_TYPE(BaseLocalizedText);

}  // namespace Quenor::Ostrel
