// The desktop's type map: the placeholders, but for the services the desktop draws or runs itself.
#pragma once

#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

class AssemblyLocatorDesktop : public AssemblyLocatorPlaceholder {
public:
    const Engine::TypeInfo& NativePopup() const override;
    const Engine::TypeInfo& SocialMediaManager() const override;
    const char* NotificationManager() const override { return "Quenor.Ostrel.Tools.Internal.NotificationManagerDesktop"; }
};

LEXORA_DECLARE_TYPE(AssemblyLocatorDesktop);

}  // namespace Quenor::Ostrel
