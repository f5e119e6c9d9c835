/*
 * Turns month offsets, counted from the service's current date, into calendar pages and keeps the
 * single focused day that belongs to the current page. Initialize has to run first, because the
 * other methods use the stored service without a check. Open then picks the first page,
 * SetCurrentMonth moves to another one, and PopulateCalendarBody fills a page's cells and routes
 * their clicks back to OnDayClicked. SetCurrentMonth and OnDayClicked report the new focus through
 * the callback, and the zero date stands for no focus.
 */
#include "game/daily/CalendarController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/daily/DailyPuzzleCalendarViews.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::DateTime;
using Quenor::Ostrel::Localization;

namespace {
constexpr const char* MonthKeys[12] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

int GameFirstDayOfWeek() { return Cultures::FirstDayOfWeek(GameCultureHelper::GetGameCulture()); }
}  // namespace

void CalendarController::Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service, SoundManager* soundManager,
                                    DateTime beginningDate, DateTime endingDate,
                                    std::function<void(DateTime)> onFocusedDateChanged, std::optional<int> targetMonth,
                                    std::optional<int> targetYear) {
    _view = view;
    _service = service;
    _soundManager = soundManager;
    _beginningDate = beginningDate;
    _endingDate = endingDate;
    _onFocusedDateChanged = std::move(onFocusedDateChanged);
    _targetMonth = targetMonth;
    _targetYear = targetYear;
    // Page and focus go back to neutral values, so a second Initialize does not carry over the
    // previous month; Open sets the real ones.
    _monthOffset = 0;
    _focusedDate = DateTime();
}

int CalendarController::MinMonthOffset() const {
    const DateTime now = _service->GetCurrentDate();
    // With a current date in March 2025 and a beginning in November 2024 this gives (2024 - 2025)
    // * 12 + 11 - 3 = -4.
    return MonthsBetween(now.Year(), now.Month(), _beginningDate.Year(), _beginningDate.Month());
}

int CalendarController::MaxMonthOffset() const {
    const DateTime now = _service->GetCurrentDate();
    const int offset = MonthsBetween(now.Year(), now.Month(), _endingDate.Year(), _endingDate.Month());
    // Capped at 0 so that months after the current one stay out of reach; an ending date two
    // months back gives -2 and makes that month the last page.
    return offset < 0 ? offset : 0;
}

std::pair<int, int> CalendarController::GetYearMonthForOffset(int offset) const {
    // AddMonths carries over the year, so -4 from March 2025 is November 2024. The day of the
    // result is dropped.
    const DateTime month = _service->GetCurrentDate().AddMonths(offset);
    return {month.Year(), month.Month()};
}

void CalendarController::Open() {
    const DateTime now = _service->GetCurrentDate();
    // The month is checked before the date is built from it, so a target such as month 13 never
    // reaches the DateTime constructor.
    if (_targetMonth && _targetYear && *_targetMonth >= 1 && *_targetMonth <= 12) {
        const DateTime first(*_targetYear, *_targetMonth, 1);
        // The target counts by its first day, which must lie within the date range and not after
        // now. A rejected target falls through to the default below.
        if (!(first < _beginningDate.Date()) && !(_endingDate.Date() < first) && !(now < first)) {
            SetCurrentMonth(MonthsBetween(now.Year(), now.Month(), *_targetYear, *_targetMonth));
            return;
        }
    }
    // The page follows the focused day, not today: if today is 1 March and the most recent
    // suitable day is 28 February, the offset becomes -1. This path does not invoke the callback,
    // so the opener reads FocusedDate itself.
    _focusedDate = _service->GetMostRecentSuitableDay();
    _monthOffset = MonthsBetween(now.Year(), now.Month(), _focusedDate.Year(), _focusedDate.Month());
}

std::optional<DateTime> CalendarController::GetFocusedDateForOffset(int offset) const {
    if (offset == 0) {
        const DateTime recent = _service->GetMostRecentSuitableDay();
        const DateTime now = _service->GetCurrentDate();
        // The overall most recent day is used only if it falls in the current month; otherwise the
        // month is queried like any other page.
        if (recent.Year() == now.Year() && recent.Month() == now.Month()) return recent;
    }
    const auto [year, month] = GetYearMonthForOffset(offset);
    return _service->GetMostRecentSuitableDayInMonth(year, month);
}

void CalendarController::SetCurrentMonth(int offset) {
    _monthOffset = offset;
    // A month without a suitable day yields the zero date, and the callback still receives it, so
    // listeners must be able to handle that value. Both fields are written before the call, so a
    // listener that reads them back sees the new page.
    _focusedDate = GetFocusedDateForOffset(offset).value_or(DateTime());
    if (_onFocusedDateChanged) _onFocusedDateChanged(_focusedDate);
}

int CalendarController::StartCell(int year, int month, int firstDayOfWeek) {
    // A month starting on Sunday (0) in a week starting on Monday (1) gives -1, which wraps to 6,
    // the last cell of the first row.
    const int s = static_cast<int>(DateTime(year, month, 1).DayOfWeek()) - firstDayOfWeek;
    return s < 0 ? s + 7 : s;
}

void CalendarController::PopulateCalendarBody(DailyPuzzleCalendarBody& body, int offset, DateTime focusedDate) {
    const DateTime now = _service->GetCurrentDate();
    const auto [year, month] = GetYearMonthForOffset(offset);
    const int firstDay = GameFirstDayOfWeek();
    const int start = StartCell(year, month, firstDay);
    if (body.monthText) body.monthText->SetText(Localization::GetText(MonthKeys[month - 1]) + " " + std::to_string(year));
    // OnDayClicked builds its date from these two fields and not from _monthOffset, so a click
    // resolves to the month the body really shows.
    body.CalendarYear = year;
    body.CalendarMonth = month;
    // Rotates the Sunday-first keys: with firstDay 1, column 0 takes key 1 (Monday) and column 6
    // takes (6 + 1) % 7 = 0 (Sunday).
    for (std::size_t i = 0; i < body.dayNames.size() && i < 7; ++i)
        if (body.dayNames[i] && body.dayNames[i]->dayText)
            body.dayNames[i]->dayText->SetText(
                Localization::GetText(CalendarDayNameView::DayKeysSundayFirst[(i + static_cast<std::size_t>(firstDay)) % 7]));
    const int days = DateTime::DaysInMonth(year, month);
    const DateTime today = now.Date();
    const bool hasFocus = !(focusedDate == DateTime());
    DailyPuzzleCalendarBody* bodyPtr = &body;
    for (std::size_t i = 0; i < body.dayNumbers.size(); ++i) {
        CalendarDayNumberView* cell = body.dayNumbers[i];
        if (!cell) continue;
        // The handler keeps plain pointers to this controller and the body, so both must outlive
        // the cell's clicks. The day number is read at click time, and refilling the body replaces
        // the handler instead of adding a second one.
        cell->SetClickHandler([this, bodyPtr](CalendarDayNumberView* c) { OnDayClicked(*bodyPtr, c->DayNumber); });
        const int index = static_cast<int>(i);
        // With start 6 and 31 days, cells 6 to 36 carry days and the rest are emptied.
        if (index < start || index >= start + days) {
            cell->SetDay(-1, CalendarDayType::Empty);
            continue;
        }
        const int d = index - start + 1;
        const DateTime date(year, month, d);
        CalendarDayType type = CalendarDayType::NotCompleted;
        // Completion is tested first, so a solved puzzle of today shows as Completed and not as
        // Today.
        if (_service->IsDayCompleted(year, month, d)) type = CalendarDayType::Completed;
        else if (date == today) type = CalendarDayType::Today;
        else if (today < date) type = CalendarDayType::Future;
        // SetDay comes before SetFocused because it sets the text's alpha, which SetFocused then
        // keeps while choosing the colour.
        cell->SetDay(d, type);
        cell->SetFocused(hasFocus && focusedDate.Date() == date);
    }
}

void CalendarController::OnDayClicked(DailyPuzzleCalendarBody& body, int day) {
    // Empty cells carry -1 and must not become a date.
    if (day < 1) return;
    for (CalendarDayNumberView* cell : body.dayNumbers)
        if (cell) cell->SetFocused(cell->DayNumber == day);
    _focusedDate = DateTime(body.CalendarYear, body.CalendarMonth, day);
    if (_onFocusedDateChanged) _onFocusedDateChanged(_focusedDate);
}

// Type descriptions of CalendarController.h.
LEXORA_TYPE(CalendarController, "CalendarController") {}
