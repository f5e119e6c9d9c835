// The trackers' start-up steps, installed when this library is part of the program.
#include "framework/analytics/FPSTracker.h"
#include "framework/analytics/FastConversionTracker.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/analytics/SessionSummarizer.h"
#include "framework/analytics/UserClassification.h"
#include "framework/core/Initializer.h"

namespace Quenor::Ostrel {

namespace {

// The lambda is called while namespace-scope objects are being initialised, which gets the
// registrations done without any other code naming this file. The constant exists only to hold
// that call's result. Each line hands over a class name, a method name and the function's address,
// so a new tracker with a start-up step needs its own line here.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.CountryTierTracker", "Init", &CountryTierTracker::Init);
    Initializer::Provide("Quenor.Ostrel.RevenueTracker", "Init", &RevenueTracker::Init);
    Initializer::Provide("Quenor.Ostrel.FPSTracker", "Init", &FPSTracker::Init);
    Initializer::Provide("Quenor.Ostrel.FastConversionTracker", "Init", &FastConversionTracker::Init);
    Initializer::Provide("Quenor.Ostrel.SessionSummarizer", "Init", &SessionSummarizer::Init);
    Initializer::Provide("Quenor.Ostrel.UserClassification", "Init", &UserClassification::Init);
    Initializer::Provide("Quenor.Ostrel.NativeDataManager", "Init", &NativeDataManager::Init);
    Initializer::Provide("Quenor.Ostrel.ProgressiveReportLogger", "Init", &ProgressiveReportLogger::Init);
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
