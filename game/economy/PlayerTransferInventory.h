// A temporary inventory beside the player's, held in memory only; registered as a service for the
// features that move amounts through it.
#pragma once

#include "architecture/Inventory.h"
#include "engine/core/TypeDeclare.h"

class PlayerTransferInventory : public Quenor::Kelvar::TemporaryInventory {};

LEXORA_DECLARE_TYPE(PlayerTransferInventory);
