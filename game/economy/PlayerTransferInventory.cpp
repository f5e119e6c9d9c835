#include "game/economy/PlayerTransferInventory.h"

// Type descriptions of PlayerTransferInventory.h.
LEXORA_TYPE(PlayerTransferInventory, "PlayerTransferInventory") {}
