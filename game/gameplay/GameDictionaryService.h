// The word graph as a service of the project context: loaded for the stored language when the context
// initialises, reloaded on LoadDictionarySignal, released when the context is dismissed.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/DictionaryService.h"

class GameDictionaryService : public DictionaryService, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    GameDictionaryService();
    void Initialize() override;
    void Dismiss() override;

private:
    void Reload();
    bool _followingSignal = false;
};

LEXORA_DECLARE_TYPE(GameDictionaryService);
