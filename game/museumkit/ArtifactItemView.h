// An artifact's display: its picture, copied from the template "Artifacts/" + id. The templates of the
// catalogue's artifacts are made on first use, each showing the artifact's own picture. In a heritage
// room it is one gallery element: side wings at the gallery's ends, its picture tappable for the zoom.
// Its optional preview follows the description's opening; without one the room scales the picture.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/museumkit/IRoomElement.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine
class BaseButtonView;

struct HeritageScrollData {
    float artifactExpendedScale = 0.7f;
    float artifactCollapsedScale = 1;
    float artifactExpendedY = 40;
    float artifactCollapsedY = 0;
};

class ArtifactItemView : public Engine::Component, public IRoomElement {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::GameObject* leftSideObj = nullptr;
    Engine::GameObject* rightSideObj = nullptr;
    Engine::RectTransform* artifact = nullptr;   // the picture's rect
    Engine::Image* image = nullptr;
    HeritageScrollData scrollData;
    IRoomElementPreview* preview = nullptr;      // optional
    BaseButtonView* artifactButton = nullptr;     // optional
    BaseButtonView* backgroundButton = nullptr;   // optional
    int maxBodyLines = 6;
    std::string ArtifactId;

    Engine::RectTransform* RectTransform() const override { return rectTransform; }
    Engine::RectTransform* PaintingRect() const override { return artifact; }
    ViewportDragHandler* GetViewportDragHandler() const override { return nullptr; }
    int BodyMaxLines() const override { return maxBodyLines; }
    void EnableInput() override {}
    void DisableInput() override {}
    void ResetExpansion() override {}
    void SetVisibility(float scrollPercentage) override {
        if (preview) preview->SetVisibility(scrollPercentage);
    }
    void SetExpansionProgress(float) override {}
    void SetBodyExpanded(bool) override {}
    void BindPaintingTap(std::function<void()> onTap) override;
    void BindBackgroundTap(std::function<void()> onTap);
    void SetPaintingVisible(bool visible) override;
    void SetRightWingOpen(bool on);
    void SetLeftWingOpen(bool on);
};

namespace ArtifactTemplates {
inline constexpr const char* Prefix = "Artifacts/";
// Registers Prefix + artifactId once; the picture is "artifact_" + artifactId.
void Register(const std::string& artifactId);
}  // namespace ArtifactTemplates

LEXORA_DECLARE_TYPE(ArtifactItemView);
