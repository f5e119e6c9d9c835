// An artifact's display: its picture, copied from the template "Artifacts/" + id. The templates of the
// catalogue's artifacts are made on first use, each showing the picture of its heritage.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

class ArtifactItemView : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::Image* image = nullptr;
    std::string ArtifactId;
};

namespace ArtifactTemplates {
// Registers "Artifacts/" + artifactId once; the picture is "artifact_heritage_" + heritageId.
void Register(const std::string& artifactId, const std::string& heritageId);
}  // namespace ArtifactTemplates

LEXORA_TYPE(ArtifactItemView, "ArtifactItemView") { t.Base<Engine::Component>(); }
