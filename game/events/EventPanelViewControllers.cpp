/*
 * Registers the mission center's panel under its own type, created without waiting for first use.
 */
#include "game/events/EventPanelViewControllers.h"

#include "architecture/Context.h"

void MissionCenterInstaller::Install(Quenor::Kelvar::Context& c) { c.Register<MissionCenterPanelViewController>().FromNew().ToSelf().NonLazy(); }
