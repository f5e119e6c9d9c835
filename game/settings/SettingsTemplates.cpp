// The settings panel's look, in the menu's 375 x 667 frame above the navigation bar: an ivory page
// with the title and its gold rule, a card of the three round switches (teal when on, slate when
// off) and the action rows under it, the version at the foot. The account deletion and redeem-code
// popups are cards over a midnight backdrop, hidden until their row opens them.
#include <string>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/DeleteAccountPopupView.h"
#include "game/settings/RedeemCodePopupView.h"
#include "game/settings/SettingsInstaller.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/OverlayContext.h"
#include "game/ui/widgets/Palette.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "game/ui/widgets/ToggleGroup.h"

namespace K = Quenor::Kelvar;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Templates;
using Engine::Vector2;
using namespace TemplateBuilders;

namespace {

constexpr int SortingOrder = 20;   // as the shop and the profile: over the home page, under the language panel
constexpr int Sans = 2;
constexpr int Serif = 3;
// Leaves 20 units free at each side of the 375-wide frame.
constexpr float RowWidth = 335;
constexpr const char* Terracotta = "#C8553D";

// The buttons' press: a shrink with its sound and haptic tick.
void Feel(BaseButtonView* view) {
    // The behaviour has to be added as a component and also listed in the view, as the switches do
    // with their own behaviour.
    auto* feel = view->GameObject()->AddComponent<DefaultButtonAnimationBehavior>();
    feel->targetRectTransform = RectTransform::Of(view->GameObject());
    view->_buttonAnimationBehaviors.push_back(feel);
}

// A round-cornered button with its label; its face is `*face` when asked for.
BaseButtonView* FilledButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size, const char* fill, const char* ink,
                             SDFSingleRenderer** face = nullptr) {
    // The corner radius is half the height, which makes round ends: a button 46 high gets a radius
    // of 23.
    auto* shape = Rounded(name, parent, {0.5f, 0.5f}, centre, size, size.y / 2, Hex(fill));
    shape->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(shape);
    view->buttonText = FillLabel("Label", shape->GameObject(), 17, Hex(ink), Serif);
    // A long translation shrinks from 17 down to 11 instead of wrapping, since the button has room
    // for one line.
    ShrinkOnOneLine(view->buttonText, 17, 11);
    Feel(view);
    // Only the submit and the delete button ask for their face, which their popups keep as the
    // button's background.
    if (face) *face = shape;
    return view;
}

// The cross is a 22-unit icon in the middle of an invisible 44-unit square, so a tap may miss the
// icon by 11 units on each side and still count. It gets no press effect, unlike the other
// buttons.
BaseButtonView* CloseCross(GameObject* parent, Vector2 centre) {
    // A picture with no sprite and zero alpha draws nothing but can still take taps.
    auto* area = Picture("CloseButton", parent, nullptr, Engine::Color(1, 1, 1, 0));
    Place(area->GameObject(), {0.5f, 0.5f}, centre, {44, 44});
    area->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(area);
    Place(Picture("Icon", area->GameObject(), "icon_close", Hex(Palette::Slate))->GameObject(), {0.5f, 0.5f}, {0, 0}, {22, 22});
    return view;
}

// For running text, which may take several lines inside `size`; titles and button labels stay on
// plain labels.
QuenorTMP* Wrapped(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize, const char* color, int font) {
    QuenorTMP* text = Label(name, parent, centre, size, fontSize, Hex(color), font);
    text->SetEnableWordWrapping(true);
    return text;
}

// A popup card centred over the page.
GameObject* Card(const char* name, GameObject* parent, Vector2 size) {
    // Sits 10 units above the centre of the page. The positions inside a card are counted from the
    // card's own centre, so a card can be moved without touching its content.
    auto* card = Rounded(name, parent, {0.5f, 0.5f}, {0, 10}, size, 22, Hex(Palette::Card));
    card->SetRaycastTarget(true);   // taps on the card stay on it
    return card->GameObject();
}

// A text field 270 wide with a gold line along its foot. `placeholder` may be null when the caller
// has no use for the hint text.
Engine::InputField* Field(GameObject* parent, Vector2 centre, Engine::Text** placeholder) {
    auto* box = Rounded("InputField", parent, {0.5f, 0.5f}, centre, {270, 48}, 12, Hex(Palette::Ivory));
    box->SetRaycastTarget(true);
    auto* rim = Rounded("Rim", box->GameObject(), {0.5f, 0}, {0, 1}, {250, 2}, 1, Hex(Palette::Gold));
    // The line is decoration; taps on it should go to the box that carries the field.
    rim->SetRaycastTarget(false);
    auto* field = box->GameObject()->AddComponent<Engine::InputField>();
    field->textComponent = Label("Text", box->GameObject(), {0, 0}, {246, 38}, 19, Hex(Palette::Ink), Sans);
    // Same place, font and size as the typed text, only at 35 percent opacity, so the hint stands
    // exactly where typing will begin.
    field->placeholder = Label("Placeholder", box->GameObject(), {0, 0}, {246, 38}, 19, Hex(Palette::Ink, 0.35f), Sans);
    // The field keeps its placeholder under a more general text type. The cast back holds because
    // Label made it as a QuenorTMP just above.
    ShrinkOnOneLine(static_cast<QuenorTMP*>(field->placeholder), 19, 12);
    if (placeholder) *placeholder = field->placeholder;
    return field;
}

// One of the three switches: a ringed disc with its icon and the label under it; the ring turns teal
// when on and slate when off, and the music and sound icons show their crossed-out form when off.
BaseButtonView* Switch(const char* name, GameObject* card, float x, const char* onIcon, const char* offIcon,
                       ToggleButtonAnimationBehaviour** toggle) {
    // The whole 100 by 104 area takes the tap, label included, though only the disc looks like a
    // button.
    auto* area = Picture(name, card, nullptr, Engine::Color(1, 1, 1, 0));
    Place(area->GameObject(), {0.5f, 0.5f}, {x, 0}, {100, 104});
    area->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(area);
    // The ivory face of 50 lies on the disc of 62 and covers all but a rim of 6 units, so tinting
    // the disc colours only the ring.
    auto* disc = Rounded("Disc", area->GameObject(), {0.5f, 0.5f}, {0, 14}, {62, 62}, 31, Hex(Palette::Teal));
    auto* face = Rounded("Face", disc->GameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50}, 25, Hex(Palette::Ivory));
    auto* icon = Picture("Icon", face->GameObject(), onIcon);
    icon->SetPreserveAspect(true);
    Place(icon->GameObject(), {0.5f, 0.5f}, {0, 0}, {34, 34});
    // The label spans -47 to -25 and the disc ends at -17, which leaves 8 units between them.
    view->buttonText = Label("Label", area->GameObject(), {0, -36}, {100, 22}, 14, Hex(Palette::Ink), Sans);
    ShrinkOnOneLine(view->buttonText, 14, 10);
    Feel(view);
    auto* behaviour = area->GameObject()->AddComponent<ToggleButtonAnimationBehaviour>();
    auto* tint = area->GameObject()->AddComponent<AnimatableColor>();
    // The tint drives the disc, and the two values below are its colours for on and off.
    tint->target = disc;
    tint->enabledValue = Hex(Palette::Teal);
    tint->disabledValue = Hex(Palette::Slate);
    tint->_duration = 0.2f;
    // Joins the press effect that Feel has already put in the list, so a switch carries both.
    view->_buttonAnimationBehaviors.push_back(behaviour);
    behaviour->toggleAnimations = {tint};
    // With a null offIcon the icon stays the same and the ring's colour alone tells the state.
    if (offIcon) {
        auto* sprite = area->GameObject()->AddComponent<AnimatableSprite>();
        // Works on the same image that was built with the on icon, so the switch looks on until
        // the controller sets its real state.
        sprite->target = icon;
        sprite->enabledValue = Engine::Sprites::Get(onIcon);
        sprite->disabledValue = Engine::Sprites::Get(offIcon);
        // Added to the list that already holds the tint, so the ring and the icon change with the
        // same switch.
        behaviour->toggleAnimations.push_back(sprite);
    }
    *toggle = behaviour;
    return view;
}

// An action row: a card with the label on the left and a chevron on the right.
BaseButtonView* ActionRow(const char* name, GameObject* page, float y, const char* ink = Palette::Ink) {
    // Anchored to the top of the page, so `y` is negative and counts downwards to the middle of
    // the row. Rows are 46 high and BuildPanel places them 52 apart, which leaves gaps of 6.
    auto* card = Rounded(name, page, {0.5f, 1}, {0, y}, {RowWidth, 46}, 14, Hex(Palette::Card));
    card->SetRaycastTarget(true);
    auto* view = ButtonOn<BaseButtonView>(card);
    // The label runs from -155 to 75 around the row's centre, which keeps it clear of the gold
    // accent on the left and of the chevron, which begins at 134.
    view->buttonText = Label("Label", card->GameObject(), {-40, 0}, {230, 42}, 17, Hex(ink), Sans);
    view->buttonText->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    // A long translation wraps by words onto a second line before it shrinks.
    view->buttonText->SetLineSpacing(0.9f);
    view->buttonText->SetFontSizeMax(17);
    view->buttonText->SetFontSizeMin(12);
    view->buttonText->SetEnableAutoSizing(true);
    Feel(view);
    auto* rule = Picture("Accent", card->GameObject(), nullptr, Hex(Palette::Gold));
    // Anchored to the left edge, so it covers 6 to 10 units from it.
    Place(rule->GameObject(), {0, 0.5f}, {8, 0}, {4, 22});
    Label("Chevron", card->GameObject(), {146, 1}, {24, 30}, 24, Hex(Palette::Slate), Sans)->SetText("\xE2\x80\xBA");
    return view;
}

// Builds the three steps of account deletion as separate cards in the same place: the information,
// the form with its text field, and the feedback. They share one backdrop, and the view gets a
// pointer to every part it has to fill or switch.
DeleteAccountPopupView* BuildDeletePopup(GameObject* page) {
    auto* go = GameObject::Create("DeleteAccountPopup", page);
    Stretch(go);
    auto* popup = go->AddComponent<DeleteAccountPopupView>();
    auto* backdrop = Picture("Backdrop", go, nullptr, Hex(Palette::Midnight, 0.6f));
    Stretch(backdrop->GameObject());
    // Catches taps beside the card, so the rows beneath cannot be pressed while the popup is open.
    backdrop->SetRaycastTarget(true);

    GameObject* info = Card("InfoPanel", go, {320, 300});
    popup->_infoPanel = info;
    popup->_infoTitle = Label("Title", info, {0, 104}, {250, 40}, 26, Hex(Palette::Ink), Serif);
    popup->_infoText = Wrapped("Text", info, {0, 18}, {270, 110}, 16, Palette::Ink, Sans);
    popup->_infoContinueButton = FilledButton("ContinueButton", info, {0, -74}, {230, 46}, Terracotta, Palette::Ivory);
    popup->_infoCancelButtonView = FilledButton("CancelButton", info, {0, -124}, {230, 40}, Palette::Ivory, Palette::Teal);
    // The close cross goes 26 units in from the top and right edges of its card: a card of 320 by
    // 300 gives 160 - 26 = 134 and 150 - 26 = 124. The other cards follow the same rule, so a card
    // that changes size needs its cross moved.
    popup->_infoCloseButton = CloseCross(info, {134, 124});

    GameObject* del = Card("DeletePanel", go, {320, 380});
    popup->_deleteAccountPanel = del;
    popup->_deleteTitle = Label("Title", del, {0, 144}, {250, 40}, 24, Hex(Palette::Ink), Serif);
    popup->_deleteInfo = Wrapped("Info", del, {0, 76}, {276, 90}, 15, Palette::Ink, Sans);
    popup->_inputField = Field(del, {0, 4}, &popup->_placeholderText);
    // The error has its own space between the field, which ends at -20, and the button, which
    // begins at -71, so the layout does not shift when it appears.
    popup->_errorText = Wrapped("Error", del, {0, -40}, {276, 36}, 14, Terracotta, Sans);
    popup->_deleteButton = FilledButton("DeleteButton", del, {0, -94}, {230, 46}, Terracotta, Palette::Ivory, &popup->_deleteButtonBackground);
    popup->_deleteCancelButton = FilledButton("CancelButton", del, {0, -146}, {230, 40}, Palette::Ivory, Palette::Teal);
    popup->_deleteCloseButton = CloseCross(del, {134, 164});
    // The form and the feedback start hidden while the information card stays active, so that card
    // is the one seen when the popup is shown.
    del->SetActive(false);

    GameObject* feedback = Card("FeedbackPanel", go, {320, 260});
    popup->_feedbackPanel = feedback;
    popup->_feedbackTitle = Label("Title", feedback, {0, 84}, {250, 40}, 26, Hex(Palette::Ink), Serif);
    popup->_feedbackText = Wrapped("Text", feedback, {0, 10}, {270, 90}, 16, Palette::Ink, Sans);
    popup->_quitButton = FilledButton("QuitButton", feedback, {0, -82}, {230, 46}, Palette::Teal, Palette::Ivory);
    popup->_feedbackCloseButton = CloseCross(feedback, {134, 104});
    feedback->SetActive(false);

    // Hides the whole popup; the cards keep their own active states for when it is switched on.
    go->SetActive(false);
    return popup;
}

// Gives a card its opening and closing animation. The canvas group is made here, and the fade is
// passed in because both redeem cards use the same backdrop.
PopupAnimator* Animator(GameObject* panel, ::Fade* fade) {
    auto* animator = panel->AddComponent<PopupAnimator>();
    animator->fade = fade;
    animator->contentCanvasGroup = panel->AddComponent<Engine::CanvasGroup>();
    animator->panel = RectTransform::Of(panel);
    return animator;
}

// Builds the code entry and the success message as two cards over one fading backdrop, with an
// animator on each so they can open and close separately.
RedeemCodePopupView* BuildRedeemPopup(GameObject* page) {
    auto* go = GameObject::Create("RedeemCodePopup", page);
    Stretch(go);
    auto* popup = go->AddComponent<RedeemCodePopupView>();
    // Made before the cards, because both animators below are handed this fade.
    popup->_fade = FadeBackdrop(*go, Hex(Palette::Midnight, 0.6f));

    GameObject* code = Card("CodePanel", go, {320, 290});
    popup->_redeemCodePanel = code;
    popup->_redeemPanelRectTransform = RectTransform::Of(code);
    popup->_redeemTitle = Label("Title", code, {0, 100}, {250, 40}, 26, Hex(Palette::Ink), Serif);
    auto* rule = Picture("Rule", code, nullptr, Hex(Palette::Gold));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, 74}, {60, 3});
    // The popup view keeps no pointer to the hint text, so none is asked for.
    popup->_inputField = Field(code, {0, 24}, nullptr);
    popup->errorText = Wrapped("Error", code, {0, -26}, {276, 36}, 14, Terracotta, Sans);
    popup->_submitButton = FilledButton("SubmitButton", code, {0, -90}, {230, 48}, Palette::Gold, Palette::Midnight, &popup->_submitButtonBackground);
    popup->_redeemCloseButton = CloseCross(code, {134, 119});
    popup->_redeemPopupAnimator = Animator(code, popup->_fade);
    // The view and the animator must share one canvas group, so it is taken from the animator and
    // not added a second time.
    popup->_redeemPanelCanvasGroup = popup->_redeemPopupAnimator->contentCanvasGroup;

    GameObject* success = Card("SuccessPanel", go, {320, 270});
    popup->_successInfoPanel = success;
    popup->_successPanelRectTransform = RectTransform::Of(success);
    // A radius of 29 on a side of 58 makes a full circle.
    auto* medal = Rounded("Medal", success, {0.5f, 0.5f}, {0, 86}, {58, 58}, 29, Hex(Palette::Sage));
    Place(Picture("Star", medal->GameObject(), "icon_star", Hex(Palette::Ivory))->GameObject(), {0.5f, 0.5f}, {0, 0}, {32, 32});
    popup->_successText = Label("Title", success, {0, 34}, {260, 36}, 24, Hex(Palette::Ink), Serif);
    popup->_successInfoText = Wrapped("Info", success, {0, -20}, {270, 60}, 15, Palette::Ink, Sans);
    popup->_okButtonView = FilledButton("OkButton", success, {0, -90}, {200, 46}, Palette::Teal, Palette::Ivory);
    popup->_redeemSuccessCloseButton = CloseCross(success, {134, 109});
    popup->_successPopupAnimator = Animator(success, popup->_fade);
    popup->_successPanelCanvasGroup = popup->_successPopupAnimator->contentCanvasGroup;
    // The popup begins with the code card; the success card waits until a code has been accepted.
    success->SetActive(false);

    go->SetActive(false);
    return popup;
}

// Lays out the page from the top down and stores each part in the view, from where the controller
// reaches it. Title, switches and rows hang from the top edge and the version from the bottom, so
// a taller screen adds space between the last row and the version.
void BuildPanel(GameObject& root) {
    // The root must have a rectangle before its anchors can be set; these stretch it over its
    // parent, and the offset below then frees the foot for the navigation bar.
    auto* rect = RectTransform::Ensure(&root);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 86});   // above the bar and its raised hexagon
    rect->SetOffsetMax({0, 0});
    auto* view = root.AddComponent<SettingsPanelView>();
    // On the root, so the fade takes the cover, the rows and the popups along.
    view->_canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    auto* cover = Picture("Cover", &root, nullptr, Hex(Palette::Ivory));
    Stretch(cover->GameObject());
    cover->SetRaycastTarget(true);   // the home page stays unreachable under the page

    view->_titleText = Label("Title", &root, {0, 0}, {300, 44}, 30, Hex(Palette::Ink), Serif);
    // Label places a text from the centre, so the title is placed again from the top edge, as is
    // the version from the bottom edge further down.
    Place(view->_titleText->GameObject(), {0.5f, 1}, {0, -38}, {300, 44});
    auto* rule = Picture("Rule", &root, nullptr, Hex(Palette::Gold));
    Place(rule->GameObject(), {0.5f, 1}, {0, -66}, {80, 3});

    // The card spans -83 to -201, which leaves the same gap of 6 before the first row, whose top
    // is at -207.
    auto* switches = Rounded("Switches", &root, {0.5f, 1}, {0, -142}, {RowWidth, 118}, 18, Hex(Palette::Card));
    // Three areas of 100 at -110, 0 and 110 fill -160 to 160 and stay inside the card's half width
    // of 167.5. The last argument receives the toggle behaviour, which the controller sets from
    // the stored flag.
    view->_musicButton = Switch("MusicButton", switches->GameObject(), -110, "icon_music_on", "icon_music_off", &view->_musicToggle);
    view->_soundButton = Switch("SoundButton", switches->GameObject(), 0, "icon_sound_on", "icon_sound_off", &view->_soundToggle);
    view->_vibrationButton = Switch("VibrationButton", switches->GameObject(), 110, "icon_vibration", "icon_vibration_off", &view->_vibrationToggle);

    view->_restorePurchaseButton = ActionRow("RestorePurchaseButton", &root, -230);
    view->_redeemCodeButton = ActionRow("RedeemCodeButton", &root, -282);
    view->_supportButton = ActionRow("SupportButton", &root, -334);
    view->_privacyButton = ActionRow("PrivacyButton", &root, -386);
    view->_languageButton = ActionRow("LanguageButton", &root, -438);
    // A child of the language row, so it moves with it. It ends at 74 + 60 = 134, just where the
    // chevron's box begins, and the right alignment keeps short names beside the chevron.
    view->_selectedLanguageText = Label("SelectedLanguage", view->_languageButton->GameObject(), {74, 0}, {120, 26}, 15, Hex(Palette::Teal), Sans);
    view->_selectedLanguageText->SetAlignment(Engine::HorizontalAlignment::Right, Engine::VerticalAlignment::Middle);
    ShrinkOnOneLine(view->_selectedLanguageText, 15, 10);
    // The last row ends at -513. In the 667-high frame the page is 581 high and the version begins
    // at -542, so another row at the same step of 52 would land on it.
    view->_deleteAccountButton = ActionRow("DeleteAccountButton", &root, -490, Terracotta);

    view->_versionText = Label("Version", &root, {0, 0}, {300, 22}, 13, Hex(Palette::Slate), Sans);
    Place(view->_versionText->GameObject(), {0.5f, 0}, {0, 28}, {300, 22});

    // The popups are made last, so that they come after the rows in the page and lie over them.
    view->_redeemCodePopupView = BuildRedeemPopup(&root);
    view->_deleteAccountPopupView = BuildDeletePopup(&root);
}

}  // namespace

// Stores the two builders by name. Nothing is built here: the panel's builder makes the page
// template, and the context's builder sets up the container that will copy it.
void SettingsTemplates::Register() {
    // The two templates are registered together, so finding the panel's is enough to know that
    // both are there; a repeated call changes nothing.
    if (Templates::Exists(PanelView)) return;
    Templates::Register(PanelView, BuildPanel);
    Templates::Register(Context, [](GameObject& root) {
        K::Context* context = OverlayContext(root, SortingOrder);
        // The services need only their type to be installed, while the view factory needs the
        // template's pointer, so that one goes through an installer component on the root.
        context->AddInstaller(K::ClassTypeReference::Of<SettingsInstaller>());
        auto* mono = root.AddComponent<SettingsMonoInstaller>();
        // Looked up by name when the context is built, so the panel's template has to be
        // registered by then.
        mono->_settingsPanelView = OriginalOf<SettingsPanelView>(PanelView);
        context->AddMonoInstaller(mono);
    });
}
