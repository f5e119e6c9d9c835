// The looks of the shop's sections, shared by the menu's shop page and the HUD's currency panel: a
// section with its title and rule, the cards, price buttons and sale badges, the coin section and the
// bundle section (whose items are copied from two registered templates).
#pragma once

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
struct Vector2;
}  // namespace Engine
class BaseButtonView;
class BundleContent;
class CoinPackContent;
class QuenorTMP;
class SalesBadge;

namespace ShopSectionTemplates {

// Puts the button component on a price button's frame (the menu's own pressed look, or a plain button).
using ButtonMaker = BaseButtonView* (*)(Engine::Graphic* frame);

constexpr float Width = 343;

// Registers the bundle and remove-ads item templates; their price buttons and the sections' are made by `maker`.
void Register(ButtonMaker maker);

// A section's root: anchored at the content's top centre, its title and gold rule at its own top, which
// a SeparatorTitle on the title's object brings in.
Engine::RectTransform* Section(const char* name, Engine::GameObject* content, float height, QuenorTMP** title,
                               Engine::GameObject** titleObject = nullptr);
// A card: the panel, its canvas group (the disabled look) and the item's rectangle.
Engine::Image* Card(Engine::GameObject* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 centre, Engine::Vector2 size,
                    Engine::CanvasGroup** group);
BaseButtonView* PriceButton(Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size, QuenorTMP** label);
SalesBadge* Badge(Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 centre, Engine::Vector2 size);

// The bundle section (items come at InitializeBundle) and the coin section (free offer and two packs).
BundleContent* BuildBundleSection(Engine::GameObject* content, Engine::RectTransform** section);
CoinPackContent* BuildCoinSection(Engine::GameObject* content, Engine::RectTransform** section);

}  // namespace ShopSectionTemplates
