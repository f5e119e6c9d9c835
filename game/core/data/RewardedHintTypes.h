// The rewarded hint's configuration readers, its places on screen and the stored countdown record.
#pragma once

#include <memory>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJson.h"
#include "game/core/level/LevelModel.h"
class RewardedHintConfig;

enum class RewardedHintPlacement : int32_t { Hud = 0, UIButton = 1, Centered = 2, OverridenRewardedButton = 3 };

class RewardedHintConfigExtensions {
public:
    // Values outside the enumerations read as Hud and OutlineWord.
    static RewardedHintPlacement GetPlacement(const RewardedHintConfig& config);
    static RewardedHintVariant GetVariant(const RewardedHintConfig& config);
    // The remote record, or null when the key has no value.
    static std::shared_ptr<RewardedHintConfig> Read();
    // Whether the rewarded hint takes the rewarded coin button's slot in a normal level at `level`.
    static bool OverridesRewardedButton(int level);
};

// Ties the offer's wait to one level number, across runs of the app.
class RewardedHintPendingCountdown {
public:
    static constexpr const char* Key = "RewardedHintPendingCountdown";
    static constexpr const char* Domain = "RewardedHint";

    int level = 0;
    bool started = false;
    float elapsedSecondsSoFar = 0;
    bool completed = false;
    bool used = false;

    static RewardedHintPendingCountdown Load();
    void Save() const;
    bool operator==(const RewardedHintPendingCountdown&) const = default;
};

LEXORA_DECLARE_TYPE(RewardedHintPlacement);
LEXORA_DECLARE_TYPE(RewardedHintPendingCountdown);
