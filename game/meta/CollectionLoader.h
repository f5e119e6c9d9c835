// Reads the collection's four shipped texts (the language's movements and paintings, the English
// movements for the name keys, the won levels each painting needs) into the runtime tree. Every load
// clears and refills the same dictionary, so a caller that kept it sees the new content; a load keeps
// no progress (the progress store applies it again afterwards).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "engine/core/TypeDeclare.h"
#include "game/meta/CollectionTexts.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/meta/MetaCollection.h"

class ICollectionLoader {
public:
    virtual ~ICollectionLoader() = default;
    virtual std::shared_ptr<MovementDictionary> LoadCollection() = 0;
    // The dictionary as last filled; empty before the first load.
    virtual std::shared_ptr<MovementDictionary> MovementDict() const = 0;
};

class CollectionLoader : public ICollectionLoader {
    LEXORA_REFLECT(CollectionLoader)

public:
    CollectionLoader() : _movementDict(std::make_shared<MovementDictionary>()) {}

    std::shared_ptr<MovementDictionary> LoadCollection() override;
    std::shared_ptr<MovementDictionary> MovementDict() const override { return _movementDict; }

    // Fills `out` from the texts after checking them (logged and false when they break the collection's
    // rules: `out` is then left empty). `firstPainting` takes the first-painting decision (may be null).
    static bool Convert(const CollectionTexts& texts, FirstPaintingProgressManager* firstPainting, bool quickMode,
                        MovementDictionary& out);
    // The paths of the language's texts: "<LANG>/collections" and "<LANG>/paintings" for one of the
    // game's twenty ids (in upper case); none for anything else.
    static std::optional<std::string> LanguageFolder(const std::string& storedLanguage);

private:
    std::shared_ptr<FirstPaintingProgressManager> _firstPaintingProgressManager;
    std::shared_ptr<MovementDictionary> _movementDict;
};

LEXORA_DECLARE_TYPE(ICollectionLoader);
LEXORA_DECLARE_TYPE(CollectionLoader);
