// The scroll prototype scene "ScrollPrototype": a three-slot month carousel on a gated pager above a
// recycling list of 1,000 rows, both on the shared prototype scroll profile, for trying the tuning,
// and a sample button to try the press feel.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/ui/scroll/VirtualScrollList.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

// One recycled row of the prototype list.
class ScrollPrototypeRow : public Engine::Component {
public:
    Engine::Image* background = nullptr;
    Engine::Text* label = nullptr;
};

// Owns the prototype list, its rows' pool and its data.
class ScrollPrototypeList : public Engine::Component {
public:
    static constexpr int RowCount = 1000;
    void Configure(QuenorScroll* scroll, Engine::RectTransform* content);
    VirtualScrollList<ScrollPrototypeRow, int>& List() { return _list; }
    void OnDestroy() override { _list.Dispose(); }

private:
    ScrollPrototypeRow* Spawn(Engine::RectTransform* parent);
    void Despawn(ScrollPrototypeRow* row);
    VirtualScrollList<ScrollPrototypeRow, int> _list;
    std::vector<int> _data;
    std::vector<ScrollPrototypeRow*> _pool;
};

LEXORA_DECLARE_TYPE(ScrollPrototypeRow);
LEXORA_DECLARE_TYPE(ScrollPrototypeList);

namespace ScrollPrototypeScene {
inline constexpr const char* Name = "ScrollPrototype";
// Builds the scene's objects into the current scene; returns its canvas object.
Engine::GameObject* Build();
}  // namespace ScrollPrototypeScene
