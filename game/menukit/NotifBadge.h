// The notification dot of tabs, feature buttons and counters: pops in, then pings at every multiple
// of the remote interval of the engine clock, so all badges ping in step.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"

class SDFRenderer;

class NotifBadge : public Engine::Component {
public:
    SDFRenderer* badgeGraphics = nullptr;

    bool IsActive() const;
    void EnableBadge();
    void EnableBadgeImmediately();
    void DisableBadge();
    void DisableBadgeImmediately();
    void SetBadgeEnabledImmediately(bool value);
    void AnimatePing();
    void PlayPing();
    void OnDestroy() override;

    // The first wait of the ping schedule at engine time t (0 when there is no schedule).
    static double FirstPingWait(double t, float interval, float resync);
    int PingCount() const { return _pingCount; }

private:
    Engine::Tween _enableDisableAnimation;
    Engine::Tween _pingAnimation;
    Engine::Sequence _pingLoop;
    bool _initiated = false;
    int _pingCount = 0;
};

LEXORA_DECLARE_TYPE(NotifBadge);
