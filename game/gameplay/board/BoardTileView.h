// The drawn tile: its letter, multiplier badge and canvas group, styled per submit state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HexagonTileView.h"
#include "game/gameplay/board/BoardStyles.h"

class HexagonMultiBadge : public Engine::Component {
public:
    Engine::Image* background = nullptr;
    Engine::Text* text = nullptr;

    void SetStyle(const HexStateStyle::MultiBadgeStyle& style);
    void SetText(const std::string& value);
    Engine::Text* Text() const { return text; }
};

// The tile view as a scene component; the letter, badge and flags of the model half drive what it shows.
class BoardTileView : public Engine::Component, public HexagonTileView {
public:
    Engine::Text* _letterText = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    HexagonMultiBadge* _multiBadge = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    SubmitStateStyles<HexStateStyle> _stateStyle;

    void SetLetter(char16_t letter) override;
    void SetMultiplierActive(bool value) override;
    void SetMultiplierText(const std::string& text) override;
    void SetShown(bool value) override;
    bool IsShown() const override;
    const HexStateStyle& GetStyle(SubmitState state) const { return _stateStyle.GetStateStyle(state); }
    void SetStyle(SubmitState state);

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::Text* LetterText() const { return _letterText; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }

    // A tile view object of the shipped look under `parent` (letter size for a tile of that radius).
    static BoardTileView* Create(Engine::GameObject* parent, float tileRadius);
    // The same look built on an existing object (the pooled tile template).
    static BoardTileView* Build(Engine::GameObject& go, float tileRadius);
};

LEXORA_DECLARE_TYPE(HexagonMultiBadge);
LEXORA_DECLARE_TYPE(BoardTileView);
