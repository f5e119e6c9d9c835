#include "architecture/Context.h"
#include "game/gameplay/IBoardController.h"

void BoardInstaller::Install(Quenor::Kelvar::Context& context) {
    context.Register<BoardControllerStandIn>().FromNew().To<IBoardController>().NonLazy();
}
