#include "game/gameplay/BoardInstaller.h"
#include "engine/core/TypeRegistry.h"

// The board context's registrations are its mono installer's (they need the view templates).
void BoardInstaller::Install(Quenor::Kelvar::Context&) {}

// Type descriptions of BoardInstaller.h.
LEXORA_TYPE(BoardInstaller, "BoardInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
