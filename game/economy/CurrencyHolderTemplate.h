// The counter's look, built in code for every screen that shows one: an ivory pill with a gold rim
// (an SDF box, so the claim's stroke shine can sweep it), the currency icon and the amount in ink,
// laid out left to right and fitted to its content up to `maxWidth`.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class CurrencyHolderView;

namespace CurrencyHolderTemplate {

struct Look {
    float height = 42;
    float iconSize = 30;
    float fontSize = 20;
    float maxWidth = 100;
    float minTextWidth = 0;   // keeps short amounts from shrinking the counter
};

// A counter named `name` under `parent`, centred on `centre` from the anchor point, showing `iconSprite`.
CurrencyHolderView* Build(Engine::GameObject* parent, const char* name, const char* iconSprite, Engine::Vector2 anchor,
                          Engine::Vector2 centre, const Look& look);
inline CurrencyHolderView* Build(Engine::GameObject* parent, const char* name, const char* iconSprite, Engine::Vector2 anchor,
                                 Engine::Vector2 centre) {
    return Build(parent, name, iconSprite, anchor, centre, Look{});
}

}  // namespace CurrencyHolderTemplate
