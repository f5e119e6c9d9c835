// The monitor's Android battery and CPU providers on a fake device: the battery manager's current
// properties, the sticky broadcast's extras, power-supply files from a table, the three warnings,
// the process's CPU clock; and the Android locator handing both to the telemetry.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/admin/BatteryTelemetryProviderAndroid.h"
#include "framework/admin/DevelopmentMonitoringPanelPresenter.h"
#include "framework/admin/tests/MonitoringTestSupport.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/platform/NativeBridgeAndroid.h"

namespace Quenor::Ostrel::Testing {
namespace {

namespace Fake = Engine::Java::Fake;
using R = Fake::FakeJavaRuntime;
using Battery = BatteryTelemetryProviderAndroid;
using PowerMode = DevelopmentMonitoringPowerMode;

// Runs the battery and CPU providers against an in-memory Java runtime whose battery classes and
// clocks are backed by members of the fixture. A test fills those members, calls Refresh or the
// CPU query, and compares the snapshot; the lambdas read the members at call time, so a change
// takes effect at the next call without redefining a class. Power can also come from a table of
// files installed in place of the real reader. The last test goes through the service locator and
// the telemetry coordinator, where both providers feed one snapshot.
constexpr int CurrentNow = 2, CurrentAverage = 3, StatusCharging = 2, StatusDischarging = 3, StatusFull = 5;

// An exact path lookup stands in for the file system. A path not in the table returns false and
// leaves the caller's text untouched, which is how a case says that a file does not exist.
class TableFiles : public PowerSupplyFiles {
public:
    std::map<std::string, std::string> files;
    bool Read(const std::string& path, std::string& text) override {
        auto it = files.find(path);
        if (it == files.end()) return false;
        text = it->second;
        return true;
    }
};

class AndroidMonitoringTest : public MonitoringTest {
protected:
    // The base fixture goes first, then the platform, so that the service lookups made by the
    // tests happen with Android already set.
    void SetUp() override {
        MonitoringTest::SetUp();
        Engine::Application::SetPlatform("Android");
        ReflectionHelper::Reset();
        android.Install();
        DefineBattery();
        files = std::make_shared<TableFiles>();
        // The fixture keeps its own pointer to the installed table, so a test can replace the
        // contents later through files->files without installing it again.
        PowerSupplyFiles::Use(files);
        // A fixed count makes the percentages independent of the machine running the tests: with 4
        // cores, 500 ms of process time in 1000 ms is 500 / 4000, or 12.5%.
        CpuUtilizationProviderAndroid::CoreCount = [] { return 4; };
    }
    // The core count, the file reader and the current runtime are static and outlive the fixture.
    // The runtime is a member here and its lambdas capture this, so it has to be unset before the
    // fixture is destroyed.
    void TearDown() override {
        CpuUtilizationProviderAndroid::CoreCount = [] { return 1; };
        PowerSupplyFiles::Use(nullptr);
        Engine::Java::JavaRuntime::SetCurrent(nullptr);
        ReflectionHelper::Reset();
        MonitoringTest::TearDown();
    }
    void DefineBattery() {
        R& rt = android.Runtime();
        auto& context = rt.Define("android.content.Context");
        // Taken before the method is replaced below, because the new one passes requests for other
        // services on to it. Without this copy the services already set up on the fake context
        // could no longer be reached.
        const Fake::Method services = context.methods["getSystemService"];
        context.Method("getSystemService", [this, services](Fake::Object& self, const Fake::Args& a) -> Fake::Value {
            if (R::Text(a.at(0)) != "batterymanager") return services(self, a);
            // A null object, not an exception, is the answer for a device without the manager;
            // injected failures cover the exception.
            return hasManager ? Fake::Value(R::Make("android.os.BatteryManager")) : Fake::Value(Fake::ObjectPtr{});
        });
        context.Method("registerReceiver", [this](Fake::Object&, const Fake::Args&) -> Fake::Value {
            // An empty optional gives no intent at all, while an empty map gives an intent without
            // extras.
            if (!extras) return Fake::ObjectPtr{};
            auto intent = R::Make("android.content.Intent");
            // The prefix keeps extras apart from other fields of the same object, and getIntExtra
            // below has to look them up with the same prefix.
            for (const auto& [name, value] : *extras) intent->fields["extra:" + name] = std::int32_t{value};
            return intent;
        });
        rt.Define("android.content.Intent").Method("getIntExtra", [](Fake::Object& self, const Fake::Args& a) -> Fake::Value {
            auto it = self.fields.find("extra:" + R::Text(a.at(0)));
            // As on Android, a missing extra returns the caller's own default, so the provider's
            // defaults are exercised when a case leaves an extra out.
            return it == self.fields.end() ? a.at(1) : it->second;
        });
        rt.Define("android.content.IntentFilter").Constructor([](Fake::Object& self, const Fake::Args& a) { self.fields["action"] = a.at(0); });
        rt.Define("android.os.BatteryManager")
            .StaticField("BATTERY_PROPERTY_CURRENT_NOW", std::int32_t{CurrentNow})
            .StaticField("BATTERY_PROPERTY_CURRENT_AVERAGE", std::int32_t{CurrentAverage})
            .StaticField("BATTERY_STATUS_CHARGING", std::int32_t{StatusCharging})
            .StaticField("BATTERY_STATUS_FULL", std::int32_t{StatusFull})
            .Method("getIntProperty", [this](Fake::Object&, const Fake::Args& a) -> Fake::Value {
                auto it = properties.find(R::Int(a.at(0)));
                // INT_MIN is what Android returns for a property the device does not support, so a
                // property left out of the map counts as unsupported, not as 0.
                return std::int32_t{it == properties.end() ? INT_MIN : it->second};
            });
        // Both clocks stand still until a test moves them, which makes the CPU percentages exact.
        rt.Define("android.os.Process").Static("getElapsedCpuTime", [this](const Fake::Args&) -> Fake::Value { return cpuMs; });
        rt.Define("android.os.SystemClock").Static("elapsedRealtime", [this](const Fake::Args&) -> Fake::Value { return realMs; });
    }

    Fake::FakeAndroid android;
    std::shared_ptr<TableFiles> files;
    bool hasManager = true;
    std::map<int, int> properties;
    // Tests that set no extras get a discharging battery at 31.0 C (310 tenths) with no voltage.
    // The failure test relies on this for its discharging mode and its thermal reading.
    std::optional<std::map<std::string, int>> extras = std::map<std::string, int>{{"status", StatusDischarging}, {"temperature", 310}};
    std::int64_t cpuMs = 0, realMs = 0;
};

const std::string BmsCurrent = "/sys/class/power_supply/bms/current_now";
const std::string MainVoltage = "/sys/class/power_supply/main/voltage_now";
const std::string BatteryPower = "/sys/class/power_supply/battery/power_now";
const std::string BmsPower = "/sys/class/power_supply/bms/power_now";

TEST_F(AndroidMonitoringTest, PowerComesFromTheFilesOrTheCurrentTimesTheVoltage) {
    // Each row replaces all three inputs. Signs are dropped: -1500 mA at 4000 mV is 6 W. Values
    // from 10000 up are microamperes: 9999 at 1000 mV gives 9.999 W, but 10000 is 10 mA and 0.01
    // W. With no usable voltage 3800 mV is assumed, so 1500 mA gives 5.7 W. A power file wins over
    // the current, and then no milliamperes are reported.
    const struct Case {
        const char* name;
        std::map<int, int> properties;
        std::map<std::string, int> extras;
        std::map<std::string, std::string> files;
        PowerMode mode;
        float watts;
        std::optional<float> milliAmps;
    } cases[] = {
        {"no current property: the average", {{CurrentNow, INT_MIN}, {CurrentAverage, -1500}}, {{"status", StatusDischarging}, {"voltage", 4000}},
         {}, PowerMode::LiveReadingDischarging, 6.0f, 1500},
        {"zero now and no average: the files, 3800 mV", {{CurrentNow, 0}}, {{"status", StatusDischarging}, {"voltage", 0}},
         {{BmsCurrent, " 1500000\n"}}, PowerMode::LiveReadingDischarging, 5.7f, 1500},
        {"microamperes", {{CurrentNow, 1500000}}, {{"status", StatusCharging}, {"voltage", 4000}}, {}, PowerMode::LiveReadingCharging, 6.0f, 1500},
        {"9999 is milliamperes", {{CurrentNow, 9999}}, {{"status", StatusDischarging}, {"voltage", 1000}}, {},
         PowerMode::LiveReadingDischarging, 9.999f, 9999},
        {"10000 is microamperes", {{CurrentNow, 10000}}, {{"status", StatusDischarging}, {"voltage", 1000}}, {},
         PowerMode::LiveReadingDischarging, 0.01f, 10},
        {"the voltage file in microvolts", {{CurrentNow, 1500}}, {{"status", StatusDischarging}}, {{MainVoltage, "4.2e6"}},
         PowerMode::LiveReadingDischarging, 6.3f, 1500},
        {"a power file in microwatts", {{CurrentNow, 1500}}, {{"status", StatusFull}}, {{BmsPower, "-2500000"}},
         PowerMode::LiveReadingCharging, 2.5f, std::nullopt},
        {"a power file of 0 is skipped", {{CurrentNow, 1500}}, {{"voltage", 4000}}, {{BatteryPower, "0"}}, PowerMode::LiveReading, 6.0f, 1500},
        {"unreadable files are skipped", {}, {{"status", StatusDischarging}}, {{BmsPower, "n/a"}, {BmsCurrent, "1,5"}}, PowerMode::Discharging,
         0, std::nullopt},
        {"full, no figures", {}, {{"status", StatusFull}}, {}, PowerMode::Charging, 0, std::nullopt},
        {"no state, no figures", {}, {}, {}, PowerMode::Unavailable, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        properties = c.properties;
        extras = c.extras;
        files->files = c.files;
        // A new provider for each row, so a reading from the row before cannot fill in for one
        // that is missing here.
        Battery provider;
        provider.Refresh();
        const auto power = provider.GetPowerSnapshot();
        EXPECT_EQ(power.Mode, c.mode);
        EXPECT_NEAR(power.Watts, c.watts, 0.001);
        EXPECT_EQ(power.HasCurrentMilliAmps, c.milliAmps.has_value());
        if (c.milliAmps) {
            EXPECT_NEAR(power.CurrentMilliAmps, *c.milliAmps, 0.001);
        }
    }
}

TEST_F(AndroidMonitoringTest, TheBroadcastsTemperatureIsTheThermalReading) {
    // The extra is in tenths of a degree, so 365 is 36.5 C. Zero, negative and missing values all
    // count as no reading.
    const struct Case {
        std::optional<int> tenths;
        bool reading;
    } cases[] = {{-1, false}, {0, false}, {365, true}, {std::nullopt, false}};
    for (const Case& c : cases) {
        // Drops the fixture's default of 310; otherwise the row without a temperature would read
        // 31.0 C.
        extras = std::map<std::string, int>{};
        if (c.tenths) (*extras)["temperature"] = *c.tenths;
        Battery provider;
        EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable) << "before the first refresh";
        provider.Refresh();
        const auto thermal = provider.GetThermalSnapshot();
        EXPECT_EQ(thermal.Mode == DevelopmentMonitoringThermalMode::DeviceTemperature, c.reading);
        if (c.reading) {
            // There is one battery temperature, and the provider reports it for both the CPU and
            // the GPU.
            EXPECT_FLOAT_EQ(thermal.CpuTemperatureCelsius, 36.5f);
            EXPECT_FLOAT_EQ(thermal.GpuTemperatureCelsius, 36.5f);
        }
    }
}

TEST_F(AndroidMonitoringTest, FailuresAreWarnedAndReadAsNothing) {
    properties = {{CurrentNow, 1500}};
    NativeBridgeAndroid::Context();   // the bridge keeps the activity and the context
    // The baseline is taken after the bridge has fetched what it keeps, so those handles are not
    // counted as leaks after the loop.
    const std::size_t kept = android.Runtime().LiveHandles();
    // The two flags say which reading survives the failure. Without the manager neither does.
    // Without the broadcast, 1500 mA at the assumed 3800 mV still gives power, but no temperature.
    // With the property call failing, the temperature remains.
    const struct Case {
        const char* failing;
        const char* warning;
        bool power;
        bool thermal;
    } cases[] = {
        {"android.app.Application.getSystemService", "[BatteryTelemetryProviderAndroid] Failed to init BatteryManager: injected failure",
         false, false},
        {"android.app.Application.registerReceiver", "[BatteryTelemetryProviderAndroid] Error reading battery intent: injected failure", true,
         false},
        {"android.os.BatteryManager.getIntProperty", "[BatteryTelemetryProviderAndroid] Error reading power: injected failure", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        android.Runtime().ClearFailures();
        android.Runtime().FailOn(c.failing);
        // Capturing starts before the provider exists, so a warning counts whether it comes from
        // construction or from the refresh.
        Engine::Debug::Capture capture;
        Battery provider;
        provider.Refresh();
        EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, c.warning));
        EXPECT_EQ(provider.GetPowerSnapshot().Mode != PowerMode::Unavailable, c.power);
        EXPECT_EQ(provider.GetThermalSnapshot().Mode != DevelopmentMonitoringThermalMode::Unavailable, c.thermal);
        android.Runtime().ClearFailures();
        // The same provider is used again, so this also shows that a manager which could not be
        // fetched the first time is asked for again.
        provider.Refresh();
        EXPECT_EQ(provider.GetPowerSnapshot().Mode, PowerMode::LiveReadingDischarging) << "the next refresh tries again";
        provider.Dispose();
    }
    EXPECT_EQ(android.Runtime().LiveHandles(), kept) << "every handle released";

    // The default extras still hold a temperature and the current is still 1500, yet both readings
    // are unavailable: without a manager the provider does not use the broadcast either.
    hasManager = false;
    Battery provider;
    provider.Refresh();
    EXPECT_EQ(provider.GetPowerSnapshot().Mode, PowerMode::Unavailable);
    EXPECT_EQ(provider.GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
}

TEST_F(AndroidMonitoringTest, CpuUtilisationIsTheProcessTimeOverTheRealTimeOfAllCores) {
    CpuUtilizationProviderAndroid cpu;
    float percent = -1;
    cpuMs = 1000;
    realMs = 5000;
    // The first call has no earlier clocks to compare with, so it stores them, returns false and
    // overwrites the -1 with 0.
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent)) << "the first call";
    EXPECT_EQ(percent, 0);
    // Each step is a difference from the call before. 500 of 1000 ms on 4 cores is 12.5%; no
    // elapsed time gives no value instead of a division by zero; 9000 of 4000 ms would be 225% and
    // is capped at 100; an idle second is a valid 0%.
    const struct Step {
        std::int64_t cpu, real;
        std::optional<float> percent;
    } steps[] = {{500, 1000, 12.5f}, {0, 0, std::nullopt}, {9000, 1000, 100}, {0, 1000, 0}};
    for (const Step& s : steps) {
        cpuMs += s.cpu;
        realMs += s.real;
        EXPECT_EQ(cpu.TryGetCpuUtilization(percent), s.percent.has_value());
        EXPECT_FLOAT_EQ(percent, s.percent.value_or(0));
    }
    cpu.Reset();
    EXPECT_FALSE(cpu.TryGetCpuUtilization(percent)) << "a reset starts over";
}

TEST_F(AndroidMonitoringTest, TheTelemetryOnAndroidReadsBothProviders) {
    properties = {{CurrentNow, 1500}};
    extras = std::map<std::string, int>{{"status", StatusDischarging}, {"voltage", 4000}, {"temperature", 365}};
    EXPECT_EQ(ReflectionHelper::GetServiceType<BaseBatteryTelemetryProvider>().Name(), "BatteryTelemetryProviderAndroid");
    EXPECT_EQ(ReflectionHelper::GetServiceType<BaseCpuUtilizationProvider>().Name(), "CpuUtilizationProviderAndroid");
    // The first sample is taken with both clocks at 0 and becomes the CPU baseline, hence the
    // missing utilization below.
    DevelopmentMonitoringTelemetryCoordinator::AcquireConsumer();
    int version = 0;
    auto snapshot = DevelopmentMonitoringTelemetryCoordinator::GetLatestSnapshot(version);
    EXPECT_EQ(snapshot.Environment.Power.Mode, PowerMode::LiveReadingDischarging);
    EXPECT_EQ(DevelopmentMonitoringPanelPresenter::BuildThermalText(snapshot.Environment.Thermal, false), "Thermal: CPU 36.5 C | GPU 36.5 C");
    EXPECT_FALSE(snapshot.HasCpuUtilization) << "warming up";
    // 400 ms of process time in 1000 ms on 4 cores is 10%. These clocks are separate from engine
    // time, so the frame of 0.6 s is still needed to bring on the next sample.
    cpuMs += 400;
    realMs += 1000;
    Frame(0.6);
    snapshot = DevelopmentMonitoringTelemetryCoordinator::GetLatestSnapshot(version);
    EXPECT_TRUE(snapshot.HasCpuUtilization);
    EXPECT_FLOAT_EQ(snapshot.CpuUtilizationPercent, 10);
    // The coordinator is static, so a consumer left behind would still count in later tests.
    DevelopmentMonitoringTelemetryCoordinator::ReleaseConsumer();
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
