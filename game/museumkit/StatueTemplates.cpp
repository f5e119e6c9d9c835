/*
 * Turns recipe texts into statue meshes and registers a template for each mesh it gets. Register
 * asks MeshOf for an id's mesh; MeshOf reads and builds it on first demand and keeps it in a table
 * that later calls share. ParseId stands apart and checks an id text against the same count.
 */
#include "game/museumkit/StatueTemplates.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/ui/MeshRenderer.h"
#include "game/museumkit/StatueRecipe.h"
#include "game/museumkit/StatueView.h"

namespace StatueTemplates {

std::optional<int> ParseId(std::string_view id) {
    // A leading zero is refused ("07"), so each id has a single spelling.
    if (id.empty() || id.size() > 2 || (id.size() == 2 && id[0] == '0')) return std::nullopt;
    int value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // "11" adds up as 1, then 1 * 10 + 1 = 11; "12" reads as a number but stops here.
    if (value >= kCount) return std::nullopt;
    return value;
}

std::shared_ptr<const Engine::Mesh> MeshOf(int id) {
    static std::array<std::shared_ptr<const Engine::Mesh>, kCount> meshes;
    if (id < 0 || id >= kCount) return nullptr;
    // A failed id leaves its slot null, so a later call tries the load again.
    if (meshes[id]) return meshes[id];
    const std::string path = "statues/" + std::to_string(id) + ".txt";
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Debug::LogError("[Statues] recipe " + path + " is missing");
        return nullptr;
    }
    std::string error;
    auto recipe = ParseStatueRecipe(*text, &error);
    if (!recipe) {
        Engine::Debug::LogError("[Statues] recipe " + path + " does not read: " + error);
        return nullptr;
    }
    meshes[id] = std::make_shared<const Engine::Mesh>(BuildStatueMesh(*recipe));
    return meshes[id];
}

void Register() {
    for (int id = 0; id < kCount; ++id) {
        const std::string name = kPathPrefix + std::to_string(id);
        if (Engine::Templates::Exists(name)) continue;
        auto mesh = MeshOf(id);
        if (!mesh) continue;
        // The callback holds a share of the mesh, so instances of one template show the same mesh.
        Engine::Templates::Register(name, [mesh, id](Engine::GameObject& root) {
            auto* renderer = root.AddComponent<Engine::MeshRenderer>();
            renderer->SetMesh(mesh);
            auto* view = root.AddComponent<StatueView>();
            view->meshRenderer = renderer;
            view->Month = id + 1;
        });
    }
}

}  // namespace StatueTemplates
