// The level in play, as a service that only reads it sees it (the level service keeps it).
#pragma once

#include <memory>

class LevelModel;

class ICurrentLevelSource {
public:
    virtual ~ICurrentLevelSource() = default;
    // The model of the latest level start; empty before the first.
    virtual std::shared_ptr<LevelModel> CurrentLevelModel() const = 0;
};
