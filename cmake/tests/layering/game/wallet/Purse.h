// A feature reaching up to the composition root.
#include "game/composition/Installers.h"
