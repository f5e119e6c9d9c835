#include "game/shop/ShopView.h"
