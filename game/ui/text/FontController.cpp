#include "game/ui/text/FontController.h"

#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "framework/core/OstrelJson.h"

namespace {

std::weak_ptr<FontController> instance;

bool PlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

std::shared_ptr<Engine::Font> LoadFace(const std::string& file) {
    if (!PlainFileName(file)) return nullptr;
    std::filesystem::path path;
    if (auto shipped = Engine::Resources::Resolve(Engine::Application::DataPath(), "fonts/" + file)) {
        path = *shipped;
    } else {
        path = std::filesystem::path(FontController::SystemFontFolder) / file;
        if (!std::filesystem::exists(path)) return nullptr;
    }
    // Faces never change: one load per file and run, whichever controller asks.
    static std::map<std::string, std::shared_ptr<Engine::Font>> loaded;
    auto& face = loaded[path.string()];
    if (!face) face = Engine::Font::Load(path.string());
    return face;
}

}  // namespace

FontController* FontController::Instance() { return instance.lock().get(); }

void FontController::SetInstance(FontController* controller) {
    instance = controller ? Engine::WeakOf(controller) : std::weak_ptr<FontController>();
}

void FontController::ResetInstance() { instance.reset(); }

bool FontController::LoadFontSlots() {
    auto text = Engine::Resources::LoadText(AssetName);
    if (!text) {
        Engine::Debug::LogError(std::string("[FontController] missing asset ") + AssetName);
        return false;
    }
    FontControllerAsset asset;
    try {
        asset = Quenor::Ostrel::OstrelJson::Deserialize<FontControllerAsset>(*text);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[FontController] broken asset: ") + e.what());
        return false;
    }
    for (int i = 0; i < Count && i < static_cast<int>(asset.Slots.size()); ++i) {
        const auto& face = asset.Slots[i];
        auto regular = LoadFace(face.Regular);
        if (!regular) {
            Engine::Debug::LogWarning("[FontController] slot " + std::to_string(i + 1) + ": no face " + face.Regular);
            continue;
        }
        auto bold = face.Bold.empty() ? nullptr : LoadFace(face.Bold);
        Engine::FontSlots::Set(i, Engine::FontAsset{face.Name, regular, bold, nullptr});
    }
    return true;
}

void FontController::Awake() {
    if (FontController* live = Instance(); live && live != this) {
        Engine::Destroy(GameObject());
        return;
    }
    SetInstance(this);
    LoadFontSlots();
    for (int i = 0; i < Count; ++i)
        if (const auto* slot = Engine::FontSlots::Get(_fontAssets[i])) _fontMaterials[i] = slot->material;
}
