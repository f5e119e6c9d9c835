// Installers: the units that register services, factories, pools and child contexts into a context.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

class Context;

// A plain class the context makes with its constructor without parameters.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void Install(Context& context) = 0;
};

// An installer that is a component on the context's object or below it (or on an installer template).
class MonoInstaller : public Engine::Component {
public:
    virtual void Install(Context& context) = 0;
};

// An installer held by a data asset.
class DataAssetInstaller {
public:
    virtual ~DataAssetInstaller() = default;
    virtual void Install(Context& context) = 0;
};

// Names an Installer subclass by its full type name; resolved through the type registry.
struct ClassTypeReference {
    std::string typeName;

    ClassTypeReference() = default;
    explicit ClassTypeReference(std::string name) : typeName(std::move(name)) {}
    template <class T> static ClassTypeReference Of() { return ClassTypeReference(Engine::TypeOf<T>().FullName()); }

    // The type, or null for an empty name or one that matches no type.
    const Engine::TypeInfo* Type() const {
        return typeName.empty() ? nullptr : Engine::TypeRegistry::FindByName(typeName);
    }
};

LEXORA_DECLARE_TYPE(Installer);
LEXORA_DECLARE_TYPE(MonoInstaller);
LEXORA_DECLARE_TYPE(DataAssetInstaller);

}  // namespace Quenor::Kelvar
