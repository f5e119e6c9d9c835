// Layout, neighbour geometry, tile meshes and the renderer's material writes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/tests/EngineTestSupport.h"
#include "game/gameplay/board/tests/BoardTestSupport.h"
#include "game/core/data/PersistentDataService.h"

namespace {

using Engine::Vector2;
using Engine::Vector4;
using D = HexNeighbourDirection;

void ExpectNear(Vector2 a, Vector2 b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Columns lie 1.5 * 42.5 = 63.75 apart and rows 73.61 apart, with odd columns raised by half a
// row. Hence (1, 0) sits at -184.03 + 36.81 = -147.22, and the whole board is centred on the
// origin.
TEST(BoardLayout, CellCentresOfFiveBySixAndOddSizedBoards) {
    BoardRenderingData board(5, 6, 42.5f);
    struct Case { HexCoord cell; Vector2 centre; } cases[] = {
        {{0, 0}, {-127.5f, -184.03f}}, {{1, 0}, {-63.75f, -147.22f}}, {{2, 2}, {0, -36.81f}}, {{4, 5}, {127.5f, 184.03f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.ToString());
        ExpectNear(BoardRendererUtility::CalculateTileCenter(c.cell, board), c.centre);
    }
    // Column 1 is the middle of three, so its x must be zero whatever the tile size.
    BoardRenderingData odd(3, 3, 10);
    EXPECT_NEAR(BoardRendererUtility::CalculateTileCenter({1, 1}, odd).x, 0, 1e-5f);
}

// The half-row shift makes the diagonal steps depend on the column: from odd column 1 the upper
// right cell is one row up, (1, 1) to (2, 2), while from even column 2 the lower right cell is one
// row down, (2, 1) to (3, 0).
TEST(BoardLayout, NeighbourDirectionsAndOpposites) {
    struct Case { HexCoord from, to; D expected; } cases[] = {
        {{1, 1}, {2, 2}, D::RightTop},   {{2, 1}, {3, 0}, D::RightBottom}, {{2, 2}, {4, 2}, D::None},
        {{2, 2}, {2, 2}, D::None},       {{2, 2}, {2, 4}, D::None},        {{3, 1}, {2, 2}, D::LeftTop},
        {{2, 2}, {1, 1}, D::LeftBottom}, {{0, 0}, {0, 1}, D::Top}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " to " + c.to.ToString());
        EXPECT_EQ(c.from.GetNeighbourDirection(c.to), c.expected);
        // The way back is checked only for real directions, since None covers the cell itself as
        // well as cells two steps away.
        if (c.expected != D::None) {
            EXPECT_EQ(c.from.GetNeighbourCoord(c.expected), c.to);
        }
    }
    EXPECT_EQ(HexNeighbourDirectionExtensions::GetOppositeNeighbourDirection(D::LeftTop), D::RightBottom);
    EXPECT_EQ(HexNeighbourDirectionExtensions::GetOppositeNeighbourDirection(D::None), D::None);
    EXPECT_FALSE(HexCoord(-1, 0).IsOdd());
    // A value outside the enum must give a zero offset, so the cell maps to itself.
    EXPECT_EQ(HexCoord(1, 1).GetNeighbourOffset(static_cast<D>(7)), Engine::Vector2Int(0, 0));
}

// The pointer's centre lies 32 units from the tile's centre toward the neighbour. For LeftBottom
// that is 32 * 0.866 = 27.71 to the left and 16 down, from (10, 20) to (-17.71, 4). None leaves it
// on the tile's own centre.
TEST(BoardLayout, HintPointerPlacement) {
    BoardRenderingHexTile tile;
    tile.position = {10, 20};
    struct Case { D direction; float angle; Vector2 centre; } cases[] = {
        {D::Bottom, 0, {10, -12}}, {D::Top, 180, {10, 52}}, {D::LeftBottom, 60, {10 - 27.71f, 4}},
        {D::RightTop, -120, {10 + 27.71f, 36}}, {D::None, 0, {10, 20}}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so an angle left unwritten fails, even for the cases
        // that expect 0.
        float angle = 99;
        Vector2 centre;
        BoardHintTriangle::GetTargetTransform(tile, c.direction, angle, centre);
        EXPECT_NEAR(angle, c.angle, 0.01f) << static_cast<int>(c.direction);
        ExpectNear(centre, c.centre);
    }
}

// Rebuilds a renderer's mesh on demand and measures corner shifts. Tiles are addressed by their
// place in the rendered list, which matches the board's tile id only when that list starts at 0
// without gaps.
class BoardMeshTest : public BoardTesting::BoardTest {
protected:
    const Engine::Mesh& MeshOf(Engine::Graphic* g) {
        g->Rebuild();
        // The fixture holds the shared pointer so that the returned reference outlives this call.
        // The next MeshOf may release the earlier mesh, so don't use an old reference after it.
        mesh = g->GetMesh();
        return *mesh;
    }
    // How far corner k of the i-th rendered tile moved from its plain place.
    static Vector2 Push(const Engine::Mesh& m, int i, int k, float r = 42.5f) {
        // Each tile takes seven vertices, the centre and then corners 0 to 5, so corner 2 of tile
        // 1 is vertex 7 + 1 + 2 = 10.
        const auto& c = m.vertices[static_cast<std::size_t>(7 * i)].position;
        const auto& v = m.vertices[static_cast<std::size_t>(7 * i + 1 + k)].position;
        const Vector2 plain = BoardRendererUtility::IDToHexDirection(k) * r;
        return Vector2(v.x - c.x, v.y - c.y) - plain;
    }
    std::shared_ptr<const Engine::Mesh> mesh;
};

TEST_F(BoardMeshTest, NothingToDrawGivesAnEmptyMesh) {
    MakeView();
    auto* normal = manager->NormalRenderer();
    EXPECT_TRUE(MeshOf(normal).vertices.empty());   // no data
    // One board has a tile size of zero and the other has no columns; either alone must be enough
    // to suppress the mesh.
    for (auto data : {std::make_shared<BoardRenderingData>(5, 6, 0.0f), std::make_shared<BoardRenderingData>(0, 6, 42.5f)}) {
        data->InitializeTilesFromCoords({{0, 0}});
        normal->SetBoardRenderingData(data);
        // A rendered index is set by hand, so the empty mesh can't be explained by an empty list.
        normal->renderedTilesIndices = {0};
        EXPECT_TRUE(MeshOf(normal).vertices.empty());
    }
    MakeBoard(5, 6, {{0, 0}});
    EXPECT_TRUE(MeshOf(manager->SelectedRenderer()).vertices.empty());   // no rendered index
    // With one tile the only valid id is 0, so 1 tests the first id past the end and -1 the other
    // side.
    EXPECT_THROW(normal->CheckIdValid(1), std::out_of_range);
    try {
        normal->CheckIdValid(-1);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "the id -1 is not within the board rendering data.");
    }
}

TEST_F(BoardMeshTest, NormalTilesPushOnlyCornersFacingEmptyCells) {
    // (2, 2) surrounded on all six sides, (0, 0) and (4, 5) alone in their corners.
    std::vector<HexCoord> cells = {{2, 2}, {2, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {0, 5}, {4, 5}};
    MakeBoard(5, 6, cells);
    auto* normal = manager->NormalRenderer();
    const float push = normal->vacantVertsPushAmount;
    const auto& m = MeshOf(normal);
    ASSERT_EQ(m.vertices.size(), cells.size() * 7);
    // Six fan triangles around the centre make 18 indices per tile. The last one, checked below,
    // is closed by returning from vertex 6 to vertex 1.
    ASSERT_EQ(m.indices.size(), cells.size() * 18);
    EXPECT_EQ(m.indices[0], 0u);
    EXPECT_EQ(m.indices[16], 6u);
    EXPECT_EQ(m.indices[17], 1u);
    for (int k = 0; k < 6; ++k) {
        ExpectNear(Push(m, 0, k), {0, 0});                                                // surrounded
        // With no neighbours, a corner moves along its own direction from the centre by the full
        // push amount.
        ExpectNear(Push(m, 8, k), BoardRendererUtility::IDToHexDirection(k) * push);   // lone tile
    }
    // (0, 5) and (1, 5)? Not neighbours here: the lone (0, 5) also pushes straight out.
    ExpectNear(Push(m, 7, 0), BoardRendererUtility::IDToHexDirection(0) * push);
    EXPECT_NEAR(m.vertices[1].uv0.x, 42.5f, 1e-3f);
}

// Both tiles push their corners toward the empty cells around them, yet the corners they share
// must land on the same points, or a gap or overlap would show along the edge.
TEST_F(BoardMeshTest, TwoAdjacentTilesKeepTheirSharedEdgeClosed) {
    MakeBoard(5, 6, {{2, 2}, {2, 3}});   // (2, 3) is Top of (2, 2)
    const auto& m = MeshOf(manager->NormalRenderer());
    // The shared edge: corners 4 and 5 of the lower tile, corners 2 and 1 of the upper one.
    auto world = [&](int i, int k) {
        const auto& v = m.vertices[static_cast<std::size_t>(7 * i + 1 + k)].position;
        return Vector2(v.x, v.y);
    };
    ExpectNear(world(0, 5), world(1, 1));
    ExpectNear(world(0, 4), world(1, 2));
    // The shared edge is horizontal, so a slide along it changes x and leaves y alone.
    EXPECT_NEAR(Push(m, 0, 5).y, 0, 1e-3f);   // slides along the edge
    EXPECT_GT(Push(m, 0, 5).x, 0);
}

TEST_F(BoardMeshTest, ConnectedPathJoinsNeighboursAndFillsByTile) {
    MakeBoard(5, 6, {{2, 2}, {2, 3}, {4, 4}});
    auto* selected = manager->SelectedRenderer();
    // With the vacant push at zero, any corner movement below comes from the connected edges
    // alone.
    selected->vacantVertsPushAmount = 0;
    selected->connectedEdgesPushAmount = 10;
    selected->renderedTilesIndices = {0, 1, 2};
    // The index list was assigned directly to the field, so the lookup is refreshed before the
    // mesh is built from the new path.
    selected->UpdateFilledCoordsLookup();
    selected->SetFillAmount(2.5f);
    const auto& m = MeshOf(selected);
    ASSERT_EQ(m.vertices.size(), 21u);
    // A tile's fill is the total less its place in the path: 2.5 - 0, 2.5 - 1 and 2.5 - 2. The
    // third tile is therefore half filled.
    EXPECT_FLOAT_EQ(m.vertices[0].uv0.z, 2.5f);
    EXPECT_FLOAT_EQ(m.vertices[7].uv0.z, 1.5f);
    EXPECT_FLOAT_EQ(m.vertices[14].uv0.z, 0.5f);
    EXPECT_FLOAT_EQ(m.vertices[0].uv0.w, 0.5f);
    // First tile: no previous; next is (2, 3), 73.6 units up.
    EXPECT_NEAR(m.vertices[0].uv1.x, 0, 1e-5f);
    EXPECT_NEAR(m.vertices[0].uv1.z, 0, 1e-4f);
    // uv1 carries the offset to the previous tile in x and y, and the offset to the next one in z
    // and w.
    EXPECT_NEAR(m.vertices[0].uv1.w, 73.61f, 0.01f);
    for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(m.vertices[static_cast<std::size_t>(1 + k)].uv0.w, 0.5f);
    // Only the corners on the shared edge move, along it, away from its other corner.
    ExpectNear(Push(m, 0, 5), {10, 0});
    ExpectNear(Push(m, 0, 4), {-10, 0});
    for (int k : {0, 1, 2, 3}) ExpectNear(Push(m, 0, k), {0, 0});
    // (4, 4) does not touch (2, 3): a jump, nothing on that side.
    EXPECT_NEAR(m.vertices[7].uv1.z, 0, 1e-5f);
    EXPECT_NEAR(m.vertices[14].uv1.x, 0, 1e-5f);
    // The second tile's corners facing the previous tile carry the higher fill tags.
    EXPECT_GT(m.vertices[7 + 1 + 2].uv0.w, 0.9f);
    EXPECT_LT(m.vertices[7 + 1 + 5].uv0.w, 0.1f);

    // In the Complete type the per-tile fill and the tags give way to the constants 1 and -1 on
    // every vertex, centres included.
    selected->SetConnectionType(BoardConnectedRenderer::ConnectionAnimateType::Complete);
    selected->SetFillAmount(3);
    const auto& full = MeshOf(selected);
    for (const auto& v : full.vertices) {
        EXPECT_FLOAT_EQ(v.uv0.z, 1);
        EXPECT_FLOAT_EQ(v.uv0.w, -1);
    }
}

TEST_F(BoardMeshTest, ManagerLifecycleLookupsAndMaterialWrites) {
    MakeView();
    int id = 0;
    // Before Initialize the count is -1, not 0, which tells "no board yet" from a board without
    // tiles, and a lookup throws.
    EXPECT_EQ(manager->TilesCount(), -1);
    EXPECT_THROW(manager->TryGetTileID({0, 0}, id), std::logic_error);
    EXPECT_EQ(manager->CalculateBoardRect().width, 0);
    MakeBoard(5, 6, {{0, 0}, {1, 0}});
    EXPECT_EQ(manager->TilesCount(), 2);
    EXPECT_TRUE(manager->TryGetTileID({1, 0}, id));
    EXPECT_EQ(id, 1);
    // Once a board exists, a cell without a tile is an ordinary miss that returns false.
    EXPECT_FALSE(manager->TryGetTileID({3, 3}, id));
    EXPECT_EQ(manager->NormalRenderer()->RenderedTileIndices(), (std::vector<int>{0, 1}));
    auto material = manager->SelectedTilesMaterial();
    EXPECT_EQ(material->name, "Runtime Selected Tiles Material");
    EXPECT_EQ(manager->SelectedRenderer()->GetMaterial(), material);
    // A second Initialize changes nothing, not even the material copies.
    manager->Initialize(std::make_shared<BoardRenderingData>(1, 1, 10), {});
    EXPECT_EQ(manager->TilesCount(), 2);
    EXPECT_EQ(manager->SelectedTilesMaterial(), material);
    const Engine::Rect r = manager->BoardRect();
    // The rectangle follows the tiles present, not the whole 5 x 6 grid. Centres at x = -127.5 and
    // -63.75, widened by 42.5 on each side, give a left edge of -170 and a width of 148.75.
    EXPECT_NEAR(r.x, -127.5f - 42.5f, 0.01f);
    EXPECT_NEAR(r.width, 63.75f + 85, 0.01f);

    // A style without texture clears it and keeps the texture scale.
    material->SetTextureScale("_OverlayTex", {3, 3});
    manager->SetStyle(SubmitState::CorrectWord);
    EXPECT_EQ(material->GetTexture("_OverlayTex"), nullptr);
    EXPECT_EQ(material->GetVector("_OverlayTex_ST").x, 3);
    EXPECT_EQ(manager->SelectedRenderer()->Color(), BoardLook::Hex("#5FA36A"));

    manager->TouchSphere()->position = {5, 6};
    manager->TouchSphere()->radius = 28;
    manager->UpdateTouchSphereMaterialSettings();
    EXPECT_EQ(material->GetVector("_SphereData"), Vector4(5, 6, 28, 4));
    // A zero-sized pointer still has to be written to the material, with zeros in the first two
    // components.
    manager->HintTriangle()->size = {0, 0};
    manager->UpdateHintTriangleMaterialSettings();
    EXPECT_EQ(manager->HintedTilesMaterial()->GetVector("_TriangleData"), Vector4(0, 0, -100, 0.5f));

    // The reset must bring back the state before Initialize: count -1, throwing lookups and no
    // material.
    manager->ResetForReload();
    EXPECT_EQ(manager->TilesCount(), -1);
    EXPECT_EQ(manager->SelectedTilesMaterial(), nullptr);
    EXPECT_THROW(manager->TryGetTileID({0, 0}, id), std::logic_error);
}

TEST_F(BoardMeshTest, TileHolderErrorsAndTileViewStyles) {
    Engine::Testing::TemporaryPersistentData store;
    MakeBoard(5, 6, {{0, 0}});
    EXPECT_THROW(BoardTilesHolder::SetTile(nullptr, static_cast<BoardTileView*>(Tile(0)->view)), std::invalid_argument);
    EXPECT_THROW(BoardTilesHolder::SetTile(manager->boardRenderingData->tiles[0].get(), nullptr), std::invalid_argument);

    auto* view = static_cast<BoardTileView*>(Tile(0)->view);
    // Two separate instances let the pointer comparisons below show which of the style's materials
    // was picked.
    auto latin = std::make_shared<Engine::Material>(), greek = std::make_shared<Engine::Material>();
    view->_stateStyle.stateStyleSelected.textStyle.TextMaterial = latin;
    view->_stateStyle.stateStyleSelected.textStyle.GRTextMaterial = greek;
    view->_stateStyle.stateStyleSelected.multiBadgeStyle.TextMaterial = latin;
    view->_stateStyle.stateStyleSelected.multiBadgeStyle.GRTextMaterial = greek;
    view->SetStyle(SubmitState::Selected);
    EXPECT_FALSE(view->_multiBadge->GameObject()->ActiveSelf());   // no badge, whatever the style says
    PersistentDataService::SetString("Language", "gr");
    // Activating the multiplier only records it; the badge appears with the next SetStyle, so the
    // order of the two calls matters.
    view->SetMultiplierActive(true);
    EXPECT_FALSE(view->_multiBadge->GameObject()->ActiveSelf());
    view->SetStyle(SubmitState::Selected);
    EXPECT_TRUE(view->_multiBadge->GameObject()->ActiveSelf());
    EXPECT_EQ(view->LetterText()->GetMaterial(), greek);
    // The letter switches to the Greek material, but the badge keeps TextMaterial although its
    // style has a Greek one too.
    EXPECT_EQ(view->_multiBadge->Text()->GetMaterial(), latin);
    PersistentDataService::SetString("Language", "EN");
    // A language change reaches the letter only when a style is applied again.
    view->SetStyle(SubmitState::Selected);
    EXPECT_EQ(view->LetterText()->GetMaterial(), latin);
    // No style belongs to the value 9, so the lookup must throw instead of returning some other
    // state's style.
    EXPECT_THROW(view->GetStyle(static_cast<SubmitState>(9)), std::out_of_range);
}

}  // namespace
