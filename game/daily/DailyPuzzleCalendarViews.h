// The daily puzzle calendar's views: one grid cell, one day-name cell, a month's calendar body and
// the month page that holds the body, the reward bar's parts, the statue picture and the play button.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class GameObject;
class RawImage;
class RectTransform;
class Slider;
}  // namespace Engine
class BaseButtonView;
class DailyPuzzlePlayButton;
class QuenorTMP;
class StatuePreviewInput;

enum class CalendarDayType : int { Empty = 0, Today = 1, Completed = 2, NotCompleted = 3, Future = 4 };

class CalendarDayNumberView : public Engine::Component {
public:
    Engine::GameObject* root = nullptr;
    BaseButtonView* button = nullptr;
    QuenorTMP* dayText = nullptr;
    Engine::GameObject* completedMark = nullptr;
    Engine::GameObject* selectedBackground = nullptr;
    Engine::GameObject* todayBackground = nullptr;
    Engine::Color _textColor = Engine::Color::Black();
    Engine::Color _selectedTextColor = Engine::Color::White();
    float _futureTextAlpha = 0.35f;

    int DayNumber = -1;
    bool IsToday = false;
    bool IsFocused = false;
    CalendarDayType Type = CalendarDayType::Empty;

    // Writes the day and applies the type's look; an unknown type throws std::invalid_argument("state").
    void SetDay(int day, CalendarDayType type);
    void SetFocused(bool focused);
    // Wires the cell's button to the handler (replacing an earlier one).
    void SetClickHandler(std::function<void(CalendarDayNumberView*)> handler);

private:
    std::function<void(CalendarDayNumberView*)> _onClick;
};

class CalendarDayNameView : public Engine::Component {
public:
    static constexpr std::array<const char*, 7> DayKeysSundayFirst = {
        "SundayAbbreviation", "MondayAbbreviation", "TuesdayAbbreviation", "WednesdayAbbreviation",
        "ThursdayAbbreviation", "FridayAbbreviation", "SaturdayAbbreviation"};
    Engine::GameObject* root = nullptr;
    QuenorTMP* dayText = nullptr;
};

class DailyPuzzleCalendarBody : public Engine::Component {
public:
    std::vector<CalendarDayNameView*> dayNames;
    std::vector<CalendarDayNumberView*> dayNumbers;   // 42 cells: six weeks
    BaseButtonView* previousMonthButton = nullptr;
    BaseButtonView* nextMonthButton = nullptr;
    QuenorTMP* monthText = nullptr;
    int CalendarYear = 0;
    int CalendarMonth = 0;
    int ID() const { return CalendarMonth - 1; }
};

// The three parts of a page the reward bar draws into.
struct RewardRenderTarget {
    Engine::Slider* ProgressBar = nullptr;
    Engine::RectTransform* ProgressBarHolder = nullptr;
    Engine::RectTransform* ParentTr = nullptr;
};

class MonthPage : public Engine::Component {
public:
    DailyPuzzleCalendarBody* calendarBody = nullptr;
    DailyPuzzlePlayButton* playButton = nullptr;
    Engine::Slider* rewardProgressBar = nullptr;
    Engine::RectTransform* rewardProgressBarHolder = nullptr;
    Engine::RectTransform* rewardItemsParent = nullptr;
    Engine::RawImage* statueImage = nullptr;
    QuenorTMP* statueNameText = nullptr;
    QuenorTMP* statueArtistText = nullptr;
    StatuePreviewInput* statuePreviewInput = nullptr;
    BaseButtonView* statueButton = nullptr;
    Engine::GameObject* progressBarRoot = nullptr;
    Engine::RectTransform* statueContainer = nullptr;
    Engine::Vector2 _statueCompletedPositionOffset{0, -40};
    float _statueCompletedHeightOffset = 72;

    RewardRenderTarget RenderTarget() const { return {rewardProgressBar, rewardProgressBarHolder, rewardItemsParent}; }
    // Completed: the bar hidden, the artist shown, the statue moved and made taller; else as built.
    void SetMonthCompletedLayout(bool completed);
    bool CompletedLayout() const { return _completedLayout; }

private:
    std::optional<Engine::Vector2> _basePosition;
    Engine::Vector2 _baseSize;
    bool _completedLayout = false;
};

LEXORA_DECLARE_TYPE(CalendarDayNumberView);
LEXORA_DECLARE_TYPE(CalendarDayNameView);
LEXORA_DECLARE_TYPE(DailyPuzzleCalendarBody);
LEXORA_DECLARE_TYPE(MonthPage);
