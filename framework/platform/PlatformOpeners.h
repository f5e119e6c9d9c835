// The platform's URL opener (framework/core/URLOpener.h) and the in-app review prompt's facade.
#pragma once

#include <memory>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/LocaleRatingMail.h"
#include "framework/core/URLOpener.h"

namespace Quenor::Ostrel {

class InAppRating {
public:
    // Starts the platform's review prompt (the rate-us popup passes no callback).
    static void Request(Listener<bool> callback = {});
    // The platform object, made through the registry on first use.
    static BaseInAppRating& Instance();
    // Requests made in this run.
    static int RequestCount();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
