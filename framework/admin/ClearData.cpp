/*
 * Wipes the stored preferences and the persistent data while carrying a fixed set of preference
 * keys across the wipe. Kept() supplies the key names grouped by stored type, and
 * ClearPreferencesExclOstrel() copies their current values into maps in memory, deletes
 * everything, writes the copies back and saves. The order is strict: between the deletion and the
 * write-back the maps are the only place those values exist. A key that is in neither the list nor
 * the subscription ids is gone afterwards.
 */
#include "framework/admin/ClearData.h"

#include <map>
#include <string_view>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/PersistentData.h"

namespace Quenor::Ostrel::ClearData {

namespace {

// Takes the list by value and extends that copy by two keys per weekday, 14 in all, such as
// "DEZ.SessionLength.Monday". The result becomes the string group, so these entries are read and
// restored with the string accessors.
std::vector<std::string> WithWeekdays(std::vector<std::string> keys) {
    // The session tracker's per-weekday lists are the framework's too.
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
        keys.push_back(std::string("DEZ.SessionLength.") + day);
        keys.push_back(std::string("DEZ.AvgSessionStart.") + day);
    }
    return keys;
}

// Keeps empty parts: "a,,b" gives "a", "" and "b", a trailing separator adds an empty last part,
// and an empty text gives one empty part. The parts are copies and do not depend on the text
// staying alive.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        // Without a further separator the count is npos, which makes substr take the rest; the
        // check after it then ends the loop.
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

const KeptKeys& Kept() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The three brace groups fill strings, ints and floats in that order. The group a key
    // stands in decides which getter and setter carry it over, so it must match the type the key
    // is stored with.
    static const KeptKeys kept{
        WithWeekdays({
            "DEZ.AssetBundle.Hashtable", "DEZ.AssetBundle.Uncleared", "DEZ.AssetBundle.InvalidateHash", "DEZ.AssetBundle.PersistentBundles",
            "DEZ.LatestConfidentGeoLocation", "DEZ.LatestConfidentGeoLocationRegion", "DEZ.GeoLocationRefresh", "DEZ.UserId", "GameVersion",
            "DEZ.MissedInterstitialData", "DEZ.WatchedInterstitialData", "IABConsent_SubjectToGDPR", "IABConsent_ConsentString",
            "DEZ.ConsentedIDFA", "DEZ.LastIDFA", "IABUSPrivacy_String", "DEZ.LatestMediation", "DEZ.FlowECPM.Banner", "DEZ.FlowECPM.Inter",
            "DEZ.FlowECPM.Rewarded", "DEZ.FlowTime.Banner", "DEZ.FlowTime.Inter", "DEZ.FlowTime.Rewarded", "DEZ.FlowFillData.Banner",
            "DEZ.FlowFillData.Inter", "DEZ.FlowFillData.Rewarded", "DEZ.Subscriptions", "DEZ.IAP.LastPurchase", "DEZ.IAP.SessionVelocity",
            "DEZ.ExpiredSubscriptions", "DEZ.UserProperties", "DEZ.ExtraProperties", "DEZ.SKAdNetworkTotalRevenue",
            "DEZ.RemoteConfig.LastFetched", "DEZ.LastSuccessfulFetchVersion", "DEZ.UserClass.Days", "DEZ.UserClass.Revenue",
            "DEZ.OlderSessionDateTime", "DEZ.LastSessionDateTime", "DEZ.AppKillDateTime", "DEZ.FirstOpen", "DEZ.Session.LastScene",
            "DEZ.ScreenResolution", "DEZ.Version.First", "DEZ.TempNoAds", "DEZ.TmpPro", "DEZ.FBID", "DEZ.Admin", "DEZ.FullyErasedAdmin",
            "Ostrel.Admin.RemoteConfig", "Ostrel.Admin.ForceMediation", "DEZ.Version.Last", "DEZ.UserIdentification.ID",
            "DEZ.SuperUser.ButtonPosition", "DEZ.Localization.Language", "DEZ.Banner.MaxWaterfallTest", "DEZ.Inter.MaxWaterfallTest",
            "DEZ.Rewarded.MaxWaterfallTest", "DEZ.ChangedUserData", "DEZ.LastDataChange", "DEZ.LastDeviceChange",
            "DEZ.Appsflyer.Conversion",
            // Where the framework really keeps the identifier, the pending grants, re-engagement and
            // the cross-promotion rewards.
            "DEZ.QuenorID", "DEZ.TempNoAds.Pending", "DEZ.TmpPro.Pending", "DEZ.Reengagement.LastSeen", "DEZ.Reengagement.LastGrant",
            "DEZ.CrossPromotionRewards",
        }),
        {
            "DEZ.AssetBundle.RefreshHash", "QVP.GDPRStatus", "DEZ.IAP.PurchaseCount", "DEZ.ImpressionCount.Banner",
            "DEZ.ImpressionCount.Inter", "DEZ.ImpressionCount.Rewarded", "DEZ.SKAdNetworkProgress", "DEZ.SKAdConversionValue",
            "DEZ.Session.FirstLevel", "DEZ.Session.SpikeCount", "DEZ.UserClass.Class", "DEZ.UserClass.EarlyClass", "DEZ.SessionCount",
            "DEZ.ActiveDayCount", "DEZ.LastUserDay", "DEZ.Group", "DEZ.Progress", "DEZ.NoAds", "DEZ.Pro", "Ostrel.Admin.ForcedAds",
            "DEZ.UserIdentification.Verified", "DEZ.Appsflyer.IdSet", "DEZ.Performance.SpikeCount", "DEZ.Privacy.InfoPopupSeen",
            "DEZ.TCF.ShowCount", "DEZ.QuenorIDVerified",
        },
        {
            "DEZ.SKAdNetworkIAPRevenue", "DEZ.TotalMoneySpent", "DEZ.AdRevenue.Banner", "DEZ.AdRevenue.Inter", "DEZ.AdRevenue.Rewarded",
            "DEZ.Session.AdRevenue", "DEZ.Session.IAPRevenue", "DEZ.Session.InterDuration", "Dez.Session.RewardedDuration",
            "DEZ.Session.LevelDuration", "DEZ.Session.AverageFPS", "DEZ.Session.UnstableDuration", "DEZ.UserClass.FirstRwdRevenue",
            "DEZ.UserClass.FirstIntRevenue", "DEZ.KilledSessionLength", "DEZ.OlderSessionLength", "DEZ.DailyTimeSpent",
            "DEZ.TotalTimeSpent", "DEZ.Performance.AverageFPS", "DEZ.Performance.TotalUnstableDuration",
        },
    };
    return kept;
}

void ClearPreferencesExclOstrel() {
    using Engine::PlayerPrefs;
    const KeptKeys& kept = Kept();
    // The maps take up only keys that are present now. A key that was absent stays absent after
    // the wipe instead of coming back with a default value.
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    for (const auto& key : kept.strings)
        if (PlayerPrefs::HasKey(key)) strings[key] = PlayerPrefs::GetString(key);
    // Subscription ids are known only at run time, so their keys are built from the saved list:
    // "a,b" adds "DEZ.Subscription.Id.a" and "DEZ.Subscription.Id.b". Adding to the map inside the
    // loop is fine, since Split has already returned its own strings and map insertion leaves the
    // iterator valid.
    if (auto it = strings.find("DEZ.Subscriptions"); it != strings.end() && !it->second.empty())
        for (const auto& id : Split(it->second, ',')) {
            const std::string key = "DEZ.Subscription.Id." + id;
            if (PlayerPrefs::HasKey(key)) strings[key] = PlayerPrefs::GetString(key);
        }
    for (const auto& key : kept.ints)
        if (PlayerPrefs::HasKey(key)) ints[key] = PlayerPrefs::GetInt(key);
    for (const auto& key : kept.floats)
        if (PlayerPrefs::HasKey(key)) floats[key] = PlayerPrefs::GetFloat(key);

    // Every value to be kept must have been read by this point. Only preferences were copied, so
    // nothing from the persistent data is written back here.
    PlayerPrefs::DeleteAll();
    PersistentData::DeleteAll();

    for (const auto& [key, value] : strings) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : floats) PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    // One save after the last of the three loops covers all restored values.
    PlayerPrefs::Save();
}

}  // namespace Quenor::Ostrel::ClearData
