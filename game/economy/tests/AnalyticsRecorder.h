// The analytics events a test caused, in order, with their parameters as "key:value" texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/Analytics.h"
#include "framework/analytics/BaseAnalyticsManager.h"

namespace EconomyTesting {

// Both LogEvent overloads append to one list, so events with and without parameters keep their
// common order. The recorder is installed globally: pair Install with Remove, or later tests go on
// logging into it.
class AnalyticsRecorder : public Quenor::Ostrel::AnalyticsManagerPlaceholder {
public:
    struct Event {
        std::string name;
        std::vector<std::string> params;
    };

    // Installed as the analytics back-end until Remove.
    static std::shared_ptr<AnalyticsRecorder> Install() {
        auto recorder = std::make_shared<AnalyticsRecorder>();
        // Initialised before it is installed, so analytics calls never reach a recorder that is
        // not ready.
        recorder->InitInternal();
        Quenor::Ostrel::Analytics::UseInstance(recorder);
        return recorder;
    }
    // Drops only the installation; a test that kept the pointer from Install can still read its
    // events.
    static void Remove() { Quenor::Ostrel::Analytics::Reset(); }

    using AnalyticsManagerPlaceholder::LogEvent;
    void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
    void LogEvent(const std::string& name, const Quenor::Ostrel::EventParams& params) override {
        Event e{name, {}};
        for (const auto& p : params) e.params.push_back(p.Key() + ":" + p.ValueText());
        events.push_back(std::move(e));
    }

    // Returns copies in logged order, so the result does not grow with later events; it is empty
    // when no name matches.
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    std::vector<Event> events;
};

}  // namespace EconomyTesting
