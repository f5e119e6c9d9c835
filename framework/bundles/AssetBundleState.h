// The manager's state and request helper, shared by its loads and its upkeep (not for other users).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "framework/bundles/AssetBundleManager.h"

namespace Quenor::Ostrel::BundleInternal {

struct BundleState {
    AssetBundleManager::AssetBundleConfig config;
    AssetBundleManager::RecordMap records;
    std::map<std::string, std::shared_ptr<AssetBundle>> loaded;
    std::map<std::string, std::vector<AssetBundleManager::BundleCallback>> active;
    bool changed = false;
    std::string countryCode = "default";
    bool refreshing = false;
};

BundleState& State();

// A GET that is refused before it leaves when the address is not an allowed server.
struct TextRequest {
    std::shared_ptr<Engine::HttpOperation> op;
    Engine::HttpResponse refused;

    bool Done() const { return !op || op->IsDone(); }
    Engine::HttpResponse Response() const { return op ? op->Response() : refused; }
};

std::shared_ptr<TextRequest> GetText(const std::string& url, int timeoutSeconds);

}  // namespace Quenor::Ostrel::BundleInternal
