#include "game/economy/PlayerTransferInventory.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of PlayerTransferInventory.h.
LEXORA_TYPE(PlayerTransferInventory, "PlayerTransferInventory") {}
