#include "framework/core/ScreenShotData.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ScreenShotData.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(ScreenShotResolution, "Quenor.Ostrel.ScreenShotCapturer+Resolution") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(width);
    LEXORA_FIELD(height);
}
LEXORA_TYPE(ScreenShotData, "Quenor.Ostrel.ScreenShotData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(ReloadTime); LEXORA_FIELD(SecondsBeforeScreenShot); LEXORA_FIELD(MenuSceneName);
    LEXORA_FIELD(GameSceneName); LEXORA_FIELD(Resolutions); LEXORA_FIELD(LanguageKeys); LEXORA_FIELD(LanguageValues);
}
}  // namespace Quenor::Ostrel
