// Stream: one payload carried through the followers of its type one at a time; each hands on with End.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Kelvar {

enum class StreamState { PendingPlay = 0, PendingPause = 10, Paused = 11, Playing = 20, Finished = 30 };

std::string_view StreamStateName(StreamState state);

LEXORA_DECLARE_TYPE(StreamState);

class IStream {
public:
    virtual ~IStream() = default;
    virtual void End() = 0;
};

// Base of every stream; subclasses carry the payload's data as public fields.
class Stream : public IStream {
public:
    // Set by the bus that plays the stream.
    std::function<void()> EndAction;
    StreamState State = StreamState::PendingPlay;
    std::unordered_set<std::int64_t> StreamedPositions;

    // Ends the current follower's step: the next follower runs (a stream never played does nothing).
    void End() override {
        if (auto action = EndAction) action();
    }
    // True keeps the followers after a run; single-use streams must be followed again before each run.
    virtual bool IsMultipleUse() const { return false; }

protected:
    Stream() = default;

private:
    friend class StreamBus;
    std::uint64_t _step = 0;   // counts the followers called, to tell whether a failed step was ended
};

}  // namespace Quenor::Kelvar
