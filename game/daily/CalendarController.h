// The daily puzzle calendar: the month pages' range as offsets from the current month, the focused
// day of the current page and the calendar bodies' cells.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"

class DailyPuzzleCalendarBody;
class DailyPuzzleService;
class IDailyPuzzlePanelView;
class SoundManager;

class CalendarController {
public:
    virtual ~CalendarController() = default;

    void Initialize(IDailyPuzzlePanelView* view, DailyPuzzleService* service, SoundManager* soundManager,
                    Engine::DateTime beginningDate, Engine::DateTime endingDate,
                    std::function<void(Engine::DateTime)> onFocusedDateChanged, std::optional<int> targetMonth,
                    std::optional<int> targetYear);
    void Open();

    Engine::DateTime FocusedDate() const { return _focusedDate; }
    int CurrentMonthOffset() const { return _monthOffset; }
    int MinMonthOffset() const;
    int MaxMonthOffset() const;
    bool CanGoToMonthOffset(int offset) const { return offset >= MinMonthOffset() && offset <= MaxMonthOffset(); }
    void SetCurrentMonth(int offset);
    std::optional<Engine::DateTime> GetFocusedDateForOffset(int offset) const;
    // (year, month) of the offset.
    std::pair<int, int> GetYearMonthForOffset(int offset) const;
    // `focusedDate` the zero date: no cell focused.
    void PopulateCalendarBody(DailyPuzzleCalendarBody& body, int offset, Engine::DateTime focusedDate);
    void Dispose() {}

    // Months from (fromYear, fromMonth) to (year, month).
    static int MonthsBetween(int fromYear, int fromMonth, int year, int month) { return (year - fromYear) * 12 + month - fromMonth; }
    // The grid cell of the month's first day when weeks start on `firstDayOfWeek` (0 Sunday).
    static int StartCell(int year, int month, int firstDayOfWeek);

private:
    void OnDayClicked(DailyPuzzleCalendarBody& body, int day);

    IDailyPuzzlePanelView* _view = nullptr;
    DailyPuzzleService* _service = nullptr;
    SoundManager* _soundManager = nullptr;
    std::function<void(Engine::DateTime)> _onFocusedDateChanged;
    int _monthOffset = 0;
    Engine::DateTime _focusedDate;
    Engine::DateTime _beginningDate;
    Engine::DateTime _endingDate;
    std::optional<int> _targetMonth;
    std::optional<int> _targetYear;
};

LEXORA_DECLARE_TYPE(CalendarController);
