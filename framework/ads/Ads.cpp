/*
 * Picks, for each ad type, which network's component answers the game. Mediation rules become
 * wrappers around shared ad managers, and every read takes the active wrapper with the highest
 * effective eCPM, or a refusing component if none is active. EarlyInit fills the lists with
 * placeholders; Init then loads the configs, builds the real rules and subscribes to the events
 * that can change what may be served. Those events reload the components but leave the rules as
 * they are. All of this shares one process-wide state, which Reset empties.
 */
#include "framework/ads/Ads.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "framework/ads/AdTypeWrapper.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/BaseAdManager.h"
#include "framework/ads/FullscreenAdConfig.h"
#include "framework/ads/RewardedInterController.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/user/SessionTracker.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Ads {

using namespace Monetization;
using namespace Monetization::Internal;

// The three flags are set by ValidateAdUnitIds: true only when a type's rules name several
// networks and both multi mediation ad units are configured.
bool BannerMultipleMediation = false;
bool InterstitialMultipleMediation = false;
bool RewardedMultipleMediation = false;

namespace {

using Rules = std::vector<MediationRule>;

// Owns the managers in order of creation. Wrappers keep plain pointers to them, which stay valid
// as the vector grows because only the unique_ptrs move.
struct Managers {
    std::vector<std::pair<std::string, std::unique_ptr<IAdManager>>> byCreation;
    IAdManager* Find(const std::string& key) const {
        for (const auto& [k, m] : byCreation)
            if (k == key) return m.get();
        return nullptr;
    }
};

struct State {
    std::vector<std::unique_ptr<BannerWrapper>> banner;
    std::vector<std::unique_ptr<InterstitialWrapper>> inter;
    std::vector<std::unique_ptr<RewardedWrapper>> rewarded;
    Managers managers;
    bool early = false;
    bool initialized = false;
    int reloads = 0;
};
// Never destroyed: the controllers unsubscribe from services that may be gone at exit.
State& S() {
    static State* s = new State;
    return *s;
}
// Being a function-local static, the map exists even if a factory is registered during static
// initialisation. It lies outside State, so registrations survive Reset.
std::map<std::string, AdManagerFactory>& Factories() {
    static auto* factories = new std::map<std::string, AdManagerFactory>;
    return *factories;
}

// Created on first demand and stored under DEFAULT_MEDIATION like any other manager, so later
// calls and KeyOf find the same instance.
IAdManager& PlaceholderManager() {
    if (IAdManager* m = S().managers.Find(DEFAULT_MEDIATION)) return *m;
    auto manager = std::make_unique<AdManagerPlaceholder>();
    manager->InitializeSDK();
    S().managers.byCreation.emplace_back(DEFAULT_MEDIATION, std::move(manager));
    return *S().managers.byCreation.back().second;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// First letter upper, the rest lower: "mAX" and "max" both give "Max", so different spellings in
// the rules share one manager.
std::string Key(const std::string& mediationName) {
    std::string name = Lower(mediationName);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// A missing settings asset configures no ad unit.
std::string Unit(std::string (*read)()) {
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

// Returns the manager for a name, creating and initialising it at most once per key while it stays
// cached. Null means no factory, missing credentials or a factory that returned nothing. A failure
// is not cached, so a later call tries again.
IAdManager* InitAdManagerInstance(const std::string& mediationName) {
    const std::string key = Key(mediationName);
    if (key == DEFAULT_MEDIATION) return &PlaceholderManager();
    if (IAdManager* cached = S().managers.Find(key)) return cached;
    const auto factory = Factories().find(key);
    if (factory == Factories().end()) return nullptr;
    // This network needs both its API key and its app id. The check comes before the factory runs,
    // so an unconfigured network is never constructed.
    if (key == "Metica" && (Unit(&OstrelData::GetAdOptimisationApiKey).empty() || Unit(&OstrelData::GetAdOptimisationAppId).empty())) return nullptr;
    auto manager = factory->second();
    if (!manager) return nullptr;
    manager->InitializeSDK();
    S().managers.byCreation.emplace_back(key, std::move(manager));
    return S().managers.byCreation.back().second.get();
}

// GetAdManager may fall back to another network, so the name is looked up from the manager
// actually returned. Logs and Alternatives therefore show who serves, not what the rule asked for.
std::string KeyOf(const IAdManager& manager) {
    for (const auto& [k, m] : S().managers.byCreation)
        if (m.get() == &manager) return k;
    return "null";
}

// Only the name is set, so the other fields keep MediationRule's defaults. MediationOrder must not
// be empty, as front() has no defined result then.
Rules DefaultRuleSet() {
    MediationRule rule;
    rule.mediationName = MediationOrder.front();
    return {rule};
}

// Replaces the list, keeping the order of the rules, which later decides ties. Clearing destroys
// the wrappers only; the managers stay cached and are reused.
template <class W> void Build(std::vector<std::unique_ptr<W>>& list, const Rules& rules) {
    list.clear();
    for (const MediationRule& rule : rules) {
        const auto levels = ParseInterval(rule.levelInterval);
        const auto days = ParseInterval(rule.daysInterval);
        if (!levels || !days) {
            // Not a whole number where a bound belongs: the rule is left out, the others still serve.
            Log::Error("ADS", std::string("Skipped a ") + W::TYPE_WORD + " rule for " + rule.mediationName +
                                  ": interval is not made of whole numbers (level \"" + rule.levelInterval + "\", days \"" +
                                  rule.daysInterval + "\")");
            continue;
        }
        // Asked for only after both intervals have parsed, so a skipped rule does not start its
        // network's SDK.
        IAdManager& manager = GetAdManager(rule.mediationName);
        list.push_back(std::make_unique<W>(manager, KeyOf(manager), rule, *levels, *days));
        list.back()->LogRule();
    }
}

// Chooses anew on each call, because both a rule's activity and the loaded ad's eCPM can change
// between reads.
template <class W> typename W::Controller& GetBestAdController(const std::vector<std::unique_ptr<W>>& list) {
    const W* best = nullptr;
    double bestCpm = 0;
    for (const auto& alternative : list) {
        if (!alternative->IsActive()) continue;
        const double cpm = alternative->GetEffectiveCPM();
        // The first active alternative is taken even at zero, and a later one must be strictly
        // better, so ties go to the earlier rule. An eCPM of 2.0 with multiplier 1.5 gives 3.0 and
        // beats 2.5 with multiplier 1.
        if (!best || cpm > bestCpm) {
            best = alternative.get();
            bestCpm = cpm;
        }
    }
    const char* word = W::TYPE_WORD;
    if (Log::CompareLevel(LogLevel::Verbose)) {
        const float multiplier = best ? best->Multiplier() : 1.0f;
        // Divides the multiplier out again to log the raw eCPM: 3.0 / 1.5 = 2.0. The zero test
        // matters because EarlyInit's placeholder rules have multiplier 0.
        Log::Any("ADS", std::string("Best ") + word + " eCPM: " + std::to_string(multiplier != 0 ? bestCpm / multiplier : 0) + " from " +
                            (best ? best->ManagerWord() : "null") + " (multiplier: " + std::to_string(multiplier) +
                            " multiplied: " + std::to_string(bestCpm) + ")");
    }
    if (best) return best->Current();
    Log::Error("ADS", std::string("No active ") + word + " configurations found!");
    return W::Refusing();
}

// Several rules may share a manager, so only the first wrapper met for each one loads; otherwise
// the same component would be loaded once per rule. The loads must not rebuild the list being
// walked.
template <class W> void ReloadAll(const std::vector<std::unique_ptr<W>>& list) {
    std::set<const IAdManager*> met;
    for (const auto& alternative : list) {
        if (!met.insert(&alternative->AdManager()).second) continue;
        W* w = alternative.get();
        ListenerControlExtensions::SafeInvoke(Listener<>([w] { w->Load(); }));
    }
}

// Turns off, type by type, what no rule uses: a network named only by rewarded rules has its
// banner and interstitial components deactivated. All three lists must be built first, or a
// manager could be judged by outdated rules.
void DeactivateOrphanedAdManagers() {
    for (const auto& [key, manager] : S().managers.byCreation) {
        const auto uses = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& w) { return &w->AdManager() == manager.get(); });
        };
        if (!uses(S().banner)) manager->DeactivateBannerComponent();
        if (!uses(S().inter)) manager->DeactivateInterstitialComponent();
        if (!uses(S().rewarded)) manager->DeactivateRewardedComponent();
    }
}

std::string Readiness(bool ready) { return ready ? "True" : "False"; }

// Holds functions rather than values, so each ad unit is read through Unit during validation and a
// failed read counts as an empty id.
struct UnitReaders {
    const char* word;
    std::string (*maxMulti)();
    std::string (*admobMulti)();
    std::string (*admobPlain)();
    bool* flag;
};

// Keeps the rules only if the ad units they depend on exist, and otherwise replaces them all with
// the defaults. Several networks need both multi mediation units; a single "admob" needs its plain
// unit; any other single network passes unchecked.
void ValidateAdUnitIds(Rules& rules, const Rules& defaults, const UnitReaders& type) {
    const auto names = MediationRule::GetUniqueMediations(rules);
    const auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    std::string lower = type.word;
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    if (names.size() > 1) {
        // A network counts as ready only if the rules name it too. Rules for "max" and some third
        // network therefore revert to the defaults, since "admob" is absent.
        const bool maxReady = has("max") && !Unit(type.maxMulti).empty();
        const bool admobReady = has("admob") && !Unit(type.admobMulti).empty();
        *type.flag = maxReady && admobReady;
        if (!*type.flag) {
            rules = defaults;
            Log::Verbose("ADS", std::string(type.word) + " multi mediation ad units not properly configured, reverting to default mediation. Max ready: " +
                                    Readiness(maxReady) + ", AdMob ready: " + Readiness(admobReady));
        }
        return;
    }
    *type.flag = false;
    if (names.size() == 1 && names.front() == "admob" && Unit(type.admobPlain).empty()) {
        rules = defaults;
        Log::Verbose("ADS", "AdMob " + lower + " ad units not configured, reverting to default mediation.");
    }
}

// The gating's thresholds, each re-checking the components once when reached.
int Progress() { return UserData::GetProgress(); }
int Days() { return SessionTracker::DaysSinceFirstOpen(); }
void BannerLowLevelCheck(int progress);
void InterstitialLowLevelCheck(int progress);
void BannerNewDayCheck();
void InterstitialNewDayCheck();
// Acts once: it unsubscribes before reloading, so later progress no longer triggers it. With a
// minimum of 5, level 4 still waits and level 5 reloads.
void BannerLowLevelCheck(int progress) {
    if (BannerMinimumLevel() - progress >= 1) return;
    UserData::RemoveProgressListener(Listener<int>(&BannerLowLevelCheck));
    ReloadAdComponents();
}
// With a minimum of 5, level 3 leaves a gap of 2 and waits, while level 4 leaves 1 and reloads.
// Init and PrepareForLowLevelInterstitial test the same gap, so the three must change together.
void InterstitialLowLevelCheck(int progress) {
    if (InterstitialMinimumLevel() - progress > 1) return;   // one level early, so that an ad is loaded in time
    UserData::RemoveProgressListener(Listener<int>(&InterstitialLowLevelCheck));
    ReloadAdComponents();
}
// The event carries no day, so the count is read again here. With 3 required days, day 2 keeps the
// listener and day 3 removes it and reloads.
void BannerNewDayCheck() {
    if (BannerMinimumDays() - Days() >= 1) return;
    SessionTracker::RemoveNewDayListener(Listener<>(&BannerNewDayCheck));
    ReloadAdComponents();
}
void InterstitialNewDayCheck() {
    if (InterstitialMinimumDays() - Days() >= 1) return;
    SessionTracker::RemoveNewDayListener(Listener<>(&InterstitialNewDayCheck));
    ReloadAdComponents();
}
// The new value is ignored, since gaining and losing the status both call for a fresh check of the
// components.
void NoAdsOrProCheck(bool) { ReloadAdComponents(); }

// A failed fetch leaves the present config in use.
void RefreshBannerConfig(bool success) {
    if (success) BannerConfig::Refresh();
}
void RefreshFullscreenConfig(bool success) {
    if (success) FullscreenAdConfig::Refresh();
}

}  // namespace

// The key must have the form Key() produces, such as "Max", because it is stored as given while
// lookups are normalised. Registering again replaces the factory but not a manager already
// created.
void RegisterAdManager(const std::string& key, AdManagerFactory factory) { Factories()[key] = std::move(factory); }
void UnregisterAdManager(const std::string& key) { Factories().erase(key); }

// Always yields a manager: the named one, else the first in MediationOrder that can be created,
// else the placeholder.
IAdManager& GetAdManager(const std::string& mediation) {
    if (IAdManager* m = InitAdManagerInstance(mediation)) return *m;
    for (const auto& name : MediationOrder)
        if (IAdManager* m = InitAdManagerInstance(name)) return *m;
    return PlaceholderManager();
}

// Gives reads made before Init a component that refuses. It must come before Init, since it
// overwrites all three lists with placeholder rules.
void EarlyInit() {
    if (S().early) return;
    S().early = true;
    MediationRule placeholder;
    placeholder.mediationName = DEFAULT_MEDIATION;
    placeholder.multiplier = 0;
    Build(S().banner, {placeholder});
    Build(S().inter, {placeholder});
    Build(S().rewarded, {placeholder});
    ReloadAdComponents();
    AnalyticsReport::SetCustomKey("last_ostrel_event", "ads_early_init");
}

// The configs are refreshed before the managers are built and loaded. Listeners come afterwards
// and only for thresholds still ahead, because InitAdManagers has already reloaded for those
// reached.
void Init() {
    if (S().initialized) return;
    S().initialized = true;
    BannerConfig::Refresh();
    FullscreenAdConfig::Refresh();
    InitAdManagers();
    RemoteConfigManager::AddFetchListener(Listener<bool>(&RefreshBannerConfig));
    RemoteConfigManager::AddFetchListener(Listener<bool>(&RefreshFullscreenConfig));
    if (BannerMinimumLevel() > Progress()) UserData::AddProgressListener(Listener<int>(&BannerLowLevelCheck));
    if (BannerMinimumDays() > Days()) SessionTracker::AddNewDayListener(Listener<>(&BannerNewDayCheck));
    // Not needed once low level preparation was requested, as the components are then loaded ahead
    // of the level anyway.
    if (InterstitialMinimumLevel() - Progress() > 1 && !LowLevelInterstitialPreparation)
        UserData::AddProgressListener(Listener<int>(&InterstitialLowLevelCheck));
    if (InterstitialMinimumDays() > Days()) SessionTracker::AddNewDayListener(Listener<>(&InterstitialNewDayCheck));
    UserData::AddNoAdsStatusListener(Listener<bool>(&NoAdsOrProCheck));
    UserData::AddProStatusListener(Listener<bool>(&NoAdsOrProCheck));
    AnalyticsReport::SetCustomKey("last_ostrel_event", "ads_init");
}

bool Initialized() { return S().initialized; }

// Turns the mediation config into wrappers: choose the rules, validate their ad units, build the
// lists, deactivate what is left unused, then load. A missing config or an empty rule set ends in
// the default rule.
void InitAdManagers() {
    MediationConfig config = MediationConfig::Read().value_or(MediationConfig{});
    const Rules defaults = DefaultRuleSet();

    Rules banner = config.BannerRules.value_or(Rules{});
    // The new list is completed before the assignment replaces the old one, so copying is sound
    // even if main points into banner.
    if (const MediationRule* main = MediationRule::GetMainRule(banner))
        banner = Rules{*main};   // banners have exactly one, unlimited, rule
    else
        banner = defaults;
    const auto fullscreen = [&](const std::optional<Rules>& given) {
        if (!given || given->empty()) return defaults;
        Rules rules = *given;
        // The default goes last, so on equal eCPM the configured rules are preferred to it.
        if (!MediationRule::GetMainRule(rules)) rules.push_back(defaults.front());
        return rules;
    };
    Rules inter = fullscreen(config.InterstitialRules);
    Rules rewarded = fullscreen(config.RewardedRules);

    ValidateAdUnitIds(banner, defaults, {"Banner", &OstrelData::GetBannerAdUnitMulti, &OstrelData::GetSecondaryMultiBannerAdUnit,
                                         &OstrelData::GetSecondaryBannerAdUnit, &BannerMultipleMediation});
    ValidateAdUnitIds(inter, defaults,
                      {"Interstitial", &OstrelData::GetInterstitialAdUnitMulti, &OstrelData::GetSecondaryMultiInterstitialAdUnit,
                       &OstrelData::GetSecondaryInterstitialAdUnit, &InterstitialMultipleMediation});
    ValidateAdUnitIds(rewarded, defaults, {"Rewarded", &OstrelData::GetRewardedAdUnitMulti, &OstrelData::GetSecondaryMultiRewardedAdUnit,
                                           &OstrelData::GetSecondaryRewardedAdUnit, &RewardedMultipleMediation});

    Build(S().banner, banner);
    Build(S().inter, inter);
    Build(S().rewarded, rewarded);
    DeactivateOrphanedAdManagers();
    ReloadAdComponents();
}

// The reference is the best choice at this moment only. Callers should ask again for each use, as
// a kept one misses later changes and dangles after Reset if its manager owned it.
IBannerController& Banner() { return GetBestAdController(S().banner); }
IInterstitialController& Interstitial() { return GetBestAdController(S().inter); }
IRewardedController& RewardedVideo() { return GetBestAdController(S().rewarded); }
IRewardedInter& RewardedInter() { return RewardedInterController::Instance(); }

// Duplicates are dropped within a type, not across types: a manager used by all three gets one
// load call for each.
void ReloadAdComponents() {
    ++S().reloads;
    ReloadAll(S().banner);
    ReloadAll(S().inter);
    ReloadAll(S().rewarded);
}
int ReloadCount() { return S().reloads; }

// Does nothing when already prepared or within one level of the minimum, where the progress check
// needs no help. The flag is set before the reload so that code reading it while loading sees the
// new value.
void PrepareForLowLevelInterstitial() {
    if (LowLevelInterstitialPreparation || InterstitialMinimumLevel() - Progress() <= 1) return;
    LowLevelInterstitialPreparation = true;
    UserData::RemoveProgressListener(Listener<int>(&InterstitialLowLevelCheck));
    ReloadAdComponents();
}

void ShowTestSuite(const std::string& mediation) {
    const std::string wanted = Lower(mediation);
    for (const auto& [key, manager] : S().managers.byCreation) {
        // Matches part of the key regardless of case and stops at the first manager created. An
        // empty name matches whichever comes first.
        if (Lower(key).find(wanted) != std::string::npos) {
            manager->OpenTestPanel();
            return;
        }
    }
}

// Lists every built rule in order, including those that do not admit the player now. The views
// carry the serving manager's key.
std::vector<AlternativeView> Alternatives(AdType type) {
    std::vector<AlternativeView> views;
    const auto add = [&](const auto& list) {
        for (const auto& w : list) views.push_back({w->ManagerWord(), w->Multiplier()});
    };
    if (type == AdType::Banner) add(S().banner);
    if (type == AdType::Inter) add(S().inter);
    if (type == AdType::Rewarded) add(S().rewarded);
    return views;
}

// Unsubscribes first, so no event reaches the state while it is emptied, and returns both init
// guards to false so that EarlyInit and Init can run again.
void Reset() {
    RemoteConfigManager::RemoveFetchListener(Listener<bool>(&RefreshBannerConfig));
    RemoteConfigManager::RemoveFetchListener(Listener<bool>(&RefreshFullscreenConfig));
    UserData::RemoveProgressListener(Listener<int>(&BannerLowLevelCheck));
    UserData::RemoveProgressListener(Listener<int>(&InterstitialLowLevelCheck));
    SessionTracker::RemoveNewDayListener(Listener<>(&BannerNewDayCheck));
    SessionTracker::RemoveNewDayListener(Listener<>(&InterstitialNewDayCheck));
    UserData::RemoveNoAdsStatusListener(Listener<bool>(&NoAdsOrProCheck));
    UserData::RemoveProStatusListener(Listener<bool>(&NoAdsOrProCheck));
    S().banner.clear();
    S().inter.clear();
    S().rewarded.clear();
    // Comes after the three lists, whose wrappers point to these managers without owning them.
    S().managers.byCreation.clear();
    TestAdSdk::Instance().Reset();
    TestAdSdk::Instance().SetAutomatic(false);
    TestAdSdk::Instance().SetPage(nullptr);
    S().early = false;
    S().initialized = false;
    LowLevelInterstitialPreparation = false;
    BannerMultipleMediation = InterstitialMultipleMediation = RewardedMultipleMediation = false;
    MediationConfig::ResetProcessValues();
}

}  // namespace Quenor::Ostrel::Ads
