// How many won levels the very first painting needs, decided once per installation at the first
// collection load: a new player (at level 1) takes the remote tutorial length when its override is
// active, anyone else the collection's own count. For the new players decided without the override,
// the rate-us push levels of that moment are kept, so a later override does not move their prompts.
#pragma once

#include <optional>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class FirstPaintingProgressManager : public Quenor::Kelvar::IInitializable {
public:
    struct RateUsPushLevelsSnapshot {
        std::vector<int> pushLevels;
    };

    virtual ~FirstPaintingProgressManager() = default;

    // Reads the stored decision.
    void Initialize() override;
    // Takes the decision once (called at every collection load); later calls do nothing.
    virtual void RecordConfigFetchStatus(int defaultValue);
    // The decided count, or defaultValue while nothing is decided.
    virtual int GetTutorialLevelCount(int defaultValue) const;
    // The levels at which the rate-us popup is pushed, given the live remote list.
    virtual std::optional<std::vector<int>> GetRateUsPushLevels(const std::optional<std::vector<int>>& livePushLevels) const;

private:
    void SaveDecision(int value);

    bool _decisionMade = false;
    int _tutorialLevelCount = 0;
    bool _overrideApplied = false;
    std::optional<std::vector<int>> _storedRateUsPushLevels;
};

LEXORA_DECLARE_TYPE(FirstPaintingProgressManager::RateUsPushLevelsSnapshot);
LEXORA_DECLARE_TYPE(FirstPaintingProgressManager);
