// The bottom layer reaching up to the toolkit.
#include "game/core/Records.h"
#include "game/ui/Widget.h"
