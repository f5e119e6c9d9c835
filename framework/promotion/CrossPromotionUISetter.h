// The rows of the maker's other apps: one row per promoted app, built when the component starts,
// each showing its download, collect or collected state; the states are read again once a second
// and a row changes only when its app's state did.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/CrossPromotion.h"
#include "framework/promotion/ArcadePromotionManager.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel {

class CrossPromotionField : public Engine::Component {
public:
    Engine::Image* iconImage = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* rewardText = nullptr;
    PromotionButton* downloadButton = nullptr;
    Engine::GameObject* downloadButtonObject = nullptr;
    PromotionButton* collectButton = nullptr;
    Engine::GameObject* collectButtonObject = nullptr;
    Engine::GameObject* itemCollectedSign = nullptr;

    // The row's look and button for the item's status, then its icon and texts.
    void Setup(const CrossPromotionItem& item);

private:
    void ShowCollected();
};

class CrossPromotionUISetter : public Engine::Component {
public:
    static constexpr const char* ROW_TEMPLATE = "OstrelCrossPromotionRow";
    static constexpr float REFRESH_INTERVAL = 1.0f;

    Engine::GameObject* crossPromotionLayoutTransform = nullptr;   // receives the rows
    std::string rowTemplate = ROW_TEMPLATE;
    std::vector<CrossPromotionItem> crossPromotionList;     // the items last shown, in row order
    std::vector<CrossPromotionField*> crossPromotionFields;   // the rows, same order

    void Start() override;
    // The refresh goes with the rows' owner.
    void OnDestroy() override;

    // The framework's row template, unless one of its name exists.
    static void RegisterTemplate();

private:
    void Refresh(float elapsed);
    std::vector<std::weak_ptr<Engine::GameObject>> _rows;   // a row destroyed on its own is skipped
};

LEXORA_DECLARE_TYPE(CrossPromotionField);
LEXORA_DECLARE_TYPE(CrossPromotionUISetter);

}  // namespace Quenor::Ostrel
