// The gameplay scene's board controller, exposed from the board's context: what the board view, the HUD
// and the win screens read and drive. The controllers themselves are game/gameplay's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"

class HexagonTileController;

class IBoardController {
public:
    virtual ~IBoardController() = default;
    virtual const std::vector<std::string>& FoundWords() const = 0;
    virtual float GetCompletionPercent() const = 0;
    virtual void CleanupBoardForReload() = 0;
    // The live tiles in the level model's order (the board view lays them out and hit-tests them).
    virtual const std::vector<HexagonTileController*>& FilledTiles() const = 0;
    // The view's pointer reports: the finger entered a tile; the finger was lifted.
    virtual void OnHexTileClicked(HexagonTileController* tile) = 0;
    virtual void SubmitWord() = 0;
    virtual bool IsBoardInteractable() const = 0;
    virtual void SetBoardInteractable(bool value) = 0;
};

LEXORA_DECLARE_TYPE(IBoardController);
