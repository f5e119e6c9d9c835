// The on-screen board: turns the finger into tile-entered, drag and release reports, and carries
// the word preview above the board.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SubmitState.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/core/services/IBoardView.h"
#include "game/gameplay/board/PreviewRenderer.h"
#include "game/core/services/InteractionManager.h"

// Used only through pointers in this header, so the names are enough and their headers stay out.
class HexagonTileController;
class GameplayHint;
class TMPTextFader;

// Distances in the board's local units, measured from a tile's centre position to the finger.
struct TileSelectParameters {
    // Applies once the current touch has entered a tile. It is smaller than TileRadius, so the
    // finger must come well inside the next tile.
    float defaultSelectionRadius = 30;
    // Applies until the touch has entered its first tile. It is larger than TileRadius, so a press
    // slightly beside a tile still starts a word.
    float extendedSelectionRadius = 65;
    bool useBorderSelection = false;
};

// The score label beside the word. Both pointers are borrowed and have to be filled in from
// outside.
class PreviewPoint : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Text* _text = nullptr;

    void SetScore(int score);
    Engine::Text* Text() const { return _text; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
};

// The word box above the board. It creates none of its parts: whoever builds it assigns the
// pointers, and the methods skip most parts that are null. Height is left as built, while the
// width follows the word.
class BoardPreview : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Graphic* _background = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    // Told to redraw by SetText whenever the box is resized.
    PreviewRenderer* _previewRenderer = nullptr;
    Engine::Text* _previewText = nullptr;
    // Writes the letters in as the word grows (share of characters shown).
    TMPTextFader* _textFader = nullptr;
    // Optional; without it SetScore does nothing.
    PreviewPoint* _point = nullptr;
    SubmitStateStyles<PreviewStateStyle> _stateStyle;
    // The preview hangs under this parent while no hint is visible and under _hintedPreviewParent
    // while one is; SetTargetParent moves it between them.
    Engine::RectTransform* _singlePreviewParent = nullptr;
    Engine::RectTransform* _hintedPreviewParent = nullptr;
    // Horizontal room around the word inside the box.
    float textPadding = 26;

    void SetTargetParent(bool hintVisible);
    std::string GetText() const;
    // Sets the word and fits the box to it; answers the box's size from before.
    Engine::Vector2 SetText(const std::string& text);
    void SetScore(int score) { if (_point) _point->SetScore(score); }
    const PreviewStateStyle& GetStyle(SubmitState state) const { return _stateStyle.GetStateStyle(state); }
    void SetStyle(SubmitState state);

    PreviewRenderer* Renderer() const { return _previewRenderer; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::Graphic* Background() const { return _background; }
    PreviewPoint* Point() const { return _point; }
    TMPTextFader* TextFader() const { return _textFader; }
};

// Serves two sides: the view controller through IBoardView and the interaction manager through
// IClickable. Both ends write the same _isInteractable flag, but only OnInteractionChanged also
// closes a running drag. The scene parts are plain pointers that this class never deletes.
class BoardView : public Engine::Component, public IBoardView, public IClickable {
public:
    // The outer radius of a board tile, in the board's units.
    static constexpr float TileRadius = 42.5f;
    Engine::RectTransform* _rectTransform = nullptr;
    ::BoardRenderingManager* _boardRenderingManager = nullptr;
    BoardPreview* _preview = nullptr;
    ::GameplayHint* _gameplayHint = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _hintPreviewArea = nullptr;

    // Each callback has one slot, so setting it replaces the one before. An empty callback is
    // allowed and is skipped.
    std::function<void()> OnPointerUpCell;
    // Receives the position in the local space of _rectTransform, not in screen pixels.
    std::function<void(Engine::Vector2)> OnPointerDrag;
    // Fires before OnPointerDrag when both fall in the same frame.
    std::function<void(HexagonTileController*)> OnPointerEnterCell;

    // `camera` maps screen points for camera canvases; overlay canvases need none.
    void Setup(Engine::Component* camera, std::vector<HexagonTileController*> tiles, TileSelectParameters parameters) override;
    // localPoint must be in the same space as the tiles' anchored positions. Hidden and
    // non-interactable tiles are ignored, and distance is written in every case.
    HexagonTileController* GetClosestTile(Engine::Vector2 localPoint, float& distance) const;
    static bool IsTileInteractable(const HexagonTileController* tile);
    // Reads button flags that hold for a single frame, so it has to run every frame to catch each
    // press and release.
    void CheckTouchUpdates();
    void Update() override { CheckTouchUpdates(); }

    bool IsInteractable() const override { return _isInteractable; }
    // Writes the flag alone: a drag in progress gets no release report. The same goes for
    // SetInteractable.
    void SetIsInteractable(bool value) override { _isInteractable = value; }
    InteractionManager* GetInteractionManager() const override { return _interactionManager; }
    void SetInteractionManager(InteractionManager* manager) override { _interactionManager = manager; }
    ClickCategory Category() const override { return _category; }
    void SetCategory(ClickCategory category) override { _category = category; }
    void SetInteractable(bool value) override { _isInteractable = value; }
    // Unlike the two setters, reports the release if a drag is cut off.
    void OnInteractionChanged(bool interactable) override;

    Engine::RectTransform* RectTransform() const override { return _rectTransform; }
    Engine::RectTransform* boardHolder() const override;
    void RemoveCanvasAndGraphicRaycaster() override;
    ::BoardRenderingManager* GetBoardRenderingManager() const override { return _boardRenderingManager; }
    BoardPreview* Preview() const override { return _preview; }
    ::GameplayHint* GetGameplayHint() const override { return _gameplayHint; }
    Engine::CanvasGroup* CanvasGroup() const override { return _canvasGroup; }
    Engine::RectTransform* HintPreviewArea() const override { return _hintPreviewArea; }
    // The reference follows the member, so after the setter it shows the new callback. Copy it
    // first if the old one is to be kept or chained.
    const std::function<void()>& GetOnPointerUpCell() const override { return OnPointerUpCell; }
    void SetOnPointerUpCell(std::function<void()> callback) override { OnPointerUpCell = std::move(callback); }
    const std::function<void(Engine::Vector2)>& GetOnPointerDrag() const override { return OnPointerDrag; }
    void SetOnPointerDrag(std::function<void(Engine::Vector2)> callback) override { OnPointerDrag = std::move(callback); }
    const std::function<void(HexagonTileController*)>& GetOnPointerEnterCell() const override { return OnPointerEnterCell; }
    void SetOnPointerEnterCell(std::function<void(HexagonTileController*)> callback) override {
        OnPointerEnterCell = std::move(callback);
    }
    bool IsDragging() const { return _isDragging; }

private:
    // True while the button is held on an interactable board, even if the finger is on no tile.
    bool _isDragging = false;
    Engine::Component* _camera = nullptr;
    // Borrowed from the caller of Setup; the tiles must outlive their use here or be replaced by
    // another Setup.
    std::vector<HexagonTileController*> _tiles;
    // Null means the touch has entered no tile yet, which selects the wider radius.
    HexagonTileController* _lastSelectedTile = nullptr;
    TileSelectParameters _tileSelectParameters;
    // Starts true, so touches count before anyone has set the state.
    bool _isInteractable = true;
    // Where the finger was at the last drag report, which may be several frames back.
    Engine::Vector2 _previousTouchPosition;
    InteractionManager* _interactionManager = nullptr;
    ClickCategory _category = ClickCategory::Board;
};

// Each of these goes with a LEXORA_TYPE block in BoardView.cpp; a new component here needs both.
LEXORA_DECLARE_TYPE(PreviewPoint);
LEXORA_DECLARE_TYPE(BoardPreview);
LEXORA_DECLARE_TYPE(BoardView);
