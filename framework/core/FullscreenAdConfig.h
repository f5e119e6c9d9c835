// The full-screen ad configuration as far as the settings read it; the ads services fill it in
// from remote configuration.
#pragma once

namespace Quenor::Ostrel {

struct InterstitialAdSettings {
    bool FirstSessionSkip = false;
};

class FullscreenAdConfig {
public:
    static inline InterstitialAdSettings InterstitialConfig{};

    // Re-reads the configuration; until remote configuration exists the defaults stay.
    static void Refresh() {}
};

}  // namespace Quenor::Ostrel
