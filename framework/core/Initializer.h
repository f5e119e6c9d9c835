// Start-up facts the framework reads before its start-up stages exist in full.
#pragma once

namespace Quenor::Ostrel {

class Initializer {
public:
    // A development build: logs start at Info and guarded listeners rethrow. Set by the splash stage.
    static inline bool IsDebug = false;
};

}  // namespace Quenor::Ostrel
