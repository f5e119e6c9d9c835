// Animates the traced path, the touch sphere that follows the finger and the hint outline on the
// board renderer, each change as a tween sequence that the next change first completes.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/gameplay/board/BoardRenderingManager.h"

class HexagonTileController;

class BoardRendererAnimator {
public:
    static constexpr float FIRST_TILE_SELECT_DURATION = 0.1f;
    static constexpr float TILE_ADD_DURATION = 0.05f;
    static constexpr float TILES_SELECT_DURATION = 0.1f;
    static constexpr float TOUCH_SPHERE_INACTIVE_RADIUS = -100;
    static constexpr float TOUCH_SPHERE_START_RADIUS = 0;
    static constexpr float TOUCH_SPHERE_DEFAULT_RADIUS = 28;
    static constexpr float HINT_ENABLE_DURATION = 0.2f;
    static inline Engine::Vector2 HINT_TRIANGLE_DEFAULT_SIZE{26, 18};

    // Input of AnimateHintedTiles. The direction belongs to the last tile in the list and places
    // the triangle there; with None no new triangle is shown.
    class HintedTilesAnimationData {
    public:
        HintedTilesAnimationData(const std::vector<HexagonTileController*>& tiles, HexNeighbourDirection direction)
            : tilesToFillWithHint(tiles), lastTileHintedDirection(direction) {}
        // A copy, so the caller's vector may change or go away; the tiles themselves are not
        // owned.
        std::vector<HexagonTileController*> tilesToFillWithHint;
        HexNeighbourDirection lastTileHintedDirection = HexNeighbourDirection::None;
    };
    static HexNeighbourDirection GetNeighbourDirection(const HexagonTileController* first, const HexagonTileController* second);

    ~BoardRendererAnimator();

    // Not owned. Sequences already built keep the manager they captured, so end them before
    // switching, and set a manager before clearing or animating hints, which use it without a null
    // check.
    void SetBoardRenderer(BoardRenderingManager* manager) { _boardRenderingManager = manager; }
    void SetTouchAnimated(bool value) { _touchAnimated = value; }
    // Sets the number from which AnimateHintedTiles counts on, for tiles that were hinted without
    // it.
    void SetAlreadyHintedTilesCount(int count) { _hintedTilesCount = count; }
    void SetTouchPosition(Engine::Vector2 point);
    void AnimateTileAdd(HexagonTileController* tile);
    void AnimateTilesAdd(const std::vector<HexagonTileController*>& tiles);
    void AnimateTilesSelect(const std::vector<HexagonTileController*>& tiles, std::function<void()> onComplete);
    void AnimateTileBacktrack(const std::vector<HexagonTileController*>& removedTiles, HexagonTileController* activeTile);
    void ClearSelectedWords();
    void AnimateHintedTiles(const HintedTilesAnimationData& data);
    void ClearHintedTiles();
    static bool GetHintTilesAppearAnimation(BoardRenderingManager* manager, const std::vector<HexagonTileController*>& tiles,
                                            Engine::Sequence& sequence);
    void KillTouchSphereAnimation(bool completePrevious);
    void KillHintAnimation(bool completePrevious);
    void KillTouchSyncAnimation();
    void KillAllAnimations();
    // Kills every tween of the animator without running what remains (the board is going away).
    void StopAll();

    bool TouchAnimated() const { return _touchAnimated; }
    bool TouchInputSynced() const { return _touchInputSynced; }
    int SelectedTilesCount() const { return _selectedTilesCount; }
    int HintedTilesCount() const { return _hintedTilesCount; }

private:
    bool TryGetId(const HexagonTileController* tile, int& id) const;
    Engine::Vector2 Center(int id) const;
    static void RemoveIds(std::vector<int>& list, const std::vector<int>& ids);
    // Needed after the sphere is changed directly, as only the tweens' update callbacks pass its
    // values on by themselves.
    void WriteSphere() { _boardRenderingManager->UpdateTouchSphereMaterialSettings(); }

    BoardRenderingManager* _boardRenderingManager = nullptr;
    Engine::Sequence _touchSphereSequence;
    Engine::Sequence _hintSequence;
    // Kept apart from _touchSphereSequence, because a glide to the finger is killed, not
    // completed, when the path changes.
    Engine::Tween _touchSphereSyncAnimation;
    // Length of the path in tiles, which is also the target of the fill tween.
    int _selectedTilesCount = 0;
    int _hintedTilesCount = 0;
    // Centre of the path's last tile, from which SetTouchPosition measures the finger's distance.
    Engine::Vector2 _touchStartPosition;
    // While true, SetTouchPosition returns at once, because a tween or the owner controls the
    // sphere.
    bool _touchAnimated = false;
    // True once the glide has ended, after which touches place the sphere directly.
    bool _touchInputSynced = false;
};
