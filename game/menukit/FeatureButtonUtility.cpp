/*
 * Decides from the player's level and the remote teaser settings whether a feature button is
 * hidden, playable or teased, and fills in the tooltip of a locked one. The overload without a
 * level reads the saved one and passes it on. The tooltip is assembled in one static string that
 * is returned by reference, so a caller that needs the text later must copy it.
 */
#include "game/menukit/FeatureButtonUtility.h"

#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"

std::string FeatureButtonUtility::_StringBuilder = [] {
    std::string s;
    s.reserve(128);
    return s;
}();

FeatureButtonUtility::InfoBoxData FeatureButtonUtility::InfoBoxData::From(const std::string& titleKey, int unlockLevel) {
    return InfoBoxData(Quenor::Ostrel::Localization::GetText(titleKey), std::to_string(unlockLevel));
}

FeatureButtonVisibility FeatureButtonUtility::GetFeatureButtonVisibility(int currentLevel, bool isActive, int minLevel) {
    // The order of the checks matters: an inactive feature stays hidden whatever the level. With
    // minLevel 20 and a teaser amount of 5, level 14 gives NotActive, levels 15 to 19 give
    // TeaserActive and level 20 gives Playable.
    if (!isActive) return FeatureButtonVisibility::NotActive;
    if (currentLevel >= minLevel) return FeatureButtonVisibility::Playable;
    auto teaser = RCService::GetFeatureButtonTeaserConfig();
    // With no teaser settings, or with teasers off, a feature below its level is hidden.
    if (!teaser || !teaser->isActive) return FeatureButtonVisibility::NotActive;
    // Widened so a huge teaser amount cannot overflow into a negative level.
    if (static_cast<long long>(currentLevel) + teaser->teaseLevelUnlockAmount < minLevel) return FeatureButtonVisibility::NotActive;
    return FeatureButtonVisibility::TeaserActive;
}

FeatureButtonVisibility FeatureButtonUtility::GetFeatureButtonVisibility(bool isActive, int minLevel) {
    if (!isActive) return FeatureButtonVisibility::NotActive;
    return GetFeatureButtonVisibility(PersistentDataService::GetInt("CurrentLevel"), isActive, minLevel);
}

namespace {
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not expanded again. The placeholder must not be empty, or the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}
}  // namespace

const std::string& FeatureButtonUtility::GetInfoBoxText(const InfoBoxData& data) {
    _StringBuilder.clear();
    _StringBuilder += Quenor::Ostrel::Localization::GetText("HolderLockedGenericTooltip");
    ReplaceAll(_StringBuilder, "%@", data.Title);
    ReplaceAll(_StringBuilder, "%#", data.UnlockLevel);
    return _StringBuilder;
}
