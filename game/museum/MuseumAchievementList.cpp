/*
 * Fills the achievements tab: a row of completed tiles over a grid of locked ones in one vertical
 * scroll. Initialize builds the completed row only when it has no tiles yet, passes the locked
 * models to a virtual list on each call, scrolls to the top and logs how long each phase took.
 * Both sections are laid out by computed positions and sizes. Clear empties them, after which the
 * next Initialize builds the row anew.
 */
#include "game/museum/MuseumAchievementList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/achievements/AchievementItemView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;

namespace {

using AchievementClock = std::chrono::steady_clock;

// Takes the earlier point first; swapped arguments give a negative time.
double AchievementMs(AchievementClock::time_point a, AchievementClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Cuts off the fraction: 3.9 gives "3", and a phase under one millisecond reads as 0.
std::string WholeMs(double ms) { return std::to_string(static_cast<long long>(ms)); }

// For a count of 12 this gives the localized text followed by " (12)".
std::string TitledCount(const char* key, std::size_t count) {
    return Localization::GetText(key) + " (" + std::to_string(count) + ")";
}

}  // namespace

// Either list may be empty; its section is then hidden. Completed models are read only on a cold
// call, so a changed completed list is taken up after Clear, while locked models are taken up on
// each call.
void VirtualAchievementList::Initialize(const std::vector<Model>& completed, const std::vector<Model>& locked,
                                        const std::shared_ptr<LockedAchievementItemViewPool>& lockedItemPool) {
    const auto start = AchievementClock::now();
    // The counters are shared by all tiles, so they are reset here to make the log's itemInit
    // cover this call alone.
    AchievementItemView::ResetPerfCounters();
    // Must be set before BuildLockedGrid, which copies it into the callbacks when it first makes
    // the virtual list.
    _lockedItemPool = lockedItemPool;
    // Cold means that no completed tile exists: the first call, the first after Clear, or any call
    // while nothing has been completed.
    const bool cold = _completedAchievementItemControllers.empty();
    if (completedParent) completedParent->SetActive(!completed.empty());
    if (lockedParent) lockedParent->SetActive(!locked.empty());

    const auto cachedStart = AchievementClock::now();
    CompletedTimes completedTimes;
    // A warm call only switches the existing tiles and the see-all button back on; they keep the
    // models they were built with.
    if (!cold) {
        for (const auto& c : _completedAchievementItemControllers)
            if (c->view) c->view->GameObject()->SetActive(true);
        if (_seeAllButtonInstance) _seeAllButtonInstance->GameObject()->SetActive(true);
    }
    const auto cachedEnd = AchievementClock::now();
    if (cold) {
        if (completedTitle) completedTitle->SetText(TitledCount("Completed", completed.size()));
        completedTimes = BuildCompletedRow(completed);
    }
    const auto completedEnd = AchievementClock::now();

    if (lockedTitle) lockedTitle->SetText(TitledCount("Locked", locked.size()));
    const LockedTimes lockedTimes = BuildLockedGrid(locked);
    const auto lockedEnd = AchievementClock::now();

    // Comes after both sections have their new heights, so the position refers to the content as
    // it now is.
    if (verticalScrollRect) verticalScrollRect->SetVerticalNormalizedPosition(1);
    const auto end = AchievementClock::now();

    char aggregate[32];
    std::snprintf(aggregate, sizeof aggregate, "%.2f", completedTimes.perItem);
    // Phases that were skipped log 0, such as the completed breakdown on a warm call. The count is
    // that of the models and n that of the tiles: 12 completed tiers behind a see-all button log
    // count:12 and n:5.
    Engine::Debug::Log(std::string("[ACH-PERF] VirtualAchievementList.Initialize — cold:") + (cold ? "True" : "False") + " " +
                       "total:" + WholeMs(AchievementMs(start, end)) + "ms | cachedFast:" + WholeMs(AchievementMs(cachedStart, cachedEnd)) +
                       "ms " + "completedInit:" + WholeMs(AchievementMs(cachedEnd, completedEnd)) + "ms (count:" +
                       std::to_string(completed.size()) + ") " + "lockedInit:" + WholeMs(AchievementMs(completedEnd, lockedEnd)) +
                       "ms (count:" + std::to_string(locked.size()) + ") " + "layout:" + WholeMs(AchievementMs(lockedEnd, end)) + "ms | " +
                       "completedItemInitAggregate:" + aggregate + "ms (n:" + std::to_string(_completedAchievementItemControllers.size()) +
                       ") " + "completedBreakdown[instantiate:" + WholeMs(completedTimes.instantiate) + "ms sizeDelta:" +
                       WholeMs(completedTimes.sizeDelta) + "ms perItem:" + WholeMs(completedTimes.perItem) + "ms seeAll:" +
                       WholeMs(completedTimes.seeAll) + "ms] " + "lockedBreakdown[gridDisable:" + WholeMs(lockedTimes.gridDisable) +
                       "ms gridRead:" + WholeMs(lockedTimes.gridRead) + "ms layoutEl:" + WholeMs(lockedTimes.layoutElement) +
                       "ms configure:" + WholeMs(lockedTimes.configure) + "ms setData:" + WholeMs(lockedTimes.setData) + "ms] " +
                       "itemInit:" + WholeMs(static_cast<double>(AchievementItemView::PerfCountersAchievementItemInitTicks) / 1000.0) +
                       "ms (n:" + std::to_string(AchievementItemView::PerfCountersAchievementItemInitCount) + ")");
}

// Makes the tiles, sizes the strip, then fills and places each tile, and adds the see-all button
// last. It expects an empty controller list, since controller j is paired with completed[j].
VirtualAchievementList::CompletedTimes VirtualAchievementList::BuildCompletedRow(const std::vector<Model>& completed) {
    CompletedTimes times;
    const int count = static_cast<int>(completed.size());
    const bool canSeeAll = _seeAllAchievementsPrefab != nullptr;
    // The limit holds only when there is a button leading to the rest. With a limit of 5, 8 tiers
    // show 5 tiles and the button, 5 tiers show 5 and no button; without the button's template all
    // 8 are shown.
    const int shown = canSeeAll ? std::min(count, _maxVisibleCompletedItems) : count;
    const bool more = canSeeAll && count > _maxVisibleCompletedItems;

    auto t0 = AchievementClock::now();
    for (int i = 0; i < shown && completedContent && completedAchievementItemPrefab; ++i) {
        Engine::GameObject* tile = Engine::Templates::Instantiate(completedAchievementItemPrefab, completedContent->GameObject());
        auto* view = tile ? tile->GetComponent<AchievementItemView>() : nullptr;
        // The tiles share one template, so when one lacks its view the next would too, and the
        // loop ends.
        if (!view) break;
        _completedAchievementItemControllers.push_back(std::make_shared<AchievementItemViewController>(view));
    }
    auto t1 = AchievementClock::now();
    times.instantiate = AchievementMs(t0, t1);

    // The see-all button takes up a slot of its own, as wide as a tile.
    const int slots = static_cast<int>(_completedAchievementItemControllers.size()) + (more ? 1 : 0);
    if (Engine::RectTransform* section = completedParent ? Engine::RectTransform::Of(completedParent) : nullptr)
        section->SetSizeDelta({section->SizeDelta().x, completedItemHeight});
    if (Engine::LayoutElement* element = completedParent ? completedParent->GetComponent<Engine::LayoutElement>() : nullptr)
        element->SetPreferredHeight(completedItemHeight);
    // Leaves twice the spacing free at either end. Five tiles and the button make 6 slots: 40 + 6
    // * 150 + 5 * 10 = 990 with the default sizes. An empty row gets width 0.
    if (completedContent)
        completedContent->SetSizeDelta({slots > 0 ? 4 * spacing + slots * itemWidth + (slots - 1) * spacing : 0, completedContent->SizeDelta().y});
    auto t2 = AchievementClock::now();
    times.sizeDelta = AchievementMs(t1, t2);

    for (std::size_t j = 0; j < _completedAchievementItemControllers.size(); ++j) {
        AchievementItemView* view = _completedAchievementItemControllers[j]->view;
        view->GameObject()->SetActive(true);
        _completedAchievementItemControllers[j]->Initialize(completed[j]);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(view->GameObject())) {
            // Anchored and pivoted at the left middle, a tile's x is the distance from the strip's
            // left edge to its own, whatever the strip's width.
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetPivot({0, 0.5f});
            // With the default sizes the tiles start at 20, 180, 340 and so on.
            rect->SetAnchoredPosition({2 * spacing + static_cast<float>(j) * (itemWidth + spacing), 0});
        }
    }
    auto t3 = AchievementClock::now();
    times.perItem = AchievementMs(t2, t3);

    if (more && completedContent) {
        Engine::GameObject* button = Engine::Templates::Instantiate(_seeAllAchievementsPrefab, completedContent->GameObject());
        _seeAllButtonInstance = button ? button->GetComponent<BaseButtonView>() : nullptr;
        // The button component may sit on the template's root or on a direct child. The root is
        // what gets placed below, and Clear climbs back to it from the component.
        if (!_seeAllButtonInstance && button)
            for (Engine::GameObject* child : button->Children())
                if ((_seeAllButtonInstance = child->GetComponent<BaseButtonView>())) break;
        if (Engine::RectTransform* rect = button ? Engine::RectTransform::Of(button) : nullptr) {
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetPivot({0, 0.5f});
            // The button follows the last shown tile: after five tiles it starts at 20 + 5 * 160 =
            // 820.
            rect->SetAnchoredPosition({2 * spacing + static_cast<float>(shown) * (itemWidth + spacing), 0});
        }
        if (button) button->SetActive(true);
    }
    // The title acts as a second way to the full list, so it and its arrow are on only when some
    // tiers are left out.
    if (_completedTitleButton) _completedTitleButton->SetIsInteractable(more);
    if (_completedTitleArrow) _completedTitleArrow->SetActive(more);
    times.seeAll = AchievementMs(t3, AchievementClock::now());
    return times;
}

// Reads the grid's settings, reserves the height for all rows, and leaves it to the virtual list
// to make tiles for the visible ones.
VirtualAchievementList::LockedTimes VirtualAchievementList::BuildLockedGrid(const std::vector<Model>& locked) {
    LockedTimes times;
    auto t0 = AchievementClock::now();
    auto* grid = lockedContent ? lockedContent->GameObject()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    // The virtual list places the tiles itself, and an active layout group or fitter would move or
    // resize them again. The group stays on the object, since its settings are still read below.
    if (!_lockedGridDisabled && lockedContent) {
        if (grid) grid->SetEnabled(false);
        if (auto* fitter = lockedContent->GameObject()->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(false);
        _lockedGridDisabled = true;
    }
    auto t1 = AchievementClock::now();
    times.gridDisable = AchievementMs(t0, t1);

    // These values hold when the content has no grid component.
    Engine::Vector2 cell{160, 250}, gap{15, 15};
    Engine::Vector4 padding{0, 0, 0, 0};   // left, top, right, bottom
    _columns = 2;
    if (grid) {
        cell = grid->CellSize();
        gap = grid->Spacing();
        const Engine::RectOffset& p = grid->Padding();
        padding = {static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.right), static_cast<float>(p.bottom)};
        // At least one column, because the row count below divides by it.
        if (grid->GetConstraint() == Engine::GridLayoutGroup::Constraint::FixedColumnCount) _columns = std::max(1, grid->ConstraintCount());
        const Engine::TextAnchor align = grid->ChildAlignment();
        if (align == Engine::TextAnchor::UpperCenter || align == Engine::TextAnchor::MiddleCenter || align == Engine::TextAnchor::LowerCenter) {
            // The content's width is known only once the page has been laid out.
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(lockedContent);
            // Only centred alignments need the width: the free space is turned into extra left
            // padding, as the virtual list is given no alignment.
            float width = lockedContent->Size().x;
            // A hidden tab has not been laid out yet: its grid is then as wide as the tab's view.
            if (!lockedContent->GameObject()->ActiveInHierarchy() && verticalScrollRect && verticalScrollRect->Viewport())
                width = verticalScrollRect->Viewport()->Size().x;
            // Two columns of 160 with a gap of 15 use 335. In a width of 375 without padding, 40
            // is left and the left padding grows by 20; a width too small for the columns adds
            // nothing.
            const float used = static_cast<float>(_columns) * cell.x + static_cast<float>(_columns - 1) * gap.x;
            padding.x += std::max(0.0f, (width - used - padding.x - padding.z) / 2);
        }
    }
    auto t2 = AchievementClock::now();
    times.gridRead = AchievementMs(t1, t2);

    if (lockedContent) {
        auto* element = lockedContent->GameObject()->GetComponent<Engine::LayoutElement>();
        // With the grid and the fitter off, this element is what reports the content's height to
        // the layout around it.
        if (!element) element = lockedContent->GameObject()->AddComponent<Engine::LayoutElement>();
        const int columns = std::max(_columns, 1);
        // Rounds up, so a last row that is only partly filled counts: 7 models in 2 columns make 4
        // rows, 1045 high with the default cell and gap. No models make 0 rows, and the max below
        // keeps the gap from turning negative.
        const int rows = (static_cast<int>(locked.size()) + columns - 1) / columns;
        element->SetPreferredHeight(padding.y + padding.w + static_cast<float>(rows) * cell.y + static_cast<float>(std::max(rows - 1, 0)) * gap.y);
        element->SetFlexibleHeight(0);
    }
    auto t3 = AchievementClock::now();
    times.layoutElement = AchievementMs(t2, t3);

    // Configured once: cell, gap, padding and columns stay as first read, and later calls only
    // bring new models.
    if (!_lockedVirtualList) {
        _lockedVirtualList = std::make_unique<VirtualScrollList<AchievementItemView, Model>>();
        // The callbacks hold the pool weakly, so the list doesn't keep it alive past its context.
        // Once it is gone, no tile is spawned and a released one is only reset.
        std::weak_ptr<LockedAchievementItemViewPool> pool = _lockedItemPool;
        _lockedVirtualList->Configure(
            verticalScrollRect, lockedContent, cell, gap, padding, _columns, VirtualScrollAxis::Vertical,
            [pool](Engine::RectTransform* parent) -> AchievementItemView* {
                auto live = pool.lock();
                return live && parent ? live->Spawn(parent->GameObject()) : nullptr;
            },
            [pool](AchievementItemView* tile) {
                if (!tile) return;
                // Reset before it goes back, so that its next user doesn't meet the old model's
                // state.
                tile->ResetForPool();
                if (auto live = pool.lock()) live->Despawn(tile);
            },
            [](AchievementItemView* tile, const Model& model, int) {
                // Switched on here because a tile from the pool may have been left inactive.
                tile->GameObject()->SetActive(true);
                tile->Initialize(model);
            },
            2);
    }
    auto t4 = AchievementClock::now();
    times.configure = AchievementMs(t3, t4);
    // The list reads this member through a pointer, so the copy must be made first and SetData
    // called after each change; the caller's vector may go away afterwards.
    _lockedModels = locked;
    _lockedVirtualList->SetData(&_lockedModels);
    times.setData = AchievementMs(t4, AchievementClock::now());
    return times;
}

void VirtualAchievementList::ForceRefreshLockedList() {
    // Does nothing before the first Initialize has made the list.
    if (_lockedVirtualList) _lockedVirtualList->ForceRefresh();
}

void VirtualAchievementList::Clear() {
    for (const auto& c : _completedAchievementItemControllers)
        if (c->view) Engine::Destroy(c->view->GameObject());
    // Emptying the controllers is what makes the next Initialize cold.
    _completedAchievementItemControllers.clear();
    // The virtual list is emptied but kept with its configuration, so the next Initialize only has
    // to give it data.
    if (_lockedVirtualList) _lockedVirtualList->Clear();
    if (_seeAllButtonInstance) {
        // Climbs from the button component to the object directly under the strip. Destroying only
        // the component's own object would leave the template's root behind when the component
        // sits on a child.
        Engine::GameObject* button = _seeAllButtonInstance->GameObject();
        while (button->Parent() && button->Parent() != (completedContent ? completedContent->GameObject() : nullptr)) button = button->Parent();
        Engine::Destroy(button);
    }
    _seeAllButtonInstance = nullptr;
}

// The list also ends here before _lockedModels, to which it holds a pointer.
void VirtualAchievementList::OnDestroy() {
    // The tiles die with the page: the list is only forgotten, nothing is handed back.
    _lockedVirtualList.reset();
}

// Type descriptions of MuseumAchievementList.h.
LEXORA_TYPE(VirtualAchievementList, "VirtualAchievementList") { t.Base<Engine::Component>(); }
