// The remote-configuration back-end over the hosted service's client: fetches and activates at
// start, decides the fetch status, reports each outcome in the crash reporter's custom keys, and
// fetches again on going to the background once the last fetch is older than "DEZ_rc_fetch_interval" hours.
#pragma once

#include "engine/core/Routine.h"
#include "framework/core/BaseRemoteConfigManager.h"

namespace Quenor::Ostrel {

class AsyncTask;

class RemoteConfigServiceBackend : public BaseRemoteConfigManager {
public:
    static constexpr std::uint64_t FETCH_TIMEOUT_MS = 60000;
    static constexpr std::uint64_t MINIMUM_FETCH_INTERVAL_MS = 0;

    ~RemoteConfigServiceBackend() override;

    void Init() override;
    void Fetch() override;
    std::string GetValueInternal(const std::string& key) override;
    std::string SerializeLastFetchedValues() override;
    void PeriodicFetch(bool paused) override;

    void FetchTask(const AsyncTask& finished);
    void HandleFetchResult(const AsyncTask& fetch);
    bool IsConfigsEmpty() const;

private:
    void Refetch();

    Engine::RoutineHandle _timeoutRoutine;
    bool _listening = false;
};

LEXORA_DECLARE_TYPE(RemoteConfigServiceBackend);

}  // namespace Quenor::Ostrel
