// The toolkit reaching up to a feature.
#include "game/core/Vocabulary.h"
#include "game/shop/ShopView.h"
