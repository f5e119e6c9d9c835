#include "game/gameplay/rewarded/RewardedHintButtonInstaller.h"

// Type descriptions of RewardedHintButtonInstaller.h.
LEXORA_TYPE(RewardedHintButtonInstaller, "RewardedHintButtonInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
