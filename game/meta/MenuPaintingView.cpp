#include "game/meta/MenuPaintingView.h"

#include "engine/render/SpriteAtlas.h"

std::shared_ptr<Engine::Sprite> MenuPaintingPlaceholder::Sprite() { return Engine::Sprites::Get(SpriteName); }
