/*
 * Lists the promoted apps and runs each app's reward action once. GetCrossPromotionList walks the
 * app ids in OstrelData and fills each item from the platform's install check, the stored record
 * of collected rewards, the action list and the icon table. CollectReward checks and extends that
 * same record, then runs the action GetAction picks. Because the pick depends only on the bundle
 * id and the list, the text shown and the action run match as long as the list is unchanged.
 */
#include "framework/core/CrossPromotion.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf16.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {
constexpr const char* TAG = "CROSSPROMO";
}

std::int32_t StableStringHash(std::string_view text) {
    // Units at even positions feed h1, those at odd positions h2, and a zero unit ends the text.
    // For "ab", h1 is 5381 * 33 = 177573 xor 97 = 177604, and h2 is 177573 xor 98 = 177607. The
    // arithmetic is unsigned so that overflow wraps in a defined way.
    std::uint32_t h1 = 5381, h2 = 5381;
    const std::u16string units = Engine::ToUtf16(text, true);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        std::uint32_t& h = i % 2 == 0 ? h1 : h2;
        h = (h * 33u) ^ static_cast<std::uint32_t>(units[i]);
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::vector<CrossPromotionItem> BaseCrossPromotionManager::GetCrossPromotionList() {
    const auto data = OstrelData::Instance();
    if (!data) {
        Log::Error(TAG, "App related ids are not set");
        return {};
    }
    const bool android = Engine::Application::Platform() == "Android";
    const auto resources = ResourceData::Instance();
    std::vector<CrossPromotionItem> items;
    for (const AppRelatedIds& app : data->AllAppRelatedIds) {
        CrossPromotionItem item;
        item.BundleId = android ? app.androidBundleId : app.iOSbundleId;
        item.Name = app.appName;
        // The record is consulted only for installed apps, so an app that was removed after its
        // reward was collected is listed as NotInstalled.
        if (IsAppInstalled(item.BundleId))
            item.Status = IsRewardCollected(item.BundleId) ? CrossPromotionItemStatus::Collected : CrossPromotionItemStatus::InstalledButNotCollected;
        item.RewardText = GetAction(item.BundleId).ActionText;
        if (resources) {
            // Icons are keyed by the iOS bundle id on every platform.
            auto icon = resources->AppIconData.Icons.find(app.iOSbundleId);
            if (icon != resources->AppIconData.Icons.end()) item.Icon = icon->second;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool BaseCrossPromotionManager::IsRewardCollected(const std::string& appBundleId) const {
    const std::string stored = Engine::PlayerPrefs::GetString(COLLECTED_REWARDS_KEY);
    std::size_t start = 0;
    while (true) {   // every piece, the empty ones too
        const std::size_t comma = stored.find(',', start);
        // Whole pieces are compared, so "com.app" does not match a stored "com.app2". A record
        // such as "a,b," ends in an empty piece, so an empty id counts as collected.
        if (stored.compare(start, comma == std::string::npos ? std::string::npos : comma - start, appBundleId) == 0) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

CrossPromotionAction BaseCrossPromotionManager::GetAction(const std::string& appBundleId) const {
    // Also keeps the modulo below from dividing by zero; the caller gets an action with no text
    // and an empty listener.
    if (!_actions || _actions->empty()) return {};
    // Unsigned arithmetic: the absolute value of the lowest 32-bit value exists there.
    const std::int32_t hash = StableStringHash(appBundleId);
    const std::uint32_t magnitude = hash < 0 ? 0u - static_cast<std::uint32_t>(hash) : static_cast<std::uint32_t>(hash);
    // A hash of -7 has magnitude 7 and picks index 1 of 3 actions. Changing the length or order of
    // the list can give an app a different action.
    return (*_actions)[magnitude % _actions->size()];
}

void BaseCrossPromotionManager::CollectReward(const std::string& appBundleId) {
    if (IsRewardCollected(appBundleId)) {
        Log::Warning(TAG, "Reward already collected for " + appBundleId);
        return;
    }
    // The comma goes after each id, which is the form IsRewardCollected splits.
    Engine::PlayerPrefs::SetString(COLLECTED_REWARDS_KEY, Engine::PlayerPrefs::GetString(COLLECTED_REWARDS_KEY) + appBundleId + ",");
    Engine::PlayerPrefs::Save();
    const CrossPromotionAction action = GetAction(appBundleId);
    ListenerControlExtensions::SafeInvoke(action.Action);
}

void BaseCrossPromotionManager::SetActions(std::shared_ptr<CrossPromotionActions> actions) {
    // A null list is replaced by a new empty one, so _actions stays usable.
    _actions = actions ? std::move(actions) : std::make_shared<CrossPromotionActions>();
}

}  // namespace Quenor::Ostrel

// Type descriptions of CrossPromotion.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseCrossPromotionManager, "Quenor.Ostrel.Core.BaseCrossPromotionManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(CrossPromotionManagerPlaceholder, "Quenor.Ostrel.Core.CrossPromotionManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseCrossPromotionManager>();
}
}  // namespace Quenor::Ostrel
