/*
 * Turns a statue's text recipe into a single mesh with its lighting baked in. ParseStatueRecipe
 * reads line by line, carrying the current colour into each part, and gives up at the first bad
 * line. BuildStatueMesh then hands each part to the builder for its kind, which appends vertices
 * through Add, where the normal is turned into a shade. The builders rely on the point counts the
 * parser enforces, so a recipe made by hand must keep to them too.
 */
#include "game/museumkit/StatueRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

using Engine::Color;
using Engine::Vector3;

// The whole word must be a finite number: "1.5x" is refused, and so is "inf", though from_chars
// can read it. `out` may have been written even when this returns false.
bool ToFloat(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// "a,b" or "a,b,c" into a point; `count` numbers exactly.
bool ToPoint(const std::string& word, int count, Vector3& out) {
    float v[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = word.find(',', start);
        const bool last = i == count - 1;
        // A comma must follow every number but the last. For two numbers, "1" fails at the first
        // step and "1,2,3" at the second.
        if (last != (comma == std::string::npos)) return false;
        if (!ToFloat(word.substr(start, last ? std::string::npos : comma - start), v[i])) return false;
        start = comma + 1;
    }
    // With two numbers z stays 0.
    out = {v[0], v[1], v[2]};
    return true;
}

// The light baked into the colours: a key light from the upper left in front, and a soft fill.
Engine::Color32 Lit(Color base, Vector3 normal) {
    const Vector3 key = Vector3(-0.45f, 0.6f, -0.66f).Normalized();
    const Vector3 fill = Vector3(0.7f, 0.1f, -0.7f).Normalized();
    const Vector3 n = normal.Normalized();
    // A face turned away from both lights keeps 0.24, so a channel of 0.9 becomes 0.216. The sum
    // can pass 1 slightly where both lights help, hence the clamp.
    const float light = 0.24f + 0.72f * std::max(0.0f, Vector3::Dot(n, key)) + 0.16f * std::max(0.0f, Vector3::Dot(n, fill));
    auto channel = [&](float c) { return std::clamp(c * light, 0.0f, 1.0f); };
    return Engine::Color32(Color(channel(base.r), channel(base.g), channel(base.b), 1));
}

// The normal only shades the vertex and is not stored, so faces that meet at a sharp edge need
// vertices of their own.
std::uint32_t Add(Engine::Mesh& mesh, Vector3 p, Vector3 n, Color colour) {
    Engine::UIVertex v;
    v.position = p;
    v.color = Lit(colour, n);
    return mesh.AddVertex(v);
}

// Joins `rows` rings of kStatueSegments + 1 vertices from `first` into a band of quads.
void Stitch(Engine::Mesh& mesh, std::uint32_t first, std::size_t rows) {
    // The last vertex of a ring repeats the first at the full turn, so the quads need no
    // wrap-around.
    const std::uint32_t ring = kStatueSegments + 1;
    // Written as i + 1 < rows because rows - 1 would wrap for an unsigned 0.
    for (std::uint32_t i = 0; i + 1 < rows; ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kStatueSegments); ++s) {
            // With `first` 0, the first quad has a = 0 and b = 41: triangles 0, 41, 42 and 42, 1,
            // 0.
            const std::uint32_t a = first + i * ring + s, b = a + ring;
            mesh.AddTriangle(a, b, b + 1);
            mesh.AddTriangle(b + 1, a + 1, a);
        }
}

void Lathe(Engine::Mesh& mesh, const StatuePart& part) {
    const auto& pr = part.points;
    const std::size_t rows = pr.size();
    // Taken before any vertex is added, as the mesh may already hold other parts.
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // The profile's slope at this point gives the normal's tilt.
        const Vector3 prev = pr[i == 0 ? 0 : i - 1], next = pr[i + 1 < rows ? i + 1 : i];
        // The profile should run from bottom to top: (1,0) to (1,2) gives dr = 0, dy = 2 and a
        // normal pointing outwards, while the reverse order points it inwards. An end point has
        // one neighbour and uses the slope on that side.
        const float dr = next.x - prev.x, dy = next.y - prev.y;
        for (int s = 0; s <= kStatueSegments; ++s) {
            const float a = 2.0f * Engine::Mathf::PI * static_cast<float>(s) / kStatueSegments;
            const float c = std::cos(a), sn = std::sin(a);
            const Vector3 p = part.origin + Vector3(pr[i].x * c * part.scale.x, pr[i].y, pr[i].x * sn * part.scale.y);
            // Outward normal of the surface of revolution (scaled ellipse: divide by the scales).
            Vector3 n(dy * c / std::max(part.scale.x, 1e-3f), -dr, dy * sn / std::max(part.scale.y, 1e-3f));
            // Coinciding neighbours leave no slope to normalise, so a fixed vertical normal stands
            // in.
            if (n.SqrMagnitude() < 1e-12f) n = Vector3(0, dr < 0 ? 1.0f : -1.0f, 0);
            Add(mesh, p, n, part.colour);
        }
    }
    Stitch(mesh, first, rows);
}

// Makes two caps, each a fan around the mean of the points, and one quad per edge for the walls.
void Extrude(Engine::Mesh& mesh, const StatuePart& part) {
    const auto& outline = part.points;
    Vector3 centre;
    for (const auto& p : outline) centre += p;
    centre *= 1.0f / static_cast<float>(outline.size());
    const float half = part.size / 2;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 n(0, 0, side);
        const std::uint32_t c = Add(mesh, part.origin + Vector3(centre.x, centre.y, side * half), n, part.colour);
        std::vector<std::uint32_t> ring;
        for (const auto& p : outline) ring.push_back(Add(mesh, part.origin + Vector3(p.x, p.y, side * half), n, part.colour));
        // The remainder joins the last point back to the first.
        for (std::size_t i = 0; i < ring.size(); ++i) mesh.AddTriangle(c, ring[i], ring[(i + 1) % ring.size()]);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector3 a = outline[i], b = outline[(i + 1) % outline.size()];
        // The edge turned by a right angle. In a unit square the edge (0,0) to (1,0) gives (0,-1),
        // which points away from the centre and is kept; walked the other way it gives (0,1) and
        // is flipped.
        Vector3 n(b.y - a.y, a.x - b.x, 0);
        // Outward whichever way the outline winds.
        if (Vector3::Dot(n, (a + b) * 0.5f - centre) < 0) n = -n;
        // Walls do not share the cap vertices, as those carry the cap's shade.
        const std::uint32_t v0 = Add(mesh, part.origin + Vector3(a.x, a.y, -half), n, part.colour);
        const std::uint32_t v1 = Add(mesh, part.origin + Vector3(a.x, a.y, half), n, part.colour);
        const std::uint32_t v2 = Add(mesh, part.origin + Vector3(b.x, b.y, half), n, part.colour);
        const std::uint32_t v3 = Add(mesh, part.origin + Vector3(b.x, b.y, -half), n, part.colour);
        mesh.AddTriangle(v0, v1, v2);
        mesh.AddTriangle(v2, v3, v0);
    }
}

// Points are used as they stand; `origin` is not added. At least two are needed.
void Sweep(Engine::Mesh& mesh, const StatuePart& part) {
    const auto& path = part.points;
    const std::size_t count = path.size();
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    const bool closed = Vector3::Distance(path.front(), path.back()) < 1e-5f;
    for (std::size_t i = 0; i < count; ++i) {
        // On a closed path the repeated end point is stepped over. For A B C A both the first and
        // last ring take their direction from C to B, so they coincide and the tube joins up.
        const std::size_t pi = i > 0 ? i - 1 : (closed ? count - 2 : 0);
        const std::size_t ni = i + 1 < count ? i + 1 : (closed ? 1 : i);
        Vector3 t = (path[ni] - path[pi]).Normalized();
        // Near the vertical, Up is almost parallel to the path and the cross product would
        // collapse, so the x axis takes over.
        Vector3 u = std::fabs(t.y) < 0.9f ? Vector3::Up() : Vector3(1, 0, 0);
        const Vector3 side = Vector3::Cross(t, u).Normalized();
        u = Vector3::Cross(side, t).Normalized();
        for (int s = 0; s <= kStatueSegments; ++s) {
            const float a = 2.0f * Engine::Mathf::PI * static_cast<float>(s) / kStatueSegments;
            // `side` and `u` are unit length and at right angles, so `n` has length 1 and `size`
            // is the true radius.
            const Vector3 n = side * std::cos(a) + u * std::sin(a);
            Add(mesh, path[i] + n * part.size, n, part.colour);
        }
    }
    Stitch(mesh, first, count);
}

}  // namespace

std::optional<StatueRecipe> ParseStatueRecipe(std::string_view text, std::string* error) {
    StatueRecipe recipe;
    Color colour{0.9f, 0.88f, 0.84f, 1};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    // Captures `number` by reference, so the message names the line being read at the time of
    // failure.
    auto fail = [&](const std::string& why) -> std::optional<StatueRecipe> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Cut before anything else is read, so a name cannot contain '#' either.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string& word = words[0];
        if (word == "name") {
            recipe.name = line.substr(line.find("name") + 4);
            // A bare "name" leaves nothing to find; npos then erases everything and the name is
            // empty.
            recipe.name.erase(0, recipe.name.find_first_not_of(' '));
            continue;
        }
        std::vector<float> numbers;
        // The colon must stand as a word of its own; without one this equals words.size(), which
        // the checks below use as "no colon".
        std::size_t colon = std::find(words.begin(), words.end(), ":") - words.begin();
        for (std::size_t i = 1; i < std::min(colon, words.size()); ++i) {
            float v = 0;
            if (!ToFloat(words[i], v)) return fail("not a number: " + words[i]);
            numbers.push_back(v);
        }
        if (word == "colour") {
            if (numbers.size() != 3 || colon != words.size()) return fail("colour needs three numbers");
            colour = Color(std::clamp(numbers[0], 0.0f, 1.0f), std::clamp(numbers[1], 0.0f, 1.0f),
                           std::clamp(numbers[2], 0.0f, 1.0f), 1);
            continue;
        }
        StatuePart part;
        // Copied into the part, so a later colour line leaves earlier parts alone.
        part.colour = colour;
        int dims = 2;
        std::size_t want = 0, least = 2;
        if (word == "lathe") { part.kind = StatuePart::Kind::Lathe; want = 5; }
        else if (word == "extrude") { part.kind = StatuePart::Kind::Extrude; want = 4; least = 3; }
        else if (word == "sweep") { part.kind = StatuePart::Kind::Sweep; want = 1; dims = 3; }
        else return fail("unknown word: " + word);
        // "extrude 0.2 0 1 0 : 0,0 1,0 0,1" passes with four numbers and three points.
        if (colon == words.size() || numbers.size() != want) return fail(word + " needs " + std::to_string(want) + " numbers, then ':'");
        for (std::size_t i = colon + 1; i < words.size(); ++i) {
            Vector3 p;
            // A blank inside a point splits it: "0, 1" arrives as "0," and "1", and is refused.
            if (!ToPoint(words[i], dims, p)) return fail("not a point: " + words[i]);
            part.points.push_back(p);
        }
        if (part.points.size() < least) return fail(word + " needs at least " + std::to_string(least) + " points");
        if (part.kind == StatuePart::Kind::Lathe) {
            part.origin = {numbers[0], numbers[1], numbers[2]};
            part.scale = {numbers[3], numbers[4]};
        } else if (part.kind == StatuePart::Kind::Extrude) {
            part.size = numbers[0];
            part.origin = {numbers[1], numbers[2], numbers[3]};
        } else {
            part.size = numbers[0];
        }
        recipe.parts.push_back(std::move(part));
    }
    if (recipe.parts.empty()) {
        number = 0;
        return fail("no parts");
    }
    return recipe;
}

Engine::Mesh BuildStatueMesh(const StatueRecipe& recipe) {
    Engine::Mesh mesh;
    for (const auto& part : recipe.parts) {
        switch (part.kind) {
            case StatuePart::Kind::Lathe: Lathe(mesh, part); break;
            case StatuePart::Kind::Extrude: Extrude(mesh, part); break;
            case StatuePart::Kind::Sweep: Sweep(mesh, part); break;
        }
    }
    return mesh;
}
