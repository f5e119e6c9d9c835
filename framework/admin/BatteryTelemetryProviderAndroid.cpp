/*
 * Measures battery power, battery temperature and the process's CPU load on Android. Refresh
 * obtains the BatteryManager, takes one battery broadcast and derives both cached snapshots from
 * it: power comes from a power file if possible, otherwise from current times voltage, each with
 * its own fallbacks. Power-supply files are reached through a replaceable reader, and raw values
 * are normalized to watts, milliamps and millivolts. CPU load is separate: it compares two
 * successive samples, so it needs an earlier call before it can report anything.
 */
#include "framework/admin/BatteryTelemetryProviderAndroid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "framework/admin/DevelopmentMonitoringPanelPresenter.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::JavaClass;
using Engine::Java::JavaObject;
using PowerMode = DevelopmentMonitoringPowerMode;

namespace {

// Reads the whole file into memory. On failure the caller's text stays untouched; an empty file
// counts as read and is rejected later, when its text does not parse as a number.
class RealPowerSupplyFiles final : public PowerSupplyFiles {
public:
    bool Read(const std::string& path, std::string& text) override {
        std::ifstream file(path, std::ios::binary);
        if (!file) return false;
        std::ostringstream all;
        all << file.rdbuf();
        if (file.bad()) return false;
        text = all.str();
        return true;
    }
};

// Holds the one reader shared by all lookups. It stays null until Current or Use fills it.
std::shared_ptr<PowerSupplyFiles>& InstalledFiles() {
    static std::shared_ptr<PowerSupplyFiles> files;
    return files;
}

// Needed because the number parser must consume its entire input, and a trailing newline would
// make it fail. Text of whitespace only becomes empty.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// A number with a point as the decimal separator, whatever the device's locale.
bool ParseInvariant(const std::string& text, float& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    double parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed, std::chars_format::general);
    // The whole text must be one finite number: "12 mA", "1,5", "nan" and empty text are all
    // refused, and value is then left as it was.
    if (error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

// For a Java exception the message of the Java side is preferred to the C++ what() text.
std::string MessageOf(const std::exception& e) {
    if (auto* java = dynamic_cast<const Engine::Java::JavaException*>(&e)) return java->JavaMessage();
    return e.what();
}

void Warn(const char* what, const std::exception& e) {
    Engine::Debug::LogWarning(std::string("[BatteryTelemetryProviderAndroid] ") + what + MessageOf(e));
}

}  // namespace

// Creates the file-system reader on first use. The reference does not own the reader, so don't
// keep it across a call to Use, which may destroy the object behind it.
PowerSupplyFiles& PowerSupplyFiles::Current() {
    auto& files = InstalledFiles();
    if (!files) files = std::make_shared<RealPowerSupplyFiles>();
    return *files;
}

// Passing null drops the installed reader, and the next Current call creates a file-system one
// again.
void PowerSupplyFiles::Use(std::shared_ptr<PowerSupplyFiles> files) { InstalledFiles() = std::move(files); }

const std::vector<std::string> BatteryTelemetryProviderAndroid::BatteryCurrentNowPaths = {
    "/sys/class/power_supply/battery/current_now", "/sys/class/power_supply/Battery/current_now",
    "/sys/class/power_supply/bms/current_now", "/sys/class/power_supply/main/current_now"};
const std::vector<std::string> BatteryTelemetryProviderAndroid::BatteryVoltageNowPaths = {
    "/sys/class/power_supply/battery/voltage_now", "/sys/class/power_supply/Battery/voltage_now",
    "/sys/class/power_supply/bms/voltage_now", "/sys/class/power_supply/main/voltage_now"};
const std::vector<std::string> BatteryTelemetryProviderAndroid::BatteryPowerNowPaths = {
    "/sys/class/power_supply/battery/power_now", "/sys/class/power_supply/Battery/power_now",
    "/sys/class/power_supply/bms/power_now"};

// Tries the paths in order and stops at the first one that both reads and parses. A parsed 0 is
// also a success and ends the search, which is why the power and voltage callers test for a value
// above 0 themselves. If no path works, the output is reset to zero.
template <class T>
bool BatteryTelemetryProviderAndroid::TryReadBatteryValue(const std::vector<std::string>& candidatePaths, T& normalizedValue,
                                                          const std::function<T(float)>& normalizer) {
    for (const std::string& path : candidatePaths) {
        try {
            std::string text;
            if (!PowerSupplyFiles::Current().Read(path, text)) continue;
            float raw = 0;
            if (!ParseInvariant(Trim(text), raw)) continue;
            normalizedValue = normalizer(raw);
            return true;
        } catch (const std::exception&) {
            // an unreadable file is skipped like a missing one
        }
    }
    normalizedValue = T{};
    return false;
}

// The template's body is in this source file, so other source files can link only against the int
// and float versions instantiated here.
template bool BatteryTelemetryProviderAndroid::TryReadBatteryValue<int>(const std::vector<std::string>&, int&,
                                                                       const std::function<int(float)>&);
template bool BatteryTelemetryProviderAndroid::TryReadBatteryValue<float>(const std::vector<std::string>&, float&,
                                                                         const std::function<float(float)>&);

// Takes microwatts and drops the sign: -4500000 becomes 4.5 W.
float BatteryTelemetryProviderAndroid::NormalizePowerWatts(float raw) { return std::fabs(raw) / 1000000.0f; }

// The unit is judged by size, since the files may hold microamps or milliamps. From 10000 up the
// value is taken as microamps: -850000 gives 850 mA, while 900 stays 900 mA.
float BatteryTelemetryProviderAndroid::NormalizeCurrentMilliAmps(float raw) {
    const float magnitude = std::fabs(raw);
    return magnitude >= 10000 ? magnitude / 1000.0f : magnitude;
}

// Values from 100000 up are taken as microvolts, so 3850000 and 3850 both give 3850 mV. Exact
// halves go to the even neighbour: 3812500 becomes 3812.5 and then 3812.
int BatteryTelemetryProviderAndroid::NormalizeVoltageMilliVolts(float raw) {
    float magnitude = std::fabs(raw);
    if (magnitude >= 100000) magnitude /= 1000.0f;
    return static_cast<int>(RoundHalfEven(magnitude));
}

bool BatteryTelemetryProviderAndroid::TryConvertCurrentMilliAmps(int value, float& currentMilliAmps) {
    currentMilliAmps = 0;
    // Integer.MIN_VALUE is what Android returns for an unsupported property, and std::abs could
    // not represent its magnitude. Zero is treated as no reading too, so the caller moves on to
    // its next source.
    if (value == 0 || value == std::numeric_limits<int>::min()) return false;
    const float magnitude = static_cast<float>(std::abs(value));
    currentMilliAmps = magnitude >= 10000 ? magnitude / 1000.0f : magnitude;
    return currentMilliAmps > 0;
}

// Prefers the instantaneous current, then the average, then the files. A failed conversion sets
// the output to 0, so no rejected value reaches the next step.
bool BatteryTelemetryProviderAndroid::TryResolveCurrentMilliAmps(int currentNowValue, int currentAvgValue, float& currentMilliAmps) {
    if (TryConvertCurrentMilliAmps(currentNowValue, currentMilliAmps)) return true;
    if (TryConvertCurrentMilliAmps(currentAvgValue, currentMilliAmps)) return true;
    return TryReadBatteryValue<float>(BatteryCurrentNowPaths, currentMilliAmps, &NormalizeCurrentMilliAmps);
}

// A file that reports 0 W counts as no reading, so the caller goes on to compute power from
// current and voltage.
bool BatteryTelemetryProviderAndroid::TryReadDirectPowerWatts(float& watts) {
    return TryReadBatteryValue<float>(BatteryPowerNowPaths, watts, &NormalizePowerWatts) && watts > 0;
}

// isCharging matters only when a charging status is known; otherwise the mode is the neutral live
// reading. The current is forced to 0 when absent, so a stray argument never shows up in the
// snapshot.
DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderAndroid::BuildLivePowerSnapshot(float watts, bool hasCurrentMilliAmps,
                                                                                           float currentMilliAmps, bool hasChargingStatus,
                                                                                           bool isCharging) {
    DevelopmentMonitoringPowerSnapshot power;
    power.Mode = !hasChargingStatus ? PowerMode::LiveReading
                 : isCharging       ? PowerMode::LiveReadingCharging
                                    : PowerMode::LiveReadingDischarging;
    power.Watts = watts;
    power.HasCurrentMilliAmps = hasCurrentMilliAmps;
    power.CurrentMilliAmps = hasCurrentMilliAmps ? currentMilliAmps : 0;
    return power;
}

// Each handle is fetched once and kept. After an exception the members already set remain, and the
// next Refresh tries again for those still missing.
void BatteryTelemetryProviderAndroid::EnsureAndroidState() {
    try {
        if (!_batteryManager) _batteryManager = NativeBridgeAndroid::Context().Call<JavaObject>("getSystemService", "batterymanager");
        if (!_batteryManagerClass) _batteryManagerClass.emplace("android.os.BatteryManager");
        // Zero doubles as the mark for ids that have not been fetched yet.
        if (_batteryPropertyCurrentNow == 0) {
            _batteryPropertyCurrentNow = _batteryManagerClass->GetStatic<int>("BATTERY_PROPERTY_CURRENT_NOW");
            _batteryPropertyCurrentAvg = _batteryManagerClass->GetStatic<int>("BATTERY_PROPERTY_CURRENT_AVERAGE");
        }
        if (!_batteryStatusConstantsInitialized) {
            _batteryStatusCharging = _batteryManagerClass->GetStatic<int>("BATTERY_STATUS_CHARGING");
            _batteryStatusFull = _batteryManagerClass->GetStatic<int>("BATTERY_STATUS_FULL");
            // Set only after both constants were read, so a failure in either leads to another
            // attempt on the next Refresh.
            _batteryStatusConstantsInitialized = true;
        }
    } catch (const std::exception& e) {
        Warn("Failed to init BatteryManager: ", e);
    }
}

BatteryTelemetryProviderAndroid::BatteryIntentSnapshot BatteryTelemetryProviderAndroid::RegisterBatteryIntent() {
    BatteryIntentSnapshot snapshot;
    try {
        // Released in reverse order when the function ends, also on a failure.
        JavaObject filter = JavaObject::New("android.content.IntentFilter", "android.intent.action.BATTERY_CHANGED");
        // Battery changes are a sticky broadcast: registering a null receiver returns the latest
        // intent at once and leaves no receiver to unregister.
        JavaObject intent = NativeBridgeAndroid::Context().Call<JavaObject>("registerReceiver", nullptr, filter);
        if (!intent) return snapshot;
        // The default of -1 marks a missing extra, and the capture methods test the sign before
        // using a value.
        snapshot.VoltageMillivolts = intent.Call<int>("getIntExtra", "voltage", -1);
        snapshot.Status = intent.Call<int>("getIntExtra", "status", -1);
        snapshot.TemperatureTenthsCelsius = intent.Call<int>("getIntExtra", "temperature", -1);
        snapshot.HasIntent = true;
    } catch (const std::exception& e) {
        Warn("Error reading battery intent: ", e);
        // Returns a fresh snapshot, so extras read before the exception are not used half
        // complete.
        return {};
    }
    return snapshot;
}

DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderAndroid::CaptureAndroidPowerSnapshot(const BatteryIntentSnapshot& intent) {
    const bool hasChargingStatus = intent.HasIntent && intent.Status >= 0;
    // A full battery is reported as charging, because its status is distinct from the plain
    // charging one.
    const bool isCharging = hasChargingStatus && (intent.Status == _batteryStatusCharging || intent.Status == _batteryStatusFull);
    float watts = 0;
    // A direct power reading needs no current or voltage, so the snapshot is marked as having no
    // current.
    if (TryReadDirectPowerWatts(watts)) return BuildLivePowerSnapshot(watts, false, 0, hasChargingStatus, isCharging);

    const int now = _batteryManager.Call<int>("getIntProperty", _batteryPropertyCurrentNow);
    const int average = _batteryManager.Call<int>("getIntProperty", _batteryPropertyCurrentAvg);
    float milliAmps = 0;
    if (!TryResolveCurrentMilliAmps(now, average, milliAmps)) {
        DevelopmentMonitoringPowerSnapshot power;
        // Without a current there is no wattage to show, but a known status still tells charging
        // from discharging. With no status either, the default snapshot is returned.
        if (hasChargingStatus) power.Mode = isCharging ? PowerMode::Charging : PowerMode::Discharging;
        return power;
    }
    int milliVolts = 0;
    // The voltage comes from the broadcast, then from the files, then from a nominal constant, so
    // a known current always gets a voltage to be multiplied with.
    if (intent.HasIntent && intent.VoltageMillivolts > 0) milliVolts = intent.VoltageMillivolts;
    else if (int fromFile = 0; TryReadBatteryValue<int>(BatteryVoltageNowPaths, fromFile, &NormalizeVoltageMilliVolts) && fromFile > 0)
        milliVolts = fromFile;
    else milliVolts = NominalLiIonVoltageMilliVolts;
    // Milliamps and millivolts are each scaled by 1000: 1250 mA at 3850 mV is 1.25 * 3.85 = 4.8125
    // W.
    watts = (milliAmps / 1000.0f) * (static_cast<float>(milliVolts) / 1000.0f);
    return BuildLivePowerSnapshot(watts, true, milliAmps, hasChargingStatus, isCharging);
}

DevelopmentMonitoringThermalSnapshot BatteryTelemetryProviderAndroid::CaptureAndroidThermalSnapshot(const BatteryIntentSnapshot& intent) {
    DevelopmentMonitoringThermalSnapshot thermal;
    // Zero and below give the default snapshot, which covers the -1 of a missing extra.
    if (!intent.HasIntent || intent.TemperatureTenthsCelsius <= 0) return thermal;
    thermal.Mode = DevelopmentMonitoringThermalMode::DeviceTemperature;
    // The broadcast carries tenths of a degree, so 312 means 31.2 °C. The one battery temperature
    // fills both the CPU and the GPU field, and the mode marks it as a device temperature.
    thermal.CpuTemperatureCelsius = thermal.GpuTemperatureCelsius = static_cast<float>(intent.TemperatureTenthsCelsius) / 10.0f;
    return thermal;
}

// Both captures use the same intent, so charging status, voltage and temperature belong to one
// moment.
void BatteryTelemetryProviderAndroid::Refresh() {
    EnsureAndroidState();
    if (!_batteryManager) {
        // Clears both snapshots so that readings from an earlier Refresh are not shown as current.
        _cachedPowerSnapshot = {};
        _cachedThermalSnapshot = {};
        return;
    }
    const BatteryIntentSnapshot intent = RegisterBatteryIntent();
    // Only the power capture is guarded, since it calls into Java. If it fails, its snapshot is
    // cleared and the temperature is still updated.
    try {
        _cachedPowerSnapshot = CaptureAndroidPowerSnapshot(intent);
    } catch (const std::exception& e) {
        Warn("Error reading power: ", e);
        _cachedPowerSnapshot = {};
    }
    _cachedThermalSnapshot = CaptureAndroidThermalSnapshot(intent);
}

// Releases the Java handles but keeps the cached snapshots, ids and status constants. A later
// Refresh fetches the handles again.
void BatteryTelemetryProviderAndroid::Dispose() {
    _batteryManager.Reset();
    _batteryManagerClass.reset();
}

// --- CPU ---

std::function<int()> CpuUtilizationProviderAndroid::CoreCount = [] { return static_cast<int>(std::thread::hardware_concurrency()); };

// A failure is not logged; it only means no utilization this time, and the next call tries again
// for whichever class is missing.
bool CpuUtilizationProviderAndroid::EnsureState() {
    try {
        if (!_processClass) _processClass.emplace("android.os.Process");
        if (!_systemClockClass) _systemClockClass.emplace("android.os.SystemClock");
    } catch (const std::exception&) {
        return false;
    }
    return _processClass && *_processClass && _systemClockClass && *_systemClockClass;
}

// Load is the process's CPU time divided by elapsed time across all cores: 1200 ms of CPU time in
// 1000 ms on 8 cores is 1200 / 8000 = 15 percent.
void CpuUtilizationProviderAndroid::RefreshCpuUtilization() {
    // Cleared first, so each early return below reports no value instead of the previous one.
    _hasUtilization = false;
    _cpuUtilizationPercent = 0;
    if (!EnsureState()) return;
    long long cpu = 0, real = 0;
    try {
        cpu = _processClass->CallStatic<std::int64_t>("getElapsedCpuTime");
        real = _systemClockClass->CallStatic<std::int64_t>("elapsedRealtime");
    } catch (const std::exception&) {
        return;
    }
    // The first sample is only a baseline, as there is no interval to measure yet.
    if (!_hasSample) {
        _lastProcessCpuTimeMs = cpu;
        _lastElapsedRealtimeMs = real;
        _hasSample = true;
        return;
    }
    const long long dCpu = cpu - _lastProcessCpuTimeMs, dReal = real - _lastElapsedRealtimeMs;
    // The baseline moves before the interval is checked, so the next call measures from this
    // sample even when this one is rejected.
    _lastProcessCpuTimeMs = cpu;
    _lastElapsedRealtimeMs = real;
    if (dReal <= 0) return;
    // std::thread::hardware_concurrency may return 0 when the count is unknown; the lower bound of
    // 1 prevents a division by zero.
    const int cores = std::max(1, CoreCount ? CoreCount() : 1);
    const double percent = static_cast<double>(dCpu) / (static_cast<double>(dReal) * cores) * 100.0;
    // The two clocks are read one after the other, so the ratio can stray slightly beyond the
    // range over short intervals.
    _cpuUtilizationPercent = static_cast<float>(std::clamp(percent, 0.0, 100.0));
    _hasUtilization = true;
}

// Every call takes a new sample, so the time between calls is the window being averaged. On false
// the output is 0.
bool CpuUtilizationProviderAndroid::TryGetCpuUtilization(float& cpuPercent) {
    RefreshCpuUtilization();
    cpuPercent = _cpuUtilizationPercent;
    return _hasUtilization;
}

// The stored times can stay, because clearing the sample flag makes the next call overwrite them
// with a new baseline.
void CpuUtilizationProviderAndroid::Reset() {
    _cpuUtilizationPercent = 0;
    _hasSample = false;
    _hasUtilization = false;
}

// Drops only the Java classes. The last sample survives, so if sampling resumes without Reset, the
// first result covers the whole pause.
void CpuUtilizationProviderAndroid::Dispose() {
    _processClass.reset();
    _systemClockClass.reset();
}

}  // namespace Quenor::Ostrel

// Type descriptions of BatteryTelemetryProviderAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BatteryTelemetryProviderAndroid, "Quenor.Ostrel.Admin.BatteryTelemetryProviderAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseBatteryTelemetryProvider>();
}
LEXORA_TYPE(CpuUtilizationProviderAndroid, "Quenor.Ostrel.Admin.CpuUtilizationProviderAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseCpuUtilizationProvider>();
}
}  // namespace Quenor::Ostrel
