#include "game/shop/ShopView.h"
#include "game/wallet/Purse.h"
