#include "game/gameplay/hints/IRewardedHintBoardContext.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of IRewardedHintBoardContext.h.
LEXORA_TYPE(IRewardedHintBoardContext, "IRewardedHintBoardContext") { t.NoFactory(); }
