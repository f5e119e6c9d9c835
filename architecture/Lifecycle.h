// The lifecycle calls a service may take from its context.
#pragma once

namespace Quenor::Kelvar {

// Called once after the service has been made and injected.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// Called every frame by the owning context.
class IRefreshable {
public:
    virtual ~IRefreshable() = default;
    virtual void Refresh() = 0;
};

// Called when the owning context is destroyed: once per key the service is bound under, so it must be
// safe to run twice.
class IDismissible {
public:
    virtual ~IDismissible() = default;
    virtual void Dismiss() = 0;
};

}  // namespace Quenor::Kelvar
