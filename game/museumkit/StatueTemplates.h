// The twelve statue templates "Statues/0" … "Statues/11" (a statue id is its month minus one): a
// StatueView at the root with the mesh built from data/statues/<id>.txt.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/RenderTypes.h"

namespace StatueTemplates {

inline constexpr int kCount = 12;
inline constexpr const char* kPathPrefix = "Statues/";

// The id of a statue id text: "0" … "11" in plain decimal, else none.
std::optional<int> ParseId(std::string_view id);
// Registers every template whose recipe reads (a bad or missing one is logged and left out); once.
void Register();
// The statue's mesh, built once; null when its recipe is missing or does not read.
std::shared_ptr<const Engine::Mesh> MeshOf(int id);

}  // namespace StatueTemplates
