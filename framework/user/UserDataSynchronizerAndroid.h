// The synchroniser's store in the games service's saved games (NativeServicesAndroid's bridge: the
// Android companion, or the Linux desktop's folder).
//
// Six channels (timestamp read and write, data read and write, single-record read and write) each
// carry one request at a time. A request that finds its channel busy waits in the channel's queue
// and is sent when the channel frees, so every request is answered. An answer is handled on the
// main thread; the timestamp channels free before their callback runs, the others after it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/user/BaseUserDataSynchronizer.h"

namespace Quenor::Ostrel {

class UserDataSynchronizerAndroid : public BaseUserDataSynchronizer {
public:
    enum class ChannelName { TimestampRead, TimestampWrite, DataRead, DataWrite, SpecificRead, SpecificWrite };

    UserDataSynchronizerAndroid();

    void GetLastCloudUpdateTimestamp(Listener<std::string> onSuccess, Listener<> onFail) override;
    void SetLastCloudUpdateTimestamp(const std::string& text, Listener<> onSuccess, Listener<> onFail) override;
    void GetCloudData(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) override;
    void SetCloudData(const std::string& text, Listener<> onSuccess, Listener<> onFail) override;
    void GetSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) override;
    void SetSpecificCloudData(const std::string& key, const std::string& text, Listener<> onSuccess, Listener<> onFail) override;

    bool IsBusy(ChannelName channel) const;
    std::size_t Queued(ChannelName channel) const;

private:
    struct Channel {
        bool busy = false;
        std::deque<std::function<void()>> waiting;
    };
    struct Channels;

    // Sends now when the channel is idle and nobody waits, else queues the request.
    void Request(ChannelName channel, std::function<void()> send);
    // The answer, handled when the dispatcher next runs: frees the channel (first or last) and
    // sends the next waiting request.
    void Answer(ChannelName channel, bool freeFirst, std::function<void()> handle);
    void Read(ChannelName channel, const std::string& name, std::function<void(const std::string&, CloudSaveResult, const std::string&)> handle);
    void Write(ChannelName channel, const std::string& name, const std::string& text, std::function<void(CloudSaveResult, const std::string&)> handle);

    std::shared_ptr<Channels> _channels;
};

LEXORA_DECLARE_TYPE(UserDataSynchronizerAndroid);

}  // namespace Quenor::Ostrel
