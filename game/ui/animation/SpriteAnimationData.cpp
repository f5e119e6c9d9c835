/*
 * Turns a range of sprite indices into a sequence of timed callbacks, each putting one sprite on
 * an image. Two constructors compute indices and delegate to the first, which alone marks the data
 * valid. DOAnimation walks from start to end index and passes every step through ConvertIndex, so
 * indices may lie outside the array and the repeat type picks the sprite shown.
 */
#include "game/ui/animation/SpriteAnimationData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/Graphic.h"

SpriteAnimationData::SpriteAnimationData(const Sprites& sprites, int startIndex, int endIndex, float duration, RepeatType repeatType) {
    // An empty array leaves the defaults in place, so the object stays invalid and DOAnimation
    // yields nothing.
    if (sprites.empty()) return;
    _sprites = sprites;
    _startIndex = startIndex;
    _endIndex = endIndex;
    _duration = duration;
    _repeatType = repeatType;
    _isValid = true;
}

SpriteAnimationData::SpriteAnimationData(const Sprites& sprites, float duration, RepeatType repeatType)
    : SpriteAnimationData(sprites, 0, static_cast<int>(sprites.size()) - 1, duration, repeatType) {}

SpriteAnimationData::SpriteAnimationData(const Sprites& sprites, float startNormalizedTime, float endNormalizedTime, float duration,
                                         RepeatType repeatType)
    : SpriteAnimationData(sprites, ToIndex(startNormalizedTime, static_cast<int>(sprites.size())),
                          ToIndex(endNormalizedTime, static_cast<int>(sprites.size())), duration, repeatType) {}

int SpriteAnimationData::ToIndex(float normalizedTime, int spritesCount) {
    if (spritesCount < 2) return 0;
    // Rounds down: with 5 sprites 0.5 gives index 2 and 0.99 still gives 3, so the last sprite
    // needs a full 1.0.
    return static_cast<int>(std::floor(std::clamp(normalizedTime, 0.0f, 1.0f) * static_cast<float>(spritesCount - 1)));
}

int SpriteAnimationData::ConvertIndex(int index, int count, RepeatType repeatType) {
    if (count <= 0) return 0;
    switch (repeatType) {
        case RepeatType::Clamp: return std::clamp(index, 0, count - 1);
        // C++ keeps the sign in %, hence the second step: index -1 of 4 gives -1, then 3.
        case RepeatType::Loop: return ((index % count) + count) % count;
        case RepeatType::Yoyo: {
            if (count == 1) return 0;
            // One trip there and back without doubling the ends: 4 sprites give p = 6 and the
            // order 0 1 2 3 2 1. A count of 1 would make p zero, so it returns earlier.
            const int p = 2 * count - 2;
            const int j = ((index % p) + p) % p;
            return j < count ? j : p - j;
        }
    }
    return 0;
}

std::optional<Engine::Sequence> SpriteAnimationData::DOAnimation(Engine::Image* target) const {
    // Written as a negated comparison so that a NaN duration is refused too.
    if (!_isValid || !target || target->IsDestroyed() || !(_duration > 0)) return std::nullopt;
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetTarget(target);
    const int n = std::abs(_endIndex - _startIndex) + 1;
    // Frame k starts at k * step, so 4 frames over 1 s change at 0, 0.25, 0.5 and 0.75.
    const float step = _duration / static_cast<float>(n);
    const int direction = _endIndex >= _startIndex ? 1 : -1;
    std::weak_ptr<Engine::Component> alive = target->WeakHandle();
    const int count = static_cast<int>(_sprites.size());
    for (int k = 0; k < n; ++k) {
        const int i = _startIndex + direction * k;
        auto sprite = _sprites[static_cast<std::size_t>(ConvertIndex(i, count, _repeatType))];
        s.InsertCallback(static_cast<float>(k) * step, [alive, target, sprite] {
            // The image may be gone when a frame fires, so the raw pointer is used only after the
            // weak handle locks.
            if (auto a = alive.lock(); a && !a->IsDestroyed()) target->SetSprite(sprite);
        });
    }
    return s;
}
