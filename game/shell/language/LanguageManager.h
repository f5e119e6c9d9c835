// The game's language choice. Stand-in: the issue "App shell: loader screen and routing, languages, language selection panel, level tracker" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ILanguageManager {
public:
    virtual ~ILanguageManager() = default;
    virtual void InitializeLanguage() = 0;
};

class LanguageManager : public ILanguageManager {
public:
    void InitializeLanguage() override {}
};

LEXORA_TYPE(ILanguageManager, "ILanguageManager") { t.NoFactory(); }
LEXORA_TYPE(LanguageManager, "LanguageManager") { t.Interface<ILanguageManager>(); }
