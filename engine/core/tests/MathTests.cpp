/*
 * Checks the engine's rotations, matrices, HTML colour parsing and rounding against values worked
 * out by hand, with tolerances where floats lose digits.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Math, EulerRoundTripsAndRotatesVectors) {
    // A quarter turn about z takes the x axis to the y axis.
    Quaternion q = Quaternion::Euler(0, 0, 90);
    Vector3 v = q * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    Vector3 e = Quaternion::Euler(10, 20, 30).EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(Math, MatrixInverseUndoesTRS) {
    Matrix4x4 m = Matrix4x4::TRS({3, -2, 1}, Quaternion::Euler(0, 30, 45), {2, 2, 2});
    Vector3 p(1, 2, 3);
    Vector3 back = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 2, 1e-4);
    EXPECT_NEAR(back.z, 3, 1e-4);
}

TEST(Math, HtmlColours) {
    struct Case { const char* text; bool ok; Color32 want; };
    // A short form doubles each digit, so #0f0 reads as 00FF00, and a missing alpha means 255.
    // Five digits fit no form.
    const Case cases[] = {
        {"#FF000080", true, {255, 0, 0, 128}}, {"#0f0", true, {0, 255, 0, 255}},
        {"#12345", false, {}},                  {"white", true, {255, 255, 255, 255}},
        {"#GG0000", false, {}},                 {"", false, {}},
    };
    for (const auto& c : cases) {
        Color out;
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Color32(out), c.want) << c.text;
        }
    }
    // Half of 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(1, 0.5f, 0, 1)), "FF8000FF");
}

TEST(Math, RoundHalvesToEven) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // Rounding away from zero would give -3 here.
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
}
