// The three graphics that draw the board's tile backgrounds: one hexagon of 7 vertices per rendered
// tile, corners facing empty cells pushed outwards; connected renderers also join path neighbours.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/board/BoardRenderingData.h"

// Works with indices into the shared data's tiles, so the data has to be set before the list means
// anything. BoardRenderingManager sets the data, edits the list, refreshes the coordinate lookup
// and then asks for a new mesh.
class BaseBoardRenderer : public Engine::MaskableGraphic {
public:
    // Hands out the list itself, so an edit through it changes neither the coordinate lookup nor
    // the mesh; the caller follows up with UpdateFilledCoordsLookup and SetVerticesDirty.
    std::vector<int>& RenderedTileIndices() { return renderedTilesIndices; }
    int RenderedTilesCount() const { return static_cast<int>(renderedTilesIndices.size()); }
    const std::shared_ptr<BoardRenderingHexTile>& GetHexTile(int i) const;
    // The data is shared, not copied: a tween on a tile changes what this renderer reads without
    // another call here.
    void SetBoardRenderingData(std::shared_ptr<BoardRenderingData> data) { _boardRenderingData = std::move(data); }
    const std::shared_ptr<BoardRenderingData>& BoardData() const { return _boardRenderingData; }
    void UpdateFilledCoordsLookup();
    const HexCoordSet& FilledCoords() const { return _filledCoords; }
    bool GetCanRender() const;
    void CheckIdValid(int id) const;
    // Reports no hit for any point, so the graphic itself does not take pointer input.
    bool Raycast(Engine::Vector2) const override { return false; }

    std::vector<int> renderedTilesIndices;
    float vacantVertsPushAmount = 0;

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;
    virtual void CreateHex(Engine::Mesh& mesh, int hexIndex) = 0;
    static void AddTriangles(Engine::Mesh& mesh, int hexIndex);

    std::shared_ptr<BoardRenderingData> _boardRenderingData;
    // Lets a corner ask whether the cells it faces are taken. It is kept apart from the index list
    // and has to be refreshed after that list changes.
    HexCoordSet _filledCoords;
};

class NormalBoardRenderer : public BaseBoardRenderer {
protected:
    void CreateHex(Engine::Mesh& mesh, int hexIndex) override;
};

class BoardConnectedRenderer : public BaseBoardRenderer {
public:
    enum class ConnectionAnimateType : int32_t { Linear = 0, Complete = 1 };
    // The defaults, a zero offset and None, stand for having no neighbour on that side.
    struct NeighbourData {
        Engine::Vector2 offset;
        HexNeighbourDirection direction = HexNeighbourDirection::None;
    };

    ConnectionAnimateType ConnectionType() const { return connectionType; }
    void SetConnectionType(ConnectionAnimateType type);
    float FillAmount() const { return fillAmount; }
    // BoardRenderingManager::Initialize passes 0, so both connected renderers start unfilled.
    void SetFillAmount(float value);
    Engine::Tween DOTilesFillAmount(float endValue, float duration);

    void CalculateNeighbourTileCenterOffset(int hexIndex, const BoardRenderingHexTile& tile, NeighbourData& next,
                                            NeighbourData& previous) const;
    static Engine::Vector2 CalculateConnectionOffsetVector(int k, HexNeighbourDirection a, HexNeighbourDirection b);

    float connectedEdgesPushAmount = 0;
    ConnectionAnimateType connectionType = ConnectionAnimateType::Linear;
    float fillAmount = 0;

protected:
    void CreateHex(Engine::Mesh& mesh, int hexIndex) override;
};

LEXORA_DECLARE_TYPE(BaseBoardRenderer);
LEXORA_DECLARE_TYPE(NormalBoardRenderer);
LEXORA_DECLARE_TYPE(BoardConnectedRenderer);
