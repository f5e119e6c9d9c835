// The analytics fixture with the trackers reset and a settings asset the test may change.
#pragma once

#include "framework/analytics/FPSTracker.h"
#include "framework/analytics/FastConversionTracker.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/analytics/SessionSummarizer.h"
#include "framework/analytics/UserClassification.h"
#include "framework/analytics/tests/AnalyticsTestSupport.h"

namespace Quenor::Ostrel::Testing {

// Hands each test a running pipeline with empty event lists, and undoes tracker and settings
// changes afterwards.
class TrackerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Trackers are reset before the start so that none carries totals or listeners over from
        // an earlier test.
        ResetTrackers();
        StartReady();
        AppsFlyer::EarlyInit();
        // Start-up events are dropped last, so tests see just their own.
        service->events.clear();
        attribution->events.clear();
    }
    void TearDown() override {
        ResetTrackers();
        OstrelData::Reset();
        AnalyticsTest::TearDown();
    }
    static void ResetTrackers() {
        RevenueTracker::Reset();
        UserClassification::Reset();
        FPSTracker::Reset();
        FastConversionTracker::Reset();
    }
    // Casts away const on the shared settings; changes last until the reset in `TearDown`.
    static OstrelData& Settings() { return *std::const_pointer_cast<OstrelData>(OstrelData::Instance()); }
};

}  // namespace Quenor::Ostrel::Testing
