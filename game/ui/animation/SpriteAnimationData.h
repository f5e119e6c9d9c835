// A flip-book on a UI image: an index range walked over an array of sprites, one frame callback per
// index, as a sequence the caller places in its own.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
}

class SpriteAnimationData {
public:
    enum class RepeatType { Clamp = 0, Loop = 1, Yoyo = 2 };
    using Sprites = std::vector<std::shared_ptr<Engine::Sprite>>;

    SpriteAnimationData() = default;
    SpriteAnimationData(const Sprites& sprites, int startIndex, int endIndex, float duration, RepeatType repeatType = RepeatType::Clamp);
    SpriteAnimationData(const Sprites& sprites, float duration, RepeatType repeatType = RepeatType::Clamp);
    SpriteAnimationData(const Sprites& sprites, float startNormalizedTime, float endNormalizedTime, float duration,
                        RepeatType repeatType = RepeatType::Clamp);

    bool IsValid() const { return _isValid; }
    int StartIndex() const { return _startIndex; }
    int EndIndex() const { return _endIndex; }

    // None when invalid, without a live image, or with a duration of 0 or less.
    std::optional<Engine::Sequence> DOAnimation(Engine::Image* target) const;

    static int ToIndex(float normalizedTime, int spritesCount);
    static int ConvertIndex(int index, int spritesCount, RepeatType repeatType);

private:
    Sprites _sprites;
    int _startIndex = 0;
    int _endIndex = 0;
    float _duration = 0;
    RepeatType _repeatType = RepeatType::Clamp;
    bool _isValid = false;
};
