/*
 * Builds the tutorial layer as a template and runs its tooltip. OpenInfoBox stores the target
 * weakly, places the box and shows it; while the box is open LateUpdate places it again, so it
 * follows a moving target until CloseInfoBox drops the handle. The layer and its text and box
 * graphics take no touches.
 */
#include "game/tutorial/TutorialView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Places the box before showing it, so it does not appear at its old position first. Without a
// target it opens where it last stood, which is the middle of the layer if it was never moved.
void TutorialView::OpenInfoBox(const std::string& text, Engine::RectTransform* under, float gap) {
    if (!_infoBox) return;
    if (_infoBoxText) _infoBoxText->SetText(text);
    _under = under ? under->WeakHandle() : std::weak_ptr<Engine::Component>();
    _underGap = gap;
    PlaceInfoBox();
    _infoBox->GameObject()->SetActive(true);
}

void TutorialView::CloseInfoBox() {
    _under.reset();
    if (_infoBox) _infoBox->GameObject()->SetActive(false);
}

// After the frame's tweens: the box stays where its target has moved to.
void TutorialView::LateUpdate() {
    if (InfoBoxOpen()) PlaceInfoBox();
}

void TutorialView::PlaceInfoBox() {
    auto target = _under.lock();
    auto* under = dynamic_cast<Engine::RectTransform*>(target.get());
    // A target that was never given or has been destroyed leaves the box where it is.
    if (!under || !_infoBox || !Engine::IsAlive(under)) return;
    Engine::GameObject* box = _infoBox->GameObject();
    auto* rect = RectTransform::Of(box);
    const auto corners = under->GetWorldCorners();
    const float half = rect ? rect->Size().y * 0.5f * box->LossyScale().y : 0;
    // Centred under the target, with half the box's height taken off because its pivot is in the
    // middle. At scale 1, a target from x 100 to 300 with its bottom at y 500, a gap of 14 and a
    // box 110 high give (200, 431): 500 − 14 − 55.
    const Engine::Vector3 at((corners[0].x + corners[2].x) / 2, corners[0].y - _underGap * under->GameObject()->LossyScale().y - half, 0);
    // Through the rect, so that its anchored position keeps the place when its layout is applied again.
    if (rect) rect->SetPosition(at);
    else box->SetPosition(at);
}

bool TutorialView::InfoBoxOpen() const { return _infoBox && _infoBox->GameObject()->ActiveSelf(); }

namespace TutorialViewTemplate {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xF6F1E7 gives 246/255, 241/255 and 231/255, about
// 0.96, 0.95 and 0.91.
constexpr Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

RectTransform* Centre(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // Both anchors lie on one point, so the size delta is the full size and the position is an
    // offset from the parent's centre.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

QuenorTMP* Text(RectTransform* rt, float size, Color color) {
    auto* t = rt->GameObject()->AddComponent<QuenorTMP>();
    t->SetFontSlot(0);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetRichText(true);
    t->SetEnableWordWrapping(true);
    t->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    t->SetRaycastTarget(false);
    return t;
}

}  // namespace

void Build(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    // Anchored to the parent's corners with no size delta, the root always fills its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* view = root.AddComponent<TutorialView>();
    view->_infoCanvasGroup = root.AddComponent<Engine::CanvasGroup>();
    // The layer only shows: touches go through to the board below.
    view->_infoCanvasGroup->SetBlocksRaycasts(false);
    view->_infoCanvasGroup->SetInteractable(false);

    // Between the HUD's level panel and the word preview, which rises a little as a word is taken.
    RectTransform* info = Centre("InfoText", &root, {0, TutorialView::InfoTextY}, {470, 96});
    // Hung from the layer's top centre by its own top edge, so a longer text grows downwards and y
    // sets where its first line stands.
    info->SetAnchors({0.5f, 1}, {0.5f, 1});
    info->SetPivot({0.5f, 1});
    view->_infoText = Text(info, 30, Hex(0xF6F1E7));
    view->_infoText->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Top);

    auto* box = Centre("InfoBox", &root, {0, 0}, {420, 110});
    auto* face = box->GameObject()->AddComponent<Engine::Image>();
    face->SetSprite(Engine::Sprites::Get("panel_frame"));
    // Sliced only when the sprite was found and has a border, so that the corners keep their shape
    // as the box is stretched.
    if (face->GetSprite() && face->GetSprite()->border.x > 0) face->SetType(Engine::Image::Type::Sliced);
    face->SetColor(Hex(0xFFFDF8));
    face->SetRaycastTarget(false);
    view->_infoBox = box->GameObject()->AddComponent<InfoBoxLarge>();
    view->_infoBoxText = Text(Centre("Text", box->GameObject(), {0, 0}, {380, 90}), 26, Hex(0x2B2B2B));
    // Starts hidden, so LateUpdate has nothing to place until OpenInfoBox is called.
    box->GameObject()->SetActive(false);
}

void Register() { Engine::Templates::Register(Name, [](GameObject& root) { Build(root); }); }

}  // namespace TutorialViewTemplate

// Type descriptions of TutorialView.h.
LEXORA_TYPE(ITutorialView, "ITutorialView") { t.NoFactory(); }
LEXORA_TYPE(TutorialView, "TutorialView") { t.Base<Engine::Component>().Interface<ITutorialView>(); }
LEXORA_TYPE(TutorialViewFactory, "TutorialViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ITutorialView>>(); }
