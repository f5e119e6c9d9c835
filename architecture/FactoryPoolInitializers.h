// The registrations of factories and pools: each makes its factory or pool with the constructor
// without arguments, fills its build record and calls Build with it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "architecture/BuildModels.h"
#include "architecture/ServiceInitializers.h"
#include "architecture/ServiceObject.h"
#include "architecture/ServiceType.h"

namespace Quenor::Kelvar {

// TFactory needs a constructor without arguments, a nested Model with an OwnerContext member and a
// Build that takes that Model; a type lacking one of them does not compile here.
template <class TFactory>
class NoArgFactoryInitializer : public ServiceInitializerT<NoArgFactoryInitializer<TFactory>, TFactory> {
public:
    // Not owned. It is copied into the record when CreateInstance runs, so it has to be set before
    // then.
    Context* ownerContext = nullptr;

    std::shared_ptr<ServiceObject> CreateInstance() override {
        auto factory = std::make_shared<TFactory>();
        typename TFactory::Model model;
        model.OwnerContext = ownerContext;
        factory->Build(model);
        // Wrapped only once Build has returned: if Build throws, the local pointer frees the
        // factory and no service object exists.
        return std::make_shared<ServiceObject>(ServiceObject::Of(factory));
    }
};

// TInit is the class the base is told about. Left void, std::conditional_t picks this class
// itself; ContextFactoryInitializer passes its own type instead, so the base works with the
// subclass and not with this layer.
template <class TItem, class TFactory, class TInit = void>
class ObjectFactoryInitializer
    : public ServiceInitializerT<std::conditional_t<std::is_void_v<TInit>, ObjectFactoryInitializer<TItem, TFactory>, TInit>,
                                 TFactory> {
public:
    Context* ownerContext = nullptr;
    std::function<TItem*()> prefabGetter;

    std::shared_ptr<ServiceObject> CreateInstance() override { return std::make_shared<ServiceObject>(ServiceObject::Of(Make())); }

protected:
    // Returns the typed factory rather than the wrapped service, which lets a subclass configure
    // it further before it is wrapped.
    std::shared_ptr<TFactory> Make() {
        auto factory = std::make_shared<TFactory>();
        ObjectFactoryModel<TItem> model;
        model.OwnerContext = ownerContext;
        model.PrefabGetter = prefabGetter;
        factory->Build(model);
        return factory;
    }
};

// A factory of child contexts; Expose names the keys a proxy of each spawned context offers.
template <class TFactory>
class ContextFactoryInitializer : public ObjectFactoryInitializer<Context, TFactory, ContextFactoryInitializer<TFactory>> {
public:
    // Keys gather in call order and repeated ones are kept. The list is handed over in
    // CreateInstance, so the keys have to be named before it runs.
    template <class T> ContextFactoryInitializer& Expose(ServiceId id = ServiceType::DEFAULT_ID) {
        _exposedServiceTypes.push_back(ServiceType::Of<T>(std::move(id)));
        return *this;
    }

    std::shared_ptr<ServiceObject> CreateInstance() override {
        auto factory = this->Make();
        factory->SetExposedTypes(_exposedServiceTypes);
        return std::make_shared<ServiceObject>(ServiceObject::Of(factory));
    }

private:
    std::vector<ServiceType> _exposedServiceTypes;
};

// The settings every pool registration shares.
template <class TInit, class TPool>
class PoolInitializerT : public ServiceInitializerT<TInit, TPool> {
public:
    Context* ownerContext = nullptr;

    // Self() gives the concrete initializer, so shared and specific settings chain:
    // WithMinimumCount(5).WithParent(p) compiles on an ObjectPoolInitializer.
    TInit& WithMinimumCount(int count) {
        _minimumCount = count;
        return this->Self();
    }
    TInit& WithShrinkPeriod(int period) {
        _autoShrinkPeriod = period;
        return this->Self();
    }

protected:
    // A template because the pool records only need these three members, not a common base.
    template <class TModel> void Fill(TModel& model) const {
        model.OwnerContext = ownerContext;
        model.MinimumCount = _minimumCount;
        model.AutoShrinkPeriod = _autoShrinkPeriod;
    }
    template <class TModel> std::shared_ptr<ServiceObject> BuildWith(const TModel& model) {
        auto pool = std::make_shared<TPool>();
        pool->Build(model);   // prespawns the minimum count
        return std::make_shared<ServiceObject>(ServiceObject::Of(pool));
    }

    // At zero nothing is prespawned, which is the case unless WithMinimumCount is called.
    int _minimumCount = 0;
    int _autoShrinkPeriod = 60;
};

template <class TItem, class TPool>
class ClassPoolInitializer : public PoolInitializerT<ClassPoolInitializer<TItem, TPool>, TPool> {
public:
    std::shared_ptr<ServiceObject> CreateInstance() override {
        ClassPoolModel model;
        this->Fill(model);
        return this->BuildWith(model);
    }
};

template <class TItem, class TModel, class TPool>
class ArgumentClassPoolInitializer : public PoolInitializerT<ArgumentClassPoolInitializer<TItem, TModel, TPool>, TPool> {
public:
    // Value-initialised, so a plain struct of numbers without initializers starts at zero rather
    // than with undefined contents.
    TModel defaultModel{};

    std::shared_ptr<ServiceObject> CreateInstance() override {
        ArgumentClassPoolModel<TModel> model;
        this->Fill(model);
        model.DefaultModel = defaultModel;
        return this->BuildWith(model);
    }
};

template <class TItem, class TPool>
class ObjectPoolInitializer : public PoolInitializerT<ObjectPoolInitializer<TItem, TPool>, TPool> {
public:
    std::function<TItem*()> prefabGetter;
    Engine::GameObject* parentTransform = nullptr;   // the registering context's object unless set

    ObjectPoolInitializer& WithParent(Engine::GameObject* parent) {
        parentTransform = parent;
        return *this;
    }

    std::shared_ptr<ServiceObject> CreateInstance() override {
        ObjectPoolModel<TItem> model;
        this->Fill(model);
        // Getter and parent have to be in the record before BuildWith, because Build prespawns at
        // once from what the record holds.
        model.PrefabGetter = prefabGetter;
        model.ParentTransform = parentTransform;
        return this->BuildWith(model);
    }
};

}  // namespace Quenor::Kelvar
