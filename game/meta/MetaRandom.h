// The meta layer's random choices (shuffles, a painting picked for the player) come from one source
// that tests replace with a seeded one.
#pragma once

#include <functional>

struct MetaRandom {
    // A value in [0, 1].
    using Source = std::function<float()>;

    static float Value();
    // 0 … count - 1 (0 when count is below 1).
    static int Index(int count);
    // Null: the shared generator again.
    static void SetSource(Source source);
};
