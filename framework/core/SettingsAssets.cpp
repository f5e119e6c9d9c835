// Loading and getters of ResourceData, DeveloperData and ScreenShotData.
#include <stdexcept>

#include "framework/core/DeveloperData.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ResourceData.h"
#include "framework/core/ScreenShotData.h"
#include "framework/core/SettingsAsset.h"

namespace Quenor::Ostrel {

namespace {
template <class T> std::shared_ptr<T>& Cached() {
    static std::shared_ptr<T> cached;
    return cached;
}
template <class T> std::shared_ptr<T> Load(const char* name) {
    auto& cached = Cached<T>();
    if (!cached) cached = LoadSettingsAsset<T>(name);
    return cached;
}
}  // namespace

std::shared_ptr<ResourceData> ResourceData::Instance() { return Load<ResourceData>("ResourceData"); }
void ResourceData::Reset() { Cached<ResourceData>().reset(); }
const ResourceData& ResourceData::Require() {
    auto data = Instance();
    if (!data) throw MissingAssetException("ResourceData");
    return *data;
}

Store ResourceData::GetStore() {
    Store store = Require().BuildStore;
    return store == Store::Unknown ? NativeData::InstallSource() : store;
}
bool ResourceData::IsAdsAvailable() { return Require().AdsAvailable; }
bool ResourceData::IsIAPAvailable() { return Require().IAPAvailable; }
bool ResourceData::IsAnalyticsAvailable() { return Require().AnalyticsAvailable; }
ProjectEnvironment ResourceData::GetEnvironment() { return Require().Environment; }

std::shared_ptr<DeveloperData> DeveloperData::Instance() {
    auto& cached = Cached<DeveloperData>();
    if (cached) return cached;
    auto data = LoadSettingsAsset<DeveloperData>("DeveloperData");
    if (data) {
        // The map forgets the file's order, which the language list keeps.
        if (auto text = Engine::Resources::LoadText("DeveloperData")) {
            const JsonObject root = OstrelJson::Deserialize(*text);
            if (const JsonDict* members = root.AsDict())
                if (const JsonObject* table = members->Find("LocalizationData"))
                    if (const JsonDict* entries = table->AsDict())
                        for (const auto& entry : *entries)
                            if (data->LocalizationData.count(entry.first)) data->LocalizationOrder.push_back(entry.first);
        }
    }
    cached = data;
    return cached;
}
void DeveloperData::Reset() { Cached<DeveloperData>().reset(); }
const DeveloperData& DeveloperData::Require() {
    auto data = Instance();
    if (!data) throw MissingAssetException("DeveloperData");
    return *data;
}

std::shared_ptr<ScreenShotData> ScreenShotData::Instance() { return Load<ScreenShotData>("ScreenShotData"); }
void ScreenShotData::Reset() { Cached<ScreenShotData>().reset(); }

std::map<GameData::Language, std::string> ScreenShotData::LanguageDict() const {
    if (LanguageValues.size() < LanguageKeys.size())
        throw std::out_of_range("ScreenShotData has fewer language values than language keys");
    std::map<GameData::Language, std::string> out;
    for (std::size_t i = 0; i < LanguageKeys.size(); ++i) out[LanguageKeys[i]] = LanguageValues[i];
    return out;
}

}  // namespace Quenor::Ostrel
