/*
 * Builds the US opt-out popup in code and runs its three pages. The builder is registered as a
 * template; it adds the popup component and fills its page, button and tick pointers, and Start
 * later wires actions to them. Two booleans hold the choices while the popup is open, and nothing
 * is stored until an action hands the result to GdprManager, which also closes the panel. GoToPage
 * keeps one page visible at a time. A second small component lets a panel with its own layout
 * answer through the same manager.
 */
#include "framework/privacy/DefaultGdprPopup.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/core/UiBuilders.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/PrivacyManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

namespace {

using namespace Engine;
using namespace PopupLook;

std::string T(const char* key) { return InternalLocalization::GetText(key); }

// Anchors at 0 and 1 with a zero size delta stretch the page over the whole card. The pages
// therefore lie on top of each other, and Start has to hide them all before it shows one.
GameObject* Page(const char* name, GameObject* card) {
    auto* rect = UiBuilders::Child(name, card);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetSizeDelta(Vector2(0, 0));
    return rect->GameObject();
}

void Title(GameObject* page, const std::string& words) {
    Words(Box("Title", page, Vector2(0.5f, 0.5f), Vector2(820, 120), Vector2(0, 470))->GameObject(), 52, Ink(), words);
}

void Body(GameObject* page, const std::string& words, float y, float height) {
    Words(Box("Text", page, Vector2(0.5f, 0.5f), Vector2(820, height), Vector2(0, y))->GameObject(), 33, Ink(), words);
}

// A row with a check box and its label, the whole row tappable; the tick is the filled square.
PrivacyClick* TickRow(const char* name, GameObject* page, float y, const std::string& label, GameObject*& tick) {
    GameObject* row = Box(name, page, Vector2(0.5f, 0.5f), Vector2(820, 120), Vector2(0, y))->GameObject();
    Card(row, Quiet());
    GameObject* box = Box("Box", row, Vector2(0, 0.5f), Vector2(76, 76), Vector2(70, 0))->GameObject();
    Card(box, Ink());
    Card(Box("Inside", box, Vector2(0.5f, 0.5f), Vector2(60, 60), Vector2(0, 0))->GameObject(), Paper());
    // The tick is an object of its own beside the paper square, so UpdateTicks can hide it and
    // leave an empty box. Sizes 76, 60 and 42 give a frame of (76 - 60) / 2 = 8 and a margin of
    // (60 - 42) / 2 = 9 around the tick. The pointer goes back through the reference parameter
    // because the popup needs it after the build.
    tick = Box("Tick", box, Vector2(0.5f, 0.5f), Vector2(42, 42), Vector2(0, 0))->GameObject();
    Card(tick, Accent());
    GameObject* text = Box("Label", row, Vector2(0, 0.5f), Vector2(660, 110), Vector2(460, 0))->GameObject();
    Fitting(UiBuilders::Words(text, 34, Ink()), 34)->SetText(label);
    return row->AddComponent<PrivacyClick>();
}

PrivacyClick* Main(const char* name, GameObject* page, float y, const std::string& label) {
    return Button(name, page, Vector2(600, 140), Vector2(0, y), Accent(), Color(1, 1, 1, 1), label);
}
PrivacyClick* Second(const char* name, GameObject* page, Vector2 size, Vector2 at, const std::string& label) {
    return Button(name, page, size, at, Quiet(), Ink(), label);
}

// Fills the component's pointers while the tree is made. A button added here also needs a field
// and a wire call in Start, or taps on it do nothing.
void BuildPanel(GameObject& root) {
    Backdrop(root);
    GameObject* card = Box("Card", &root, Vector2(0.5f, 0.5f), Vector2(940, 1120), Vector2(0, 0))->GameObject();
    Card(card, Paper());
    auto* popup = root.AddComponent<DefaultGdprPopup>();

    // Page 0: the question.
    GameObject* ask = popup->_pages[0] = Page("Page0", card);
    Title(ask, T("UsPrivacyTitle"));
    std::string text = T("UsPrivacyText");
    // Puts the product name in place of each "%@" marker; a text without the marker passes through
    // unchanged.
    for (std::size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at)) text.replace(at, 2, Application::ProductName());
    Body(ask, text, 300, 220);
    popup->_consentButton0 = TickRow("AllowAll", ask, 110, T("UsPrivacyAllowAll"), popup->_consentTick0);
    popup->_playButton = Main("Play", ask, -80, T("UsPrivacyPlay"));
    // The two buttons share a row: their centres are 410 apart and each is 390 wide, which leaves
    // a gap of 20.
    popup->_learnMoreButton = Second("LearnMore", ask, Vector2(390, 110), Vector2(-205, -240), T("UsPrivacyLearnMore"));
    popup->_settingsButton = Second("Settings", ask, Vector2(390, 110), Vector2(205, -240), T("UsPrivacySettings"));
    GameObject* policy = Box("PrivacyPolicy", ask, Vector2(0.5f, 0.5f), Vector2(600, 80), Vector2(0, -400))->GameObject();
    policy->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));   // the whole line takes the tap
    Words(policy, 34, Link(), T("PrivacyPolicy"));
    Box("Underline", policy, Vector2(0.5f, 0), Vector2(260, 4), Vector2(0, 12))->GameObject()->AddComponent<Image>()->SetColor(Link());
    popup->_privacyPolicyButton = policy->AddComponent<PrivacyClick>();

    // Page 1: what the data is for.
    GameObject* learn = popup->_pages[1] = Page("Page1", card);
    Title(learn, T("UsPrivacyLearnTitle"));
    Body(learn, T("UsPrivacyLearnText"), 240, 340);
    popup->_supportButton = Main("Support", learn, -80, T("UsPrivacySupport"));
    popup->_changeButton = Second("Change", learn, Vector2(600, 110), Vector2(0, -230), T("UsPrivacyChange"));
    // Despite its field name this is the opt-out button: Start wires it to RevokeConsent.
    popup->_iUnderstandButton = Second("OptOut", learn, Vector2(600, 110), Vector2(0, -380), T("UsPrivacyOptOut"));

    // Page 2: the two choices.
    GameObject* choose = popup->_pages[2] = Page("Page2", card);
    Title(choose, T("UsPrivacySettingsTitle"));
    Body(choose, T("UsPrivacySettingsText"), 330, 120);
    popup->_consentButton1 = TickRow("PersonalisedAds", choose, 170, T("UsPrivacyPersonalisedAds"), popup->_consentTick1);
    popup->_consentButton2 = TickRow("Partners", choose, 20, T("UsPrivacyPartners"), popup->_consentTick2);
    popup->_saveButton = Main("Save", choose, -170, T("UsPrivacySave"));
    popup->_page3BackButton = Second("Back", choose, Vector2(600, 110), Vector2(0, -330), T("UsPrivacyBack"));
}

}  // namespace

void DefaultGdprPopup::Start() {
    _consent1Value = _consent2Value = true;
    UpdateTicks();
    auto wire = [this](PrivacyClick* button, std::function<void()> action) {
        // A null button is skipped, so a template that leaves some of them out still starts.
        if (button) button->Wire(_clickSound, std::move(action));
    };
    wire(_consentButton0, [this] {
        // The "allow all" row turns both choices on only when both are off; otherwise it clears
        // them. With ads on and partners off, the first tap gives off and off, the second on and
        // on.
        bool allOff = !_consent1Value && !_consent2Value;
        _consent1Value = _consent2Value = allOff;
        UpdateTicks();
    });
    wire(_consentButton1, [this] {
        _consent1Value = !_consent1Value;
        UpdateTicks();
    });
    wire(_consentButton2, [this] {
        _consent2Value = !_consent2Value;
        UpdateTicks();
    });
    wire(_supportButton, [this] {
        // Changes only the choices in memory and returns to the question; the answer is stored
        // once play or save is pressed.
        _consent1Value = _consent2Value = true;
        UpdateTicks();
        GoToPage(0);
    });
    wire(_playButton, [this] { Continue(); });
    wire(_saveButton, [this] { Continue(); });
    wire(_learnMoreButton, [this] { GoToPage(1); });
    wire(_settingsButton, [this] { GoToPage(2); });
    wire(_changeButton, [this] { GoToPage(2); });
    wire(_page3BackButton, [this] {
        // In privacy mode the popup was opened straight on this page, so there is no question to
        // go back to. Dismiss closes it, leaves the stored answer as it was and ends the routine
        // that waits for the popup.
        if (_privacyMode) GdprManager::Dismiss();
        else GoToPage(0);
    });
    // Opts out at once, whatever the two ticks say.
    wire(_iUnderstandButton, [] { GdprManager::RevokeConsent(); });
    wire(_privacyPolicyButton, [] { PrivacyManager::OpenPrivacyPolicyURL(); });

    for (Engine::GameObject* page : _pages)
        if (page) page->SetActive(false);
    // Reopened after the first scene (from the settings): straight to the choices.
    if (SceneManager::ActiveScene().BuildIndex() != 0) {
        // Must be set before the player can press back, which reads it. Page 2 of the built panel
        // offers no way to pages 0 and 1 in this mode.
        _privacyMode = true;
        GoToPage(2);
        return;
    }
    _privacyMode = false;
    GoToPage(0);
    // Logged only when the question page opens in the first scene, since the reopened case has
    // returned above.
    Analytics::LogEvent("gdpr_status", EventParams{EventParam("status", 0)});
}

// The tick on page 0 has no value of its own: it shows whether at least one of the two choices is
// on. Call this after each change of either value, or the boxes show an old state.
void DefaultGdprPopup::UpdateTicks() {
    if (_consentTick0) _consentTick0->SetActive(_consent1Value || _consent2Value);
    if (_consentTick1) _consentTick1->SetActive(_consent1Value);
    if (_consentTick2) _consentTick2->SetActive(_consent2Value);
}

// The index must be 0, 1 or 2, as it is used on the array unchecked. The old page is hidden before
// the new one is shown, so going to the current page leaves it visible.
void DefaultGdprPopup::GoToPage(int index) {
    if (_pages[_currentPageIndex]) _pages[_currentPageIndex]->SetActive(false);
    _currentPageIndex = index;
    if (_pages[index]) _pages[index]->SetActive(true);
}

// One tick is enough for consent: ads off and partners on still applies it, and only both off
// revokes it. The two choices are not passed on separately.
void DefaultGdprPopup::Continue() {
    if (_consent1Value || _consent2Value) GdprManager::ApplyConsent();
    else GdprManager::RevokeConsent();
}

void DefaultGdprPopup::RegisterTemplate() {
    // The name check keeps a template the game registered earlier and makes repeated calls
    // harmless.
    if (!Templates::Exists("OstrelPrivacyPanel")) Templates::Register("OstrelPrivacyPanel", &BuildPanel);
}

void BasePrivacyCaller::Awake() {
    // Either button may be missing; a panel without a revoke button can only apply the consent.
    if (_consentButton) _consentButton->onClick = [] { GdprManager::ApplyConsent(); };
    if (_revokeButton) _revokeButton->onClick = [] { GdprManager::RevokeConsent(); };
}

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of DefaultGdprPopup.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(DefaultGdprPopup, "Quenor.Ostrel.Privacy.DefaultGdprPopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(BasePrivacyCaller, "Quenor.Ostrel.Privacy.BasePrivacyCaller") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel::Privacy
