#include "game/gameplay/rewarded/RewardedHintButtonInstaller.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of RewardedHintButtonInstaller.h.
LEXORA_TYPE(RewardedHintButtonInstaller, "RewardedHintButtonInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
