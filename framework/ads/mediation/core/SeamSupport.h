// What the SDK seams share: the SDK a build (or a test) installs, else off Android the seam's
// desktop layer, else none.
#pragma once

#include <memory>

namespace Quenor::Ostrel::Monetization::Internal {

template <class Sdk> std::shared_ptr<Sdk>& InstalledSeam() {
    static auto* sdk = new std::shared_ptr<Sdk>;   // outlives the controllers at exit
    return *sdk;
}

template <class Sdk, class Desktop> Sdk* CurrentSeam() {
    if (InstalledSeam<Sdk>()) return InstalledSeam<Sdk>().get();
#ifndef __ANDROID__
    static auto* desktop = new Desktop;
    return desktop;
#else
    return nullptr;
#endif
}

}  // namespace Quenor::Ostrel::Monetization::Internal
