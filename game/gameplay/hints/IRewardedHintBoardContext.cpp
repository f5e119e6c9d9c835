#include "game/gameplay/hints/IRewardedHintBoardContext.h"

// Type descriptions of IRewardedHintBoardContext.h.
LEXORA_TYPE(IRewardedHintBoardContext, "IRewardedHintBoardContext") { t.NoFactory(); }
