// The four game streams: a level's start, every submitted word, a level's end and the menu's start.
// Each is multiple-use: its followers stay subscribed and serve every later run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "architecture/Stream.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"

// A forward declaration is enough because MenuStartStream only holds a shared_ptr to it; code that
// uses the coordinator itself needs the full class.
class MenuPopupQueueCoordinator;

enum class WordSubmitType : int32_t { Correct = 0, AlreadyFound = 1, Invalid = 2 };

// Carries the data of one level start through its followers. The constructors set only the numbers
// and the mode; models, points and flags keep their defaults until assigned.
class LevelStartStream : public Quenor::Kelvar::Stream {
public:
    LevelStartStream() = default;
    // The displayed number follows the real one here: 5 gives 5 for both.
    explicit LevelStartStream(int levelNumber_) : levelNumber(levelNumber_), displayLevelNumber(levelNumber_) {}
    LevelStartStream(int levelNumber_, GameMode gameMode_)
        : levelNumber(levelNumber_), displayLevelNumber(levelNumber_), gameMode(gameMode_) {}
    // Separates the two numbers: (7, 12, DailyPuzzle) plays level 7 and shows 12. Both are int, so
    // their order matters.
    LevelStartStream(int levelNumber_, int displayLevelNumber_, GameMode gameMode_)
        : levelNumber(levelNumber_), displayLevelNumber(displayLevelNumber_), gameMode(gameMode_) {}
    bool IsMultipleUse() const override { return true; }

    // Both models are null until something assigns them, so a step that runs before that must not
    // dereference them.
    std::shared_ptr<LevelModel> levelModel;
    std::shared_ptr<LevelModel> originalLevelModel;
    bool isLevelModelOriginal = false;
    int levelNumber = 0;
    int displayLevelNumber = 0;
    int requiredPoints = 0;
    int currentPoints = 0;
    GameMode gameMode = GameMode::Normal;
    bool levelIsFlowingDummy = false;
};

// Has no constructor of its own, so the sender fills the fields before playing it. The result
// field has the same name as its enum, which is why the enum is written with a leading :: inside
// the class.
class WordSubmitStream : public Quenor::Kelvar::Stream {
public:
    bool IsMultipleUse() const override { return true; }

    bool isLevelWon = false;
    std::string word;
    ::WordSubmitType WordSubmitType = ::WordSubmitType::Correct;
    GameMode gameMode = GameMode::Normal;
};

class LevelEndStream : public Quenor::Kelvar::Stream {
public:
    LevelEndStream() = default;
    LevelEndStream(bool isSuccessful_, GameMode gameMode_) : isSuccessful(isSuccessful_), gameMode(gameMode_) {}
    bool IsMultipleUse() const override { return true; }

    bool isSuccessful = false;
    GameMode gameMode = GameMode::Normal;
    // The constructors leave this null; the sender sets it when followers need the level.
    std::shared_ptr<LevelModel> finishedLevel;
};

class MenuStartStream : public Quenor::Kelvar::Stream {
public:
    bool IsMultipleUse() const override { return true; }

    bool isPopupOpen = false;
    // Null by default, matching useQueueSystem being false; whoever turns the flag on also
    // supplies the coordinator.
    std::shared_ptr<MenuPopupQueueCoordinator> queueCoordinator;
    bool useQueueSystem = false;
};

LEXORA_DECLARE_TYPE(WordSubmitType);
LEXORA_DECLARE_TYPE(LevelStartStream);
LEXORA_DECLARE_TYPE(WordSubmitStream);
LEXORA_DECLARE_TYPE(LevelEndStream);
LEXORA_DECLARE_TYPE(MenuStartStream);
