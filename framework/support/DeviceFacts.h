// The device facts the support mail reports. Tests set their own; the desktop reads the machine.
#pragma once

#include <memory>
#include <string>

namespace Quenor::Ostrel {

class IDeviceFacts {
public:
    virtual ~IDeviceFacts() = default;
    virtual std::string Model() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual std::string SystemLanguageName() = 0;   // in English: "English", "Turkish"
    virtual int SystemMemoryMB() = 0;
    virtual float BatteryLevel() = 0;               // 0 to 1; -1 when unknown
    // Stable for this device and never the raw machine id (a hash of it).
    virtual std::string UniqueIdentifier() = 0;
};

// Model from the application facts, OS from uname, memory from sysinfo, battery from SDL, the
// identifier a SHA-256 of the machine id and the product's identifier.
class DesktopDeviceFacts : public IDeviceFacts {
public:
    std::string Model() override;
    std::string OperatingSystem() override;
    std::string SystemLanguageName() override;
    int SystemMemoryMB() override;
    float BatteryLevel() override;
    std::string UniqueIdentifier() override;

    // The identifier for a given machine id (empty id: empty result).
    static std::string HashedIdentifier(const std::string& machineId);
};

class DeviceFacts {
public:
    static IDeviceFacts& Get();
    static void Use(std::shared_ptr<IDeviceFacts> facts);   // null: the desktop's again
};

}  // namespace Quenor::Ostrel
