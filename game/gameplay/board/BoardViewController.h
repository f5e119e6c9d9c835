// The board's view controller, its view factory and the board context's installer.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/board/BoardView.h"
#include "game/core/services/IBoardView.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/InteractionManager.h"

class HexagonTileController;
class UpdateBoardInteraction;

class IBoardViewController {
public:
    virtual ~IBoardViewController() = default;
    virtual IBoardView* GetView() const = 0;
    virtual void SetUpBoardClickParameters(const std::vector<HexagonTileController*>& tiles) = 0;
};

class BoardViewController : public PlainViewController<IBoardView>,
                            public IBoardViewController,
                            public Quenor::Kelvar::IInitializable,
                            public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(BoardViewController)

public:
    static constexpr TileSelectParameters ClickParameters{30, 65, false};

    // Opens the view at once and hands its touches to the interaction manager's board category.
    void Initialize() override;
    void Dismiss() override;
    void Build() override {}
    IBoardView* GetView() const override { return view; }
    void SetUpBoardClickParameters(const std::vector<HexagonTileController*>& tiles) override;

private:
    void OnUpdateBoardInteraction(UpdateBoardInteraction& signal);

    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<InteractionManager> _interactionManager;
    IClickable* _registered = nullptr;
    bool _following = false;
};

// Copies the board view template under the viewer; a view that comes back is destroyed.
class BoardViewFactory : public Quenor::Kelvar::ObjectFactory<BoardView>, public Quenor::Kelvar::IViewSource<IBoardView> {
public:
    bool HasSafeArea() const { return false; }
    IBoardView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IBoardView* view) override;
    using Quenor::Kelvar::ObjectFactory<BoardView>::Spawn;
};

// The board context: the controller of the stored game mode and the view controller, then the view
// factory with that mode's template.
class BoardMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    void RegisterBoard(Quenor::Kelvar::Context& context);
    void RegisterFactories(Quenor::Kelvar::Context& context);
    static void RegisterEvents(Quenor::Kelvar::Context&) {}
    // The controller of the stored game mode under IBoardController, made at once.
    static void RegisterBoardController(Quenor::Kelvar::Context& context);
    static bool IsDailyPuzzle();

    BoardView* boardView = nullptr;   // the normal board's template
    BoardView* _dailyPuzzleBoardView = nullptr;
};

LEXORA_DECLARE_TYPE(IBoardViewController);
LEXORA_DECLARE_TYPE(BoardViewController);
LEXORA_DECLARE_TYPE(BoardViewFactory);
LEXORA_DECLARE_TYPE(BoardMonoInstaller);
