// Loading of the framework's settings assets: JSON data files shipped in the data folder, by name.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel {

// The asset `name` read into a T (fields the file does not name keep their defaults); null when the
// file is missing or is not JSON (then with an error line).
template <class T> std::shared_ptr<T> LoadSettingsAsset(const std::string& name) {
    auto text = Engine::Resources::LoadText(name);
    if (!text) return nullptr;
    try {
        auto asset = std::make_shared<T>();
        OstrelJson::PartialFill(*asset, *text);
        return asset;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("The settings asset " + name + " cannot be read: " + e.what());
        return nullptr;
    }
}

// What a getter of a missing asset throws.
class MissingAssetException : public std::runtime_error {
public:
    explicit MissingAssetException(const std::string& name) : std::runtime_error("The settings asset " + name + " is missing") {}
};

}  // namespace Quenor::Ostrel
