// The support tests' fixture: the analytics fixture's clean kernel and recorded events, fixed device
// facts, a Play-store build and the URL opener recorded instead of started.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/analytics/tests/AnalyticsTestSupport.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/core/URLOpener.h"
#include "framework/support/DeviceFacts.h"
#include "framework/support/MailSender.h"

namespace Quenor::Ostrel::Testing {

// The values are public and read on each call, so a test can change one after SetUp and the next
// mail shows it. The defaults appear literally in the expected mail texts.
class FakeDeviceFacts : public IDeviceFacts {
public:
    std::string model = "Pixel 7", os = "Android OS 14 / API-34", language = "English", id = "5f1c0ffee0ddba11";
    int memory = 5734;
    float battery = 0.85f;

    std::string Model() override { return model; }
    std::string OperatingSystem() override { return os; }
    std::string SystemLanguageName() override { return language; }
    int SystemMemoryMB() override { return memory; }
    float BatteryLevel() override { return battery; }
    std::string UniqueIdentifier() override { return id; }
};

class SupportTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Registers the fixture's own object, which lets tests alter the facts through the device
        // member.
        DeviceFacts::Use(device);
        MailSender::Reset();
        ResourceData::Instance()->BuildStore = Store::PlayStore;
        URLOpener::Reset();
        // Reports success without starting anything; the opened addresses can then be read from
        // the URL opener.
        URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
    }
    void TearDown() override {
        URLOpener::Reset();
        // The fake belongs to this fixture, so it is taken out again before the base class tears
        // down its part.
        DeviceFacts::Use(nullptr);
        MailSender::Reset();
        AnalyticsTest::TearDown();
    }

    std::shared_ptr<FakeDeviceFacts> device = std::make_shared<FakeDeviceFacts>();
};

}  // namespace Quenor::Ostrel::Testing
