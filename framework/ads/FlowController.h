// The eCPM ceiling of one ad type. After every fill the ceiling becomes a multiple of the best eCPM
// among the ads loaded and not shown yet; after the in-session window (an hour by default) and after
// a failed load it is lifted; across restarts and resumes it starts from the stored ceiling or, after
// a long time without a fill, from the average of the best fill eCPMs of earlier play periods. The
// flow only computes the ceiling and hands it to its controller's setter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel {

// The flow settings of one ad type, from "DEZ_flow_" + the type's name in lower case. A remote value
// that lacks a key takes that key's default.
class FlowConfig {
public:
    static constexpr const char* KEY_PREFIX = "DEZ_flow_";
    static constexpr float DEFAULT_CEILING_FACTOR = 5;
    static constexpr float DEFAULT_MINIMUM_CEILING = 0.25f;
    static constexpr float DEFAULT_OUT_SESSION_MINUTES = 120;
    static constexpr float DEFAULT_IN_SESSION_MINUTES = 60;

    explicit FlowConfig(AdType adType);

    float GetCeilingFactor() const { return _ceilingFactor; }
    float GetMinimumCeiling() const { return _minimumCeiling; }
    float GetOutSessionTimeLimit() const { return _outSessionTimeLimit; }   // seconds
    int GetInSessionTimeLimit() const { return static_cast<int>(_inSessionTimeLimit); }   // whole seconds
    const std::map<std::string, int>& GetNetworkHardCaps() const { return _networkHardCaps; }
    int GetNetworkHardCapForNetwork(const std::string& name) const;   // 0 without a cap
    float GetMinimumFloorFactorForIndex(std::size_t index) const;      // 0 past the end

private:
    float _ceilingFactor = DEFAULT_CEILING_FACTOR;
    float _minimumCeiling = DEFAULT_MINIMUM_CEILING;
    float _outSessionTimeLimit = DEFAULT_OUT_SESSION_MINUTES * 60;
    float _inSessionTimeLimit = DEFAULT_IN_SESSION_MINUTES * 60;
    std::map<std::string, int> _networkHardCaps;
    std::vector<float> _floorFactors;
};

// One filled ad not shown yet.
struct FlowFillData {
    std::string ID;
    std::string Network;
    double ECPM = 0;
};

LEXORA_DECLARE_TYPE(FlowFillData);

class FlowController {
public:
    static constexpr double CEILING_ECPM_RESET_VALUE = 1000;
    static constexpr std::size_t MAX_HISTORY = 11;
    static constexpr const char* ECPM_KEY_PREFIX = "DEZ.FlowECPM.";
    static constexpr const char* TIME_KEY_PREFIX = "DEZ.FlowTime.";
    static constexpr const char* FILL_DATA_KEY_PREFIX = "DEZ.FlowFillData.";

    // Banner, Inter or Rewarded; the setter receives each new ceiling (guarded).
    FlowController(AdType adType, std::function<void(double)> ceilingSetter);
    ~FlowController();
    FlowController(const FlowController&) = delete;
    FlowController& operator=(const FlowController&) = delete;

    // A fill; revenue is per impression (eCPM / 1000).
    void OnAdLoaded(const std::string& adId, const std::string& network, double revenue);
    // The ad was shown or failed to play and is no longer live.
    void OnAdShown(const std::string& adId);
    void SetCeilingECPM(double ecpm);
    void OnAdFailedToLoad() { SetCeilingECPM(CEILING_ECPM_RESET_VALUE); }
    double GetCeilingReferenceECPM() const { return _ceilingReferenceECPM; }

    const FlowConfig& Config() const { return _flowConfig; }
    const std::vector<double>& MaxFillHistory() const { return _maxFillData; }
    const std::string& LogTag() const { return _logTag; }

private:
    void SetFlowConfig();
    void OnFirstFetch(bool success);
    void OnPause(bool paused);
    void SetLatestData();
    void SaveLatestData();
    void RegisterFill(const std::string& adId, const std::string& network, double ecpm);
    void CheckLoadData(std::int64_t now);
    void RegisterMaxFill(double ecpm);
    bool LoadHistory();

    FlowConfig _flowConfig;
    AdType _adType;
    std::int64_t _timeStamp = 0;
    std::int64_t _initTime = 0;
    double _averageMaxFillECPM = CEILING_ECPM_RESET_VALUE;
    double _ceilingReferenceECPM = CEILING_ECPM_RESET_VALUE;
    bool _firstFillRegistered = false;
    std::vector<double> _maxFillData;
    std::map<std::string, int> _networkRequestCounts;
    std::map<std::string, FlowFillData> _filledAdData;
    std::string _typeName;
    std::string _logTag;
    std::string _ecpmPrefKey, _timePrefKey, _maxFillDataPrefKey;
    std::function<void(double)> _ceilingSetter;
    bool _waitsForFirstFetch = false;
};

}  // namespace Quenor::Ostrel
