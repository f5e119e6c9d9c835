/*
 * Carries the synchroniser's cloud reads and writes to the native services over six independent
 * channels, each with at most one request in flight and a first-in, first-out queue behind it. A
 * public method wraps its callbacks in a handler and calls Read or Write, which go through Request
 * to the native call. The native answer comes back through Answer, which queues the handler on the
 * main thread, frees the channel and sends the next waiting request. Timestamp channels are freed
 * before their handler runs, the others after it.
 */
#include "framework/user/UserDataSynchronizerAndroid.h"

#include <utility>

#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/NativeServicesAndroid.h"
#include "framework/user/UserReports.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

// Held by a shared_ptr so that pending callbacks can keep a weak_ptr to it as a sign that the
// synchroniser still exists. ChannelName values index the array directly, so each must lie from 0
// to 5; a new name needs a larger array.
struct UserDataSynchronizerAndroid::Channels {
    Channel channel[6];
    Channel& operator[](ChannelName name) { return channel[static_cast<int>(name)]; }
    const Channel& operator[](ChannelName name) const { return channel[static_cast<int>(name)]; }
};

namespace {

// The read answer of the data and single-record channels.
void AnswerRead(const std::string& text, CloudSaveResult code, const Listener<std::string>& onSuccess, const Listener<>& onEmpty,
                const Listener<>& onFail) {
    // The code is tested before the text: a failed read that also carries empty text goes to
    // onFail, and onEmpty means that the read succeeded and found nothing.
    if (code != CloudSaveResult::Success) ListenerControlExtensions::SafeInvoke(onFail);
    else if (text.empty()) ListenerControlExtensions::SafeInvoke(onEmpty);
    else ListenerControlExtensions::SafeInvoke(onSuccess, text);
}

void AnswerWrite(CloudSaveResult code, const Listener<>& onSuccess, const Listener<>& onFail) {
    ListenerControlExtensions::SafeInvoke(code == CloudSaveResult::Success ? onSuccess : onFail);
}

std::string Number(CloudSaveResult code) { return std::to_string(static_cast<int>(code)); }

}  // namespace

UserDataSynchronizerAndroid::UserDataSynchronizerAndroid() : _channels(std::make_shared<Channels>()) {}

bool UserDataSynchronizerAndroid::IsBusy(ChannelName channel) const { return (*_channels)[channel].busy; }
// Counts only requests not yet sent; the one in flight shows in IsBusy instead.
std::size_t UserDataSynchronizerAndroid::Queued(ChannelName channel) const { return (*_channels)[channel].waiting.size(); }

void UserDataSynchronizerAndroid::Request(ChannelName name, std::function<void()> send) {
    Channel& channel = (*_channels)[name];
    // The queue is tested as well as the flag because a timestamp channel is not busy while its
    // handler runs. If request B is waiting and the handler of A asks for C, C must line up behind
    // B rather than overtake it.
    if (channel.busy || !channel.waiting.empty()) {
        channel.waiting.push_back(std::move(send));
        return;
    }
    // Set before sending, so that a request made on the same channel from within send is queued
    // and not sent alongside.
    channel.busy = true;
    send();
}

void UserDataSynchronizerAndroid::Answer(ChannelName name, bool freeFirst, std::function<void()> handle) {
    MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<Channels>(_channels), name, freeFirst, handle = std::move(handle)] {
        // The synchroniser may be destroyed between the native answer and this main-thread step.
        // The token is checked before anything touches this; the answer is then dropped and its
        // listeners are not called.
        if (alive.expired()) return;
        // Frees the channel after the callback (unless it freed before it) and sends the next request.
        auto next = [this, name, freeFirst] {
            Channel& channel = (*_channels)[name];
            // With freeFirst the flag was already cleared, and the handler may since have sent a
            // new request and set it again. Clearing it here would let a second request go out
            // beside that one; instead the next line sees busy and leaves the queue for that
            // request's own answer.
            if (!freeFirst) channel.busy = false;
            if (channel.busy || channel.waiting.empty()) return;
            // Moved out before the pop, which destroys the queue's element, and sent only once the
            // queue and flag are up to date.
            auto send = std::move(channel.waiting.front());
            channel.waiting.pop_front();
            channel.busy = true;
            send();
        };
        if (freeFirst) (*_channels)[name].busy = false;
        try {
            handle();
        } catch (...) {
            next();   // a debug build's rethrow from a callback must not leave the channel busy
            throw;
        }
        next();
    });
}

void UserDataSynchronizerAndroid::Read(ChannelName channel, const std::string& name,
                                       std::function<void(const std::string&, CloudSaveResult, const std::string&)> handle) {
    // Freed early, the timestamp channel lets a handler start another timestamp read that goes out
    // at once if nothing waits. On the other read channels such a request is queued and sent by
    // next() after the handler returns.
    const bool freeFirst = channel == ChannelName::TimestampRead;
    // The closure may sit in the queue that Channels itself owns, so it holds a weak_ptr: a shared
    // one would form a cycle and keep Channels alive after the synchroniser is gone.
    Request(channel, [this, alive = std::weak_ptr<Channels>(_channels), channel, name, freeFirst, handle = std::move(handle)] {
        NativeServicesAndroid::RetrieveStringFromCloud(name, [this, alive, channel, freeFirst, handle](const std::string& text, CloudSaveResult code,
                                                                                                      const std::string& error) {
            // Text and error arrive as references, so they are copied into the closure that runs
            // later on the main thread.
            if (!alive.expired()) Answer(channel, freeFirst, [handle, text, code, error] { handle(text, code, error); });
        });
    });
}

void UserDataSynchronizerAndroid::Write(ChannelName channel, const std::string& name, const std::string& text,
                                        std::function<void(CloudSaveResult, const std::string&)> handle) {
    const bool freeFirst = channel == ChannelName::TimestampWrite;
    Request(channel, [this, alive = std::weak_ptr<Channels>(_channels), channel, name, text, freeFirst, handle = std::move(handle)] {
        NativeServicesAndroid::SaveStringToCloud(name, text, [this, alive, channel, freeFirst, handle](CloudSaveResult code, const std::string& error) {
            if (!alive.expired()) Answer(channel, freeFirst, [handle, code, error] { handle(code, error); });
        });
    });
}

void UserDataSynchronizerAndroid::GetLastCloudUpdateTimestamp(Listener<std::string> onSuccess, Listener<> onFail) {
    Read(ChannelName::TimestampRead, DEVICE_TIMESTAMPS_KEY, [this, onSuccess, onFail](const std::string& text, CloudSaveResult code, const std::string& error) {
        Log::Info(TAG, "Cloud Last Device Retrieve Completed\nvalue: " + text + ", result: " + Number(code));
        if (code != CloudSaveResult::Success) Log::Error(TAG, "Failed to retrieve last device timestamp. Result: " + ToString(code));
        LogNativeResult("timestamp", "get", code, error);
        // There is no listener for an empty record here: a successful read with empty text reaches
        // onSuccess, which has to accept an empty string.
        if (code == CloudSaveResult::Success) ListenerControlExtensions::SafeInvoke(onSuccess, text);
        else ListenerControlExtensions::SafeInvoke(onFail);
    });
}

void UserDataSynchronizerAndroid::SetLastCloudUpdateTimestamp(const std::string& text, Listener<> onSuccess, Listener<> onFail) {
    Write(ChannelName::TimestampWrite, DEVICE_TIMESTAMPS_KEY, text, [this, onSuccess, onFail](CloudSaveResult code, const std::string& error) {
        Log::Info(TAG, "Cloud Last Device Save Completed\nresult: " + Number(code));
        if (code != CloudSaveResult::Success) Log::Error(TAG, "Failed to save last device timestamp. Result: " + ToString(code));
        LogNativeResult("timestamp", "set", code, error);
        AnswerWrite(code, onSuccess, onFail);
    });
}

void UserDataSynchronizerAndroid::GetCloudData(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) {
    Read(ChannelName::DataRead, cloudDataKey, [this, onSuccess, onEmpty, onFail](const std::string& text, CloudSaveResult code, const std::string& error) {
        UserReports::LogUserDataAttemptEvent(code, "retrieve");
        LogNativeResult("data", "get", code, error);
        if (code == CloudSaveResult::Success && !text.empty()) {
            // Parsed only as a check; the listener still receives the raw text. Empty text skips
            // the check because it means no record, and AnswerRead turns it into onEmpty.
            if (auto snapshot = CloudSnapshot::Read(text); !snapshot) {
                Log::Error(TAG, snapshot.error);   // a damaged record counts as a failed read
                ListenerControlExtensions::SafeInvoke(onFail);
                // Leaves before AnswerRead, which would see Success with text and call onSuccess
                // after onFail.
                return;
            }
        }
        AnswerRead(text, code, onSuccess, onEmpty, onFail);
    });
}

void UserDataSynchronizerAndroid::SetCloudData(const std::string& text, Listener<> onSuccess, Listener<> onFail) {
    Write(ChannelName::DataWrite, cloudDataKey, text, [this, onSuccess, onFail](CloudSaveResult code, const std::string& error) {
        UserReports::LogUserDataAttemptEvent(code, "save");
        LogNativeResult("data", "set", code, error);
        AnswerWrite(code, onSuccess, onFail);
    });
}

void UserDataSynchronizerAndroid::GetSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty,
                                                       Listener<> onFail) {
    // Every key shares this one channel, so reads of different keys go out one after another in
    // the order asked. Writes use their own channel, so a read and a write of the same key are not
    // ordered against each other; a caller that needs the order must wait for the first answer.
    Read(ChannelName::SpecificRead, key, [this, onSuccess, onEmpty, onFail](const std::string& text, CloudSaveResult code, const std::string& error) {
        Log::Info(TAG, "Specific Cloud Data Retrieve Completed\nvalue: " + text + ", result: " + Number(code));
        LogNativeResult("specific", "get", code, error);
        AnswerRead(text, code, onSuccess, onEmpty, onFail);
    });
}

void UserDataSynchronizerAndroid::SetSpecificCloudData(const std::string& key, const std::string& text, Listener<> onSuccess, Listener<> onFail) {
    Write(ChannelName::SpecificWrite, key, text, [this, onSuccess, onFail](CloudSaveResult code, const std::string& error) {
        Log::Info(TAG, "Specific Cloud Data Save Completed\nresult: " + Number(code));
        LogNativeResult("specific", "set", code, error);
        AnswerWrite(code, onSuccess, onFail);
    });
}

}  // namespace Quenor::Ostrel

// Type descriptions of UserDataSynchronizerAndroid.h.
namespace Quenor::Ostrel {
// Describes the type to the registry with BaseUserDataSynchronizer as its base, the type under
// which UserDataSynchronizer::Instance() asks for its service.
LEXORA_TYPE(UserDataSynchronizerAndroid, "Quenor.Ostrel.UserDataSynchronizerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseUserDataSynchronizer>();
}
}  // namespace Quenor::Ostrel
