// Test installer: only the board controller the stored game mode picks, without its views.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"
#include "game/gameplay/board/BoardViewController.h"

// The board context's controller without its view: these tests drive the controller alone.
class BoardControllerOnly : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override { BoardMonoInstaller::RegisterBoardController(context); }
};
LEXORA_DECLARE_TYPE(BoardControllerOnly);   // described in PlayLoopTests.cpp
