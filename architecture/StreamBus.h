// Stream bus: at most one running stream per stream type; its followers run in ascending key order.
#pragma once

#include <memory>
#include <unordered_map>

#include "architecture/Bus.h"
#include "architecture/Stream.h"

namespace Quenor::Kelvar {

class StreamBus : public Bus<Stream, IStream> {
public:
    StreamBus();
    ~StreamBus() override;

    // Ignored while a stream of the type runs on this bus.
    template <class T> void Play(std::shared_ptr<T> payload) {
        static_assert(std::is_base_of_v<Stream, T>, "not a stream type");
        Play(Engine::TypeOf<T>(), std::shared_ptr<Stream>(std::move(payload)));
    }
    void Play(const Engine::TypeInfo& type, std::shared_ptr<Stream> payload);
    void Pause(const Engine::TypeInfo& type);
    void Unpause(const Engine::TypeInfo& type);
    void Stop(const Engine::TypeInfo& type);
    // The end action of a run.
    void ContinueWithNext(const Engine::TypeInfo& type);
    // The running stream of the type, or null.
    std::shared_ptr<Stream> GetPayload(const Engine::TypeInfo& type) const;

private:
    void PlayNext(const Engine::TypeInfo& type, const std::shared_ptr<Stream>& payload);
    void Finish(const Engine::TypeInfo& type, Stream& payload);

    std::unordered_map<Type, std::shared_ptr<Stream>> _streamPayloads;
    // End actions hold it weakly, so End after the bus is gone does nothing.
    std::shared_ptr<StreamBus*> _self;
};

}  // namespace Quenor::Kelvar
