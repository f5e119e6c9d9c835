#include "architecture/Admin.h"

#include <algorithm>

#include "architecture/BridgeFacades.h"
#include "architecture/Context.h"

namespace Quenor::Kelvar {

namespace {
std::vector<AdminValueRegistry::Entry>& ValueEntries() {
    static auto* entries = new std::vector<AdminValueRegistry::Entry>();
    return *entries;
}
std::vector<AdminMethodRegistry::Entry>& MethodEntries() {
    static auto* entries = new std::vector<AdminMethodRegistry::Entry>();
    return *entries;
}
bool& LateListenerArmed() {
    static bool armed = false;
    return armed;
}
}  // namespace

void AdminValueRegistry::RegisterMember(AdminMember member, std::string path, std::vector<std::any> choices,
                                        void* object, Context* context) {
    if (!Ostrel::SuperUser::IsActive()) {
        KelvarAdminLateRegistry::AddAdminListener();
        return;
    }
    Entry entry{member, std::move(path), std::move(choices), object, context};
    auto& entries = ValueEntries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.member == member; });
    if (it != entries.end()) *it = std::move(entry);
    else entries.push_back(std::move(entry));
}

void AdminValueRegistry::RemoveByContext(const Context* context) {
    if (!Ostrel::SuperUser::IsActive()) return;
    std::erase_if(ValueEntries(), [&](const Entry& e) { return e.context == context; });
}

const std::vector<AdminValueRegistry::Entry>& AdminValueRegistry::Entries() { return ValueEntries(); }
void AdminValueRegistry::Reset() { ValueEntries().clear(); }

void AdminMethodRegistry::RegisterMethod(void* object, const Engine::MethodInfo* method, std::string path,
                                         Context* context, std::vector<std::any> arguments) {
    if (!Ostrel::SuperUser::IsActive()) {
        KelvarAdminLateRegistry::AddAdminListener();
        return;
    }
    Entry entry{object, method, std::move(arguments), context, path};
    auto& entries = MethodEntries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; });
    if (it != entries.end()) *it = std::move(entry);
    else entries.push_back(std::move(entry));
}

void AdminMethodRegistry::RemoveByContext(const Context* context) {
    if (!Ostrel::SuperUser::IsActive()) return;
    std::erase_if(MethodEntries(), [&](const Entry& e) { return e.context == context; });
}

const std::vector<AdminMethodRegistry::Entry>& AdminMethodRegistry::Entries() { return MethodEntries(); }
void AdminMethodRegistry::Reset() { MethodEntries().clear(); }

void KelvarAdminLateRegistry::AddAdminListener() {
    if (LateListenerArmed()) return;
    LateListenerArmed() = true;
    Ostrel::SuperUser::AddAdminActivatedListener(Callback<>(&Context::AdjustAllAdminAttributes, "AdjustAllAdminAttributes"));
}

void KelvarAdminLateRegistry::Reset() { LateListenerArmed() = false; }

}  // namespace Quenor::Kelvar
