/*
 * Registers three controllers as NonLazy in the given context, the two win view controllers under
 * their own types and the objective controller under its interface.
 */
#include "game/gameplay/GameplayInstaller.h"

#include "architecture/Context.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinViewController.h"
#include "game/levelend/Objectives.h"

void GameplayInstaller::Install(Quenor::Kelvar::Context& c) {
    c.Register<LevelWinViewController>().FromNew().ToSelf().NonLazy();
    c.Register<DailyLevelWinViewController>().FromNew().ToSelf().NonLazy();
    c.Register<ObjectiveController>().FromNew().To<IObjectiveController>().NonLazy();
}
