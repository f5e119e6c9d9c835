/*
 * Describes the blocker interface and its do-nothing implementation to the type registry, the
 * latter with the interface as its base type.
 */
#include "framework/core/BaseBottomAreaBlocker.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of BaseBottomAreaBlocker.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseBottomAreaBlocker, "Quenor.Ostrel.Core.BaseBottomAreaBlocker") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(BottomAreaBlockerPlaceholder, "Quenor.Ostrel.Core.BottomAreaBlockerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseBottomAreaBlocker>();
}
}  // namespace Quenor::Ostrel
