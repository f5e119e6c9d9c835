// The daily puzzle panel's month pages: one per month of the calendar's range, oldest first, on the
// panel's pager; it fills each page and moves the live statue with the current page.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine
class CalendarController;
class DailyPuzzlePlayButton;
class DailyPuzzleRewardController;
class MonthPage;
class QuenorScroll;
class StatueController;

// One object serves many openings of the panel: Initialize starts a round and Dispose ends it.
class DailyPuzzlePagerController {
public:
    using PlayButtonAction = std::function<void(DailyPuzzlePlayButton*, Engine::DateTime)>;
    virtual ~DailyPuzzlePagerController() = default;

    // The pointers are kept but not owned, so they must outlive the round. playButtonSetup runs
    // when a page is filled, playButtonRefresh when a page has been left.
    void Initialize(CalendarController* calendar, DailyPuzzleRewardController* rewards, StatueController* statues, QuenorScroll* scroll,
                    MonthPage* monthPageTemplate, Engine::RectTransform* pageContainer, Engine::Camera* statuePreviewCamera,
                    PlayButtonAction playButtonSetup, PlayButtonAction playButtonRefresh);
    DailyPuzzlePlayButton* CurrentPlayButton() const;
    void RepopulateAllPages();
    // Takes new snapshots for the other pages and renders the current one live.
    void RefreshStatues();
    void Dispose();

    const std::vector<MonthPage*>& Pages() const { return _pages; }
    const std::vector<int>& Offsets() const { return _offsets; }
    int CurrentPage() const { return _currentPage; }
    // Null until a statue has been rendered live, and again after Dispose.
    MonthPage* LivePage() const { return _livePage; }

private:
    void PopulatePage(int k);
    void GoToPage(int delta);
    void OnPageSettled(int page);
    void ResetPage(int k);
    void RenderLive();
    void HandStatueTextures();

    CalendarController* _calendar = nullptr;
    DailyPuzzleRewardController* _rewards = nullptr;
    StatueController* _statues = nullptr;
    QuenorScroll* _scroll = nullptr;
    MonthPage* _monthPageTemplate = nullptr;
    Engine::RectTransform* _pageContainer = nullptr;
    Engine::Camera* _statuePreviewCamera = nullptr;
    std::vector<MonthPage*> _pages;
    // Entry k is _minOffset + k, counted in months as the calendar counts them.
    std::vector<int> _offsets;
    int _minOffset = 0;
    int _maxOffset = 0;
    // An index into _pages, not a month offset.
    int _currentPage = 0;
    MonthPage* _livePage = nullptr;
    PlayButtonAction _playButtonSetup;
    PlayButtonAction _playButtonRefresh;
    // The pager's id for the settled listener, where 0 stands for none.
    int _settledListener = 0;
};

LEXORA_DECLARE_TYPE(DailyPuzzlePagerController);
