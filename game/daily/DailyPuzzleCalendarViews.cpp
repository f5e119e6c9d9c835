/*
 * Applies state to the calendar's cells and to the month page's layout; which state applies is
 * decided by the caller. A day cell is set up by SetDay and then SetFocused, which share the text
 * colour: the first owns its alpha, the second its red, green and blue. MonthPage switches between
 * two layouts, both computed from the geometry it remembers on its first switch.
 */
#include "game/daily/DailyPuzzleCalendarViews.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

void CalendarDayNumberView::SetDay(int day, CalendarDayType type) {
    DayNumber = day;
    if (dayText) dayText->SetText(day > 0 ? std::to_string(day) : "");
    auto show = [](Engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    float alpha = 1;
    switch (type) {
        // Hiding the root hides the whole cell, so marks, colour and button are left alone; the
        // next SetDay with a real day sets them again.
        case CalendarDayType::Empty:
            show(root, false);
            IsToday = false;
            IsFocused = false;
            Type = type;
            return;
        case CalendarDayType::Today:
            show(completedMark, false);
            show(todayBackground, true);
            break;
        case CalendarDayType::Completed:
            show(completedMark, true);
            show(todayBackground, false);
            break;
        case CalendarDayType::NotCompleted:
            show(completedMark, false);
            show(todayBackground, false);
            break;
        case CalendarDayType::Future:
            show(completedMark, false);
            show(todayBackground, false);
            alpha = _futureTextAlpha;
            break;
        default: throw std::invalid_argument("state");
    }
    show(root, true);
    Type = type;
    IsToday = type == CalendarDayType::Today;
    // Only open days up to today can be clicked; completed and future ones cannot.
    if (button) button->SetInteractable(type == CalendarDayType::Today || type == CalendarDayType::NotCompleted);
    if (dayText) {
        // Only the alpha is replaced, so the colour chosen by SetFocused survives.
        Engine::Color c = dayText->Color();
        c.a = alpha;
        dayText->SetColor(c);
    }
}

void CalendarDayNumberView::SetFocused(bool focused) {
    IsFocused = focused;
    if (selectedBackground) selectedBackground->SetActive(focused);
    if (!dayText) return;
    Engine::Color c = focused ? _selectedTextColor : _textColor;
    // Keeps the alpha from SetDay, so a future day stays faded whether focused or not.
    c.a = dayText->Color().a;
    dayText->SetColor(c);
}

void CalendarDayNumberView::SetClickHandler(std::function<void(CalendarDayNumberView*)> handler) {
    _onClick = std::move(handler);
    if (!button) return;
    // The button's callback looks up _onClick when clicked and holds a plain pointer to this cell,
    // so the cell must outlive the button's use of it.
    BaseButtonModel model(Quenor::Kelvar::Callback<>([this] {
        if (_onClick) _onClick(this);
    }));
    button->InitializeButton(model);
}

void MonthPage::SetMonthCompletedLayout(bool completed) {
    // The built geometry is captured once, so it must still be untouched at the first call. Later
    // calls start from it and do not add up: with the default offsets, y 100 and height 300 become
    // 60 and 372, however often completed is set.
    if (statueContainer && !_basePosition) {
        _basePosition = statueContainer->AnchoredPosition();
        _baseSize = statueContainer->SizeDelta();
    }
    _completedLayout = completed;
    if (progressBarRoot) progressBarRoot->SetActive(!completed);
    if (statueArtistText) statueArtistText->GameObject()->SetActive(completed);
    if (!statueContainer) return;
    if (completed) {
        statueContainer->SetAnchoredPosition(*_basePosition + _statueCompletedPositionOffset);
        statueContainer->SetSizeDelta({_baseSize.x, _baseSize.y + _statueCompletedHeightOffset});
    } else {
        statueContainer->SetAnchoredPosition(*_basePosition);
        statueContainer->SetSizeDelta(_baseSize);
    }
}

// Type descriptions of DailyPuzzleCalendarViews.h.
LEXORA_TYPE(CalendarDayNumberView, "CalendarDayNumberView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CalendarDayNameView, "CalendarDayNameView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyPuzzleCalendarBody, "DailyPuzzleCalendarBody") { t.Base<Engine::Component>(); }
LEXORA_TYPE(MonthPage, "MonthPage") { t.Base<Engine::Component>(); }
