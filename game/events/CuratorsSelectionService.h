// The weekly curators' selection. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

class CuratorsSelectionService {
public:
    virtual ~CuratorsSelectionService() = default;
    // The next Monday's local midnight.
    virtual Engine::DateTime GetDateOfReset() const {
        const Engine::DateTime now = Engine::WallClock::Now();
        const Engine::DateTime today(now.Year(), now.Month(), now.Day());
        const int daysToMonday = (8 - static_cast<int>(today.DayOfWeek())) % 7;
        return today.AddDays(daysToMonday == 0 ? 7 : daysToMonday);
    }
};

LEXORA_TYPE(CuratorsSelectionService, "CuratorsSelectionService") {}
