/*
 * Shows and hides a badge by scaling it, and keeps it pinging while it is shown. One tween holds
 * the pop or shrink, one the current ping's stroke, and a looping sequence starts the later pings;
 * each is killed before a new one takes its place. AnimatePing plays a ping at once and then
 * schedules the loop against the engine clock. DisableBadge stops the pings first and deactivates
 * the object only after the shrink.
 */
#include "game/menukit/NotifBadge.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "engine/core/TypeRegistry.h"

namespace {
const StrokeAnimationParameters _PingAnimationParameters(1, 2, 4, 0.3f, 0.4f, 0.2f, 0);
}

bool NotifBadge::IsActive() const { return GameObject()->ActiveSelf(); }

void NotifBadge::EnableBadge() {
    Engine::GameObject* t = GameObject();
    // Only a badge that has not been shown or hidden before is reset to zero. Later calls grow
    // from the current scale, so enabling a badge in the middle of its shrink does not make it
    // jump.
    if (!_initiated) {
        t->SetLocalScale({0, 0, 0});
        _initiated = true;
    }
    GameObject()->SetActive(true);
    // A shrink still running would deactivate the badge on completion, so it is stopped before the
    // pop starts.
    _enableDisableAnimation.Kill();
    _enableDisableAnimation = Engine::DOScale(*t, 1.0f, 0.2f).SetEase(Engine::Ease::OutBack).SetLink(GameObject());
    AnimatePing();
}

void NotifBadge::EnableBadgeImmediately() {
    GameObject()->SetLocalScale({1, 1, 1});
    GameObject()->SetActive(true);
    AnimatePing();
}

// A hidden badge does not ping: its loop would wake the frame loop for nothing drawn.
void NotifBadge::DisableBadge() {
    _enableDisableAnimation.Kill();
    _pingAnimation.Kill();
    _pingLoop.Kill();
    Engine::GameObject* self = GameObject();
    // The object stays active while it shrinks, so IsActive keeps returning true for these 0.2
    // seconds.
    _enableDisableAnimation = Engine::DOScale(*self, 0.0f, 0.2f)
                                  .SetEase(Engine::Ease::InBack)
                                  .SetLink(self)
                                  .OnComplete([this] {
                                      GameObject()->SetActive(false);
                                      _initiated = true;
                                  });
}

void NotifBadge::DisableBadgeImmediately() {
    _enableDisableAnimation.Kill();
    _pingAnimation.Kill();
    _pingLoop.Kill();
    _initiated = true;
    GameObject()->SetLocalScale({0, 0, 0});
    GameObject()->SetActive(false);
}

void NotifBadge::SetBadgeEnabledImmediately(bool value) {
    // Marks the scale as set, so a later EnableBadge does not reset it to zero.
    _initiated = true;
    const float s = value ? 1.0f : 0.0f;
    GameObject()->SetLocalScale({s, s, s});
    GameObject()->SetActive(value);
    if (value) AnimatePing();
    else DisableBadgeImmediately();
}

double NotifBadge::FirstPingWait(double t, float interval, float resync) {
    if (!(interval > 0)) return 0;
    // The wait runs to the next multiple of the interval. With interval 5 and resync 1, t = 12
    // waits 3 and pings at 15. At t = 14.5 the wait of 0.5 is under the resync time and becomes
    // 5.5, so the ping comes at 20 and not right after the immediate one.
    double wait = interval - std::fmod(t, static_cast<double>(interval));
    if (wait < resync) wait += interval;
    return wait;
}

void NotifBadge::AnimatePing() {
    PlayPing();
    _pingLoop.Kill();
    auto config = RCService::GetNotifBadgeAnimationParametersConfig();
    // Without a config the interval is 0, so the badge pings just once.
    const float interval = config ? config->pingInterval : 0;
    // A zero or negative interval would loop without ever advancing time: no schedule then.
    if (!(interval > 0)) return;
    // The config cannot be null here, because a missing one has already returned through the
    // interval check.
    const float resync = config->pingResyncDuration;
    const double wait = FirstPingWait(Engine::Time::Time(), interval, resync);
    Engine::GameObject* owner = badgeGraphics ? badgeGraphics->GameObject() : GameObject();
    // The first wait is a delay, so it is waited before the first pass only.
    _pingLoop = Engine::Tweens::Sequence();
    // The callback comes before the interval, so the first scheduled ping falls right at the end
    // of the delay and the next ones one interval apart.
    _pingLoop.AppendCallback([this] { PlayPing(); }).AppendInterval(interval).SetLoops(-1, Engine::LoopType::Restart)
        .SetDelay(static_cast<float>(wait)).SetLink(owner);
}

void NotifBadge::PlayPing() {
    // Counted before the graphics check, so PingCount includes calls that had nothing to draw.
    ++_pingCount;
    _pingAnimation.Kill();
    if (!badgeGraphics) return;
    _pingAnimation = SDFRendererAnimationExtensions::DOAnimateStroke(*badgeGraphics, _PingAnimationParameters)
                         .SetEase(Engine::Ease::OutQuad)
                         .SetLink(badgeGraphics->GameObject());
}

void NotifBadge::OnDestroy() {
    // The loop and the shrink's completion both capture this component, so they must not outlive
    // it.
    _enableDisableAnimation.Kill();
    _pingAnimation.Kill();
    _pingLoop.Kill();
}

// Type descriptions of NotifBadge.h.
LEXORA_TYPE(NotifBadge, "NotifBadge") { t.Base<Engine::Component>(); }
