// The statues' shapes: a small text recipe per statue (data/statues/<id>.txt) built into one mesh,
// lit by shading baked into the vertex colours.
//
// A recipe is lines of words; '#' starts a comment. Lengths are in statue units (the bust about two
// high, standing on y = 0, facing −z):
//   name <text>                                   the statue's working name (not shown)
//   colour <r> <g> <b>                            0..1, for the parts that follow
//   lathe <x> <y> <z> <sx> <sz> : <r,y> …         a profile turned about the vertical axis through
//                                                 (x, y, z); radii scaled by sx across and sz in depth
//   extrude <depth> <x> <y> <z> : <x,y> …         an outline in the x-y plane (star-shaped about its
//                                                 centroid) pushed through `depth`, centred on z
//   sweep <radius> : <x,y,z> …                    a tube along the points (closed when the last is the first)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

struct StatuePart {
    enum class Kind { Lathe, Extrude, Sweep };
    Kind kind = Kind::Lathe;
    Engine::Color colour{0.9f, 0.88f, 0.84f, 1};
    Engine::Vector3 origin;
    Engine::Vector2 scale{1, 1};          // lathe: across (x) and in depth (z)
    float size = 0;                       // extrude: depth; sweep: tube radius
    std::vector<Engine::Vector3> points;  // lathe (r, y), extrude (x, y), sweep (x, y, z)
};

struct StatueRecipe {
    std::string name;
    std::vector<StatuePart> parts;
};

// Null with `error` naming the line when the text is not a recipe (an unknown word, a bad number,
// too few points, no parts).
std::optional<StatueRecipe> ParseStatueRecipe(std::string_view text, std::string* error = nullptr);

// Segments around a lathe and a tube.
inline constexpr int kStatueSegments = 40;

// The recipe's triangles; each vertex coloured by its part's colour times the baked light.
Engine::Mesh BuildStatueMesh(const StatueRecipe& recipe);
