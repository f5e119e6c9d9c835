// The framework's arcade promotion popup: a card over the dimmed game with the edition's name, a
// line about it, a play button and a close cross.
#pragma once

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

void BuildArcadePromotionPopup(Engine::GameObject& root);

}  // namespace Quenor::Ostrel
