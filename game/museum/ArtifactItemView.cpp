/*
 * Registers, under a name made from the artifact's id, a template that builds a stretched picture
 * with an ArtifactItemView on its root.
 */
#include "game/museum/ArtifactItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/museum/HeritageService.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace ArtifactTemplates {

void Register(const std::string& artifactId, const std::string& heritageId) {
    const std::string name = std::string(HeritageService::TEMPLATE_PREFIX) + artifactId;
    if (Engine::Templates::Exists(name)) return;
    const std::string sprite = "artifact_heritage_" + heritageId;
    // The builder may run long after this call has returned, so it captures its own copies of the
    // id and sprite name; the parameters are references that may be gone by then.
    Engine::Templates::Register(name, [artifactId, sprite](Engine::GameObject& root) {
        auto* rect = TemplateBuilders::Stretch(&root);
        auto* view = root.AddComponent<ArtifactItemView>();
        view->rectTransform = rect;
        view->ArtifactId = artifactId;
        view->image = TemplateBuilders::Picture("Picture", &root, sprite.c_str());
        view->image->SetPreserveAspect(true);
        TemplateBuilders::Stretch(view->image->GameObject());
    });
}

}  // namespace ArtifactTemplates
