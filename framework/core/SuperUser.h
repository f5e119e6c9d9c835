// The super-user (administrator) mode as far as logging needs it; the admin tools extend it.
#pragma once

namespace Quenor::Ostrel {

class SuperUser {
public:
    // The editor or a debug build; the stored administrator code joins once persistent data exists.
    static bool IsActive();
    // The product's name holds "Ostrel"; the stored verbose flag joins once persistent data exists.
    static bool VerboseModeActive();
};

}  // namespace Quenor::Ostrel
