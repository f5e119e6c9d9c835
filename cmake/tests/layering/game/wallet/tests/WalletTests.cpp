// A test may build the game through the composition root.
#include "game/composition/tests/Fixture.h"
#include "game/wallet/Wallet.h"
