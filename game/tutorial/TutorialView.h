// The gameplay tutorials' layer above the board: one text line, one tooltip box and a canvas group
// for the alpha of the whole layer; its factory and its template.
#pragma once

#include <memory>
#include <string>

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/InfoBox.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine
class QuenorTMP;

class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual InfoBoxLarge* InfoBox() const = 0;
    // The box has no operations of its own yet: the view writes, places, opens and closes it. It
    // hangs `gap` under `under`, centred on it, and follows it while open: the HUD it points at may
    // still be coming in.
    virtual void OpenInfoBox(const std::string& text, Engine::RectTransform* under, float gap) = 0;
    virtual void CloseInfoBox() = 0;
};

class TutorialView : public Engine::Component, public ITutorialView {
public:
    // The info text's place: its box hangs from just under the HUD's reach, its lines from the box's
    // top, so a second line grows away from the word preview over the board.
    static constexpr float InfoTextY = -150;
    QuenorTMP* _infoText = nullptr;
    Engine::CanvasGroup* _infoCanvasGroup = nullptr;
    InfoBoxLarge* _infoBox = nullptr;
    QuenorTMP* _infoBoxText = nullptr;

    Engine::CanvasGroup* CanvasGroup() const override { return _infoCanvasGroup; }
    QuenorTMP* InfoText() const override { return _infoText; }
    InfoBoxLarge* InfoBox() const override { return _infoBox; }
    void OpenInfoBox(const std::string& text, Engine::RectTransform* under, float gap) override;
    void CloseInfoBox() override;
    bool InfoBoxOpen() const;
    void LateUpdate() override;

private:
    void PlaceInfoBox();
    std::weak_ptr<Engine::Component> _under;
    float _underGap = 0;
};

// Copies the view's template under the parent; the view is not pooled, a view that comes back is destroyed.
class TutorialViewFactory : public Quenor::Kelvar::ObjectFactory<TutorialView>, public Quenor::Kelvar::IViewSource<ITutorialView> {
public:
    ITutorialView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<TutorialView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ITutorialView* view) override {
        if (auto* v = dynamic_cast<TutorialView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<TutorialView>::Spawn;
};

namespace TutorialViewTemplate {
inline constexpr const char* Name = "Shell/TutorialView";
// A full-screen layer of the 540 x 960 reference: the text line anchored at 70 % of the height (above
// the board), the tooltip box hidden.
void Build(Engine::GameObject& root);
void Register();
}  // namespace TutorialViewTemplate

LEXORA_DECLARE_TYPE(ITutorialView);
LEXORA_DECLARE_TYPE(TutorialView);
LEXORA_DECLARE_TYPE(TutorialViewFactory);
