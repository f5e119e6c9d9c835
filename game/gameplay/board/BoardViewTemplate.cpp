/*
 * Assembles the hex board, its word preview and the two gameplay contexts as object trees in code.
 * The three-object BuildView is the shared core: Build puts it under a canvas of its own with a
 * driver, and BuildTemplate puts it under a root meant for spawning. RegisterTemplates files the
 * builders under names, and the two context builders look those names up to give their installers
 * an original view. Registration therefore has to come first, since a lookup that finds nothing
 * leaves the installer's view pointer null.
 */
#include "game/gameplay/board/BoardViewTemplate.h"
#include "game/ui/text/TMPTextFader.h"

#include "architecture/Context.h"
#include "architecture/view/SafeAreaAdjuster.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/board/BoardShaders.h"
#include "game/core/services/IBoardController.h"
#include "game/gameplay/BoardInstaller.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardViewController.h"
#include "game/gameplay/board/GameplayBackground.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/PreviewPointTrail.h"
#include "game/gameplay/board/TouchTrail.h"
#include "game/gameplay/hints/GameplayHintTemplate.h"

using Engine::GameObject;
using Engine::Vector2;

namespace BoardViewTemplate {

namespace {

Engine::RectTransform* Child(const char* name, GameObject* parent, Vector2 size = {0, 0}, Vector2 pos = {}) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Anchors on the parent's corners with a zero size delta make the rect follow the parent's size;
// the position stays at the zero Child gave it.
Engine::RectTransform* Stretch(const char* name, GameObject* parent) {
    auto* rt = Child(name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

// Makes a new material on each call. The hinted and selected tiles use the same shader, so sharing
// one material would carry the hinted keyword and colours over to the selected tiles.
std::shared_ptr<Engine::Material> TilesMaterial(const char* shader) {
    auto m = std::make_shared<Engine::Material>(shader);
    m->SetFloat("_TileInset", 2.5f);
    return m;
}

// Looks for the BoardView on the template's root object, which is where BuildTemplate puts it.
// Gives null when the template is not found.
BoardView* Original(const char* name) {
    GameObject* original = Engine::Templates::Get(name);
    return original ? original->GetComponent<BoardView>() : nullptr;
}

}  // namespace

BoardView* BuildView(GameObject* boardObject, GameObject* previewParent) { return BuildView(boardObject, boardObject, previewParent); }

// With separate objects, the component and the canvas group sit on viewObject while the rect,
// renderers and tiles belong to boardObject. BuildTemplate relies on this: its root carries the
// view, yet only the board child is scaled and moved.
BoardView* BuildView(GameObject* viewObject, GameObject* boardObject, GameObject* previewParent) {
    // The materials below are made from BoardShaders names, so registration precedes them. It runs
    // again with every view built.
    BoardShaders::Register();
    auto* view = viewObject->AddComponent<BoardView>();
    view->_rectTransform = Engine::RectTransform::Ensure(boardObject);
    view->_canvasGroup = viewObject->AddComponent<Engine::CanvasGroup>();

    auto* managerRect = Child("BoardRenderingManager", boardObject);
    auto* manager = managerRect->GameObject()->AddComponent<BoardRenderingManager>();
    manager->selfRectTransform = managerRect;
    manager->_stateStyle = BoardLook::TileStyles();
    view->_boardRenderingManager = manager;

    auto* normal = Child("NormalTiles", managerRect->GameObject())->GameObject()->AddComponent<NormalBoardRenderer>();
    auto normalMaterial = TilesMaterial(BoardShaders::NormalTiles);
    normalMaterial->SetColor("_RimColor", Engine::Color(0.72f, 0.66f, 0.56f, 0.9f));
    normalMaterial->SetColor("_InnerShadowColor", Engine::Color(0.80f, 0.74f, 0.63f, 0.55f));
    normalMaterial->SetColor("_DropShadowColor", Engine::Color(0.03f, 0.05f, 0.09f, 0.55f));
    normal->SetMaterial(normalMaterial);
    normal->SetColor(BoardLook::Hex("#F6F1E7"));
    normal->vacantVertsPushAmount = 4;
    manager->normalTilesRenderer = normal;

    auto* hinted = Child("HintedTiles", managerRect->GameObject())->GameObject()->AddComponent<BoardConnectedRenderer>();
    auto hintedMaterial = TilesMaterial(BoardShaders::ConnectedTiles);
    hintedMaterial->EnableKeyword(BoardShaders::Keyword_HINTED);
    // The same hex as the normal renderer's colour, so hinted faces match plain tiles; change both
    // together. The teal set on the renderer below is separate from the face.
    hintedMaterial->SetColor("_FaceColor", BoardLook::Hex("#F6F1E7"));
    hintedMaterial->SetColor("_InnerShadowColor", Engine::Color(0.80f, 0.74f, 0.63f, 0.55f));
    hinted->SetMaterial(hintedMaterial);
    hinted->SetColor(BoardLook::Hex("#2F7F86"));
    // Free corners reach well out: the hint pointer stands past the last hinted tile's edge, toward the
    // next tile, and is drawn only where this mesh covers.
    hinted->vacantVertsPushAmount = 24;
    hinted->connectedEdgesPushAmount = 10;
    manager->hintedTilesRenderer = hinted;

    auto* selected = Child("SelectedTiles", managerRect->GameObject())->GameObject()->AddComponent<BoardConnectedRenderer>();
    selected->SetMaterial(TilesMaterial(BoardShaders::ConnectedTiles));
    selected->SetColor(BoardLook::Hex("#D9A441"));
    selected->vacantVertsPushAmount = 0;
    selected->connectedEdgesPushAmount = 10;
    manager->selectedTilesRenderer = selected;

    // Parent for the tile views, which the driver spawns here when it builds a board.
    manager->boardTilesHolder = Child("Tiles", managerRect->GameObject())->GameObject()->AddComponent<BoardTilesHolder>();

    // The preview: a word box with its point badge, one bubble mesh behind both.
    auto* previewRect = Child("Preview", previewParent, {0, 64});
    auto* preview = previewRect->GameObject()->AddComponent<BoardPreview>();
    preview->_rectTransform = previewRect;
    preview->_canvasGroup = previewRect->GameObject()->AddComponent<Engine::CanvasGroup>();
    preview->_stateStyle = BoardLook::PreviewStyles();
    preview->_singlePreviewParent = Engine::RectTransform::Of(previewParent);
    // Created before the word and the point, so it is drawn behind them.
    auto* bubble = Stretch("Bubble", previewRect->GameObject());
    auto* renderer = bubble->GameObject()->AddComponent<PreviewRenderer>();
    auto bubbleMaterial = std::make_shared<Engine::Material>(BoardShaders::PreviewBubble);
    bubbleMaterial->SetColor("_BadgeColor", BoardLook::Hex("#F2C14E"));
    renderer->SetMaterial(bubbleMaterial);
    renderer->SetPadding(4);
    renderer->background = previewRect;
    preview->_previewRenderer = renderer;
    // One component fills both roles, mesh renderer and background.
    preview->_background = renderer;
    auto* text = Stretch("Word", previewRect->GameObject())->GameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(36);
    // The driver wraps the word in bold tags, which would show as plain characters without rich
    // text.
    text->SetRichText(true);
    text->SetColor(BoardLook::Hex("#2B2B2B"));
    text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // The preview rect starts 0 wide and this text is stretched over it, so wrapping would break
    // the word up.
    text->SetEnableWordWrapping(false);
    text->SetRaycastTarget(false);
    preview->_previewText = text;
    preview->_textFader = text->GameObject()->AddComponent<TMPTextFader>();
    auto* pointRect = Child("Point", previewRect->GameObject(), {46, 46}, {10, 0});
    // Pinned to the middle of the preview's right edge, so the badge follows as the box widens.
    // With a centred pivot its 46 units run from 13 inside the edge to 33 outside it.
    pointRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    auto* point = pointRect->GameObject()->AddComponent<PreviewPoint>();
    point->_rectTransform = pointRect;
    auto* pointText = Stretch("Score", pointRect->GameObject())->GameObject()->AddComponent<Engine::Text>();
    pointText->SetFontSize(22);
    pointText->SetRichText(true);
    pointText->SetColor(BoardLook::Hex("#2B2B2B"));
    pointText->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    pointText->SetRaycastTarget(false);
    point->_text = pointText;
    // The point object has no graphic but its text; the bubble mesh gets this rect to draw the
    // badge from.
    renderer->point = pointRect;
    preview->_point = point;
    // Comes after the style table, renderer, text and point are assigned, so the call finds them
    // in place.
    preview->SetStyle(SubmitState::Selected);
    view->_preview = preview;
    // Hangs under the preview's holder, so it moves along when the driver repositions that holder.
    view->_gameplayHint = GameplayHintTemplate::Build(previewParent, {0, 72});
    return view;
}

// Adds no Context. Unless the root already has one, the driver's Start finds nothing to resolve
// from and a controller must be given through Attach.
BoardView* Build(GameObject& root) {
    auto* canvasObject = GameObject::Create("BoardCanvas", &root);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(0);
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    // Expand takes the smaller of the two ratios, so the canvas never falls below the reference
    // size. A 1080 by 2400 screen gives min(2, 2.5) = 2, a canvas of 540 by 1200.
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    auto* background = Stretch("Background", canvasObject)->GameObject()->AddComponent<Engine::Image>();
    background->SetColor(BoardLook::Hex("#1E2A3A"));
    background->SetRaycastTarget(false);
    auto* boardRect = Child("BoardView", canvasObject, {540, 720}, {0, -70});
    // A starting scale: 540 by 720 becomes 702 by 936, wider than the 540 reference. The driver's
    // FitToScreen replaces scale and position once a board is built, and moves the preview holder
    // too.
    boardRect->GameObject()->SetLocalScale({1.3f, 1.3f, 1});
    auto* previewParent = Child("PreviewHolder", canvasObject, {540, 80}, {0, 330});
    BoardView* view = BuildView(boardRect->GameObject(), previewParent->GameObject());
    auto* driver = root.AddComponent<GameplayBoardDriver>();
    // Set before the driver starts, so Start keeps this view instead of asking a view controller
    // for one.
    driver->boardView = view;
    return view;
}

void BuildTemplate(GameObject& root) {
    auto* rt = Engine::RectTransform::Ensure(&root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // A shown banner's strip lifts the board, as it lifts the bottom buttons.
    root.AddComponent<Quenor::Kelvar::SafeAreaAdjuster>()->isBannerAreaEnabled = true;
    auto* boardRect = Child("Board", &root, {540, 720}, {0, -70});
    boardRect->GameObject()->SetLocalScale({1.3f, 1.3f, 1});
    // Created between the board and the preview holder to be drawn over the tiles and under the
    // preview. Its components are added further down, which does not change that order.
    auto* trailRect = Stretch("TouchTrail", &root);
    auto* previewParent = Child("PreviewHolder", &root, {540, 80}, {0, 330});
    // The returned view is not kept: it sits on the root, where Original and the spawner can find
    // it.
    BuildView(&root, boardRect->GameObject(), previewParent->GameObject());
    auto* ribbon = trailRect->GameObject()->AddComponent<TrailRibbon>();
    ribbon->SetColor(Engine::Color(0.95f, 0.76f, 0.31f, 0.55f));
    trailRect->GameObject()->AddComponent<TouchTrail>()->trailRenderer = ribbon;
}

void BuildContext(GameObject& root) {
    auto* context = root.AddComponent<Quenor::Kelvar::Context>();
    context->SetHasViewer(true);
    auto& viewer = *root.AddComponent<Quenor::Kelvar::ViewerSettings>()->properties;
    viewer.renderSpace = Quenor::Kelvar::RenderSpace::Overlay;
    viewer.manualReferenceScreen = {540, 960};
    viewer.sortingOrder = 0;
    context->AddInstaller(Quenor::Kelvar::ClassTypeReference::Of<BoardInstaller>());
    auto* mono = root.AddComponent<BoardMonoInstaller>();
    // Both originals are set before the installer is handed to the context, so its Install sees
    // them.
    mono->boardView = Original(NormalTemplate);
    mono->_dailyPuzzleBoardView = Original(DailyPuzzleTemplate);
    context->AddMonoInstaller(mono);
    // Must share the object with the Context, which the driver finds by GetComponent. Its
    // boardView stays unset here, so Start takes the view from the view controller.
    root.AddComponent<GameplayBoardDriver>()->levelLoadAnimation = true;
}

void BuildBackgroundContext(GameObject& root) {
    auto* context = root.AddComponent<Quenor::Kelvar::Context>();
    context->SetHasViewer(true);
    auto& viewer = *root.AddComponent<Quenor::Kelvar::ViewerSettings>()->properties;
    viewer.renderSpace = Quenor::Kelvar::RenderSpace::Overlay;
    viewer.manualReferenceScreen = {540, 960};
    // One below the board context's 0, which keeps the backdrop behind the board.
    viewer.sortingOrder = -1;
    context->AddInstaller(Quenor::Kelvar::ClassTypeReference::Of<GameplayBackgroundInstaller>());
    auto* mono = root.AddComponent<GameplayBackgroundMonoInstaller>();
    GameObject* original = Engine::Templates::Get(BackgroundViewTemplate);
    mono->_gameplayBackgroundView = original ? original->GetComponent<GameplayBackgroundView>() : nullptr;
    context->AddMonoInstaller(mono);
}

void RegisterTemplates() {
    Engine::Templates::Register(NormalTemplate, BuildTemplate);
    // The daily board looks as the normal one; its controller differs.
    Engine::Templates::Register(DailyPuzzleTemplate, BuildTemplate);
    // The lambda drops the pointer Build returns, since the root is all the registry needs.
    Engine::Templates::Register(BackgroundViewTemplate, [](GameObject& root) { GameplayBackgroundView::Build(root); });
    Engine::Templates::Register(TileViewTemplate, [](GameObject& root) { BoardTileView::Build(root, TileRadius); });
    Engine::Templates::Register(PreviewPointTrail::Template, [](GameObject& root) { PreviewPointTrail::Build(root); });
}

}  // namespace BoardViewTemplate
