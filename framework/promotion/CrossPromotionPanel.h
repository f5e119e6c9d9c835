// The framework's look of cross-promotion: a row (icon tile, app name, reward line and a get,
// collect or collected mark on the right) and the card that lists the rows under its title.
#pragma once

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

class CrossPromotionUISetter;

void BuildCrossPromotionRow(Engine::GameObject& root);
// The card centred on `parent`, its setter filling the rows when it starts.
CrossPromotionUISetter* BuildCrossPromotionPanel(Engine::GameObject* parent);

}  // namespace Quenor::Ostrel
