// Registrations and their fluent completion: how a service comes into being and under which keys.
//
//   context.Register<Score>().FromNew().To<IScore>().NonLazy();
//   context.Register<Hud>("main").FromInstance(hud);
//   context.Register<Board>().FromPrefab(boardTemplate).WithParent(root);
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Exceptions.h"
#include "architecture/ServiceObject.h"
#include "architecture/ServiceType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Quenor::Kelvar {

class Context;

// A table keyed by service key that keeps the order of insertion; an entry can be replaced in place.
template <class V>
class OrderedTable {
public:
    // Refuses a key already present (an invalid-argument error).
    void Add(const ServiceType& key, V value) {
        // Checked before either container changes, so a refused key leaves the table as it was.
        if (_index.count(key)) throw std::invalid_argument("An item with the same key has already been added. Key: " + key.ToString());
        _items.emplace_back(key, std::move(value));
        _index.emplace(key, std::prev(_items.end()));
    }
    // Replacing assigns to the value inside its list node, so the entry keeps its position:
    // setting A in [A, B] gives [A', B]. An absent key is appended.
    void Set(const ServiceType& key, V value) {
        auto it = _index.find(key);
        if (it == _index.end()) Add(key, std::move(value));
        else it->second->second = std::move(value);
    }
    // The pointer leads into the list node, so it survives the adding of other keys but not the
    // erasing of this one or Clear.
    V* Find(const ServiceType& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    bool Contains(const ServiceType& key) const { return _index.count(key) != 0; }
    bool Erase(const ServiceType& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        // The list node goes first because its iterator is read from the index entry. Both
        // erasures work by iterator, so `key` is not read again and may refer to the entry being
        // removed.
        _items.erase(it->second);
        _index.erase(it);
        return true;
    }
    // Returns copies, so a caller can walk the keys while entries are added or erased.
    std::vector<ServiceType> Keys() const {
        std::vector<ServiceType> keys;
        keys.reserve(_items.size());
        for (auto& [k, v] : _items) keys.push_back(k);
        return keys;
    }
    void Clear() { _items.clear(); _index.clear(); }
    std::size_t Size() const { return _items.size(); }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }

private:
    // A list, because its iterators stay valid while other entries come and go; the index below
    // relies on that. Each key must stand in both containers.
    std::list<std::pair<ServiceType, V>> _items;
    std::unordered_map<ServiceType, typename std::list<std::pair<ServiceType, V>>::iterator> _index;
};

class ServiceInitializer;
class TargetTypeServiceInitializer;
using RegistrationTable = OrderedTable<std::shared_ptr<ServiceInitializer>>;
using BindingTable = OrderedTable<std::shared_ptr<TargetTypeServiceInitializer>>;

// Turns the registration's object (as its service type) into the object as a bound key's type.
using ServiceCaster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

// The cast is a plain function pointer, so it carries no state and must suit the registration's
// own service type, which is what it takes the void pointer to be.
struct ServiceBinding {
    ServiceType key;
    ServiceCaster cast;
};
// The keys a registration can be resolved under, in the order they were bound.
using RegisterTargets = std::vector<ServiceBinding>;

// One registration. The fluent calls return the same object that the locator's table holds.
class ServiceInitializer : public std::enable_shared_from_this<ServiceInitializer> {
public:
    virtual ~ServiceInitializer() = default;
    // Judged by the stored instance, so a CreateInstance that returned null leaves the
    // registration uninitialised.
    virtual bool IsInitialized() const { return _instance != nullptr; }
    virtual bool IsLazy() const { return isLazy; }
    // Makes a new instance; stores nothing.
    virtual std::shared_ptr<ServiceObject> CreateInstance() = 0;
    // Makes a new instance on each call and overwrites the stored one; a caller that wants a
    // single instance has to ask IsInitialized first. If CreateInstance throws, the earlier
    // instance stays.
    std::shared_ptr<ServiceObject> Initialize() {
        _instance = CreateInstance();
        return _instance;
    }

    // One list shared by the registration, its successors and its binding entries, so a key bound
    // before completion is still known afterwards. It must be set before IsBound or Bind runs, as
    // both dereference it unchecked.
    std::shared_ptr<RegisterTargets> registerTargets;
    // The two tables are not owned and must outlive the initializer. Bind and ReplaceWith use them
    // without a null check.
    RegistrationTable* initializersRef = nullptr;
    BindingTable* targetInitializersRef = nullptr;
    // The key of this registration in the initializer table. Binding entries carry the same value,
    // which is how they find their way back.
    ServiceType mainInitializerType;
    bool isLazy = true;
    std::shared_ptr<ServiceObject> _instance;

protected:
    // Looks only at this registration's own keys. A key taken by another registration is caught
    // later, by the binding table's Add.
    bool IsBound(const ServiceType& key) const;
    // Adds the key to the targets and its binding entry to the binding table.
    void Bind(const ServiceType& key, ServiceCaster cast);
    // Puts `next` in this registration's place in the table (keys, laziness and tables travel along).
    void ReplaceWith(const std::shared_ptr<ServiceInitializer>& next);

private:
    std::shared_ptr<ServiceInitializer> _replaced;   // keeps a replaced initializer alive for its caller
};

// The binding table's entry for one bound key: forwards to the registration's current initializer.
class TargetTypeServiceInitializer : public ServiceInitializer {
public:
    bool IsInitialized() const override;
    bool IsLazy() const override;
    std::shared_ptr<ServiceObject> CreateInstance() override;
    // Looked up afresh on each call instead of cached, because completion puts another object
    // under the key. With To<IScore>() called before FromNew(), the IScore entry therefore reaches
    // the constructor initializer and not the incomplete one.
    ServiceInitializer* Registration() const;
};

// For a key of the service's own type the address already fits, so the pointer passes through
// unchanged.
template <class TService>
std::shared_ptr<void> CastService(const std::shared_ptr<void>& p) { return p; }
template <class TService, class TTarget>
std::shared_ptr<void> CastServiceTo(const std::shared_ptr<void>& p) {
    // `p` must hold the address of a TService, since nothing checks it after the type was erased
    // to void. The conversion to TTarget can move the address: if the base lies 8 bytes into an
    // object at 0x1000, the target is 0x1008.
    std::shared_ptr<TTarget> target = std::static_pointer_cast<TService>(p);
    // Shares ownership with `target` but stores the adjusted address, so a later cast from void
    // straight to TTarget is right. The const_cast is needed because a const target does not
    // convert to void*.
    return std::shared_ptr<void>(target, static_cast<void*>(const_cast<std::remove_cv_t<TTarget>*>(target.get())));
}

// TInit is the concrete initializer class itself, so that To, ToSelf and NonLazy return it and its
// own calls, such as WithArguments or WithParent, can follow in the chain.
template <class TInit, class TService>
class ServiceInitializerT : public ServiceInitializer {
public:
    using Service = TService;

    // Binds (TTarget, id) to this registration.
    template <class TTarget>
    TInit& To(ServiceId id = ServiceType::DEFAULT_ID) {
        // The id is copied here, not moved, because ToSelf may still need it two lines below.
        ServiceType key = ServiceType::Of<TTarget>(id);
        if (IsBound(key)) throw ServiceAlreadyRegisteredException::Create(key);
        // The registration's own key needs no conversion, so it takes the path with the plain
        // cast.
        if (key == mainInitializerType) return ToSelf(std::move(id));
        if constexpr (std::is_convertible_v<TService*, TTarget*>) {
            Bind(key, &CastServiceTo<TService, TTarget>);
            return Self();
        } else {
            // An unrelated target type still compiles and fails only when the call runs, with both
            // keys in the exception.
            throw ServiceNotAssignableException::Create(key, mainInitializerType);
        }
    }
    // Binds (TService, id).
    TInit& ToSelf(ServiceId id = ServiceType::DEFAULT_ID) {
        // The id may differ from the registration's own, so one service can be bound to its own
        // type under several ids, each once.
        ServiceType key = ServiceType::Of<TService>(std::move(id));
        if (IsBound(key)) throw ServiceAlreadyRegisteredException::Create(key);
        Bind(key, &CastService<TService>);
        return Self();
    }
    // Made when the context initialises instead of at first resolution.
    TInit& NonLazy() {
        // ReplaceWith copies this flag, so it holds whether it is set before or after the From
        // call.
        isLazy = false;
        return Self();
    }

protected:
    // Valid only while TInit derives from this class, as the static_cast is unchecked.
    TInit& Self() { return static_cast<TInit&>(*this); }
};

// Argument type list for messages.
template <class... Args> std::vector<const Engine::TypeInfo*> ArgumentTypes() {
    // A literal nullptr argument has no useful type to name and is listed as a null entry, so
    // readers of the list must allow for null.
    return {([]() -> const Engine::TypeInfo* {
        if constexpr (std::is_null_pointer_v<std::decay_t<Args>>) return nullptr;
        else return &Engine::TypeOf<std::decay_t<Args>>();
    }())...};
}

// FromNew's creation: a component is added to the one scene object given; anything else is constructed
// with the given arguments, where a constructor takes them.
template <class TService>
struct ConstructorMaker {
    template <class... Args>
    static std::shared_ptr<ServiceObject> Make(const ServiceType& key, const std::vector<const Engine::TypeInfo*>& argTypes,
                                               Args&... args) {
        if constexpr (std::is_base_of_v<Engine::Component, TService>) {
            // A component needs exactly one argument that converts to a scene object, and a
            // default constructor. Other argument lists compile too, but go straight to the
            // exception below.
            if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<Args, Engine::GameObject*> && ...) &&
                          std::is_default_constructible_v<TService> && !std::is_abstract_v<TService>) {
                Engine::GameObject* go = (args, ...);
                // A null scene object, or an AddComponent that gives null, falls through to the
                // creation failure.
                if (go) {
                    TService* c = go->template AddComponent<TService>();
                    if (c) {
                        // The service object gets the component's own shared owner, not a second
                        // one, so the component keeps a single reference count.
                        std::shared_ptr<Engine::Component> owner = c->shared_from_this();
                        return std::make_shared<ServiceObject>(ServiceObject::Of<TService>(c, owner));
                    }
                }
            }
            throw ServiceCreationFailureException::Create(key, argTypes);
        } else if constexpr (sizeof...(Args) == 0 && Engine::Detail::BuiltOutOfLine<TService> &&
                             !std::is_abstract_v<TService> && std::is_default_constructible_v<TService>) {
            // A described service is made by its own unit (its constructor and destructor compile there).
            try {
                return std::make_shared<ServiceObject>(ServiceObject::Of(Engine::MakeShared<TService>()));
            } catch (...) {
                // The constructor's exception travels as the inner cause, so the failure names the
                // key without losing the reason.
                throw ServiceCreationFailureException::Create(key, argTypes, std::current_exception());
            }
        } else if constexpr (!std::is_abstract_v<TService> && std::is_constructible_v<TService, Args&...>) {
            // Arguments are tested and passed as lvalues, so a constructor taking an rvalue
            // reference of the argument's type does not match. Passing them this way leaves the
            // stored values in place for the next creation.
            try {
                return std::make_shared<ServiceObject>(ServiceObject::Of(std::make_shared<TService>(args...)));
            } catch (...) {
                throw ServiceCreationFailureException::Create(key, argTypes, std::current_exception());
            }
        } else {
            // Reached when the service is abstract or no constructor fits. The mismatch becomes a
            // run-time failure, which lets any service type be registered as long as it is not
            // created this way.
            throw ServiceCreationFailureException::Create(
                key, argTypes, std::make_exception_ptr(std::invalid_argument("no constructor of " +
                                                                             Engine::TypeOf<TService>().FullName() +
                                                                             " takes the given arguments")));
        }
    }
};

template <class TService>
class ConstructorObjectServiceInitializer
    : public ServiceInitializerT<ConstructorObjectServiceInitializer<TService>, TService> {
public:
    // Constructor arguments; for a component service, the one scene object to add it to.
    template <class... Args>
    ConstructorObjectServiceInitializer& WithArguments(Args... args) {
        // Types and closure are set together, so a second WithArguments call replaces the first
        // one's arguments entirely.
        _argTypes = ArgumentTypes<Args...>();
        // The closure owns copies of the arguments, which must be copyable for std::function to
        // hold it. It is mutable because Make takes them by non-const reference; a constructor
        // that changes one changes it for later creations too. It also refers to this initializer,
        // for its key and argument types.
        _make = [this, args...]() mutable {
            return ConstructorMaker<TService>::Make(this->mainInitializerType, _argTypes, args...);
        };
        return *this;
    }

    std::shared_ptr<ServiceObject> CreateInstance() override {
        // Without WithArguments the service is built from no arguments. For a component that
        // always fails, as there is no scene object to add it to.
        if (_make) return _make();
        return ConstructorMaker<TService>::Make(this->mainInitializerType, _argTypes);
    }

private:
    std::vector<const Engine::TypeInfo*> _argTypes;
    std::function<std::shared_ptr<ServiceObject>()> _make;
};

template <class TService>
class InstancedObjectServiceInitializer
    : public ServiceInitializerT<InstancedObjectServiceInitializer<TService>, TService> {
public:
    // Called on each CreateInstance, so a getter that returns different objects gives a different
    // instance each time.
    Func<std::shared_ptr<TService>> instanceGetter;

    std::shared_ptr<ServiceObject> CreateInstance() override {
        std::shared_ptr<TService> instance;
        try {
            // Only the getter is guarded; whatever it throws is wrapped with the getter's method
            // name and the service key.
            instance = instanceGetter();
        } catch (...) {
            throw ServiceCreationFailureException::Create(this->mainInitializerType, instanceGetter.MethodName(),
                                                          std::current_exception());
        }
        return std::make_shared<ServiceObject>(ServiceObject::Of(instance));
    }
};

// A copy of a template with the registration's placement rules (defined in ServiceInitializers.cpp).
Engine::GameObject* InstantiateTemplate(const Engine::GameObject* original, Engine::GameObject* parent,
                                        const std::optional<Engine::Vector3>& position,
                                        const std::optional<Engine::Quaternion>& rotation);

template <class TService>
class PrefabObjectServiceInitializer
    : public ServiceInitializerT<PrefabObjectServiceInitializer<TService>, TService> {
public:
    // Run at creation and not at registration, so the template can be chosen late.
    Func<const Engine::GameObject*> prefabGetter;

    PrefabObjectServiceInitializer& WithParent(Engine::GameObject* parent) {
        _parent = parent;
        return *this;
    }
    // Sets both values at once, which is what InstantiateTemplate requires before it moves the
    // copy.
    PrefabObjectServiceInitializer& WithPositionAndRotation(Engine::Vector3 position, Engine::Quaternion rotation) {
        _position = position;
        _rotation = rotation;
        return *this;
    }

    std::shared_ptr<ServiceObject> CreateInstance() override {
        const Engine::GameObject* original = nullptr;
        try {
            original = prefabGetter();
        } catch (...) {
            throw ServiceCreationFailureException::Create(this->mainInitializerType, prefabGetter.MethodName(),
                                                          std::current_exception());
        }
        // Outside the try block, so a failure while copying reaches the caller unwrapped.
        Engine::GameObject* copy = InstantiateTemplate(original, _parent, _position, _rotation);
        if (copy) {
            // When the service is a scene object, the copy itself is the service and no component
            // is looked up.
            if constexpr (std::is_same_v<TService, Engine::GameObject>) {
                return std::make_shared<ServiceObject>(ServiceObject::Of<Engine::GameObject>(copy, copy->shared_from_this()));
            } else if constexpr (std::is_polymorphic_v<TService>) {
                if (TService* c = copy->template GetComponent<TService>()) {
                    // TService may be an interface that does not derive from Component, so the
                    // owner is found by a cast across the object, which works only for polymorphic
                    // types. The service then shares ownership of the component it was found on.
                    std::shared_ptr<Engine::Component> owner = dynamic_cast<Engine::Component*>(c)->shared_from_this();
                    return std::make_shared<ServiceObject>(ServiceObject::Of<TService>(c, owner));
                }
            }
        }
        // Three cases end here: a null template, a copy lacking the component, and a service type
        // that is neither a scene object nor polymorphic.
        throw ServiceNotFoundInPrefabException::Create(original ? original->Name() : std::string(),
                                                       &Engine::TypeOf<TService>());
    }

private:
    Engine::GameObject* _parent = nullptr;
    std::optional<Engine::Vector3> _position;
    std::optional<Engine::Quaternion> _rotation;
};

// A registration not yet told how its instance comes into being.
template <class TService>
class IncompleteServiceInitializer : public ServiceInitializerT<IncompleteServiceInitializer<TService>, TService> {
public:
    // Resolving a registration before one of the From calls raises this exception, even if keys
    // are already bound to it.
    std::shared_ptr<ServiceObject> CreateInstance() override {
        throw IncompleteServiceDefinitionException::Create(this->mainInitializerType);
    }

    ConstructorObjectServiceInitializer<TService>& FromNew() {
        return Complete(std::make_shared<ConstructorObjectServiceInitializer<TService>>());
    }
    InstancedObjectServiceInitializer<TService>& FromInstance(std::shared_ptr<TService> instance) {
        auto next = std::make_shared<InstancedObjectServiceInitializer<TService>>();
        // The getter holds a strong reference, so the instance lives at least as long as this
        // initializer, and each CreateInstance hands out the same object.
        next->instanceGetter = Func<std::shared_ptr<TService>>([instance] { return instance; });
        return Complete(std::move(next));
    }
    // A component already on a scene object.
    InstancedObjectServiceInitializer<TService>& FromInstance(TService* component)
        requires std::is_base_of_v<Engine::Component, TService>
    {
        std::shared_ptr<TService> instance;
        if (component) instance = std::shared_ptr<TService>(component->shared_from_this(), component);
        return FromInstance(std::move(instance));
    }
    InstancedObjectServiceInitializer<TService>& FromInstance(Func<std::shared_ptr<TService>> getter) {
        // An empty getter is refused before anything is replaced, so the registration stays
        // incomplete and can still be completed.
        if (!getter) throw ServiceCreationFailureException::Create(this->mainInitializerType);
        auto next = std::make_shared<InstancedObjectServiceInitializer<TService>>();
        next->instanceGetter = std::move(getter);
        return Complete(std::move(next));
    }
    PrefabObjectServiceInitializer<TService>& FromPrefab(const Engine::GameObject* prefab) {
        auto next = std::make_shared<PrefabObjectServiceInitializer<TService>>();
        // Only the pointer is captured; the template must outlive the registration.
        next->prefabGetter = Func<const Engine::GameObject*>([prefab] { return prefab; });
        return Complete(std::move(next));
    }
    PrefabObjectServiceInitializer<TService>& FromPrefab(Func<const Engine::GameObject*> getter) {
        if (!getter) throw ServiceCreationFailureException::Create(this->mainInitializerType);
        auto next = std::make_shared<PrefabObjectServiceInitializer<TService>>();
        next->prefabGetter = std::move(getter);
        return Complete(std::move(next));
    }

private:
    template <class TNext>
    TNext& Complete(std::shared_ptr<TNext> next) {
        // Once this returns, the table entry owns `next`, so the returned reference is good while
        // that entry stays. This object lives on inside the successor, so a chain still holding
        // the old reference does not dangle.
        this->ReplaceWith(next);
        return *next;
    }
};

// ---- Child contexts ----

class ContextInitializer;
using ContextInitializerList = std::vector<std::shared_ptr<ContextInitializer>>;

// One child context in the parent's list. Unlike services, these have no key: an entry is found by
// its own pointer, and completing it changes its place in the list.
class ContextInitializer : public std::enable_shared_from_this<ContextInitializer> {
public:
    virtual ~ContextInitializer() = default;
    virtual Context* CreateInstance() = 0;
    Context* Initialize() {
        // Each call creates again and overwrites the pointer; the context itself is not owned
        // here.
        _instance = CreateInstance();
        return _instance;
    }

    // Must be set before a From call, since ReplaceWith edits the list through it unchecked.
    ContextInitializerList* initializersRef = nullptr;
    std::vector<ServiceType> exposedServiceTypes;
    Context* _instance = nullptr;

protected:
    // Removes this entry from the list and appends `next` at its end.
    void ReplaceWith(const std::shared_ptr<ContextInitializer>& next);

private:
    // Ownership runs only from the successor back to the replaced entry, so the two form no cycle.
    std::shared_ptr<ContextInitializer> _replaced;
};

template <class TInit>
class ExposingContextInitializer : public ContextInitializer {
public:
    // The parent resolves (T, id) in this child; a key may stand twice.
    template <class T>
    TInit& Expose(ServiceId id = ServiceType::DEFAULT_ID) {
        // Appended without a check for duplicates, in the order of the calls.
        exposedServiceTypes.push_back(ServiceType::Of<T>(std::move(id)));
        return static_cast<TInit&>(*this);
    }
};

class InstancedObjectContextInitializer : public ExposingContextInitializer<InstancedObjectContextInitializer> {
public:
    // Not owned, and returned as it stands, null included, so repeated creation gives the same
    // context.
    Context* instance = nullptr;
    Context* CreateInstance() override { return instance; }
};

class PrefabObjectContextInitializer : public ExposingContextInitializer<PrefabObjectContextInitializer> {
public:
    // Not owned; it must remain valid until the last CreateInstance call, since the copy is made
    // there.
    const Engine::GameObject* prefab = nullptr;

    PrefabObjectContextInitializer& WithParent(Engine::GameObject* parent) {
        _parent = parent;
        return *this;
    }
    PrefabObjectContextInitializer& WithPositionAndRotation(Engine::Vector3 position, Engine::Quaternion rotation) {
        _position = position;
        _rotation = rotation;
        return *this;
    }
    Context* CreateInstance() override;

private:
    Engine::GameObject* _parent = nullptr;
    std::optional<Engine::Vector3> _position;
    std::optional<Engine::Quaternion> _rotation;
};

// Offers no Expose, so a chain has to name the context's source first: FromPrefab(p).Expose<T>()
// compiles, the reverse order does not.
class IncompleteContextInitializer : public ContextInitializer {
public:
    Context* CreateInstance() override { throw IncompleteContextDefinitionException::Create(); }
    InstancedObjectContextInitializer& FromInstance(Context* context);
    PrefabObjectContextInitializer& FromPrefab(const Engine::GameObject* prefab);
};

}  // namespace Quenor::Kelvar
