/*
 * Builds the level-end pages node by node and registers each builder under its template name. A
 * builder receives a root object, stretches it, adds the page's view component and then fills that
 * component's pointers with the nodes it creates, so the view code never has to search the
 * hierarchy by name. Shared helpers make the backdrop, the buttons and the small board. Positions
 * are centres relative to the parent node, which means that moving a holder moves everything in
 * it. Register has to run before one of the names is used to create a page.
 */
#include "game/levelend/LevelEndTemplates.h"

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/board/BoardShaders.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/levelend/DailyLevelWinView.h"
#include "game/levelend/LevelWinView.h"
#include "game/levelend/LevelsFinishedPopup.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/TemplateBuilders.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace LevelEndTemplates {

namespace {

using namespace TemplateBuilders;

// Ink is the label colour on button_frame and panel_frame; Ivory and Gold are for text that lies
// directly on the backdrop, and Ivory also for the secondary buttons.
const Color Midnight = Hex("#1E2A3A"), Ivory = Hex("#F6F1E7"), Gold = Hex("#D9A441"), Ink = Hex("#2B2B2B");

// The page's backdrop: midnight over the whole scene, taking taps.
::Fade* Backdrop(GameObject& root, float alpha) {
    // Each builder calls this before adding anything else, so the backdrop is the root's first
    // child and the page's content is drawn over it.
    auto* image = GameObject::Create("Fade", &root)->AddComponent<Engine::Image>();
    Stretch(image->GameObject());
    image->SetColor(Hex("#1E2A3A", alpha));
    auto* fade = image->GameObject()->AddComponent<::Fade>();
    // Two opacities work together here: animations fade this group between 0 and 1, while the
    // alpha in the image colour sets how dark the finished backdrop is. The popup passes 0.6 and
    // keeps the scene visible behind it; the win pages pass 1.
    fade->canvasGroup = image->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = image->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    // Set once more after the button is in place, so the backdrop ends up with this colour
    // whatever adding the button did to the image.
    image->SetColor(Hex("#1E2A3A", alpha));
    return fade;
}

// Makes a complete button: image, control, view, press animation, canvas group and label. The
// label is 24 narrower and 16 lower than the button and sits 3 above its centre, so a 340 x 120
// button gets a 316 x 104 label. The caller sets the text later through InitializeButton.
BaseButtonView* Button(const char* name, GameObject* parent, Vector2 centre, Vector2 size, const char* sprite, Color labelColor,
                       float fontSize) {
    auto* rect = Node(name, parent, centre, size);
    auto* image = rect->GameObject()->AddComponent<Engine::Image>();
    // Without a sprite the image stays a plain rectangle, which still gives the control an area to
    // tap.
    if (sprite) {
        image->SetSprite(Engine::Sprites::Get(sprite));
        image->SetType(Engine::Image::Type::Sliced);
    }
    auto* control = rect->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    control->SetTransition(Engine::Selectable::Transition::None);
    // White leaves the sprite's own colours unchanged. A caller that wants another tint has to set
    // it after this function returns, as the close button does.
    image->SetColor(Color::White());
    auto* view = rect->GameObject()->AddComponent<BaseButtonView>();
    auto* feel = rect->GameObject()->AddComponent<DefaultButtonAnimationBehavior>();
    feel->targetRectTransform = rect;
    view->button = control;
    view->selfRectTransform = rect;
    // The page openings fade buttons through this group, and skip the fade for a button that has
    // none.
    view->selfCanvasGroup = rect->GameObject()->AddComponent<Engine::CanvasGroup>();
    view->_buttonAnimationBehaviors = {feel};
    view->buttonText = Label("Label", rect->GameObject(), {0, 3}, {size.x - 24, size.y - 16}, fontSize, labelColor, 2);
    return view;
}

// Returns a new material on every call, so a colour or keyword set for one tile renderer does not
// leak into the others.
std::shared_ptr<Engine::Material> TilesMaterial(const char* shader) {
    auto m = std::make_shared<Engine::Material>(shader);
    m->SetFloat("_TileInset", 2.5f);
    return m;
}

// The small board: a fit holder (scaled and moved into the frame) with the rendering manager at its
// origin, the three tile renderers, the tile holder and the board's reference rect.
BoardRenderingManager* SmallBoard(GameObject* parent, RectTransform*& fitTarget, Vector2 centre, Vector2 size) {
    // The materials below are created by shader name, so the shaders are registered first.
    BoardShaders::Register();
    fitTarget = Node("BoardFitTarget", parent, centre, size);
    // A sibling of the fit target, not its child: the target stays put as the measure while this
    // holder is scaled and moved to match it.
    auto* holder = Node("BoardFitHolder", parent, centre, {0, 0});
    // Must remain a direct child of the fit holder, because
    // LevelEndUnfoundWords::InitializeBoardGraphics passes the manager's parent on as the object
    // to fit.
    auto* managerRect = Node("BoardRenderingManager", holder->GameObject(), {0, 0}, {0, 0});
    auto* manager = managerRect->GameObject()->AddComponent<BoardRenderingManager>();
    manager->selfRectTransform = managerRect;
    manager->_stateStyle = BoardLook::TileStyles();
    // The order of these children is the drawing order: normal tiles at the bottom, then hinted,
    // then selected, with the holder of the tile views above them all.
    auto* normal = Node("NormalTiles", managerRect->GameObject(), {0, 0}, {0, 0})->GameObject()->AddComponent<NormalBoardRenderer>();
    auto normalMaterial = TilesMaterial(BoardShaders::NormalTiles);
    normalMaterial->SetColor("_RimColor", Color(0.72f, 0.66f, 0.56f, 0.9f));
    normalMaterial->SetColor("_InnerShadowColor", Color(0.80f, 0.74f, 0.63f, 0.55f));
    normalMaterial->SetColor("_DropShadowColor", Color(0.03f, 0.05f, 0.09f, 0.55f));
    normal->SetMaterial(normalMaterial);
    normal->SetColor(Ivory);
    normal->vacantVertsPushAmount = 4;
    manager->normalTilesRenderer = normal;
    auto* hinted = Node("HintedTiles", managerRect->GameObject(), {0, 0}, {0, 0})->GameObject()->AddComponent<BoardConnectedRenderer>();
    auto hintedMaterial = TilesMaterial(BoardShaders::ConnectedTiles);
    // Hinted and selected tiles use the same shader; this keyword is what tells the hinted variant
    // apart.
    hintedMaterial->EnableKeyword(BoardShaders::Keyword_HINTED);
    hintedMaterial->SetColor("_FaceColor", Ivory);
    hinted->SetMaterial(hintedMaterial);
    hinted->SetColor(Hex("#2F7F86"));
    manager->hintedTilesRenderer = hinted;
    auto* selected = Node("SelectedTiles", managerRect->GameObject(), {0, 0}, {0, 0})->GameObject()->AddComponent<BoardConnectedRenderer>();
    selected->SetMaterial(TilesMaterial(BoardShaders::ConnectedTiles));
    selected->SetColor(Gold);
    selected->vacantVertsPushAmount = 0;
    selected->connectedEdgesPushAmount = 10;
    manager->selectedTilesRenderer = selected;
    manager->boardTilesHolder = Node("Tiles", managerRect->GameObject(), {0, 0}, {0, 0})->GameObject()->AddComponent<BoardTilesHolder>();
    manager->boardRectReference = Node("BoardRect", managerRect->GameObject(), {0, 0}, {0, 0});
    return manager;
}

void BuildNormalPage(GameObject& root) {
    Stretch(&root);
    // The leading :: is needed. Inside this namespace the bare name is the template's string
    // constant, which hides the view class of the same name; the daily page has the same clash.
    auto* page = root.AddComponent<::NormalLevelWinView>();
    page->_fade = Backdrop(root, 1.0f);
    // Groups the four texts so that the looping animation can pulse them as one. Their positions
    // are relative to it: the title at 150 ends up at 170 + 150 = 320 on the page.
    page->_levelEndTextHolder = Node("LevelEndTexts", &root, {0, 170}, {500, 420});
    GameObject* texts = page->_levelEndTextHolder->GameObject();
    page->_levelEndText = Label("LevelEndText", texts, {0, 150}, {520, 90}, 50, Gold, 3);
    page->_levelEndText->SetEnableWordWrapping(false);
    page->_levelText = Label("LevelText", texts, {0, 60}, {480, 50}, 32, Ivory, 0);
    page->_levelCountText = Label("LevelCountText", texts, {0, -40}, {400, 150}, 132, Ivory, 3);
    page->_levelCompletedText = Label("LevelCompletedText", texts, {0, -140}, {480, 50}, 32, Ivory, 0);
    page->_continueButton = Button("ContinueButton", &root, {0, -190}, {340, 120}, "button_frame", Ink, 38);
    page->_sendToFriendButton = Button("ShareButton", &root, {0, -330}, {340, 100}, "button_frame_secondary", Ivory, 30);
}

void BuildUnfoundWordsPage(GameObject& root) {
    Stretch(&root);
    auto* page = root.AddComponent<LevelWinUnfoundWords>();
    page->fade = Backdrop(root, 1.0f);
    page->levelEndText = Label("LevelEndText", &root, {0, 345}, {500, 110}, 40, Ivory, 3);
    // As large as the page frame and centred on it, so positions inside this block read the same
    // as positions on the page.
    auto* unfound = Node("LevelEndUnfoundWords", &root, {0, 0}, {540, 960})->GameObject()->AddComponent<LevelEndUnfoundWords>();
    page->levelEndUnfoundWords = unfound;
    unfound->boardRenderingManager = SmallBoard(unfound->GameObject(), unfound->boardFitTarget, {0, 130}, {420, 300});
    // A node of its own, so the heading and the word buttons can be switched on together when the
    // words are revealed.
    unfound->unfoundWordsHolder = Node("UnfoundWordsHolder", unfound->GameObject(), {0, -120}, {500, 150});
    GameObject* holder = unfound->unfoundWordsHolder->GameObject();
    unfound->unfoundWordsText = Label("UnfoundWordsText", holder, {0, 50}, {480, 40}, 26, Gold, 2);
    // The centres are -165, 0 and 165. At a width of 155 that leaves gaps of 10 and spans 485 of
    // the holder's 500, so a fourth button would not fit in the row. InitializeButtons later hides
    // those that have no word.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "UnfoundWordButton" + std::to_string(i + 1);
        unfound->unfoundWordButtons.push_back(Button(name.c_str(), holder, {-165.0f + 165.0f * i, -20}, {155, 74}, "panel_frame", Ink, 24));
    }
    page->continueButton = Button("ContinueButton", &root, {0, -280}, {340, 120}, "button_frame", Ink, 38);
    page->_sendToFriendButton = Button("ShareButton", &root, {0, -400}, {340, 90}, "button_frame_secondary", Ivory, 30);
}

void BuildDailyPage(GameObject& root) {
    Stretch(&root);
    auto* page = root.AddComponent<::DailyLevelWinView>();
    page->fade = Backdrop(root, 1.0f);
    page->congratsText = Label("CongratsText", &root, {0, 380}, {520, 90}, 50, Gold, 3);
    page->congratsText->SetEnableWordWrapping(false);
    page->boardRenderingManager = SmallBoard(&root, page->boardFitTarget, {0, 170}, {440, 300});
    // Taken from the finished board, so SmallBoard has to run first; it is what creates the tile
    // holder.
    page->tilesParent = page->boardRenderingManager->TilesHolder()->GameObject();
    page->levelEndTextHolder = Node("LevelEndTexts", &root, {0, -20}, {480, 160});
    page->levelCountText = Label("LevelCountText", page->levelEndTextHolder->GameObject(), {0, 25}, {300, 110}, 96, Ivory, 3);
    page->levelCompletedText = Label("LevelCompletedText", page->levelEndTextHolder->GameObject(), {0, -55}, {480, 44}, 28, Ivory, 0);
    page->continueButton = Button("ContinueButton", &root, {0, -190}, {340, 120}, "button_frame", Ink, 38);
    page->sendToFriendButton = Button("ShareButton", &root, {0, -310}, {340, 90}, "button_frame_secondary", Ivory, 30);
    // Question, answers and the closing text share this row and its canvas group, so one fade
    // affects them all. Across the row the question covers -233 to 17, the like button 28 to 128
    // and the dislike button 138 to 238, which leaves gaps of only 10 or 11.
    auto* likeRow = Node("LikeGroup", &root, {0, -410}, {480, 90});
    page->likeGroup = likeRow->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The question on the left, its two answers on the right: a bare plus and minus said nothing.
    page->likeQuestionText = Label("LikeQuestion", likeRow->GameObject(), {-108, 0}, {250, 84}, 24, Ivory, 0);
    page->likeQuestionText->SetEnableWordWrapping(true);
    page->likeQuestionText->SetEnableAutoSizing(true);   // three lines of a long language still fit
    page->likeQuestionText->SetFontSizeMin(16);
    page->likeQuestionText->SetFontSizeMax(24);
    page->likeButton = Button("LikeButton", likeRow->GameObject(), {78, 0}, {100, 76}, "panel_frame", Ink, 28);
    page->dislikeButton = Button("DislikeButton", likeRow->GameObject(), {188, 0}, {100, 76}, "panel_frame", Ink, 28);
    // The label area is just 100 - 24 = 76 wide, so a longer translation has to shrink, between
    // sizes 28 and 18, to stay on one line.
    for (BaseButtonView* answer : {page->likeButton, page->dislikeButton}) ShrinkOnOneLine(answer->buttonText, 28, 18);
    page->likeText = Label("LikeText", likeRow->GameObject(), {0, 0}, {480, 60}, 28, Gold, 2);
    // It lies across the question and both answers, so it stays off until those make room for it.
    page->likeText->GameObject()->SetActive(false);
}

void BuildLevelsFinishedPopup(GameObject& root) {
    Stretch(&root);
    auto* popup = root.AddComponent<LevelsFinishedPopupView>();
    popup->fade = Backdrop(root, 0.6f);
    auto* panel = Node("Panel", &root, {0, 0}, {460, 420});
    auto* panelImage = panel->GameObject()->AddComponent<Engine::Image>();
    panelImage->SetSprite(Engine::Sprites::Get("panel_frame"));
    panelImage->SetType(Engine::Image::Type::Sliced);
    auto* content = panel->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The title is the same in every language, so it is set here and no pointer to it is kept.
    Label("Title", panel->GameObject(), {0, 130}, {400, 60}, 38, Ink, 3)->SetText("\xe2\x9c\xa6");
    popup->_infoText = Label("InfoText", panel->GameObject(), {0, 30}, {400, 130}, 30, Ink, 0);
    popup->_infoText->SetEnableWordWrapping(true);
    popup->_gotItButton = Button("GotItButton", panel->GameObject(), {0, -130}, {300, 100}, "button_frame", Ink, 34);
    // The button's right edge is at 190 + 36 = 226 and its top at 170 + 36 = 206, just inside the
    // panel's 230 and 210. Check these again when resizing the panel.
    popup->_closeButton = Button("CloseButton", panel->GameObject(), {190, 170}, {72, 72}, nullptr, Ink, 30);
    auto* icon = Node("Icon", popup->_closeButton->GameObject(), {0, 0}, {44, 44})->GameObject()->AddComponent<Engine::Image>();
    icon->SetSprite(Engine::Sprites::Get("icon_close"));
    // Lets a tap on the icon reach the button underneath.
    icon->SetRaycastTarget(false);
    // Only the icon should show, but the image has to stay as the tap area, so it is made
    // transparent rather than removed. This comes after Button(), which sets the colour to white.
    popup->_closeButton->GameObject()->GetComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0));
    auto* animator = root.AddComponent<PopupAnimator>();
    animator->fade = popup->fade;
    // The panel's content has its own group, separate from the backdrop's, so the two can fade at
    // different times.
    animator->contentCanvasGroup = content;
    animator->panel = panel;
    popup->popupAnimator = animator;
}

}  // namespace

// Can be called repeatedly: a name that already exists keeps its current builder, including one
// registered elsewhere beforehand.
void Register() {
    const std::pair<const char*, void (*)(GameObject&)> all[] = {{NormalLevelWinView, BuildNormalPage},
                                                                 {UnfoundWordsLevelWinView, BuildUnfoundWordsPage},
                                                                 {DailyLevelWinView, BuildDailyPage},
                                                                 {LevelsFinishedPopup, BuildLevelsFinishedPopup}};
    for (const auto& [name, build] : all)
        if (!Engine::Templates::Exists(name)) Engine::Templates::Register(name, build);
}

}  // namespace LevelEndTemplates
