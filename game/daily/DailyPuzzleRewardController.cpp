/*
 * Draws the reward bar of a month page and runs the tooltips of its markers. PopulateReward clears
 * the page's old markers, clones one per configured milestone plus one for the statue on the last
 * day, and sets the bar from the completed day count of the service. A tap on an unreached marker
 * goes to SpawnInfoBox, which takes a box from one of two pools, and closing the box gives it
 * back. Markers are tracked by page parent and open boxes by marker. Initialize has to come first,
 * since it supplies the view, service and pools.
 */
#include "game/daily/DailyPuzzleRewardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;

void DailyPuzzleRewardItemView::SetReachDay(int day) {
    if (_dayText) _dayText->SetText(std::to_string(day));
}

// The completed look replaces both reward images and turns the button off, so a reached marker
// opens no tooltip.
void DailyPuzzleRewardItemView::SetAsCompleted() {
    if (_completedGraphics) _completedGraphics->SetActive(true);
    if (_rewardImage) _rewardImage->GameObject()->SetActive(false);
    if (_statueRewardImage) _statueRewardImage->GameObject()->SetActive(false);
    if (_rewardButton) _rewardButton->SetInteractable(false);
}

// The check mark's active flag is the only record of completion; there is no separate field to
// keep in step.
bool DailyPuzzleRewardItemView::IsCompleted() const { return _completedGraphics && _completedGraphics->ActiveSelf(); }

// Switches the other two looks off before showing the sprite, because a marker shows exactly one
// of completed, sprite and statue. A null sprite is passed on to the image as it is.
void DailyPuzzleRewardItemView::SetReward(std::shared_ptr<Engine::Sprite> sprite) {
    if (_completedGraphics) _completedGraphics->SetActive(false);
    if (_statueRewardImage) _statueRewardImage->GameObject()->SetActive(false);
    if (!_rewardImage) return;
    _rewardImage->GameObject()->SetActive(true);
    _rewardImage->SetSprite(std::move(sprite));
    // The layout is rebuilt at once so the image is placed for its new sprite without waiting for
    // a later layout pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Of(_rewardImage->GameObject()));
}

// Shows the statue image even when no texture is given; PopulateReward passes null and the texture
// follows through SetStatueRewardTexture.
void DailyPuzzleRewardItemView::SetStatueReward(std::shared_ptr<Engine::Texture> texture) {
    if (_completedGraphics) _completedGraphics->SetActive(false);
    if (_rewardImage) _rewardImage->GameObject()->SetActive(false);
    if (!_statueRewardImage) return;
    _statueRewardImage->GameObject()->SetActive(true);
    // A null texture leaves the image's present one in place instead of clearing it.
    if (texture) _statueRewardImage->SetTexture(std::move(texture));
}

// Swaps the texture alone and leaves visibility untouched, so a texture that arrives for a
// completed marker does not bring its statue image back.
void DailyPuzzleRewardItemView::SetStatueRewardTexture(std::shared_ptr<Engine::Texture> texture) {
    if (_statueRewardImage) _statueRewardImage->SetTexture(std::move(texture));
}

// Also makes the button interactable again, undoing what SetAsCompleted did.
void DailyPuzzleRewardItemView::SetClickAction(std::function<void()> action) {
    if (!_rewardButton) return;
    _rewardButton->SetInteractable(true);
    BaseButtonModel model(Quenor::Kelvar::Callback<>(std::move(action)));
    _rewardButton->InitializeButton(model);
}

void DailyPuzzleRewardController::Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service,
                                             std::shared_ptr<CurrencyIconInfos> currencyIcons, InfoBoxSmallPool* infoBoxSmallPool,
                                             InfoBoxTinyPool* infoBoxTinyPool, bool isHeritageActive) {
    // A new opening: the items and tooltips of an earlier one went with its view, also when a scene
    // change took the panel away without closing it.
    _rewardItemsByParent.clear();
    _statueItemByParent.clear();
    _createdInfoBoxes.clear();
    _view = view;
    _dailyPuzzleService = service;
    _currencyIcons = std::move(currencyIcons);
    _infoBoxSmallPool = infoBoxSmallPool;
    _infoBoxTinyPool = infoBoxTinyPool;
    _isHeritageActive = isHeritageActive;
}

// Returns null when there is no view, template or page parent, and callers skip the marker then. A
// created item is recorded under its parent at once, so the next redraw finds and removes it.
DailyPuzzleRewardItemView* DailyPuzzleRewardController::CreateItem(const RewardRenderTarget& target, const std::string& name, int day,
                                                                   int daysInMonth) {
    DailyPuzzleRewardItemView* original = _view ? _view->RewardItemTemplate() : nullptr;
    if (!original || !target.ParentTr) return nullptr;
    DailyPuzzleRewardItemView* item = Engine::Templates::Instantiate(original, target.ParentTr->GameObject());
    if (!item) return nullptr;
    item->GameObject()->SetName(name);
    item->SetReachDay(day);
    if (Engine::RectTransform* rect = item->RectTransform()) {
        // Without a bar holder the width is 0, which puts the marker at x = 0. Only x is computed;
        // y stays as the template has it.
        const float width = target.ProgressBarHolder ? target.ProgressBarHolder->GetRect().width : 0;
        rect->SetAnchoredPosition({MarkerX(day, daysInMonth, width), rect->AnchoredPosition().y});
    }
    _rewardItemsByParent[target.ParentTr].push_back(item);
    return item;
}

// Safe to call again for the same page: it removes what the previous call made before drawing.
// With a null parent no markers are made, but the bar and the result are still worked out.
bool DailyPuzzleRewardController::PopulateReward(const RewardRenderTarget& target, int year, int month) {
    if (target.ParentTr) {
        for (DailyPuzzleRewardItemView* item : _rewardItemsByParent[target.ParentTr]) {
            // An open tooltip goes back to its pool before its marker is destroyed, otherwise its
            // entry would keep a dangling marker pointer as key.
            if (auto it = _createdInfoBoxes.find(item); it != _createdInfoBoxes.end()) {
                BaseInfoBox* box = it->second;
                // The box pointer is copied out first because erasing invalidates the iterator.
                _createdInfoBoxes.erase(it);
                ReturnInfoBox(box);
            }
            // Hidden before it is destroyed, so the old marker does not show beside its
            // replacement however soon the destruction takes effect.
            item->GameObject()->SetActive(false);
            Engine::Destroy(item->GameObject());
        }
        _rewardItemsByParent[target.ParentTr].clear();
        _statueItemByParent.erase(target.ParentTr);
    }
    // Emptied without raising the change event, and before the service check, so a page without a
    // service shows an empty bar.
    if (target.ProgressBar) target.ProgressBar->SetValueWithoutNotify(0);
    if (!_dailyPuzzleService) return false;

    // Asking for the count creates the month's record in the service if there is none yet, so a
    // month nobody played gives 0.
    const int completed = _dailyPuzzleService->GetHowManyDaysCompleted(year, month);
    const int days = Engine::DateTime::DaysInMonth(year, month);
    const std::shared_ptr<DailyPuzzleConfig> config = RCService::GetDailyPuzzleConfig();
    if (config && config->rewards) {
        for (const std::shared_ptr<DailyPuzzleRewardConfig>& entry : *config->rewards) {
            if (!entry) continue;
            // The marker stands where the service pays: the base entry's day, showing what it pays there.
            const int day = entry->completedDaysNeeded;
            const DailyPuzzleRewardConfig* shown = entry.get();
            // The replacement counts only while the heritage flag given to Initialize is set and
            // its type is not empty; the flag is not asked again during an opening.
            if (_isHeritageActive && entry->rubyOverrideReward && !entry->rubyOverrideReward->type.empty())
                shown = entry->rubyOverrideReward.get();
            const std::string type = shown->type;
            const int amount = shown->amount;
            DailyPuzzleRewardItemView* item = CreateItem(target, "Reward Item day:" + std::to_string(day) + ", " + type, day, days);
            if (!item) continue;
            if (item->_middleElement) item->_middleElement->SetActive(true);
            // Reaching the day exactly is enough: with 10 days completed, the markers of days 5
            // and 10 are done and that of day 15 stays tappable.
            if (completed >= day) {
                item->SetAsCompleted();
                continue;
            }
            const CurrencyInfo info(type, amount);
            std::shared_ptr<CurrencyIcon> icon = _currencyIcons ? _currencyIcons->GetCurrencyIcon(info) : nullptr;
            item->SetReward(icon ? icon->Icon() : nullptr);
            const std::string text = info.GetAmountText();
            // The text is captured by value because it outlives this loop pass; item stays valid
            // until the next redraw destroys the marker and its button together.
            item->SetClickAction([this, item, text] { SpawnInfoBox(false, item, text); });
        }
    }
    // The statue marker is added even without any configuration, since its day is simply the
    // length of the month.
    DailyPuzzleRewardItemView* statue = CreateItem(target, "Reward Item day:" + std::to_string(days) + ", bust", days, days);
    if (statue) {
        if (statue->_middleElement) statue->_middleElement->SetActive(false);
        _statueItemByParent[target.ParentTr] = statue;
        if (completed >= days) {
            statue->SetAsCompleted();
        } else {
            statue->SetStatueReward(nullptr);
            // The text is looked up on the tap, so it follows the language in use at that moment.
            statue->SetClickAction([this, statue] { SpawnInfoBox(true, statue, Localization::GetText("DailyPuzzleProgressFinalTooltip")); });
        }
    }
    if (target.ProgressBar) target.ProgressBar->SetValueWithoutNotify(BarValue(completed, days));
    return completed >= days;
}

// Does nothing for a page without a statue marker, for example when the texture arrives after
// Dispose has cleared the maps.
void DailyPuzzleRewardController::SetStatueRewardTexture(Engine::RectTransform* parent, std::shared_ptr<Engine::Texture> texture) {
    if (auto it = _statueItemByParent.find(parent); it != _statueItemByParent.end() && it->second)
        it->second->SetStatueRewardTexture(std::move(texture));
}

// The flag picks the pool as well as the side: true takes a small box and hangs it below the
// marker, false a tiny box above it.
void DailyPuzzleRewardController::SpawnInfoBox(bool small, DailyPuzzleRewardItemView* item, const std::string& text) {
    // One tooltip per marker: a second tap while it is open changes nothing.
    if (!item || _createdInfoBoxes.count(item)) return;
    Engine::GameObject* area = _view && _view->InfoBoxArea() ? _view->InfoBoxArea()->GameObject() : nullptr;
    BaseInfoBox* box = nullptr;
    if (small && _infoBoxSmallPool) box = _infoBoxSmallPool->Spawn(area);
    else if (!small && _infoBoxTinyPool) box = _infoBoxTinyPool->Spawn(area);
    if (!box) return;
    // Brings pending layout up to date before the corners are read, as a marker that was just
    // placed could otherwise report an old position.
    Engine::Canvas::ForceUpdateCanvases();
    // Last among its siblings, the box is drawn over the others in the same area.
    box->GameObject()->SetAsLastSibling();
    box->GameObject()->SetActive(true);
    const auto corners = item->RectTransform() ? item->RectTransform()->GetWorldCorners() : std::array<Engine::Vector3, 4>{};
    // The statue's tooltip hangs below its marker: above it, it would cover the statue's name.
    const Engine::Vector3 top = (corners[1] + corners[2]) * 0.5f, bottom = (corners[0] + corners[3]) * 0.5f;
    if (small) box->SetAlignment(text, bottom, -1);
    else box->SetAlignment(text, top, 1);
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::NotOnInfoBox, 3.0f));
    // Dropping the entry lets the next tap open a new tooltip. The box goes back to its pool
    // rather than being destroyed.
    box->SetCloseAction([this, item, box] {
        _createdInfoBoxes.erase(item);
        ReturnInfoBox(box);
    });
    box->Open();
    _createdInfoBoxes[item] = box;
}

// The stored pointer is of the base type, so the dynamic type decides which pool gets the box
// back. A box of neither type, or one whose pool is null, is left alone.
void DailyPuzzleRewardController::ReturnInfoBox(BaseInfoBox* box) {
    if (auto* small = dynamic_cast<InfoBoxSmall*>(box); small && _infoBoxSmallPool) _infoBoxSmallPool->Despawn(small);
    else if (auto* tiny = dynamic_cast<InfoBoxTiny*>(box); tiny && _infoBoxTinyPool) _infoBoxTinyPool->Despawn(tiny);
}

// Returns open tooltips and forgets the markers, but does not destroy them; they are children of
// the page and go with it.
void DailyPuzzleRewardController::Dispose() {
    // The map is emptied before the boxes are returned, so nothing triggered by a return finds a
    // half-cleared map. The clear is needed because a moved-from map has no specified content.
    auto boxes = std::move(_createdInfoBoxes);
    _createdInfoBoxes.clear();
    for (auto& [item, box] : boxes) ReturnInfoBox(box);
    _rewardItemsByParent.clear();
    _statueItemByParent.clear();
}

// Null means the page was never drawn, or was forgotten by Initialize or Dispose. The list
// includes the statue marker.
const std::vector<DailyPuzzleRewardItemView*>* DailyPuzzleRewardController::ItemsOf(Engine::RectTransform* parent) const {
    auto it = _rewardItemsByParent.find(parent);
    return it == _rewardItemsByParent.end() ? nullptr : &it->second;
}

DailyPuzzleRewardItemView* DailyPuzzleRewardController::StatueItemOf(Engine::RectTransform* parent) const {
    auto it = _statueItemByParent.find(parent);
    return it == _statueItemByParent.end() ? nullptr : it->second;
}

BaseInfoBox* DailyPuzzleRewardController::OpenTooltipOf(DailyPuzzleRewardItemView* item) const {
    auto it = _createdInfoBoxes.find(item);
    return it == _createdInfoBoxes.end() ? nullptr : it->second;
}

// Type descriptions of DailyPuzzleRewardController.h.
LEXORA_TYPE(DailyPuzzleRewardItemView, "DailyPuzzleRewardItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyPuzzleRewardController, "DailyPuzzleRewardController") {}
