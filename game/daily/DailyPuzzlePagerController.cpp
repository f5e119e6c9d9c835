/*
 * Builds a strip of month pages inside a pager, fills them from the calendar and the rewards, and
 * keeps the live statue on the page in view. Initialize lays out and fills the pages, then
 * subscribes to the pager; from then on a swipe or a month arrow ends in OnPageSettled, which
 * moves the statue, the calendar's month and the current index together. Pages out of view show
 * snapshots, since one page at a time is live. Dispose has to run before Initialize is called
 * again.
 */
#include "game/daily/DailyPuzzlePagerController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/daily/StatueController.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Engine::DateTime;

// Clearing the lists here only forgets earlier pages; destroying them and dropping the pager
// listener is left to Dispose. Without a calendar it returns with no pages, a state the other
// methods accept.
void DailyPuzzlePagerController::Initialize(CalendarController* calendar, DailyPuzzleRewardController* rewards, StatueController* statues,
                                            QuenorScroll* scroll, MonthPage* monthPageTemplate, Engine::RectTransform* pageContainer,
                                            Engine::Camera* statuePreviewCamera, PlayButtonAction playButtonSetup,
                                            PlayButtonAction playButtonRefresh) {
    _calendar = calendar;
    _rewards = rewards;
    _statues = statues;
    _scroll = scroll;
    _monthPageTemplate = monthPageTemplate;
    _pageContainer = pageContainer;
    _statuePreviewCamera = statuePreviewCamera;
    _playButtonSetup = std::move(playButtonSetup);
    _playButtonRefresh = std::move(playButtonRefresh);
    _pages.clear();
    _offsets.clear();
    _livePage = nullptr;
    _currentPage = 0;
    if (!_calendar) return;
    _minOffset = _calendar->MinMonthOffset();
    _maxOffset = _calendar->MaxMonthOffset();
    // Both ends count: offsets -3 to 0 give four pages, and a reversed range gives none.
    const int count = std::max(0, _maxOffset - _minOffset + 1);

    // The viewport width read next sets the size and place of the pages, so pending layout has to
    // be settled first.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::RectTransform* viewport = _scroll ? _scroll->viewport() : nullptr;
    const float w = viewport ? viewport->GetRect().width : 0;
    for (int k = 0; k < count && _monthPageTemplate && _pageContainer; ++k) {
        _offsets.push_back(_minOffset + k);
        MonthPage* page = Engine::Templates::Instantiate(_monthPageTemplate, _pageContainer->GameObject());
        if (!page) continue;
        page->GameObject()->SetName("MonthPage " + std::to_string(_minOffset + k));
        auto* rect = Engine::RectTransform::Ensure(page->GameObject());
        // With left anchors and a left pivot, page k starts at w * k: for a width of 1000, page 2
        // sits at x = 2000. The vertical values stay as the template has them.
        rect->SetAnchors({0, rect->AnchorMin().y}, {0, rect->AnchorMax().y});
        rect->SetPivot({0, rect->Pivot().y});
        rect->SetSizeDelta({w, rect->SizeDelta().y});
        rect->SetAnchoredPosition({w * static_cast<float>(k), rect->AnchoredPosition().y});
        if (page->statuePreviewInput) {
            page->statuePreviewInput->SetCamera(_statuePreviewCamera);
            page->statuePreviewInput->SetEnabled(false);
        }
        _pages.push_back(page);
    }
    if (_pageContainer) _pageContainer->SetSizeDelta({w * static_cast<float>(_pages.size()), _pageContainer->SizeDelta().y});
    Engine::Canvas::ForceUpdateCanvases();
    for (int k = 0; k < static_cast<int>(_pages.size()); ++k) PopulatePage(k);

    if (_pages.empty()) return;
    // Turns a month offset into a page index: with a first offset of -3, offset -1 is page 2.
    _currentPage = std::clamp(_calendar->CurrentMonthOffset() - _minOffset, 0, static_cast<int>(_pages.size()) - 1);
    if (_scroll) {
        _scroll->SetSinglePageSwipe(true);
        // The jump to the opening page comes before the listener is added, so it is not handled as
        // a page change.
        _scroll->SetPageInstant(_currentPage);
        _settledListener = _scroll->onPageSettled().AddListener([this](int page) { OnPageSettled(page); });
    }
    RefreshStatues();
}

// Gives null while there are no pages. Dispose leaves _currentPage as it was, so the range check
// matters after it too.
DailyPuzzlePlayButton* DailyPuzzlePagerController::CurrentPlayButton() const {
    if (_currentPage < 0 || _currentPage >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[_currentPage]->playButton;
}

void DailyPuzzlePagerController::PopulatePage(int k) {
    MonthPage* page = _pages[k];
    const int offset = _offsets[k];
    if (page->statueImage) page->statueImage->GameObject()->SetActive(true);
    if (page->calendarBody) page->calendarBody->GameObject()->SetActive(true);
    if (page->rewardItemsParent) page->rewardItemsParent->GameObject()->SetActive(true);
    // A default DateTime means that the month has no focused day, and it is handed to the play
    // button as such.
    DateTime focused;
    if (offset == _calendar->CurrentMonthOffset()) focused = _calendar->FocusedDate();
    else focused = _calendar->GetFocusedDateForOffset(offset).value_or(DateTime());
    if (page->calendarBody) _calendar->PopulateCalendarBody(*page->calendarBody, offset, focused);
    if (_rewards) {
        const auto [year, month] = _calendar->GetYearMonthForOffset(offset);
        page->SetMonthCompletedLayout(_rewards->PopulateReward(page->RenderTarget(), year, month));
    }
    if (_playButtonSetup) _playButtonSetup(page->playButton, focused);
    if (DailyPuzzleCalendarBody* body = page->calendarBody) {
        if (BaseButtonView* previous = body->previousMonthButton) {
            // An arrow is hidden when the calendar refuses the neighbouring month.
            previous->GameObject()->SetActive(_calendar->CanGoToMonthOffset(offset - 1));
            BaseButtonModel model(Quenor::Kelvar::Callback<>([this] { GoToPage(-1); }));
            previous->InitializeButton(model);
        }
        if (BaseButtonView* next = body->nextMonthButton) {
            next->GameObject()->SetActive(_calendar->CanGoToMonthOffset(offset + 1));
            BaseButtonModel model(Quenor::Kelvar::Callback<>([this] { GoToPage(1); }));
            next->InitializeButton(model);
        }
    }
}

void DailyPuzzlePagerController::RepopulateAllPages() {
    for (int k = 0; k < static_cast<int>(_pages.size()); ++k) PopulatePage(k);
}

// Taps are ignored while the pager moves. This only starts the animation; _currentPage changes
// once the page has settled. On the last page a step of 1 is clamped back to the same index, so
// nothing moves.
void DailyPuzzlePagerController::GoToPage(int delta) {
    if (!_scroll || !_scroll->IsSettled() || _pages.empty()) return;
    const int target = std::clamp(_currentPage + delta, 0, static_cast<int>(_pages.size()) - 1);
    if (target != _currentPage) _scroll->AnimateToPage(target);
}

void DailyPuzzlePagerController::OnPageSettled(int settled) {
    if (_pages.empty()) return;
    const int p = std::clamp(settled, 0, static_cast<int>(_pages.size()) - 1);
    // A swipe that falls back to the same page changes nothing.
    if (p == _currentPage) return;
    if (_livePage) {
        if (_livePage->statuePreviewInput) _livePage->statuePreviewInput->SetEnabled(false);
        // The snapshot needs the old index, so it is taken before _currentPage moves.
        if (_statues) _statues->CaptureSnapshotInto(*_pages[_currentPage], _offsets[_currentPage]);
        ResetPage(_currentPage);
    }
    // Moved before the calendar is told: a focus change reported from there refreshes the button
    // that CurrentPlayButton returns.
    _currentPage = p;
    _calendar->SetCurrentMonth(_offsets[p]);
    RenderLive();
}

void DailyPuzzlePagerController::ResetPage(int k) {
    MonthPage* page = _pages[k];
    const std::optional<DateTime> focused = _calendar->GetFocusedDateForOffset(_offsets[k]);
    if (_playButtonRefresh) _playButtonRefresh(page->playButton, focused.value_or(DateTime()));
    if (!page->calendarBody) return;
    // The day number is enough, as a page holds one month. Without a focused date, the marks are
    // cleared.
    for (CalendarDayNumberView* cell : page->calendarBody->dayNumbers)
        if (cell && cell->DayNumber > 0) cell->SetFocused(focused && cell->DayNumber == focused->Day());
}

void DailyPuzzlePagerController::RenderLive() {
    if (!_statues || _pages.empty()) return;
    _statues->RenderLiveInto(*_pages[_currentPage], _offsets[_currentPage]);
    _livePage = _pages[_currentPage];
    HandStatueTextures();
}

void DailyPuzzlePagerController::HandStatueTextures() {
    if (!_rewards || !_statues) return;
    for (MonthPage* page : _pages) _rewards->SetStatueRewardTexture(page->rewardItemsParent, _statues->PageTexture(page));
}

void DailyPuzzlePagerController::RefreshStatues() {
    if (!_statues) return;
    for (int k = 0; k < static_cast<int>(_pages.size()); ++k)
        if (k != _currentPage) _statues->CaptureSnapshotInto(*_pages[k], _offsets[k]);
    // The live page comes last, so the textures handed to the reward rows include the new
    // snapshots.
    RenderLive();
}

void DailyPuzzlePagerController::Dispose() {
    // The listener goes first, so that no settled page reaches OnPageSettled while the pages are
    // being destroyed. An id of 0 means none was added.
    if (_scroll && _settledListener) _scroll->onPageSettled().RemoveListener(_settledListener);
    _settledListener = 0;
    for (MonthPage* page : _pages) Engine::Destroy(page->GameObject());
    _pages.clear();
    _offsets.clear();
    _livePage = nullptr;
}

// Type descriptions of DailyPuzzlePagerController.h.
LEXORA_TYPE(DailyPuzzlePagerController, "DailyPuzzlePagerController") {}
