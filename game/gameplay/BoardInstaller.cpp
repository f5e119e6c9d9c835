#include "architecture/Context.h"
#include "game/gameplay/DailyPuzzleGameBoardController.h"
#include "game/gameplay/IBoardController.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/shell/data/PersistentDataService.h"

void BoardInstaller::Install(Quenor::Kelvar::Context& context) {
    if (PersistentDataService::GetInt("GameMode") == 1)
        context.Register<DailyPuzzleGameBoardController>().FromNew().To<IBoardController>().NonLazy();
    else
        context.Register<NormalGameBoardController>().FromNew().To<IBoardController>().NonLazy();
}
