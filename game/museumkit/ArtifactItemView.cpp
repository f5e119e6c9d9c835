#include "game/museumkit/ArtifactItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace {
// A button's face takes taps only once something listens to it (in the shop the item's own button does).
void Bind(BaseButtonView* button, std::function<void()> onTap) {
    if (!button || !onTap) return;
    if (auto* face = button->GameObject()->GetComponent<Engine::Image>()) face->SetRaycastTarget(true);
    BaseButtonModel model(Quenor::Kelvar::Callback<>(std::move(onTap)));
    button->InitializeButton(model);   // the pointer's taps reach it only through its actions
}
}  // namespace

void ArtifactItemView::BindPaintingTap(std::function<void()> onTap) { Bind(artifactButton, std::move(onTap)); }
void ArtifactItemView::BindBackgroundTap(std::function<void()> onTap) { Bind(backgroundButton, std::move(onTap)); }

void ArtifactItemView::SetPaintingVisible(bool visible) {
    if (artifact) artifact->GameObject()->SetActive(visible);
}

void ArtifactItemView::SetRightWingOpen(bool on) {
    if (rightSideObj) rightSideObj->SetActive(on);
}

void ArtifactItemView::SetLeftWingOpen(bool on) {
    if (leftSideObj) leftSideObj->SetActive(on);
}

namespace ArtifactTemplates {

using namespace TemplateBuilders;

void Register(const std::string& artifactId) {
    const std::string name = std::string(Prefix) + artifactId;
    if (Engine::Templates::Exists(name)) return;
    const std::string sprite = "artifact_" + artifactId;
    Engine::Templates::Register(name, [artifactId, sprite](Engine::GameObject& root) {
        auto* rect = Stretch(&root);
        auto* view = root.AddComponent<ArtifactItemView>();
        view->rectTransform = rect;
        view->ArtifactId = artifactId;
        // The background behind the picture (taps on it collapse the room's text panel).
        auto* background = Picture("Background", &root, nullptr, Engine::Color(0, 0, 0, 0));
        Stretch(background->GameObject());
        view->backgroundButton = ButtonOn<BaseButtonView>(background);
        background->SetRaycastTarget(false);
        // Slim gold pillars at the gallery's ends, hidden elsewhere.
        for (bool left : {true, false}) {
            auto* wing = Picture(left ? "LeftSide" : "RightSide", &root, nullptr, Hex("#D9A441", 0.55f));
            Place(wing->GameObject(), {left ? 0.0f : 1.0f, 0.5f}, {left ? -18.0f : 18.0f, 0}, {4, 180});
            wing->GameObject()->SetActive(false);
            (left ? view->leftSideObj : view->rightSideObj) = wing->GameObject();
        }
        view->image = Picture("Picture", &root, sprite.c_str());
        view->image->SetPreserveAspect(true);
        view->artifact = Stretch(view->image->GameObject());
        view->artifactButton = ButtonOn<BaseButtonView>(view->image);
        view->image->SetRaycastTarget(false);
    });
}

}  // namespace ArtifactTemplates

// Type descriptions of ArtifactItemView.h.
LEXORA_TYPE(ArtifactItemView, "ArtifactItemView") { t.Base<Engine::Component>().Interface<IRoomElement>(); }
