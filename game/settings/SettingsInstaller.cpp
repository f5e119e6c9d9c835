#include "game/settings/SettingsInstaller.h"

#include "architecture/Context.h"
#include "game/settings/RedeemCodeHandler.h"

void SettingsInstaller::Install(Quenor::Kelvar::Context& context) {
    context.Register<RedeemCodeHandler>().FromNew().ToSelf().NonLazy();
}
