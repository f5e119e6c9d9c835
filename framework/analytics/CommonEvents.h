// The framework's typed common events: each class has a fixed event name and turns its
// constructor's arguments into fields, which become the event's parameters in field order.
#pragma once

#include <string>

#include "framework/analytics/EventParam.h"

namespace Quenor::Ostrel {

class CommonEventBase {
public:
    virtual ~CommonEventBase() = default;
    virtual std::string eventName() const = 0;
    // One parameter per field, in declaration order.
    virtual EventParams Fields() const = 0;
};

}  // namespace Quenor::Ostrel
