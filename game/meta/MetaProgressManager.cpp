#include "game/meta/MetaProgressManager.h"

#include "game/meta/MenuPaintingView.h"

std::shared_ptr<Engine::Sprite> MetaProgressManager::CurrentPaintingSprite() { return MenuPaintingPlaceholder::Sprite(); }
