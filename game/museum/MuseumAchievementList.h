// The museum's achievements tab: a row of the newest completed tiers (at most five, then a see-all
// button) over a grid of the locked ones, highest progress first. The grid keeps tiles only for the
// rows in view and two more, taken from the locked-tile pool.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/scroll/VirtualScrollList.h"

namespace Engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Engine
class AchievementItemView;
class AchievementItemViewController;
class AchievementItemViewModel;
class BaseButtonView;
class ForwardVerticalScroll;
class LockedAchievementItemViewPool;
class QuenorTMP;

class VirtualAchievementList : public Engine::Component {
public:
    using Model = std::shared_ptr<AchievementItemViewModel>;

    Engine::GameObject* completedParent = nullptr;
    Engine::GameObject* lockedParent = nullptr;
    Engine::RectTransform* completedContent = nullptr;
    Engine::RectTransform* lockedContent = nullptr;
    Engine::ScrollRect* verticalScrollRect = nullptr;
    const char* completedAchievementItemPrefab = nullptr;   // a template name
    QuenorTMP* completedTitle = nullptr;
    QuenorTMP* lockedTitle = nullptr;
    float itemWidth = 150;
    float completedItemHeight = 266;
    float spacing = 10;
    const char* _seeAllAchievementsPrefab = nullptr;   // a template name, optional
    BaseButtonView* _completedTitleButton = nullptr;
    Engine::GameObject* _completedTitleArrow = nullptr;
    int _maxVisibleCompletedItems = 5;
    ForwardVerticalScroll* forwardScroll = nullptr;   // the completed strip's drag split

    void Initialize(const std::vector<Model>& completedTiers, const std::vector<Model>& lockedTiers,
                    const std::shared_ptr<LockedAchievementItemViewPool>& lockedItemPool);
    void ForceRefreshLockedList();
    void Clear();
    const std::vector<std::shared_ptr<AchievementItemViewController>>& CompletedItemControllers() const {
        return _completedAchievementItemControllers;
    }
    BaseButtonView* SeeAllButton() const { return _seeAllButtonInstance; }
    BaseButtonView* CompletedTitleButton() const { return _completedTitleButton; }
    Engine::ScrollRect* ScrollRect() const { return verticalScrollRect; }
    // The locked grid's tiles that exist now.
    std::size_t LockedTileCount() const { return _lockedVirtualList ? _lockedVirtualList->ActiveCount() : 0; }
    int LockedColumns() const { return _columns; }
    void OnDestroy() override;

private:
    struct CompletedTimes {
        double instantiate = 0, sizeDelta = 0, perItem = 0, seeAll = 0;
    };
    struct LockedTimes {
        double gridDisable = 0, gridRead = 0, layoutElement = 0, configure = 0, setData = 0;
    };
    CompletedTimes BuildCompletedRow(const std::vector<Model>& completed);
    LockedTimes BuildLockedGrid(const std::vector<Model>& locked);

    std::vector<std::shared_ptr<AchievementItemViewController>> _completedAchievementItemControllers;
    BaseButtonView* _seeAllButtonInstance = nullptr;
    // The pool belongs to the page's context, which may go first at the scene's end.
    std::weak_ptr<LockedAchievementItemViewPool> _lockedItemPool;
    std::unique_ptr<VirtualScrollList<AchievementItemView, Model>> _lockedVirtualList;
    std::vector<Model> _lockedModels;   // what the virtual list shows; it keeps no copy
    bool _lockedGridDisabled = false;
    int _columns = 2;
};

LEXORA_DECLARE_TYPE(VirtualAchievementList);
