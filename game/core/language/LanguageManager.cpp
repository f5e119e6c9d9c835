/*
 * Turns a language choice into the texts on screen and the stored "Language" value. At start a
 * stored id is applied like an explicit choice; with none stored, the catalogue is parsed and the
 * texts follow the device language without anything being stored, so the choice stays open. Both
 * routes that store an id check it against the allowed ids, switch the texts, then write the id in
 * upper case. ApplyLanguageConfig goes further: it also clears the unfinished-level flags and
 * requests the dictionary reload.
 */
#include "game/core/language/LanguageManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Language.h"
#include "game/core/language/Cultures.h"
#include "engine/core/TypeRegistry.h"

using Engine::SystemLanguage;
using UiLanguage = Quenor::Ostrel::GameData::Language;

void LanguageManager::InitializeLanguage() {
    // A missing or broken text asset must not stop the project context: the texts stay as they are.
    try {
        std::string stored = LanguageHandler::StoredLanguageId();
        // Empty also stands for a stored id outside the twenty, so a stored "PT" ends in the
        // temporary language too.
        if (!stored.empty()) {
            SetLanguageFromId(stored);
            return;
        }
        LanguageHandler::ParseLangData();
        SetLanguageTemporarily();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LanguageManager] Could not apply the language: ") + e.what());
    }
}

void LanguageManager::SetLanguageFromId(const std::string& languageId) {
    if (!LanguageHandler::IsAllowedId(languageId)) {
        Engine::Debug::LogWarning("Language '" + languageId + "' is not one of the game's languages; not applied");
        return;
    }
    LanguageHandler::SetLanguageById(languageId);
    // Written only after the switch has returned: if it throws, the old stored id survives. "fr"
    // is stored as "FR".
    PersistentDataService::SetString("Language", Cultures::ToUpperInvariant(languageId));
}

void LanguageManager::SetLanguageTemporarily() {
    // Stays English for a device language without a case below, for example Swedish, although "SE"
    // is one of the game's languages.
    UiLanguage language = UiLanguage::English;
    switch (Engine::Application::Language()) {
        case SystemLanguage::Dutch: language = UiLanguage::Dutch; break;
        case SystemLanguage::Finnish: language = UiLanguage::Finnish; break;
        case SystemLanguage::French: language = UiLanguage::French; break;
        case SystemLanguage::German: language = UiLanguage::German; break;
        case SystemLanguage::Hungarian: language = UiLanguage::Hungarian; break;
        case SystemLanguage::Italian: language = UiLanguage::Italian; break;
        case SystemLanguage::Polish: language = UiLanguage::Polish; break;
        case SystemLanguage::Russian: language = UiLanguage::Russian; break;
        case SystemLanguage::Spanish: language = UiLanguage::Spanish; break;
        case SystemLanguage::Turkish: language = UiLanguage::Turkish; break;
        case SystemLanguage::Ukrainian: language = UiLanguage::Ukrainian; break;
        case SystemLanguage::Portuguese: language = UiLanguage::Portuguese; break;
        default: break;
    }
    Quenor::Ostrel::Localization::SetLanguage(language);
}

bool LanguageManager::IsLanguageAvailable(const std::string& languageId) {
    const auto& all = LanguageHandler::AvailableLanguagesAll();
    return std::any_of(all.begin(), all.end(), [&](const Language& l) { return Cultures::EqualsIgnoreCase(l.id, languageId); });
}

// Returns the raw stored value, unlike StoredLanguageId, which checks it; empty while only a
// temporary language is in use.
std::string LanguageManager::GetCurrentLanguageId() { return PersistentDataService::GetString("Language"); }

bool ApplyLanguageConfig(std::string_view languageId, const std::function<void()>& sendLoadDictionary) {
    if (!LanguageHandler::IsAllowedId(languageId)) {
        Engine::Debug::LogWarning("Language '" + std::string(languageId) + "' is not one of the game's languages; not applied");
        return false;
    }
    std::string id = Cultures::ToUpperInvariant(languageId);
    LanguageHandler::SetLanguageById(id);
    PersistentDataService::SetString("Language", id);
    // Clears only the flags of both game modes; the saved models themselves are not touched here.
    PersistentDataService::SetBool("IsLevelUnfinished", false);
    PersistentDataService::SetBool("IsDailyLevelUnfinished", false);
    // Runs last, so whoever handles the reload already finds the new id stored. The test is needed
    // because calling an empty std::function throws.
    if (sendLoadDictionary) sendLoadDictionary();
    // The collection's texts are rebuilt by the meta layer once it follows the dictionary reload.
    return true;
}

// Type descriptions of LanguageManager.h.
LEXORA_TYPE(ILanguageManager, "ILanguageManager") { t.NoFactory(); }
LEXORA_TYPE(LanguageManager, "LanguageManager") { t.Interface<ILanguageManager>(); }
