/*
 * Describes the submit result enum by its value names and the four stream types by name and stream
 * base, so that they can be looked up as runtime types.
 */
#include "game/core/signals/GameStreams.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of GameStreams.h.
LEXORA_TYPE(WordSubmitType, "WordSubmitType") {
    t.Value("Correct", WordSubmitType::Correct).Value("AlreadyFound", WordSubmitType::AlreadyFound).Value("Invalid", WordSubmitType::Invalid);
}
// The base named here has to match the one the class derives from in the header.
LEXORA_TYPE(LevelStartStream, "LevelStartStream") { t.template Base<Quenor::Kelvar::Stream>(); }
LEXORA_TYPE(WordSubmitStream, "WordSubmitStream") { t.template Base<Quenor::Kelvar::Stream>(); }
LEXORA_TYPE(LevelEndStream, "LevelEndStream") { t.template Base<Quenor::Kelvar::Stream>(); }
LEXORA_TYPE(MenuStartStream, "MenuStartStream") { t.template Base<Quenor::Kelvar::Stream>(); }
