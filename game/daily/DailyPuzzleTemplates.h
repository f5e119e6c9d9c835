// The daily puzzle's context in the main menu: the installer pair that registers the panel and the
// introduction with their view factories, and the code-built templates of their views.
#pragma once

#include <functional>
#include <string>

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class DailyPuzzleInfoView;
class DailyPuzzlePanelView;

class DailyPuzzleInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class DailyPuzzleMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    DailyPuzzlePanelView* _dailyPuzzlePanelView = nullptr;
    DailyPuzzleInfoView* _dailyPuzzleInfoView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace DailyPuzzleTemplates {
constexpr const char* Context = "MainMenu/DailyPuzzleContext";
constexpr const char* PanelView = "DailyPuzzle/DailyPuzzlePanelView";
constexpr const char* MonthPage = "DailyPuzzle/MonthPage";
constexpr const char* RewardItem = "DailyPuzzle/DailyPuzzleRewardItemView";
constexpr const char* InfoView = "DailyPuzzle/DailyPuzzleInfoView";
void Register();
// Popups of the menu that belong to the daily puzzle (the statue claim and info) but are built above
// it add their installers to its context here, before the menu is instantiated.
using ContextExtension = std::function<void(Engine::GameObject& root, Quenor::Kelvar::Context& context)>;
// One extension per name; a second one of the same name replaces the first.
void ExtendContext(const std::string& name, ContextExtension extension);
// Where statues are drawn, far behind the canvas, and their camera (off until a statue is rendered).
Engine::Camera* StatueStage(Engine::GameObject* parent, Engine::GameObject** stage);
}  // namespace DailyPuzzleTemplates

LEXORA_DECLARE_TYPE(DailyPuzzleInstaller);
LEXORA_DECLARE_TYPE(DailyPuzzleMonoInstaller);
