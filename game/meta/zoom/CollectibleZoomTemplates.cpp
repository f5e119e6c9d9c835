// The zoom popup's layout: a deep backdrop over the whole screen, the collectible in the middle, a
// round close button at the top right, the museum button under the painting and, for a statue, the
// rotate toggle at the bottom with a turning-arrow hint.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "architecture/view/Button.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoomPopup.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/PinchZoomBehavior.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/SwitchHolderDragHandler.h"
#include "game/ui/widgets/TemplateBuilders.h"

namespace K = Quenor::Kelvar;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

// A pinch controller on the surface's object, zooming `target` inside the whole popup.
RectScaleZoomController* Zoom(GameObject* surface, RectTransform* target, RectTransform* area) {
    // The pinch component sits on the surface's object while only the target is scaled. Touch area
    // and pan bounds are the same rect, so fingers may land beside the picture, and a zoomed
    // picture is held by the popup's bounds rather than by its own surface.
    auto* pinch = surface->AddComponent<PinchZoomBehavior>();
    pinch->SetZoomTarget(target);
    pinch->SetTouchArea(area);
    pinch->SetPanBounds(area);
    // Scale 1 is the laid-out size, so a pinch cannot shrink the picture below it; at scale 4 a
    // painting laid out 232 wide spans 928.
    pinch->SetMinScale(1);
    pinch->SetMaxScale(4);
    auto* controller = surface->AddComponent<RectScaleZoomController>();
    controller->pinchZoom = pinch;
    return controller;
}

// Gives each kind of collectible its own stretched layer, so that the CanvasGroup and the zoom
// controller put on it act on that kind alone.
GameObject* Surface(const char* name, GameObject& root) {
    auto* go = GameObject::Create(name, &root);
    Stretch(go);
    return go;
}

// Builds the whole hierarchy under the template's root and stores the parts in the view's fields,
// which is how the popup's code reaches them. Children are created from back to front: backdrop,
// three surfaces, dismiss overlay, buttons, pinch hint. Moving a block changes what draws over
// what and which layer takes a touch first.
void BuildView(GameObject& root) {
    auto* rootRect = Stretch(&root);
    root.AddComponent<Engine::CanvasGroup>();
    // Above the popups that open it (the heritage room draws at 31, the heritage context at 60),
    // under the purchase and currency claims.
    auto* canvas = root.AddComponent<Engine::Canvas>();
    // Without the override the order 90 would not count against the other popups, since a nested
    // canvas otherwise sorts with its parent.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(90);
    root.AddComponent<Engine::GraphicRaycaster>();
    auto* view = root.AddComponent<CollectibleZoomPopupView>();

    auto* backdrop = Picture("Fade", &root, nullptr, Hex("#1E2A3A"));
    Stretch(backdrop->GameObject());
    // The backdrop takes touches so that they do not fall through to the screen behind the popup.
    // It gets a CanvasGroup of its own, apart from the buttons' group, so the two can fade
    // separately.
    backdrop->SetRaycastTarget(true);
    view->_fade = backdrop->GameObject()->AddComponent<::Fade>();
    view->_fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    view->_fade->button = backdrop->GameObject()->AddComponent<K::Button>();
    // No transition, or pressing the backdrop would tint the whole screen.
    view->_fade->button->SetTransition(Engine::Selectable::Transition::None);

    // The painting in its gilt frame.
    {
        auto* go = Surface("PaintingSurface", root);
        auto* surface = go->AddComponent<PaintingZoomSurface>();
        surface->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
        // The holder, not the artwork, is the zoom target, so the frame and the picture inside it
        // scale and move as one.
        auto* holder = GameObject::Create("Painting", go);
        auto* painting = holder->AddComponent<PaintingOrientationHandler>();
        painting->_rectTransform = Place(holder, {0.5f, 0.5f}, {0, 20}, {232, 164});
        painting->_canvasGroup = holder->AddComponent<Engine::CanvasGroup>();
        painting->_frameImage = Sliced("Frame", holder, "painting_frame", 1.0f);
        Stretch(painting->_frameImage->GameObject());
        // Added after the frame so that it draws over it, with a margin that leaves the frame's
        // border visible. The sprite stays empty in the template, as the painting differs with
        // each opening.
        painting->_artworkImage = Picture("Artwork", holder, nullptr);
        Stretch(painting->_artworkImage->GameObject(), 14);
        surface->painting = painting;
        surface->horizontalPadding = 16;
        surface->zoomController = Zoom(go, painting->_rectTransform, rootRect);
        view->paintingSurface = surface;
    }
    // An artifact's picture.
    {
        auto* go = Surface("HeritageSurface", root);
        auto* surface = go->AddComponent<HeritageZoomSurface>();
        surface->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
        surface->image = Picture("Artifact", go, nullptr);
        Place(surface->image->GameObject(), {0.5f, 0.5f}, {0, 20}, {220, 220});
        surface->aspectRatioFitter = surface->image->GameObject()->AddComponent<Engine::AspectRatioFitter>();
        // The height stays at 220 and the width follows the ratio: a picture twice as wide as tall
        // becomes 440 wide, one twice as tall as wide 110.
        surface->aspectRatioFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        surface->horizontalPadding = 16;
        surface->zoomController = Zoom(go, RectTransform::Of(surface->image->GameObject()), rootRect);
        view->heritageSurface = surface;
    }
    // A statue: its preview camera and model live under the surface, apart from the canvas's plane.
    {
        auto* go = Surface("StatueSurface", root);
        auto* surface = go->AddComponent<StatueZoomSurface>();
        surface->canvasGroup = go->AddComponent<Engine::CanvasGroup>();
        auto* imageObject = GameObject::Create("StatueImage", go);
        Place(imageObject, {0.5f, 0.5f}, {0, 30}, {200, 300});
        surface->statueImage = imageObject->AddComponent<Engine::RawImage>();
        surface->statueImage->SetRaycastTarget(false);
        surface->statueAspectFitter = imageObject->AddComponent<Engine::AspectRatioFitter>();
        surface->statueAspectFitter->SetAspectMode(Engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
        auto* input = imageObject->AddComponent<StatuePreviewInput>();
        input->SetStatueRendererImage(surface->statueImage);
        // The input starts disabled, as does the camera below, so a popup that shows a painting or
        // an artifact neither renders a statue nor reacts to turning one.
        input->SetEnabled(false);
        auto* stage = GameObject::Create("StatueStage", go);
        stage->SetLocalPosition({0, 0, 5000});
        surface->statueViewRoot = stage;
        auto* cameraObject = GameObject::Create("StatueCamera", stage);
        // The camera is a child of the stage, so these are stage units and moving the stage keeps
        // the framing. At a distance of 6.2, a field of view of 30 degrees spans about 3.3 units
        // (2 * 6.2 * tan 15) at the stage's origin.
        cameraObject->SetLocalPosition({0, 1.0f, -6.2f});
        cameraObject->SetLocalRotation(Engine::Quaternion::Euler(2, 0, 0));
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetFieldOfView(30);
        camera->SetEnabled(false);
        input->SetCamera(camera);
        surface->statuePreviewInput = input;
        surface->horizontalPadding = 24;
        surface->zoomController = Zoom(go, RectTransform::Of(imageObject), rootRect);
        view->statueSurface = surface;
    }

    view->dismissOverlay = nullptr;
    {
        // Fully transparent, yet still a graphic, because the raycaster finds touches through
        // graphics.
        auto* layer = Picture("DismissOverlay", &root, nullptr, Color(0, 0, 0, 0));
        Stretch(layer->GameObject());
        // Over the backdrop and the pictures (the pinch reads the fingers itself), under the buttons.
        layer->SetRaycastTarget(true);
        view->dismissOverlay = layer->GameObject()->AddComponent<SwipeToDismissOverlay>();
    }

    // The buttons fade in together.
    auto* buttons = GameObject::Create("Buttons", &root);
    Stretch(buttons);
    view->animator = root.AddComponent<CollectibleZoomAnimator>();
    view->animator->_fade = view->_fade;
    // One group over all the buttons lets the animator fade them with a single alpha; a button
    // added outside this object would not take part.
    view->animator->_buttonCanvasGroup = buttons->AddComponent<Engine::CanvasGroup>();

    auto* closeDisc = Sliced("CloseButton", buttons, "panel_frame", 4.0f, Hex("#F6F1E7"));
    Place(closeDisc->GameObject(), {1, 1}, {-34, -34}, {44, 44});
    auto* closeIcon = Picture("Icon", closeDisc->GameObject(), "icon_close", Hex("#2B2B2B"));
    Place(closeIcon->GameObject(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    view->closeButton = ButtonOn<BaseButtonView>(closeDisc);

    auto* action = Sliced("PaintingActionButton", buttons, "button_frame", 1.6f);
    Place(action->GameObject(), {0.5f, 0}, {0, 70}, {250, 52});
    view->paintingActionButton = ButtonOn<BaseButtonView>(action);
    // The label is handed to the button view so that its text can be set later; the template
    // itself holds none.
    view->paintingActionButton->buttonText = FillLabel("Label", action->GameObject(), 18, Hex("#2B2B2B"), 2);

    // The rotate toggle: a pill with a knob, off (ivory, left) or on (gold, right).
    auto* toggle = Sliced("StatueModeToggle", buttons, "panel_frame", 6.0f, Hex("#2F7F86"));
    // The toggle takes the same spot as the painting's action button, so the two overlap if both
    // are active.
    Place(toggle->GameObject(), {0.5f, 0}, {0, 70}, {64, 36});
    view->statueModeToggle = ButtonOn<BaseButtonView>(toggle);
    view->statueModeToggleSwipe = toggle->GameObject()->AddComponent<SwitchHolderDragHandler>();
    view->statueModeKnob = Sliced("Knob", toggle->GameObject(), "panel_frame", 8.0f, Hex("#F6F1E7"));
    // The knob's left edge lies at -14 - 14 = -28 and the pill's at -32, a gap of 4, which equals
    // the gap above and below: (36 - 28) / 2.
    Place(view->statueModeKnob->GameObject(), {0.5f, 0.5f}, {-14, 0}, {28, 28});

    // The pinch hint over the picture: two arrows spreading apart, the hand pressing between them.
    auto* tutorial = GameObject::Create("ZoomTutorial", &root);
    auto* hint = tutorial->AddComponent<ZoomTutorialAnimator>();
    hint->self = Place(tutorial, {0.5f, 0.5f}, {0, 20}, {120, 250});
    hint->canvasGroup = tutorial->AddComponent<Engine::CanvasGroup>();
    // The hint lies over everything else, so it must let touches through, or it would block the
    // very pinch it teaches.
    hint->canvasGroup->SetBlocksRaycasts(false);
    // The arrows hang on this rect's top and bottom edges, so changing its height alone spreads or
    // closes them: 60 more height around a fixed centre moves each arrow 30 outwards.
    hint->arrowsParent = Place(GameObject::Create("Arrows", tutorial), {0.5f, 0.5f}, {0, 0}, {56, ZoomTutorialAnimator::ArrowsClosedHeight});
    auto* up = Picture("ArrowUp", hint->arrowsParent->GameObject(), "zoom_arrow");
    Place(up->GameObject(), {0.5f, 1}, {0, -22}, {44, 44});
    auto* down = Picture("ArrowDown", hint->arrowsParent->GameObject(), "zoom_arrow");
    Place(down->GameObject(), {0.5f, 0}, {0, 22}, {44, 44});
    down->GameObject()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
    hint->hand = Picture("Hand", tutorial, "tutorial_hand");
    // The fingertip (the picture's top left third) on the hint's centre.
    auto* handRect = Place(hint->hand->GameObject(), {0.5f, 0.5f}, {20, -40}, {80, 80});
    handRect->SetPivot({0.45f, 0.85f});
    // The first frame is the sprite the hand already shows, so starting the animation causes no
    // jump.
    hint->handFrames = {Engine::Sprites::Get("tutorial_hand"), Engine::Sprites::Get("tutorial_hand_press")};
    for (auto* image : {up, down, hint->hand}) image->SetRaycastTarget(false);
    view->animator->_handTutorialCanvasGroup = hint->canvasGroup;
    view->tutorialAnimator = hint;
    view->zoomTutorial = tutorial;
}

}  // namespace

// May be called repeatedly: the name is checked first, so the layout is registered once and later
// calls do nothing.
void CollectibleZoomTemplates::Register() {
    if (!Engine::Templates::Exists(View)) Engine::Templates::Register(View, BuildView);
}
