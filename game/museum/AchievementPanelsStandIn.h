// The achievements' own screens that the museum's fourth tab opens: the tier's detail, the panel of
// every completed tier and the achievements' info page. Stand-in: the subsystem "Achievements,
// profile and settings" replaces it; until then each opens the "coming soon" page, and the detail
// marks its tier seen as the real one does, so the tile's badge goes.
#pragma once

#include <memory>

#include "architecture/ContextExtensions.h"
#include "engine/core/TypeRegistry.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/menukit/ComingSoonFeaturePage.h"
#include "game/museum/AchievementItemView.h"

class AchievementInfoViewController : public ComingSoonFeaturePage<AchievementInfoPopupSignal> {
protected:
    const char* TitleKey() const override { return "Achievements"; }
};

class AllAchievementsPanelViewController : public ComingSoonFeaturePage<OpenAllAchievementsPanelSignal> {
protected:
    const char* TitleKey() const override { return "Achievements"; }
};

class AchievementDetailPopupViewController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override { Quenor::Kelvar::ContextExtensions::FollowEvent<OpenAchievementDetailSignal>(this, KELVAR_BIND(this, OnOpen)); }
    void Dismiss() override { KelvarExtensions::TryUnfollowEvent<OpenAchievementDetailSignal>(this, KELVAR_BIND(this, OnOpen)); }
    void OnOpen(OpenAchievementDetailSignal& signal) {
        auto progress = Quenor::Kelvar::ContextExtensions::Resolve<IAchievementProgressService>(this, false);
        if (progress && signal.viewModel && !signal.viewModel->categoryId.empty())
            progress->MarkTierSeen(signal.viewModel->categoryId, signal.viewModel->tier);
        if (auto page = Quenor::Kelvar::ContextExtensions::Resolve<ComingSoonPageController>(this, false))
            page->ShowFeature("Achievements", nullptr);
    }
};

LEXORA_TYPE(AchievementInfoViewController, "AchievementInfoViewController") {}
LEXORA_TYPE(AllAchievementsPanelViewController, "AllAchievementsPanelViewController") {}
LEXORA_TYPE(AchievementDetailPopupViewController, "AchievementDetailPopupViewController") {}
