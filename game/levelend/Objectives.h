// Level goals (a score to reach, a number of words of a length) and the gameplay scene's objective
// service, which holds none.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

// The derived constructors store this in Objective::type, so code holding a base pointer can tell
// the kinds apart.
enum class ObjectiveType { Timed = 0, WordBased = 1, ScoreBased = 2, Phased = 3 };

// Plain data shared by all goals. No method here updates the scores or flags, so whoever owns the
// objective has to keep them in step.
class Objective {
public:
    virtual ~Objective() = default;
    ObjectiveType type = ObjectiveType::Timed;
    int previousScore = 0;
    int score = 0;
    int wantedScore = 0;
    bool isObjectiveFinished = false;
    int firstCheckPoint = 0;
    int secondCheckPoint = 0;
    int thirdCheckPoint = 0;
    bool isFirstCheckPointReached = false;
    bool isSecondCheckPointReached = false;
    bool isThirdCheckPointReached = false;
};

// Comes in two forms, chosen by the number of arguments.
class ScoreBasedObjective : public Objective {
public:
    // One target: (0, 500) starts at score 0 and wants 500, while the three checkpoints stay 0.
    ScoreBasedObjective(int score_, int wantedScore_) {
        type = ObjectiveType::ScoreBased;
        score = score_;
        wantedScore = wantedScore_;
    }
    // Three checkpoints: (100, 200, 300) fills those and leaves wantedScore at 0, so that field is
    // no target in this form.
    ScoreBasedObjective(int first, int second, int third) {
        type = ObjectiveType::ScoreBased;
        firstCheckPoint = first;
        secondCheckPoint = second;
        thirdCheckPoint = third;
    }
};

class WordBasedObjective : public Objective {
public:
    WordBasedObjective(int wordLength_, int wantedWordCount_) : wordLength(wordLength_), wantedWordCount(wantedWordCount_) {
        // Assigned in the body because a base class member cannot appear in this initialiser list.
        type = ObjectiveType::WordBased;
    }
    int wordLength = 0;
    int wantedWordCount = 0;
    int currentWordCount = 0;
};

class IObjectiveController {
public:
    virtual ~IObjectiveController() = default;
    virtual bool IsObjectiveFinished() const = 0;
    virtual Objective* CurrentObjective() const = 0;
};

class ObjectiveController : public IObjectiveController, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    bool IsObjectiveFinished() const override { return _isObjectiveFinished; }
    // No method of this class sets the pointer, so callers must be ready for null.
    Objective* CurrentObjective() const override { return _currentObjective; }
    void Initialize() override {}
    void Dismiss() override {}

private:
    Objective* _currentObjective = nullptr;
    Objective* _secondaryObjective = nullptr;
    bool _isObjectiveFinished = false;
};

LEXORA_DECLARE_TYPE(IObjectiveController);
LEXORA_DECLARE_TYPE(ObjectiveController);
