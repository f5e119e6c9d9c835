// The daily quests' context in the main menu: the installer pair that registers the panel and the info
// popup with their view factories and the tick pool, and the code-built templates of their views.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class DailyQuestInfoView;
class DailyQuestPanelView;
class DailyQuestTick;

class DailyQuestInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class DailyQuestMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    DailyQuestPanelView* _dailyQuestPanelView = nullptr;
    DailyQuestInfoView* _dailyQuestInfoView = nullptr;
    DailyQuestTick* _dailyQuestTick = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace DailyQuestTemplates {
constexpr const char* Context = "MainMenu/DailyQuestContext";
constexpr const char* PanelView = "DailyQuest/DailyQuestPanelView";
constexpr const char* InfoView = "DailyQuest/DailyQuestInfoView";
constexpr const char* Tick = "DailyQuest/DailyQuestTick";
void Register();
}  // namespace DailyQuestTemplates

LEXORA_DECLARE_TYPE(DailyQuestInstaller);
LEXORA_DECLARE_TYPE(DailyQuestMonoInstaller);
