// The gameplay scene's board controller, exposed from the board's context. Stand-in: the issue "Gameplay: game modes and level loop, level service, board controller and play loop, normal and daily board controllers" replaces it.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"

class IBoardController {
public:
    virtual ~IBoardController() = default;
};

// Stands in for the board controllers until they exist.
class BoardControllerStandIn : public IBoardController {};

// The board context's installer: registers the board controller as IBoardController.
class BoardInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_TYPE(IBoardController, "IBoardController") { t.NoFactory(); }
LEXORA_TYPE(BoardControllerStandIn, "BoardControllerStandIn") { t.Interface<IBoardController>(); }
LEXORA_TYPE(BoardInstaller, "BoardInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
