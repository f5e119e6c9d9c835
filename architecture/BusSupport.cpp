// The buses' links to the library's exceptions and guard.
#include <unordered_set>

#include "architecture/Bus.h"
#include "architecture/Exceptions.h"
#include "architecture/SafeListenerExtensions.h"
#include "architecture/Stream.h"

namespace Quenor::Kelvar {

namespace Detail {

void ReportFailure(std::exception_ptr error, const void* target, const std::type_info* targetType, const char* method) {
    SafeListenerExtensions::OnCatch(error, target, targetType, method);
}

void ThrowBusAlreadyRegistered(const Engine::TypeInfo& type) { throw BusAlreadyRegisteredException::Create(&type); }

void ThrowStreamState(const Engine::TypeInfo& type, StreamState state) {
    throw StreamStateException::Create(&type, state);
}

void ThrowTimerAlreadyStarted(const Engine::TypeInfo& type) { throw TimerAlreadyStartedException::Create(&type); }

std::vector<const Engine::TypeInfo*> AllInterfaces(const Engine::TypeInfo& type) {
    std::vector<const Engine::TypeInfo*> out;
    std::unordered_set<const Engine::TypeInfo*> seen;
    std::vector<const Engine::TypeInfo*> pending{&type};
    while (!pending.empty()) {
        const Engine::TypeInfo* t = pending.back();
        pending.pop_back();
        if (t->Base()) pending.push_back(t->Base());
        for (const auto& link : t->Interfaces()) {
            if (seen.insert(link.type).second) out.push_back(link.type);
            pending.push_back(link.type);
        }
    }
    return out;
}

}  // namespace Detail
}  // namespace Quenor::Kelvar
