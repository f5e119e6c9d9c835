/*
 * Loads two ad units of one full-screen type and shows the one whose remembered revenue is higher.
 * RequestInternal marks a unit as requesting; its loaded or failed event clears the mark, and a
 * load stores the revenue that ShowInternal compares. A show, a failed show or a readiness check
 * that finds no ad sets that revenue back to 0. The count of main requests decides when the
 * bid-floor unit is asked for again, and in the dynamic variant recorded main revenues set its
 * floor. Event handlers first match the ad unit to a side and book nothing for a foreign one.
 */
#include "framework/ads/mediation/dmax/TwoUnitControllers.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/mediation/max/MaxAdManager.h"
#include "framework/ads/mediation/max/MaxEventSupport.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel::Monetization::Internal {

using namespace MaxEvents;

namespace {

std::string JsonOf(const std::deque<double>& values) { return OstrelJson::Serialize(std::vector<double>(values.begin(), values.end())); }

// The configured multipliers; an empty remote list falls back to the defaults.
std::vector<float> Multipliers() {
    // The result must never be empty: RequestInternal uses size() - 1 as the last index, which
    // would wrap around for an empty list.
    if (!MediationConfig::DoubleAdUnitMultipliers.empty()) return MediationConfig::DoubleAdUnitMultipliers;
    Log::Warning("ADS", "DoubleAdUnitMultipliers is empty; using 1.5, 1.25, 1.1");
    return {1.5f, 1.25f, 1.1f};
}

}  // namespace

template <class Kind>
TwoUnitController<Kind>::TwoUnitController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon,
                                           TwoUnitVariant variant)
    : _variant(variant), _instance(std::move(interpreter)), _amazonInstance(std::move(amazon)) {
    // The stored list has to be read before RecordMainRevenue below can run, since reading clears
    // the list in memory and recording overwrites the stored one.
    if (DynamicFloor()) ReadStoredRevenues();
    RefreshAdUnitIds();
    // An ad may already be ready when the controller is made. Its revenue is looked up because
    // both amounts start at 0, and ShowInternal would otherwise compare without it.
    if (Kind::IsReady(*_instance, _mainAdUnitId)) {
        Kind::TryGetRegistryRevenue(_mainAdUnitId, _mainLoadedAdRevenue);
        if (DynamicFloor()) RecordMainRevenue(_mainLoadedAdRevenue);
    }
    if (Kind::IsReady(*_instance, _bidFloorAdUnitId)) Kind::TryGetRegistryRevenue(_bidFloorAdUnitId, _bidFloorLoadedAdRevenue);
}

template <class Kind> TwoUnitController<Kind>::~TwoUnitController() {
    // The subscribed handlers use this object's members, so they are removed before those members
    // are destroyed.
    UnsetRequestEventsInternal();
    UnsetEventsInternal();
}

template <class Kind> void TwoUnitController<Kind>::ReadStoredRevenues() {
    // A missing entry reads as "[]", an empty history, without a warning. Text that can't be
    // parsed or isn't a list of numbers ends in the catch block, which also starts empty, so a bad
    // entry can't stop the controller from being built.
    const std::string text = Engine::PlayerPrefs::GetString(_variant.revenuesKey, "[]");
    _mainLastAdRevenues.clear();
    try {
        const JsonObject node = OstrelJson::Deserialize(text);
        if (!node.AsArray()) throw JsonException("not a list");
        for (double v : OstrelJson::Deserialize<std::vector<double>>(node)) _mainLastAdRevenues.push_back(v);
    } catch (const std::exception& e) {
        _mainLastAdRevenues.clear();
        Log::Warning("ADS", Prefix() + "Stored revenues " + _variant.revenuesKey + " are not a list of numbers (" + e.what() + "); starting empty");
    }
}

template <class Kind> void TwoUnitController<Kind>::RecordMainRevenue(double revenue) {
    // A negative revenue is recorded as 0 and still takes a place in the window.
    _mainLastAdRevenues.push_back(std::max(0.0, revenue));
    // The window is at least 1, so the value just added always stays. With a window of 3, a list
    // of 0.01, 0.02, 0.03 that gets 0.04 becomes 0.02, 0.03, 0.04.
    const std::size_t window = static_cast<std::size_t>(std::max(1, MediationConfig::DoubleAdUnitComparisonWindow));
    while (_mainLastAdRevenues.size() > window) _mainLastAdRevenues.pop_front();
    Engine::PlayerPrefs::SetString(_variant.revenuesKey, JsonOf(_mainLastAdRevenues));
}

template <class Kind> void TwoUnitController<Kind>::RefreshAdUnitIds() {
    _mainAdUnitId = Kind::PlainUnit();
    const auto ab = Kind::ABTestUnits();
    const auto index = static_cast<std::size_t>(_variant.bidFloorIndex);
    // A list too short for the index leaves the bid-floor id empty; the index is compared first,
    // so the list is never read past its end.
    _bidFloorAdUnitId = ab.size() > index ? ab[index] : std::string();
    // The pre-bid callback holds the interpreter itself and not this controller, so an answer that
    // comes after the controller is destroyed still has a live object to work on.
    auto interpreter = _instance;
    StartPreBid(PreBidUnits(std::string(_variant.name) + Kind::TAG), _amazonInstance, Kind::SLOT, _mainAdUnitId, false,
                [interpreter](const std::string& unit, const std::string& key, const std::any& value) {
                    Kind::SetLocalExtra(*interpreter, unit, key, value);
                });
}

template <class Kind> void TwoUnitController<Kind>::SetInitializationEventInternal(std::function<void()> onInitialized) {
    OnSdkInitialized(_alive, std::move(onInitialized));
}

// The last argument tells subscribing (true) from unsubscribing (false). The request events and
// the show events are switched separately; the destructor switches off both.
template <class Kind> void TwoUnitController<Kind>::SetRequestEventsInternal() { Subscriber::RequestEvents<Kind>(this, true); }
template <class Kind> void TwoUnitController<Kind>::UnsetRequestEventsInternal() { Subscriber::RequestEvents<Kind>(this, false); }
template <class Kind> void TwoUnitController<Kind>::SetEventsInternal() { Subscriber::ShowEvents<Kind>(this, true); }
template <class Kind> void TwoUnitController<Kind>::UnsetEventsInternal() { Subscriber::ShowEvents<Kind>(this, false); }

// Starts up to two loads in one call, bid-floor first, and returns true if at least one was
// started. A unit that is already loading or has a ready ad is skipped.
template <class Kind> bool TwoUnitController<Kind>::RequestInternal() {
    bool result = false;
    const int threshold = MediationConfig::DoubleAdUnitRequestThreshold;
    // The count starts at 1073741823, so the first call passes any ordinary threshold. With a
    // threshold of 3, a bid-floor request resets it to 0; after a no-fill, three main requests
    // must be counted before a later call asks for the bid-floor unit again. The dynamic variant
    // also waits for a recorded main revenue, which max_element below needs.
    if (_mainAdUnitRequestCount >= threshold && !_bidFloorIsRequesting && !Kind::IsReady(*_instance, _bidFloorAdUnitId) &&
        (!DynamicFloor() || !_mainLastAdRevenues.empty())) {
        _bidFloorLoadedAdRevenue = 0;
        _mainAdUnitRequestCount = 0;
        _bidFloorIsRequesting = true;
        std::string line = Prefix() + "Requesting BidFloor (" + _bidFloorAdUnitId + "); threshold=" + std::to_string(threshold);
        if (DynamicFloor()) {
            const auto multipliers = Multipliers();
            const double best = *std::max_element(_mainLastAdRevenues.begin(), _mainLastAdRevenues.end());
            // The index counts the bid-floor requests of this controller and stops at the last
            // multiplier. With 1.5, 1.25, 1.1 the first request uses 1.5, the second 1.25, the
            // third and later ones 1.1.
            const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(_bidFloorTotalRequestCount), multipliers.size() - 1);
            // Revenue is per impression and the floor per thousand: a best revenue of 0.02 with
            // multiplier 1.5 gives 30. The log line divides by 1000 again and prints 0.03.
            const double floor = best * 1000 * static_cast<double>(multipliers[at]);
            // The floor is set before the load so that this very request is made with it.
            SetFloorInternal(floor);
            Kind::Load(*_instance, _bidFloorAdUnitId);
            ++_bidFloorTotalRequestCount;
            line += "; floor=" + DecimalText(floor / 1000) + "; prevRevs=" + JsonOf(_mainLastAdRevenues);
        } else {
            Kind::Load(*_instance, _bidFloorAdUnitId);
        }
        Log::Info(Kind::TAG, line);
        result = true;
    }
    if (!_mainIsRequesting && !Kind::IsReady(*_instance, _mainAdUnitId)) {
        _mainLoadedAdRevenue = 0;
        _mainIsRequesting = true;
        // Counted when the load is started, whatever its outcome. When the bid-floor unit was
        // requested in the same call, the count has just been reset and becomes 1.
        ++_mainAdUnitRequestCount;
        Kind::Load(*_instance, _mainAdUnitId);
        Log::Info(Kind::TAG, Prefix() + "Requesting Main (" + _mainAdUnitId + "); mainRequestCount=" + std::to_string(_mainAdUnitRequestCount));
        return true;
    }
    return result;
}

template <class Kind> bool TwoUnitController<Kind>::IsReadyInternal() const {
    // Both units are queried before the results are combined. A short-circuit on a ready main ad
    // would skip the bid-floor check, and a bid-floor ad that is gone could keep its revenue and
    // win in ShowInternal.
    const bool main = Kind::IsReady(*_instance, _mainAdUnitId);
    const bool bidFloor = Kind::IsReady(*_instance, _bidFloorAdUnitId);
    if (!main) _mainLoadedAdRevenue = 0;
    if (!bidFloor) _bidFloorLoadedAdRevenue = 0;
    return main || bidFloor;
}

template <class Kind> void TwoUnitController<Kind>::ShowInternal() {
    // Only the remembered revenues are compared, not readiness, so they must be current:
    // IsReadyInternal clears those of missing ads. Main 0.012 against bid-floor 0.018 shows the
    // bid-floor ad.
    const bool bidFloor = _mainLoadedAdRevenue < _bidFloorLoadedAdRevenue;
    const std::string& unit = bidFloor ? _bidFloorAdUnitId : _mainAdUnitId;
    Log::Info(Kind::TAG, Prefix() + "Showing " + (bidFloor ? "BidFloor" : "Main") + " (" + unit + "); mainRev=" + DecimalText(_mainLoadedAdRevenue) +
                             ", bidFloorRev=" + DecimalText(_bidFloorLoadedAdRevenue));
    Kind::Show(*_instance, unit, Engine::Application::Version());
}

template <class Kind> void TwoUnitController<Kind>::SetCeilingInternal(double ceiling) {
    // Unlike the floor, the ceiling goes to the main unit in both variants.
    Kind::SetExtra(*_instance, _mainAdUnitId, MaxAdManager::PRICE_CEILING_KEY, DecimalText(ceiling));
}
// The dynamic variant's floor belongs to the bid-floor unit.
template <class Kind> void TwoUnitController<Kind>::SetFloorInternal(double floor) {
    Kind::SetExtra(*_instance, DynamicFloor() ? _bidFloorAdUnitId : _mainAdUnitId, MaxAdManager::PRICE_FLOOR_KEY, DecimalText(floor));
}

template <class Kind> typename TwoUnitController<Kind>::Side TwoUnitController<Kind>::SideOf(const std::string& adUnit) const {
    // The bid-floor id is compared first, so if both units had the same id, its events would count
    // for the bid-floor side.
    if (adUnit == _bidFloorAdUnitId) return Side::BidFloor;
    if (adUnit == _mainAdUnitId) return Side::Main;
    return Side::None;
}

// An event of another controller's unit is logged as "Unknown" and left alone.
template <class Kind> void TwoUnitController<Kind>::OnLoadedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    const Side side = SideOf(adUnit);
    const MaxAdInfo& i = Or(info);
    const double r = std::max(0.0, i.Revenue);
    if (side == Side::BidFloor) {
        _bidFloorIsRequesting = false;
        // A fill lifts the count above the threshold again. The ready ad itself holds back a new
        // request; once it is used, the next RequestInternal asks at once. The value is about half
        // the int range, which leaves room for the main requests added on top.
        _mainAdUnitRequestCount = MAIN_REQUEST_COUNT_FORCE_BID_FLOOR;
        _bidFloorLoadedAdRevenue = r;
    } else if (side == Side::Main) {
        _mainIsRequesting = false;
        _mainLoadedAdRevenue = r;
        if (DynamicFloor()) RecordMainRevenue(r);
    }
    Log::Info(Kind::TAG, Prefix() + Name(side) + " loaded (" + adUnit + "); revenue=" + DecimalText(r) + ", network=" + i.NetworkName);
    if (side == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a load", adUnit);
    Kind::BookLoaded(*this, adUnit, i.NetworkName, r, i.LatencyMillis, i.CreativeIdentifier, FlowSupported(adUnit), Message());
}

template <class Kind> void TwoUnitController<Kind>::OnFailedToLoadEvent(const std::string& adUnit, const MaxErrorInfo& error) {
    const Side side = SideOf(adUnit);
    // The request count is left alone, so after a no-fill the bid-floor unit waits for the
    // threshold. The revenue needs no reset, as RequestInternal set it to 0 before the load.
    if (side == Side::BidFloor) _bidFloorIsRequesting = false;
    if (side == Side::Main) _mainIsRequesting = false;
    Log::Info(Kind::TAG, Prefix() + Name(side) + " failed to load (" + adUnit + "): " + error.Message);
    if (side == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a failed load", adUnit);
    Kind::BookFailedToLoad(*this, FlowSupported(adUnit), Joined({adUnit, error.Message, error.AdLoadFailureInfo}));
}

template <class Kind> void TwoUnitController<Kind>::OnShownEvent(const std::string& adUnit, const MaxAdInfo* info) {
    // Only the shown side loses its revenue; the other unit's loaded ad keeps its own and stays a
    // candidate for the next show.
    const Side side = SideOf(adUnit);
    if (side == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a show", adUnit);
    (side == Side::BidFloor ? _bidFloorLoadedAdRevenue : _mainLoadedAdRevenue) = 0;
    Kind::BookShown(*this, adUnit, Or(info).NetworkName, FlowSupported(adUnit), Message());
}

// The impression's eCPM as reported (not raised to 0).
template <class Kind> void TwoUnitController<Kind>::OnImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (SideOf(adUnit) == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "an impression", adUnit);
    // Revenue is per impression, eCPM per thousand: 0.0125 is booked as 12.5, and a reported -1 as
    // -1000.
    Kind::BookImpression(*this, static_cast<float>(Or(info).Revenue * 1000));
}

template <class Kind> void TwoUnitController<Kind>::OnClickedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (SideOf(adUnit) == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a click", adUnit);
    const MaxAdInfo& i = Or(info);
    Kind::BookClicked(*this, i.NetworkName, i.NetworkPlacement, i.CreativeIdentifier, i.Revenue);
}

template <class Kind> void TwoUnitController<Kind>::OnDismissedEvent(const std::string& adUnit, const MaxAdInfo* info) {
    if (SideOf(adUnit) == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a close", adUnit);
    // No revenue is reset here, because OnShownEvent has already done that, and the unit may have
    // loaded a new ad since.
    Kind::BookDismissed(*this, Or(info).NetworkName);
}

template <class Kind>
void TwoUnitController<Kind>::OnFailedToPlayEvent(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info) {
    // A failed show gives up the ad's revenue just as a successful one does, so LoadedAdEcpm no
    // longer counts it.
    const Side side = SideOf(adUnit);
    if (side == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a failed show", adUnit);
    (side == Side::BidFloor ? _bidFloorLoadedAdRevenue : _mainLoadedAdRevenue) = 0;
    Kind::BookFailedToPlay(*this, adUnit, FlowSupported(adUnit), Joined({adUnit, Or(info).NetworkName, error.Message, error.AdLoadFailureInfo}));
}

template <class Kind> void TwoUnitController<Kind>::OnReceivedRewardEvent(const std::string& adUnit, const MaxReward&, const MaxAdInfo*) {
    if (SideOf(adUnit) == Side::None) return IgnoreForeignUnit(Kind::TAG, _variant.name, "a reward", adUnit);
    // The MaxReward itself is not passed on; the booking learns only that a reward was earned.
    Kind::BookReward(*this);
}

bool TwoUnitsServe(const std::vector<std::string>& abTestUnits, std::size_t bidFloorIndex) {
    // An index of 0 needs at least one entry in the list, an index of 1 at least two.
    return !MediationConfig::DoubleAdUnitDisabled() && abTestUnits.size() > bidFloorIndex;
}

void ConfigureBidFloorUnits(BaseMaxInterpreter& interpreter, std::size_t bidFloorIndex) {
    std::string joined;
    // The setter is a parameter because each ad type has its own SetExtra. Units "a" and "b" are
    // joined as "a,b", and a list without the entry adds nothing.
    const auto configure = [&](const std::vector<std::string>& ab, auto setExtra) {
        if (ab.size() <= bidFloorIndex) return;
        setExtra(interpreter, ab[bidFloorIndex], "disable_auto_retries", "true");
        joined += (joined.empty() ? "" : ",") + ab[bidFloorIndex];
    };
    configure(MaxInterstitialKind::ABTestUnits(), &MaxInterstitialKind::SetExtra);
    configure(MaxRewardedKind::ABTestUnits(), &MaxRewardedKind::SetExtra);
    // Set once after both lists, since the parameter is global and a call per ad type would hand
    // over an incomplete list first.
    interpreter.SetExtraParameter("disable_b2b_ad_unit_ids", joined);
}

// The member bodies are defined in this source file, so other sources can link only against the
// kinds instantiated here; a new kind needs its own line.
template class TwoUnitController<MaxInterstitialKind>;
template class TwoUnitController<MaxRewardedKind>;

}  // namespace Quenor::Ostrel::Monetization::Internal
