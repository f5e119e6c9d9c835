/*
 * Keeps a process-wide table of named builder functions and makes object trees by running them.
 * Copy runs the builder afresh on a new root, and a request for part of a tree builds the whole
 * and then keeps only the part a child-index path leads to. Get stores a scene-less original in
 * the table, from which CopyOf works out the name and path to rebuild. This relies on a builder
 * making the same tree shape on each run.
 */
#include "engine/core/Templates.h"

#include <optional>
#include <exception>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/StartupTrace.h"

namespace Engine {

namespace {

// The original is null until Get builds it, and Register and DestroyOriginals drop it again; Copy
// needs only the builder.
struct Entry {
    Templates::Builder build;
    std::shared_ptr<GameObject> original;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static auto* r = new std::map<std::string, Entry, std::less<>>();   // never destroyed, like the scenes
    return *r;
}

// Keeps the build open while a builder runs, also when it throws.
struct BuildScope {
    BuildScope() { ObjectWorld::BeginBuild(); }
    ~BuildScope() { ObjectWorld::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Turns whatever the builder throws into a log line and false, leaving the caller to deal with the
// half-built tree.
bool RunBuilder(const std::string& name, const Templates::Builder& build, GameObject& root) {
    try {
        build(root);
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("The builder of template '" + name + "' threw a non-standard exception.");
    }
    return false;
}

// Climbs from obj, which must not be null, to the top of its tree. Each sibling index goes in at
// the front, so the path reads from the root down: for child 0 of the root's child 2 it grows from
// {0} to {2, 0}.
const GameObject* OriginalRoot(const GameObject* obj, std::vector<std::size_t>* path) {
    const GameObject* o = obj;
    while (o->Parent()) {
        if (path) path->insert(path->begin(), static_cast<std::size_t>(o->SiblingIndex()));
        o = o->Parent();
    }
    return o;
}

}  // namespace

void Templates::Register(std::string name, Builder build) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it != r.end()) {
        // Must come before the assignment below, which drops the entry's pointer to the old
        // original.
        if (it->second.original) DestroyImmediate(it->second.original.get());
        it->second = Entry{std::move(build), nullptr};
        return;
    }
    r.emplace(std::move(name), Entry{std::move(build), nullptr});
}

bool Templates::Exists(std::string_view name) { return Registry().find(name) != Registry().end(); }

GameObject* Templates::Copy(const std::string& name, const std::vector<std::size_t>& path, GameObject* parent,
                            const Placement* placement) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) {
        Debug::LogError("Template '" + name + "' is not registered.");
        return nullptr;
    }
    const Builder build = it->second.build;   // the registry may change inside the builder
    // Opened before the root exists and closed on every return, so reparenting and placement still
    // happen inside the build.
    BuildScope scope;
    GameObject* root = GameObject::Create(name, parent);
    if (!RunBuilder(name, build, *root)) {
        // A half-built copy is never handed out; it has had no lifecycle calls yet.
        DestroyImmediate(root);
        return nullptr;
    }
    GameObject* result = root;
    // Once null, the result stays null for the rest of the path and ends in the error below; an
    // empty path yields the root itself.
    for (std::size_t index : path) result = result ? result->GetChild(index) : nullptr;
    if (!result) {
        Debug::LogError("Template '" + name + "' built a different tree than its original.");
        DestroyImmediate(root);
        return nullptr;
    }
    if (result != root) {
        // The wanted part must leave the tree before the root above it is destroyed.
        result->SetParent(parent, false);
        DestroyImmediate(root);
    }
    if (placement) {
        result->SetPosition(placement->position);
        result->SetRotation(placement->rotation);
    }
    return result;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    return Copy(std::string(name), {}, parent);
}

GameObject* Templates::Instantiate(std::string_view name, Vector3 position, Quaternion rotation, GameObject* parent) {
    const Placement placement{position, rotation};
    return Copy(std::string(name), {}, parent, &placement);
}

GameObject* Templates::Instantiate(const GameObject* original, GameObject* parent) {
    return CopyOf(original, parent, nullptr);
}

GameObject* Templates::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   GameObject* parent) {
    const Placement placement{position, rotation};
    return CopyOf(original, parent, &placement);
}

GameObject* Templates::CopyOf(const GameObject* original, GameObject* parent, const Placement* placement) {
    if (!IsTemplate(original)) {
        Debug::LogError("Only a template's original can be instantiated.");
        return nullptr;
    }
    std::vector<std::size_t> path;
    const GameObject* root = OriginalRoot(original, &path);
    return Copy(root->_templateName, path, parent, placement);
}

// Matches by position: the owner's third component gives copied[2]. The builder must therefore add
// components in the same order on each run.
Component* Templates::InstantiateComponent(const Component* component, GameObject* parent) {
    if (!component || component->IsDestroyed()) return nullptr;
    const GameObject* owner = component->GameObject();
    auto comps = owner->Components();
    std::size_t index = 0;
    while (index < comps.size() && comps[index] != component) ++index;
    GameObject* copy = Instantiate(owner, parent);
    if (!copy) return nullptr;
    auto copied = copy->Components();
    return index < copied.size() ? copied[index] : nullptr;
}

GameObject* Templates::Get(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end()) return nullptr;
    Entry& e = it->second;
    if (e.original && !e.original->IsDestroyed()) return e.original.get();
    // Built outside every scene: it never receives lifecycle calls.
    auto original = std::shared_ptr<GameObject>(new GameObject(std::string(name)));
    original->_templateName = std::string(name);
    const Builder build = e.build;
    {
        // Declared before the build scope, so it is destroyed after it and the trace also covers
        // EndBuild.
        std::optional<StartupTrace::Scope> traced;
        if (StartupTrace::Recording()) traced.emplace("template " + original->_templateName, 0.0005);
        BuildScope scope;
        RunBuilder(original->_templateName, build, *original);
    }
    // The builder may have changed the registry, and a Reset would leave e dangling, so the entry
    // is looked up again.
    it = r.find(name);
    if (it == r.end()) return nullptr;
    it->second.original = original;
    return original.get();
}

// Having no scene is what marks an original, at any depth of its tree; null and destroyed objects
// do not count.
bool Templates::IsTemplate(const GameObject* obj) { return obj && !obj->IsDestroyed() && obj->Scene() == nullptr; }

std::string Templates::NameOf(const GameObject* obj) {
    if (!IsTemplate(obj)) return "";
    return OriginalRoot(obj, nullptr)->_templateName;
}

void Templates::DestroyOriginals() {
    for (auto& [name, e] : Registry()) {
        // The entry's shared_ptr keeps the object alive during this call and is released only
        // afterwards.
        if (e.original) DestroyImmediate(e.original.get());
        e.original.reset();
    }
}

void Templates::Reset() {
    DestroyOriginals();
    Registry().clear();
}

}  // namespace Engine
