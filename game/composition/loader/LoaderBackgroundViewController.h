// The loader scene's controller: opens the loader's screen, picks its tip and decides the route
// (language selection, gameplay in the first four levels, else the main menu) from the values stored
// when the screen opens. The route runs once the bar is full, the hold has ended and the project
// context exists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class LoaderBackgroundView;
class ISceneManager;
namespace Engine {
class GameObject;
}

class LoaderBackgroundViewController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    enum class Route { LanguageSelection, Gameplay, MainMenu };

    LoaderBackgroundViewController();
    ~LoaderBackgroundViewController() override;

    void Build();
    void Initialize() override;
    void Dismiss() override;

    static Route DecideRoute();
    // The first start shows tip 1, the second tip 2, later starts any of `count` (0-based index).
    static int ChooseHint(int count);
    const std::vector<std::string>& Hints() const { return _hints; }
    LoaderBackgroundView* View() const { return _view; }
    // The index of the tip shown (0-based).
    int ShownHint() const { return _shownHint; }

    // Where the view is created (a top-level object when none).
    Engine::GameObject* viewParent = nullptr;
    // The scene manager the route uses; resolved from the context unless a test sets it.
    std::function<std::shared_ptr<ISceneManager>()> sceneManager;

private:
    void CloseView();
    void RunRoute(Route route);

    std::vector<std::string> _hints;
    LoaderBackgroundView* _view = nullptr;
    int _viewId = 0;
    int _shownHint = -1;
    bool _following = false;
    bool _routed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

LEXORA_DECLARE_TYPE(LoaderBackgroundViewController);
