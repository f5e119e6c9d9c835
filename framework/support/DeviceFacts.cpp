/*
 * Supplies device facts through one process-wide IDeviceFacts, which Get creates on first use and
 * Use can replace. The desktop lookups that can fail return a fallback ("Linux", 0, -1 or an empty
 * string) instead of throwing.
 */
#include "framework/support/DeviceFacts.h"

#include <SDL2/SDL.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <fstream>

#include "engine/core/Application.h"
#include "framework/core/Hash.h"

namespace Quenor::Ostrel {

namespace {

// Returns a reference to the holder itself so that Get and Use can assign to it.
std::shared_ptr<IDeviceFacts>& Current() {
    static std::shared_ptr<IDeviceFacts> facts;
    return facts;
}

// A file that cannot be opened gives an empty line, which sends UniqueIdentifier on to its second
// path.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::string DesktopDeviceFacts::Model() { return Engine::Application::DeviceModel(); }

std::string DesktopDeviceFacts::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string DesktopDeviceFacts::SystemLanguageName() { return Engine::Application::LanguageName(); }

int DesktopDeviceFacts::SystemMemoryMB() {
    struct sysinfo info{};
    if (::sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes and is widened before multiplying to avoid overflow:
    // 2097152 units of 4096 bytes give 8192.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
}

float DesktopDeviceFacts::BatteryLevel() {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1.0f;
    return static_cast<float>(percent) / 100.0f;
}

std::string DesktopDeviceFacts::HashedIdentifier(const std::string& machineId) {
    // Without this check, all machines lacking an id would share one identifier.
    if (machineId.empty()) return {};
    // Salted with the product so that two programs on one machine give different identifiers.
    return Hash::GetSHA256Hash(Engine::Application::Identifier() + ":" + machineId).substr(0, 32);
}

std::string DesktopDeviceFacts::UniqueIdentifier() {
    std::string id = FirstLine("/etc/machine-id");
    if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
    return HashedIdentifier(id);
}

IDeviceFacts& DeviceFacts::Get() {
    if (!Current()) Current() = std::make_shared<DesktopDeviceFacts>();
    return *Current();
}

void DeviceFacts::Use(std::shared_ptr<IDeviceFacts> facts) { Current() = std::move(facts); }

}  // namespace Quenor::Ostrel
