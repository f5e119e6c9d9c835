/*
 * Checks the geometry that AppendFilled and AppendSliced add to a mesh by measuring it instead of
 * comparing whole vertex lists. Area sums the triangles and Inside bounds the vertices, so
 * together they show that a shape covers the expected share of its rect without spilling over,
 * however it is cut into triangles. The sliced test also reads one vertex by index, so it depends
 * on the order in which vertices are appended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteMesh.h"

using namespace Engine;
using namespace Engine::SpriteMesh;

namespace {

// Half the cross product of two edges, summed per index triple. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so an overlap shows up as too much area.
float Area(const Mesh& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

// An empty mesh passes, so this check means something only next to an area check.
bool Inside(const Mesh& m, const Rect& r) {
    for (const auto& v : m.vertices)
        if (v.position.x < r.xMin() - 1e-3f || v.position.x > r.xMax() + 1e-3f || v.position.y < r.yMin() - 1e-3f ||
            v.position.y > r.yMax() + 1e-3f)
            return false;
    return true;
}

}  // namespace

TEST(SpriteMeshTest, RadialFillCoversItsShareOfTheRect) {
    const Rect rect(10, 20, 80, 40);
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            // Starts at one eighth, 80 * 40 / 8 = 400 units of area; a fill of zero is checked
            // after the loops, where no vertices may be added.
            for (int eighths = 1; eighths <= 8; ++eighths) {
                SCOPED_TRACE(testing::Message() << "origin " << origin << " cw " << clockwise << " " << eighths << "/8");
                Mesh m;
                AppendFilled(m, rect, nullptr, Color32(), {FillMethod::Radial360, origin, eighths / 8.0f, clockwise});
                EXPECT_NEAR(Area(m), rect.width * rect.height * eighths / 8.0f, 0.01f);
                EXPECT_TRUE(Inside(m, rect));
            }
        }
    }
    Mesh none;
    AppendFilled(none, rect, nullptr, Color32(), {FillMethod::Radial360, 0, 0.0f});
    EXPECT_TRUE(none.vertices.empty());
}

TEST(SpriteMeshTest, SlicedBordersShrinkWhenTheRectIsSmall) {
    auto tex = Texture::Create(8, 8);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100, Vector4(3, 3, 3, 3));
    struct Case {
        Rect rect;
        float multiplier;
        float leftEdge;   // x of the first inner column
    };
    const Case cases[] = {
        {Rect(0, 0, 40, 40), 1, 3},
        {Rect(0, 0, 40, 40), 2, 1.5f},    // a higher multiplier makes borders thinner
        {Rect(0, 0, 4, 4), 1, 2},         // 3 + 3 > 4: both shrink to 2
    };
    for (const auto& c : cases) {
        Mesh m;
        AppendSliced(m, c.rect, *sprite, Color32(), c.multiplier);
        EXPECT_NEAR(Area(m), c.rect.width * c.rect.height, 1e-3f);
        EXPECT_TRUE(Inside(m, c.rect));
        // The second vertex column of the first quad's right side.
        EXPECT_NEAR(m.vertices[2].position.x, c.leftEdge, 1e-4f);
        // Only the position shrinks with the border: the texture coordinate stays at 3 of 8
        // texels, 0.375, in all the cases.
        EXPECT_NEAR(m.vertices[2].uv0.x, 3.0f / 8.0f, 1e-6f);
    }
    Mesh hollow;
    AppendSliced(hollow, Rect(0, 0, 40, 40), *sprite, Color32(), 1, false);
    // Without the centre a frame 3 units wide remains: 1600 - 1156 = 444.
    EXPECT_NEAR(Area(hollow), 40 * 40 - 34 * 34, 1e-2f);
}
