/*
 * Registers the panel's controller, the switches' controller and the redeem handler in the
 * settings context, each as a new object under its own type and created without waiting for a
 * first request.
 */
#include "game/settings/SettingsInstaller.h"

#include "architecture/Context.h"
#include "game/settings/RedeemCodeHandler.h"
#include "game/settings/SettingsController.h"
#include "game/settings/SettingsPanel.h"
#include "engine/core/TypeRegistry.h"

void SettingsInstaller::Install(Quenor::Kelvar::Context& context) {
    context.Register<SettingsPanelViewController>().FromNew().ToSelf().NonLazy();
    context.Register<SettingsController>().FromNew().ToSelf().NonLazy();
    context.Register<RedeemCodeHandler>().FromNew().ToSelf().NonLazy();
}

// Type descriptions of SettingsInstaller.h.
LEXORA_TYPE(SettingsInstaller, "SettingsInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
