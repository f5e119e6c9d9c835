/*
 * Builds a tile's scene objects and keeps them in step with the tile model. The overrides call
 * HexagonTileView first and then carry the change over to the letter, the badge or the game
 * object. The badge is the exception: a multiplier change hides it, and it comes back when
 * SetStyle next runs. SetStyle also picks the letter material for the stored language.
 */
#include "game/gameplay/board/BoardTileView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Cultures.h"
#include "engine/core/TypeRegistry.h"

// Either pointer may be null and is then skipped. The background's colour is not touched here, so
// the one given in Build stays for all states.
void HexagonMultiBadge::SetStyle(const HexStateStyle::MultiBadgeStyle& style) {
    if (background) background->SetEnabled(style.BackgroundEnabled);
    if (text) {
        text->SetMaterial(style.TextMaterial);
        text->SetColor(style.TextColor);
    }
}

void HexagonMultiBadge::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

void BoardTileView::SetLetter(char16_t letter) {
    HexagonTileView::SetLetter(letter);
    // The bold tags take effect because Build turns rich text on for this label. The letter is a
    // single UTF-16 unit: 'Σ' (U+03A3) becomes the two UTF-8 bytes CE A3.
    if (_letterText) _letterText->SetText("<b>" + Engine::ToUtf8(std::u16string(1, letter)) + "</b>");
}

void BoardTileView::SetMultiplierActive(bool value) {
    HexagonTileView::SetMultiplierActive(value);
    // Hides the badge whatever the value is. SetStyle shows it again if the tile has a multiplier,
    // so call that after this.
    if (_multiBadge) _multiBadge->GameObject()->SetActive(false);
}

void BoardTileView::SetMultiplierText(const std::string& text) {
    HexagonTileView::SetMultiplierText(text);
    if (_multiBadge) _multiBadge->SetText(text);
}

void BoardTileView::SetShown(bool value) {
    HexagonTileView::SetShown(value);
    GameObject()->SetActive(value);
}

// Needs both the model's flag and an active object, so a tile whose object was switched off
// directly also counts as hidden and BoardView passes over it.
bool BoardTileView::IsShown() const { return _shown && GameObject()->ActiveSelf(); }

// The stored language is read on each call, so a change of language reaches the letters when the
// tile is next styled.
void BoardTileView::SetStyle(SubmitState state) {
    const HexStateStyle& style = GetStyle(state);
    // The language the game stores (its own store, not only the engine's preferences).
    const bool greek = Cultures::EqualsIgnoreCase(PersistentDataService::GetString("Language"), "GR");
    if (_letterText) {
        _letterText->SetMaterial(greek ? style.textStyle.GRTextMaterial : style.textStyle.TextMaterial);
        _letterText->SetColor(style.textStyle.TextColor);
    }
    _badgeShown = _hasMultiplier;
    if (_multiBadge) {
        // The place where the badge gets switched on; a tile without a multiplier has it switched
        // off again here.
        _multiBadge->GameObject()->SetActive(_hasMultiplier);
        if (_hasMultiplier) _multiBadge->SetStyle(style.multiBadgeStyle);
    }
}

BoardTileView* BoardTileView::Create(Engine::GameObject* parent, float tileRadius) {
    return Build(*Engine::GameObject::Create("HexagonTileView", parent), tileRadius);
}

// Adds components and child objects on each call, so run it once per object. All the view's
// pointers are set before it returns.
BoardTileView* BoardTileView::Build(Engine::GameObject& root, float tileRadius) {
    Engine::GameObject* go = &root;
    auto* rt = Engine::RectTransform::Ensure(go);
    // A radius of 42.5 gives a square of 85 by 85, with a letter of about 44.6 and the badge moved
    // by (19.125, 21.25).
    rt->SetSizeDelta({tileRadius * 2, tileRadius * 2});
    auto* view = go->AddComponent<BoardTileView>();
    view->_rectTransform = rt;
    view->_canvasGroup = go->AddComponent<Engine::CanvasGroup>();
    auto* letterObject = Engine::GameObject::Create("Letter", go);
    auto* letterRect = letterObject->AddComponent<Engine::RectTransform>();
    letterRect->SetSizeDelta({tileRadius * 2, tileRadius * 2});
    letterRect->SetAnchoredPosition({0, -1});
    view->_letterText = letterObject->AddComponent<Engine::Text>();
    view->_letterText->SetRichText(true);
    view->_letterText->SetFontSize(tileRadius * 1.05f);
    view->_letterText->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // The letter takes no raycasts; BoardView finds tiles by distance instead.
    view->_letterText->SetRaycastTarget(false);
    auto* badgeObject = Engine::GameObject::Create("MultiBadge", go);
    auto* badgeRect = badgeObject->AddComponent<Engine::RectTransform>();
    // The badge's size and its font size are fixed and do not grow with the radius.
    badgeRect->SetSizeDelta({30, 20});
    badgeRect->SetAnchoredPosition({tileRadius * 0.45f, tileRadius * 0.5f});
    view->_multiBadge = badgeObject->AddComponent<HexagonMultiBadge>();
    view->_multiBadge->background = badgeObject->AddComponent<Engine::Image>();
    view->_multiBadge->background->SetColor(BoardLook::Hex("#F2C14E"));
    auto* badgeText = Engine::GameObject::Create("Text", badgeObject);
    badgeText->AddComponent<Engine::RectTransform>()->SetSizeDelta({30, 20});
    view->_multiBadge->text = badgeText->AddComponent<Engine::Text>();
    view->_multiBadge->text->SetFontSize(14);
    view->_multiBadge->text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // Stays hidden until SetStyle finds a multiplier.
    badgeObject->SetActive(false);
    view->_stateStyle = BoardLook::TileStyles();
    return view;
}

// Type descriptions of BoardTileView.h.
LEXORA_TYPE(HexagonMultiBadge, "HexagonMultiBadge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BoardTileView, "BoardTileView") { t.Base<Engine::Component>(); }
