/*
 * Builds the arcade popup in code under a given root: a dimming full-screen image, a card on it,
 * and on the card a band, a message and two buttons. The root also gets the ArcadePromotion
 * component, whose button pointers are filled in here and which turns their clicks into closing or
 * redirecting.
 */
#include "framework/promotion/ArcadePromotionPopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/UiBuilders.h"
#include "framework/promotion/ArcadePromotionManager.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Color;
using Engine::Vector2;

using UiBuilders::Hex;
using UiBuilders::Label;
using UiBuilders::Placed;

Engine::Image* Icon(Engine::GameObject* parent, const char* name, const char* sprite, Vector2 size, Vector2 at, Color color) {
    auto* image = Placed(UiBuilders::Child(name, parent), size, at)->GameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get(sprite));
    image->SetColor(color);
    // Icons let taps through, so a tap on the cross reaches the close button under it.
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

void BuildArcadePromotionPopup(Engine::GameObject& root) {
    auto* full = Engine::RectTransform::Ensure(&root);
    full->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    full->SetSizeDelta(Vector2(0, 0));
    root.AddComponent<Engine::Image>()->SetColor(Hex(0x0D141D, 0.72f));   // keeps the game's taps off

    // Heights on the card are measured from its centre, so top is 450. The band, centred at 250,
    // spans 110 to 390; the message spans -130 to 90 and the play button -340 to -200.
    const float width = 860, height = 900, top = height / 2;
    Engine::GameObject* card = Placed(UiBuilders::Child("Card", &root), {width, height}, {0, 0})->GameObject();
    UiBuilders::Panel(card, Hex(0xFFFDF8), 1.2f);

    // The edition's band: deep ink with three stars over the name, clear of the close cross.
    Engine::GameObject* band = Placed(UiBuilders::Child("Band", card), {width - 60, 280}, {0, top - 200})->GameObject();
    UiBuilders::Panel(band, Hex(0x243B5E), 1.0f);
    const float starSize[] = {70, 96, 70};
    // The stars stand at x -110, 0 and 110, the middle one larger and 16 higher.
    for (int i = 0; i < 3; ++i)
        Icon(band, "Star", "icon_star", {starSize[i], starSize[i]}, {(i - 1) * 110.0f, i == 1 ? 70.0f : 54.0f}, Hex(0xF2B33D));
    Label(band, "Title", {740, 110}, {0, -48}, 64, Hex(0xFFFDF8), "ArcadePromotionTitle")->SetBold(true);

    Label(card, "Message", {720, 220}, {0, top - 470}, 42, Hex(0x5A6472), "ArcadePromotionMessage");

    // Its Awake hooks only buttons that are already set, so both pointers below must be filled
    // before it runs.
    auto* component = root.AddComponent<ArcadePromotion>();

    Engine::GameObject* play = Placed(UiBuilders::Child("PlayNowButton", card), {560, 140}, {0, top - 720})->GameObject();
    UiBuilders::Panel(play, Hex(0xE98C2E), 1.0f);
    Label(play, "Label", {520, 120}, {0, 0}, 54, Hex(0xFFFDF8), "ArcadePromotionPlay")->SetBold(true);
    component->_playNowButton = play->AddComponent<PromotionButton>();

    // Anchored to the card's top right corner and reaching down to 392, just above the band's
    // upper edge at 390.
    Engine::GameObject* close = Placed(UiBuilders::Child("CloseButton", card), {104, 104}, {-6, -6}, {1, 1})->GameObject();
    UiBuilders::Panel(close, Hex(0x2F7F86), 0.5f);
    Icon(close, "Cross", "icon_close", {60, 60}, {0, 0}, Hex(0xFFFDF8));
    component->_closeButton = close->AddComponent<PromotionButton>();
}

}  // namespace Quenor::Ostrel
