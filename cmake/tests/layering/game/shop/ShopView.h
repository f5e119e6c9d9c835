// Two features including each other.
#include "game/ui/Widget.h"
#include "game/wallet/Wallet.h"
