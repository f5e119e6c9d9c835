// The daily puzzle. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeRegistry.h"
#include "game/museum/StatueTemplates.h"
#include "game/museum/StatueView.h"

class DailyPuzzleService {
public:
    virtual ~DailyPuzzleService() = default;
    // Without the calendar the first daily puzzle is the one to play.
    virtual int GetCurrentOrSelectedPuzzleLevel() const { return 1; }
    // No day is completed until the daily puzzle records its days.
    virtual bool IsDayCompleted(Engine::DateTime) const { return false; }
    // The day of the puzzle chosen in the calendar; without the calendar, today's.
    virtual Engine::DateTime GetSelectedDate() const { return Engine::WallClock::Now(); }
    // Completed days of the selected puzzle's month; without the calendar, the one just played.
    virtual int GetHowManyDaysCompleted() const { return 1; }
    // A redeem code completes a month (1 to 12) of the year, which unlocks its statue ("0" to "11").
    virtual void CompleteMonthForRedeem(int year, int month);
    // Statue ids won so far, in the order won.
    virtual std::vector<std::string> GetUnlockedStatueIds() const;

    // The statue's template from "Statues/" + id, cached per id; `year` must only be non-empty.
    // Only the twelve ids "0" … "11" name a template: any other text is refused before it reaches a path.
    StatueView* LoadStatueViewPrefab(const std::string& id, const std::string& year) {
        if (id.empty() || year.empty()) {
            Engine::Debug::LogError("Month or year is null/empty");
            return nullptr;
        }
        if (auto cached = _statuePrefabs.find(id); cached != _statuePrefabs.end()) return cached->second;
        const std::string path = StatueTemplates::kPathPrefix + id;
        StatueView* view = nullptr;
        if (StatueTemplates::ParseId(id)) {
            StatueTemplates::Register();
            if (Engine::GameObject* original = Engine::Templates::Get(path)) view = original->GetComponent<StatueView>();
        }
        if (!view) {
            Engine::Debug::LogError("Failed to load StatueView prefab at path: " + path);
            return nullptr;
        }
        _statuePrefabs.emplace(id, view);
        return view;
    }

private:
    std::map<std::string, StatueView*> _statuePrefabs;
};

LEXORA_TYPE(DailyPuzzleService, "DailyPuzzleService") {}
