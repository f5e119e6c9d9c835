// The bid-floor networks' full-screen controllers ("dmax", "dxmax"): a main and a bid-floor unit of
// the default network loaded side by side, the better-paying ad shown (ties to main). The bid-floor
// unit is asked for at the start and after each of its fills has been used, after a no-fill only once
// the main unit has been asked for the threshold's number of times. The dynamic variant ("dxmax")
// sets the bid-floor unit's floor from the stored revenues of the recent main fills.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/mediation/core/AmazonInterpreter.h"
#include "framework/ads/mediation/max/MaxInterpreter.h"
#include "framework/ads/mediation/max/MaxKinds.h"

namespace Quenor::Ostrel::Monetization::Internal {

struct TwoUnitVariant {
    const char* name;            // "Dmax", "Dxmax": the log lines' prefix and the base's message
    int bidFloorIndex;           // the bid-floor unit's entry in the settings' A/B-test list
    const char* revenuesKey;     // the stored recent main revenues; null: no dynamic floor
};

template <class Kind> class TwoUnitController : public Kind::Base {
public:
    static constexpr int MAIN_REQUEST_COUNT_FORCE_BID_FLOOR = 1073741823;

    TwoUnitController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon, TwoUnitVariant variant);
    ~TwoUnitController() override;

    void RefreshAdUnitIds() override;
    bool HasActiveRequest() const override { return _mainIsRequesting || _bidFloorIsRequesting; }
    double LoadedAdEcpm() const override { return std::max(_mainLoadedAdRevenue, _bidFloorLoadedAdRevenue) * 1000; }
    // The eCPM flow applies to the main unit only.
    bool FlowSupported(const std::string& adUnit) const { return adUnit == _mainAdUnitId; }

    const std::string& MainAdUnitId() const { return _mainAdUnitId; }
    const std::string& BidFloorAdUnitId() const { return _bidFloorAdUnitId; }
    const std::deque<double>& MainLastAdRevenues() const { return _mainLastAdRevenues; }

protected:
    bool InitializedInternal() override { return _instance->IsInitialized(); }
    void SetInitializationEventInternal(std::function<void()> onInitialized) override;
    void SetRequestEventsInternal() override;
    void SetEventsInternal() override;
    void UnsetRequestEventsInternal() override;
    void UnsetEventsInternal() override;
    bool RequestInternal() override;
    bool IsReadyInternal() const override;
    void ShowInternal() override;
    void SetCeilingInternal(double ceiling) override;
    void SetFloorInternal(double floor) override;

private:
    enum class Side { Main, BidFloor, None };
    Side SideOf(const std::string& adUnit) const;
    const char* Name(Side side) const { return side == Side::BidFloor ? "BidFloor" : side == Side::Main ? "Main" : "Unknown"; }
    std::string Prefix() const { return std::string("[") + _variant.name + "] "; }
    std::string Message() const { return std::string(_variant.name) + " mediation"; }
    bool DynamicFloor() const { return _variant.revenuesKey != nullptr; }
    void RecordMainRevenue(double revenue);
    void ReadStoredRevenues();

    friend struct MaxEvents::Subscriber;
    void OnLoadedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnFailedToLoadEvent(const std::string& adUnit, const MaxErrorInfo& error);
    void OnShownEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnImpressionTrackedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnClickedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnDismissedEvent(const std::string& adUnit, const MaxAdInfo* info);
    void OnFailedToPlayEvent(const std::string& adUnit, const MaxErrorInfo& error, const MaxAdInfo* info);
    void OnReceivedRewardEvent(const std::string& adUnit, const MaxReward& reward, const MaxAdInfo* info);

    int _mainAdUnitRequestCount = MAIN_REQUEST_COUNT_FORCE_BID_FLOOR;
    const TwoUnitVariant _variant;
    std::shared_ptr<BaseMaxInterpreter> _instance;
    std::shared_ptr<BaseAmazonInterpreter> _amazonInstance;
    std::string _mainAdUnitId;
    std::string _bidFloorAdUnitId;
    // A readiness check that finds a unit without its ad forgets that ad's revenue.
    mutable double _mainLoadedAdRevenue = 0;
    mutable double _bidFloorLoadedAdRevenue = 0;
    bool _mainIsRequesting = false;
    bool _bidFloorIsRequesting = false;
    int _bidFloorTotalRequestCount = 0;
    std::deque<double> _mainLastAdRevenues;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The two-unit controller can serve: the device tier allows it and the A/B-test list has the
// bid-floor entry.
bool TwoUnitsServe(const std::vector<std::string>& abTestUnits, std::size_t bidFloorIndex);
// The bid-floor units (that entry of each A/B-test list that has it): no automatic retries, and the
// global "disable_b2b_ad_unit_ids" naming them.
void ConfigureBidFloorUnits(BaseMaxInterpreter& interpreter, std::size_t bidFloorIndex);

class DmaxInterstitialController : public TwoUnitController<MaxInterstitialKind> {
public:
    DmaxInterstitialController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon)
        : TwoUnitController(std::move(interpreter), std::move(amazon), {"Dmax", 0, nullptr}) {}
};

class DmaxRewardedController : public TwoUnitController<MaxRewardedKind> {
public:
    static constexpr int MAIN_REQUEST_COUNT_FORCE_BIDFLOOR = MAIN_REQUEST_COUNT_FORCE_BID_FLOOR;
    DmaxRewardedController(std::shared_ptr<BaseMaxInterpreter> interpreter, std::shared_ptr<BaseAmazonInterpreter> amazon)
        : TwoUnitController(std::move(interpreter), std::move(amazon), {"Dmax", 0, nullptr}) {}
};

}  // namespace Quenor::Ostrel::Monetization::Internal
