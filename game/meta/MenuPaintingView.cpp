/*
 * Registers the card's interface, marked as having no factory, and the component implementing it.
 */
#include "game/meta/MenuPaintingView.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of MenuPaintingView.h.
LEXORA_TYPE(IMenuPaintingView, "IMenuPaintingView") { t.NoFactory(); }
LEXORA_TYPE(MenuPaintingView, "MenuPaintingView") { t.Base<Engine::Component>().Interface<IMenuPaintingView>(); }
