// Factories: make new objects on request and inject them through the context that owns the factory.
//
// Class factories hand out std::shared_ptr items that belong to the caller; component and template
// factories hand out raw pointers to scene objects (or their components), which belong to the scene.
// ObjectFactory<Engine::GameObject> copies plain scene objects. An object a factory makes is no
// service: it reaches its context's operations only while its Initialize runs.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "architecture/BuildModels.h"
#include "architecture/Context.h"
#include "architecture/ContextProxy.h"
#include "architecture/Pool.h"
#include "architecture/ServiceType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace Quenor::Kelvar {

template <class TFactoryModel>
class FactoryBase {
public:
    using Model = TFactoryModel;
    virtual ~FactoryBase() = default;
    // Called once, right after construction.
    virtual void Build(const TFactoryModel& model) { ownerContext = model.OwnerContext; }
    Context* OwnerContext() const { return ownerContext; }

protected:
    template <class T> void Inject(T* item) {
        if constexpr (!std::is_same_v<std::remove_cv_t<T>, Engine::GameObject>) {
            // Plain scene objects carry no injected fields.
            if (ownerContext && item) ownerContext->FulfillDependencies(item);
        }
    }
    Context* ownerContext = nullptr;
};

// A factory whose Spawn takes no argument.
template <class TItem, class TFactoryModel, class THandle = std::shared_ptr<TItem>>
class Factory : public FactoryBase<TFactoryModel> {
public:
    using Item = TItem;
    // A new item, injected; failures of either step reach the caller (the item stays made).
    THandle Spawn() {
        THandle item = CreateInternal();
        this->Inject(Detail::RawOf(item));
        return item;
    }

protected:
    virtual THandle CreateInternal() = 0;
};

// A factory whose Spawn passes a model on to the construction.
template <class TItem, class TModel, class TFactoryModel, class THandle = std::shared_ptr<TItem>>
class ArgumentFactory : public FactoryBase<TFactoryModel> {
public:
    using Item = TItem;
    virtual THandle Spawn(const TModel& model) {
        THandle item = CreateInternal(model);
        this->Inject(Detail::RawOf(item));
        return item;
    }

protected:
    virtual THandle CreateInternal(const TModel& model) = 0;
};

// The subclass writes the construction.
template <class TItem>
class ClassFactory : public Factory<TItem, NoArgFactoryModel> {
protected:
    virtual std::shared_ptr<TItem> CreateInstance() = 0;
    std::shared_ptr<TItem> CreateInternal() override { return CreateInstance(); }
};

template <class TItem, class TModel>
class ArgumentClassFactory : public ArgumentFactory<TItem, TModel, NoArgFactoryModel> {
protected:
    virtual std::shared_ptr<TItem> CreateInstance(const TModel& model) = 0;
    std::shared_ptr<TItem> CreateInternal(const TModel& model) override { return CreateInstance(model); }
};

// Adds a new TComponent to the given scene object, or to a new one named "TComponent" when null.
template <class TComponent>
class ComponentFactory : public ArgumentFactory<TComponent, Engine::GameObject*, NoArgFactoryModel, TComponent*> {
protected:
    virtual TComponent* CreateInstance(Engine::GameObject* owner) {
        if (!owner) owner = Engine::GameObject::Create("TComponent");
        return owner->template AddComponent<TComponent>();
    }
    TComponent* CreateInternal(Engine::GameObject* const& owner) override { return CreateInstance(owner); }
};

// Copies of a template under a parent (the top of the scene when null), keeping the template's local
// placement. The template is fetched once and again only when it was destroyed or never came.
template <class TItem>
class BaseObjectFactory : public ArgumentFactory<TItem, Engine::GameObject*, ObjectFactoryModel<TItem>, TItem*> {
public:
    void Build(const ObjectFactoryModel<TItem>& model) override {
        _template.getter = model.PrefabGetter;
        ArgumentFactory<TItem, Engine::GameObject*, ObjectFactoryModel<TItem>, TItem*>::Build(model);
    }

protected:
    TItem* CreateInternal(Engine::GameObject* const& parent) override {
        return _template.Copy(parent, "factory", TemplateObject);
    }

    static Engine::GameObject* TemplateObject(TItem* item) {
        if constexpr (std::is_same_v<TItem, Engine::GameObject>) return item;
        else return item->GameObject();
    }

    Detail::TemplateSource<TItem> _template;
};

// A template factory of components (TItem a component type) or, with Engine::GameObject, of plain scene objects.
template <class TItem>
class ObjectFactory : public BaseObjectFactory<TItem> {};

// Copies of a context template that the owner context adopts as children, registered and initialised
// at once. Spawn returns null: the new context is reached through the context tree.
class ContextFactory : public ObjectFactory<Context> {
public:
    Context* Spawn(Engine::GameObject* const& parent) override {
        Context* context = CreateInternal(parent);   // not injected: the context registers itself
        ownerContext->LateRegisterContext(context);
        return nullptr;
    }
    // The same; `proxy` receives a handle through which only the exposed keys of the new context resolve.
    Context* Spawn(Engine::GameObject* const& parent, std::shared_ptr<ContextProxy>& proxy) {
        Context* context = CreateInternal(parent);
        ownerContext->LateRegisterContext(context);
        const Engine::TypeInfo* self = Engine::TypeRegistry::Find(std::type_index(typeid(*this)));
        proxy = std::make_shared<ContextProxy>(context, std::vector<ServiceType>(_exposedTypes.begin(), _exposedTypes.end()),
                                               self ? self : &Engine::TypeOf<ContextFactory>());
        return nullptr;
    }
    // Replaces the keys a proxy of a spawned context exposes (duplicates collapse).
    void SetExposedTypes(const std::vector<ServiceType>& types) {
        _exposedTypes = std::unordered_set<ServiceType>(types.begin(), types.end());
    }
    const std::unordered_set<ServiceType>& ExposedTypes() const { return _exposedTypes; }

private:
    std::unordered_set<ServiceType> _exposedTypes;
};

}  // namespace Quenor::Kelvar
