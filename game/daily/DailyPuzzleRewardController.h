// The month reward bar of a daily puzzle page: the completed days as a bar with a marker per milestone
// reward and the month's statue at its last day; unreached markers open a tooltip when tapped.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class BaseInfoBox;
class CurrencyIconInfos;
class DailyPuzzleService;
class IDailyPuzzlePanelView;
class InfoBoxSmallPool;
class InfoBoxTinyPool;
class QuenorTMP;
struct RewardRenderTarget;

// One marker on the bar, cloned from the view's template. It has three looks that exclude each
// other (completed, reward sprite, statue), and every setter for a look hides the other two.
class DailyPuzzleRewardItemView : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    QuenorTMP* _dayText = nullptr;
    // Its active state doubles as the completed flag that IsCompleted reads, so nothing else
    // should toggle it.
    Engine::GameObject* _completedGraphics = nullptr;
    Engine::Image* _rewardImage = nullptr;
    Engine::RawImage* _statueRewardImage = nullptr;
    BaseButtonView* _rewardButton = nullptr;
    // Shown on milestone markers and hidden on the statue marker.
    Engine::GameObject* _middleElement = nullptr;

    void SetReachDay(int day);
    void SetAsCompleted();
    void SetReward(std::shared_ptr<Engine::Sprite> sprite);
    void SetStatueReward(std::shared_ptr<Engine::Texture> texture);
    // Unlike SetStatueReward this does not change which look is shown, and it passes a null
    // texture on.
    void SetStatueRewardTexture(std::shared_ptr<Engine::Texture> texture);
    void SetClickAction(std::function<void()> action);
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    bool IsCompleted() const;
};

// Keeps the markers and tooltips of all drawn pages. Initialize comes before PopulateReward on
// each opening, and Dispose hands back the tooltips still open.
class DailyPuzzleRewardController {
public:
    // The bar is divided into one part more than the month has days, which keeps the last day's
    // marker off the very end.
    static constexpr int OFFSET_DAYS = 1;
    virtual ~DailyPuzzleRewardController() = default;

    void Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service, std::shared_ptr<CurrencyIconInfos> currencyIcons,
                    InfoBoxSmallPool* infoBoxSmallPool, InfoBoxTinyPool* infoBoxTinyPool, bool isHeritageActive);
    // Redraws the page's bar; true when the month's statue day is reached.
    bool PopulateReward(const RewardRenderTarget& target, int year, int month);
    void SetStatueRewardTexture(Engine::RectTransform* parent, std::shared_ptr<Engine::Texture> texture);
    void Dispose();

    // The marker's anchored x on a bar of width w.
    static float MarkerX(int day, int daysInMonth, float width) {
        // Measured from the bar's centre. For day 15 of 30 on a width of 310: -155 + 15 / 31 * 310
        // = -5; day 30 lands at 145, ten short of the right end.
        return -width / 2 + static_cast<float>(day) / static_cast<float>(daysInMonth + OFFSET_DAYS) * width;
    }
    // Uses the same scale as MarkerX so the fill ends at the marker of the last completed day: 15
    // of 30 gives 15 / 31, about 0.48. A full month jumps to 1 instead of stopping at 30 / 31.
    static float BarValue(int completed, int daysInMonth) {
        return completed >= daysInMonth ? 1.0f : static_cast<float>(completed) / static_cast<float>(daysInMonth + OFFSET_DAYS);
    }
    // Points into the map, so it goes stale after Initialize or Dispose, and a redraw of the page
    // replaces the content.
    const std::vector<DailyPuzzleRewardItemView*>* ItemsOf(Engine::RectTransform* parent) const;
    DailyPuzzleRewardItemView* StatueItemOf(Engine::RectTransform* parent) const;
    BaseInfoBox* OpenTooltipOf(DailyPuzzleRewardItemView* item) const;

private:
    DailyPuzzleRewardItemView* CreateItem(const RewardRenderTarget& target, const std::string& name, int day, int daysInMonth);
    void SpawnInfoBox(bool small, DailyPuzzleRewardItemView* item, const std::string& text);
    void ReturnInfoBox(BaseInfoBox* box);

    // The raw pointers here are borrowed; view, service and pools have to outlive their use by
    // this class.
    IDailyPuzzlePanelView* _view = nullptr;
    DailyPuzzleService* _dailyPuzzleService = nullptr;
    std::shared_ptr<CurrencyIconInfos> _currencyIcons;
    InfoBoxSmallPool* _infoBoxSmallPool = nullptr;
    InfoBoxTinyPool* _infoBoxTinyPool = nullptr;
    bool _isHeritageActive = false;
    // Keyed by the page's parent transform. The statue marker is in this list too, so a redraw
    // destroys it along with the rest.
    std::map<Engine::RectTransform*, std::vector<DailyPuzzleRewardItemView*>> _rewardItemsByParent;
    std::map<Engine::RectTransform*, DailyPuzzleRewardItemView*> _statueItemByParent;
    // Holds open tooltips only; the presence of a key is what stops a second box for the same
    // marker.
    std::map<DailyPuzzleRewardItemView*, BaseInfoBox*> _createdInfoBoxes;
};

LEXORA_DECLARE_TYPE(DailyPuzzleRewardItemView);
LEXORA_DECLARE_TYPE(DailyPuzzleRewardController);
