/*
 * Implements the arithmetic behind the engine's vectors, quaternions, colours and matrices, then
 * describes those types to the type registry. Matrices act on column vectors, so in a * b the
 * right-hand one applies first; quaternion products follow the same order. Storage is
 * m[column][row], while At() takes row, then column. The matrix builders start from a default
 * Matrix4x4 and write only the cells that differ from the identity. Angles come in and go out in
 * degrees and are turned to radians inside.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace Mathf {

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 near 1000. The Epsilon term is a
    // floor for values near zero; without it two zeros would fail the strict comparison.
    return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Round(float v) { return std::nearbyint(v); }   // default rounding mode: halves to even

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// floor, unlike truncation, wraps negative input upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp
// catches results that rounding pushes just outside the range. The length must not be zero.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the second half of the doubled range back down: with length 3, t = 4 gives 3 - |4 - 3|
    // = 2.
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself ends the movement exactly, with no overshoot or rounding
    // remainder. A negative maxDelta never passes this test for a finite distance and moves away
    // from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace Mathf

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    return m > 1e-05f ? *this / m : Vector2();
}

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    // Too short a vector has no dependable direction, so it gives the default vector instead of a
    // division by nearly zero.
    return m > 1e-05f ? *this / m : Vector3();
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // Turns about z first, then x, then y. EulerAngles() is derived from this order, so the two
    // must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // With x near 90 or -90 degrees, the y and z turns share one axis and cannot be told apart.
    // The whole turn is given to y and z is set to 0.
    if (std::fabs(sinX) > 0.9999f) {
        ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    auto norm = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        // fmod keeps the sign, so a negative angle needs one more turn: -90 becomes 270.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        return d;
    };
    return {norm(ex), norm(ey), norm(ez)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < Mathf::Epsilon) return Identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosTheta = Dot(a, b);
    // Negating one end leaves its rotation the same but makes the blend take the shorter way
    // round.
    if (cosTheta < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosTheta = -cosTheta; }
    // For nearly equal rotations the sine below approaches zero and the division loses its
    // meaning, so a straight blend, brought back to unit length, takes over.
    if (cosTheta > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Blends the components in a straight line and normalizes. It follows the same short way as
// Slerp(), but the angle does not advance evenly with t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
}

// Gives q * v * inverse(q) for a unit quaternion with two cross products, without building the
// full products. A quaternion of another length would distort the result.
Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Color32::Color32(Color c) {
    // Clamped before scaling so that out-of-range channels cannot wrap in the byte: 1.5 gives 255,
    // and 0.5 gives 127.5, rounded to 128.
    auto ch = [](float f) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    r = ch(c.r); g = ch(c.g); b = ch(c.b); a = ch(c.a);
}

namespace ColorUtility {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Takes a colour name in any letter case, or "#" with 3, 4, 6 or 8 hex digits. When it returns
// false, out is left as it was.
bool TryParseHtmlString(const std::string& text, Color& out) {
    static const std::unordered_map<std::string, Color> names = {
        {"red", {1, 0, 0, 1}}, {"cyan", {0, 1, 1, 1}}, {"blue", {0, 0, 1, 1}}, {"darkblue", {0, 0, 0.627451f, 1}},
        {"lightblue", {0.678431f, 0.847059f, 0.901961f, 1}}, {"purple", {0.501961f, 0, 0.501961f, 1}},
        {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}}, {"fuchsia", {1, 0, 1, 1}}, {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}}, {"silver", {0.752941f, 0.752941f, 0.752941f, 1}}, {"grey", {0.501961f, 0.501961f, 0.501961f, 1}},
        {"gray", {0.501961f, 0.501961f, 0.501961f, 1}}, {"black", {0, 0, 0, 1}}, {"orange", {1, 0.647059f, 0, 1}},
        {"brown", {0.647059f, 0.164706f, 0.164706f, 1}}, {"maroon", {0.501961f, 0, 0, 1}}, {"green", {0, 0.501961f, 0, 1}},
        {"olive", {0.501961f, 0.501961f, 0, 1}}, {"navy", {0, 0, 0.501961f, 1}}, {"teal", {0, 0.501961f, 0.501961f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = names.find(lower);
        if (it == names.end()) return false;
        out = it->second;
        return true;
    }
    std::string h = text.substr(1);
    // Checked before any conversion, so the -1 of Hex() never enters the sums below.
    for (char c : h)
        if (Hex(c) < 0) return false;
    // Alpha stays 255 for the forms that do not give it.
    int v[4] = {255, 255, 255, 255};
    if (h.size() == 3 || h.size() == 4) {
        // Times 17 doubles the digit, as in the short form: "8" is 8 * 17 = 136, the same as "88".
        for (std::size_t i = 0; i < h.size(); ++i) v[i] = Hex(h[i]) * 17;
    } else if (h.size() == 6 || h.size() == 8) {
        for (std::size_t i = 0; i < h.size() / 2; ++i) v[i] = Hex(h[2 * i]) * 16 + Hex(h[2 * i + 1]);
    } else {
        return false;
    }
    out = Color32(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                  static_cast<std::uint8_t>(v[3]));
    return true;
}

std::string ToHtmlStringRGB(Color c) {
    Color32 k(c);
    // Room for six digits and the terminator; a byte never prints as more than two.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", k.r, k.g, k.b);
    return buf;
}

std::string ToHtmlStringRGBA(Color c) {
    Color32 k(c);
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", k.r, k.g, k.b, k.a);
    return buf;
}

}  // namespace ColorUtility

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3][0] = t.x; r.m[3][1] = t.y; r.m[3][2] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
    return r;
}

// Expects a unit quaternion. The components are doubled first, so the factor 2 of the rotation
// formula is already in each product.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x = q.x * 2, y = q.y * 2, z = q.z * 2;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z, xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r;
    r.At(0, 0) = 1 - (yy + zz); r.At(1, 0) = xy + wz;       r.At(2, 0) = xz - wy;
    r.At(0, 1) = xy - wz;       r.At(1, 1) = 1 - (xx + zz); r.At(2, 1) = yz + wx;
    r.At(0, 2) = xz + wy;       r.At(1, 2) = yz - wx;       r.At(2, 2) = 1 - (xx + yy);
    return r;
}

// A point is scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

// Maps the box to -1 to 1 on each axis, for a view along negative z: z = -n becomes -1 and z = -f
// becomes 1. Opposite sides must differ, or the divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    o.At(0, 0) = 2 / (r - l); o.At(1, 1) = 2 / (t - b); o.At(2, 2) = -2 / (f - n);
    o.At(0, 3) = -(r + l) / (r - l); o.At(1, 3) = -(t + b) / (t - b); o.At(2, 3) = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    float c = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad / 2);
    Matrix4x4 p;
    p.At(0, 0) = c / aspect; p.At(1, 1) = c; p.At(2, 2) = -(f + n) / (f - n); p.At(2, 3) = -2 * f * n / (f - n);
    // Puts -z into w, so the division in MultiplyPoint() shrinks distant points. The 1 of the
    // identity in the last cell has to be cleared for that.
    p.At(3, 2) = -1; p.At(3, 3) = 0;
    return p;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w of 0 has no finite point, so the values stay undivided; a w of 1 needs no division.
    if (w != 0 && w != 1) { x /= w; y /= w; z /= w; }
    return {x, y, z};
}

// Ignores the bottom row, which is right for placements such as TRS() builds. A Perspective()
// matrix needs MultiplyPoint() for its division.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column: a direction turns and scales but does not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.At(row, k) * b.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan on a copy; a singular matrix gives the zero matrix.
    double a[4][8];
    // The left half holds the matrix and the right half the identity. Row steps that turn the left
    // into the identity turn the right into the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) { a[r][c] = At(r, c); a[r][c + 4] = r == c ? 1 : 0; }
    for (int c = 0; c < 4; ++c) {
        // The largest remaining entry of the column becomes the pivot, which avoids a zero divisor
        // and limits rounding error.
        int piv = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-12) {
            Matrix4x4 z;
            for (auto& col : z.m) for (auto& v : col) v = 0;
            return z;
        }
        if (piv != c) for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[piv][k]);
        // Copied because the loop overwrites a[c][c] while later entries still need the old value;
        // f below is copied for the same reason.
        double d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            double f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.At(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

}  // namespace Engine

// Type descriptions of Math.h.
namespace Engine {
// The fields are named by hand in these blocks, so a member added to one of the types must be
// listed here too if it is to be described.
LEXORA_TYPE(Vector2, "Engine.Vector2") { t.Module("Engine").Kind(TypeKind::Vector2); LEXORA_FIELD(x); LEXORA_FIELD(y); }
LEXORA_TYPE(Vector3, "Engine.Vector3") { t.Module("Engine").Kind(TypeKind::Vector3); LEXORA_FIELD(x); LEXORA_FIELD(y); LEXORA_FIELD(z); }
LEXORA_TYPE(Vector4, "Engine.Vector4") {
    t.Module("Engine").Kind(TypeKind::Vector4);
    LEXORA_FIELD(x); LEXORA_FIELD(y); LEXORA_FIELD(z); LEXORA_FIELD(w);
}
LEXORA_TYPE(Vector2Int, "Engine.Vector2Int") { t.Module("Engine").Kind(TypeKind::Vector2Int); LEXORA_FIELD(x); LEXORA_FIELD(y); }
LEXORA_TYPE(Vector3Int, "Engine.Vector3Int") {
    t.Module("Engine").Kind(TypeKind::Vector3Int);
    LEXORA_FIELD(x); LEXORA_FIELD(y); LEXORA_FIELD(z);
}
LEXORA_TYPE(Rect, "Engine.Rect") {
    t.Module("Engine").Kind(TypeKind::Rect);
    LEXORA_FIELD(x); LEXORA_FIELD(y); LEXORA_FIELD(width); LEXORA_FIELD(height);
}
LEXORA_TYPE(Quaternion, "Engine.Quaternion") {
    t.Module("Engine").Kind(TypeKind::Quaternion);
    LEXORA_FIELD(x); LEXORA_FIELD(y); LEXORA_FIELD(z); LEXORA_FIELD(w);
}
LEXORA_TYPE(Color, "Engine.Color") {
    t.Module("Engine").Kind(TypeKind::Color);
    LEXORA_FIELD(r); LEXORA_FIELD(g); LEXORA_FIELD(b); LEXORA_FIELD(a);
}
}  // namespace Engine
