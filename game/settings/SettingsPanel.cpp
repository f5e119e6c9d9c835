/*
 * Opens, fills and closes the main menu's settings page and answers its rows. A signal makes the
 * controller open its view, and the view fades in; closing fades it out first and closes the view
 * controller when the fade ends. The three switches and the language row only send signals, other
 * rows call services, and their outcome is told in a notice box or a popup of the page. Store,
 * address and animation callbacks can arrive late, so they lock _alive before they touch the
 * controller, and `view` is tested because it is null while no page exists.
 */
#include "game/settings/SettingsPanel.h"

#include <cctype>
#include <string>
#include <utility>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Localization.h"
#include "framework/core/URLOpener.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/purchases/Purchaser.h"
#include "framework/support/HelpCenter.h"
#include "framework/user/UserIdentification.h"
#include "game/achievements/GameCenterManager.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Language.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/ISceneManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/settings/DeleteAccountPopupView.h"
#include "game/settings/RedeemCodeHandler.h"
#include "game/settings/RedeemCodeParser.h"
#include "game/settings/RedeemCodePopupView.h"
#include "game/settings/SettingsController.h"
#include "game/settings/SettingsText.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;
using Quenor::Ostrel::MailInfo;

namespace {

// The text with its "{0}" replaced by `value`.
std::string FormatText(std::string text, const std::string& value) {
    // Only the first "{0}" is replaced, and a text without one comes back unchanged, so a
    // translation that lacks the mark still shows.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// ---- the view ----

void SettingsPanelView::PlayOpen() {
    // Opening and closing share one sequence; the running one is stopped first, or two fades would
    // pull the same alpha in opposite directions.
    _animation.Kill();
    if (!_canvasGroup) return;
    // The fade starts from zero even when the page is brought back half faded out, so every
    // opening looks the same and takes 0.25 seconds.
    _canvasGroup->SetAlpha(0);
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    _animation.Append(Engine::DOFade(*_canvasGroup, 1.0f, 0.25f).SetEase(Engine::Ease::InQuad));
}

void SettingsPanelView::PlayClose(std::function<void()> onComplete) {
    _animation.Kill();
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    // Without a canvas group there is nothing to fade, but an interval of the same 0.2 seconds
    // keeps the sequence going, so onComplete is still reached and the controller can finish its
    // closing.
    if (_canvasGroup) _animation.Append(Engine::DOFade(*_canvasGroup, 0.0f, 0.2f).SetEase(Engine::Ease::OutQuad));
    else _animation.AppendInterval(0.2f);
    // The callback is moved into the lambda, which then owns it until the fade ends; an empty one
    // is allowed.
    _animation.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

ISettingsPanelView* SettingsPanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<SettingsPanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void SettingsPanelViewFactory::Despawn(ISettingsPanelView* view) {
    // The cast goes from the interface to the component that has a game object. A null view,
    // another implementation or an object already destroyed is passed over, so a late Despawn does
    // not destroy twice.
    if (auto* v = dynamic_cast<SettingsPanelView*>(view); v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
}

void SettingsMonoInstaller::Install(K::Context& context) {
    // With no template there is nothing to copy, so no view source is registered at all.
    if (_settingsPanelView) context.RegisterFactory<SettingsPanelViewFactory>(_settingsPanelView).To<K::IViewSource<ISettingsPanelView>>();
}

// ---- the controller ----

SettingsPanelViewController::~SettingsPanelViewController() {
    *_alive = false;
    // _addressRow is set at the same time as the failure handler, so a non-null row means this
    // controller has installed one. The handler is shared by the whole program and must not stay
    // behind holding a pointer to a dead controller.
    if (_addressRow) Quenor::Ostrel::URLOpener::SetFailureHandler(nullptr);
}

void SettingsPanelViewController::Initialize() {
    ContextExtensions::FollowEvent<SettingsButtonClicked>(this, KELVAR_BIND(this, OpenPanel));
    ContextExtensions::FollowEvent<CloseSettingsPanelSignal>(this, KELVAR_BIND(this, OnCloseSettingsPanel));
    _following = true;
}

void SettingsPanelViewController::Dismiss() {
    // Unfollows only what Initialize followed; a repeated call, or one before Initialize, ends
    // here.
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<SettingsButtonClicked>(this, KELVAR_BIND(this, OpenPanel));
    KelvarExtensions::TryUnfollowEvent<CloseSettingsPanelSignal>(this, KELVAR_BIND(this, OnCloseSettingsPanel));
}

void SettingsPanelViewController::OpenPanel(SettingsButtonClicked& signal) {
    // The same signal is sent outside the menu too, and this panel answers only the menu's.
    if (!signal.isInMenu) return;
    // An open page stays as it is; a closing one comes back.
    const bool shown = view && !_closing;
    // Taken after `shown` is worked out: a page made here counts as not shown and so gets its fade
    // in below.
    if (!view) Open(true, 0);
    // Three cases meet here: a new page fades in, a closing one fades in again over its
    // interrupted close, and an open one is left alone so that it does not flash.
    if (view && !shown) view->PlayOpen();
    // Cleared because bringing a page back stops the close that would have cleared it; left true,
    // it would silence address notices on the open page.
    _closing = false;
    // Sent on every menu opening while the stored level is 5, even if the page was already open.
    if (PersistentDataService::GetInt("CurrentLevel") == 5) ContextExtensions::SendEvent(this, std::make_shared<CloseHandTutorialSignal>());
}

void SettingsPanelViewController::OnCloseSettingsPanel(CloseSettingsPanelSignal&) { ClosePanel(); }

void SettingsPanelViewController::ClosePanel() {
    if (!view) return;
    // Set before the fade starts, so that during those 0.2 seconds OpenPanel knows the page must
    // be brought back and OnAddressNotOpened shows nothing on it.
    _closing = true;
    // The notice box belongs to a pool and not to the page, so it is handed back before the page
    // goes.
    ReturnNotice();
    view->PlayClose([this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock()) return;
        _closing = false;
        // Closing waits for the end of the fade, because the fading view must exist until then.
        K::ViewControllerBase::Close();
    });
}

void SettingsPanelViewController::Build() { InitializeButtons(); }

void SettingsPanelViewController::SetButtonVisuals() {
    // Both are needed: the flags come from the switches' controller and the visuals belong to the
    // view.
    if (!view || !_settingsController) return;
    if (auto* t = view->soundButtonAnimationBehaviour()) t->SetEnabled(_settingsController->IsSfxOn());
    if (auto* t = view->musicButtonAnimationBehaviour()) t->SetEnabled(_settingsController->IsMusicOn());
    if (auto* t = view->vibrationButtonAnimationBehaviour()) t->SetEnabled(_settingsController->IsVibrationOn());
}

void SettingsPanelViewController::InitializeButtons() {
    if (!view) return;
    SetButtonVisuals();
    // Makes one click handler per switch. The type is captured by value, as it is a parameter that
    // is gone by the time of the click. The handler only sends the signal; SettingsController
    // flips and stores the flag.
    const auto toggle = [this](ToggleType type) {
        return [this, type] { ContextExtensions::SendEvent(this, std::make_shared<ToggleButtonClickedSignal>(type)); };
    };
    SettingsText::Bind(view->SoundButton(), toggle(ToggleType::Sfx), Localization::GetText("Sound"));
    SettingsText::Bind(view->MusicButton(), toggle(ToggleType::Music), Localization::GetText("Music"));
    SettingsText::Bind(view->VibrationButton(), toggle(ToggleType::Vibration), Localization::GetText("Vibration"));
    SettingsText::Bind(view->restorePurchaseButton(), [this] { OnRestorePurchaseClicked(); }, Localization::GetText("RestorePurchase"));
    // The row passes itself along, because OnAddressRowClicked needs it both to place a notice and
    // to recognise a second tap on the same row.
    SettingsText::Bind(view->supportButton(), [this] { OnAddressRowClicked(view->supportButton(), [this] { OnSupportButtonClicked(); }); },
                       Localization::GetText("Support"));
    SettingsText::Bind(view->redeemCodeButton(), [this] { OnRedeemCodeButtonClicked(); }, Localization::GetText("RedeemCode"));
    // Reopening the privacy page also ends in an address for the browser, so it takes the same
    // path as support and gets the same notice on failure.
    SettingsText::Bind(view->PrivacyButton(), [this] {
        OnAddressRowClicked(view->PrivacyButton(), [] { Quenor::Ostrel::Privacy::PrivacyManager::ReopenPrivacyView(); });
    }, Localization::GetText("PrivacyPolicy"));
    SettingsText::Bind(view->DeleteAccountButton(), [this] {
        if (view && view->deleteAccountPopupView()) view->deleteAccountPopupView()->Initialize(_infoBoxSmallPool);
    }, Localization::GetText("DeleteAccount"));
    SettingsText::Bind(view->languageButton(), [this] {
        ContextExtensions::SendEvent(this, std::make_shared<LanguagePanelSignal>(true, true));
    }, Localization::GetText("Language"));
    if (QuenorTMP* text = view->selectedLanguageText()) {
        // The stored name may match no language; the label is then left blank.
        const auto language = LanguageHandler::GetLanguage(PersistentDataService::GetString("Language"));
        text->SetText(language ? language->localName : std::string());
    }
    if (QuenorTMP* text = view->versionText()) text->SetText(Localization::GetText("Version") + " " + Engine::Application::Version());
    if (QuenorTMP* text = view->titleText()) text->SetText(Localization::GetText("Settings"));
}

std::vector<MailInfo> SettingsPanelViewController::SupportLines() {
    const bool cloud = Quenor::Ostrel::UserIdentification::GetAuthStatus() == Quenor::Ostrel::AuthStatus::Authenticated;
    // Missing services still give a line: no language manager gives an empty value and no game
    // centre manager gives "0", so the mail has four lines in every case.
    return {MailInfo("L", std::to_string(PersistentDataService::GetInt("CurrentLevel"))),
            MailInfo("Cloud Save", cloud ? "Google" : "Not Connected"),
            MailInfo("Lang", _languageManager ? _languageManager->GetCurrentLanguageId() : std::string()),
            MailInfo("GMC", _gameCenterManager && _gameCenterManager->IsAuthenticated() ? "1" : "0")};
}

void SettingsPanelViewController::OnSupportButtonClicked() { Quenor::Ostrel::HelpCenter::GetSupport(SupportLines()); }

void SettingsPanelViewController::OnRestorePurchaseClicked() {
    using Quenor::Ostrel::RestorePurchasesResult;
    // The store answers through a callback, by which time the page may be closed or the controller
    // gone; the two are tested separately.
    Quenor::Ostrel::Purchaser::RestorePurchases([this, alive = std::weak_ptr<bool>(_alive)](RestorePurchasesResult result) {
        if (!alive.lock()) return;
        // Comes before the view test on purpose: the remove-ads popup is not part of this page and
        // must close after a successful restore even if the page has been closed meanwhile.
        if (result == RestorePurchasesResult::Succeeded) ContextExtensions::SendEvent(this, std::make_shared<CloseRemoveAdsPopup>());
        if (!view) return;
        // Any result other than the two named ones is told to the player as an unreachable store.
        const char* key = result == RestorePurchasesResult::Succeeded          ? "PurchasesRestored"
                          : result == RestorePurchasesResult::NothingToRestore ? "NothingToRestore"
                                                                               : "StoreUnreachable";
        ShowNotice(view->restorePurchaseButton(), Localization::GetText(key));
    });
}

void SettingsPanelViewController::OnAddressRowClicked(BaseButtonView* row, const std::function<void()>& open) {
    // A tap copies only while a notice is up, the row is the one last asked to open, and an
    // address is on offer; otherwise it tries to open the address again.
    if (_notice && _addressRow == row && !_offeredAddress.empty()) {
        // Taking the address out uses up the offer, so a further tap on the row tries to open it
        // afresh instead of copying again.
        const std::string address = std::exchange(_offeredAddress, {});
        Engine::Clipboard::SetText(address);
        ShowNotice(row, FormatText(Localization::GetText("AddressCopied"), address));
        return;
    }
    // An offer left from an earlier failure must not be copied for this new attempt.
    _offeredAddress.clear();
    _addressRow = row;
    // The handler and the row are set before open() runs, because the failure may be reported from
    // inside that call. Each tap replaces the handler installed by the one before.
    Quenor::Ostrel::URLOpener::SetFailureHandler([this, alive = std::weak_ptr<bool>(_alive)](const std::string& url) {
        if (alive.lock()) OnAddressNotOpened(url);
    });
    open();
}

void SettingsPanelViewController::OnAddressNotOpened(const std::string& url) {
    // A report that comes when the page is gone or fading out is dropped, as there is no row left
    // to show it by.
    if (!view || _closing || !_addressRow) return;
    // rfind with position 0 can match only at the very start, so this is a plain prefix test that
    // does not scan the whole address.
    const bool mail = url.rfind("mailto:", 0) == 0;
    const std::string address = CopyableAddress(url);
    ShowNotice(_addressRow, FormatText(Localization::GetText(mail ? "NoMailProgram" : "NoBrowserProgram"), address));
    // Stored once the notice is up; from here a second tap on the row copies this address.
    _offeredAddress = address;
}

// Web addresses come back whole. For "mailto:a%40b?subject=x" the prefix is cut, then everything
// from the question mark, which leaves "a%40b", and decoding gives "a@b".
std::string SettingsPanelViewController::CopyableAddress(const std::string& url) {
    if (url.rfind("mailto:", 0) != 0) return url;
    const std::string rest = url.substr(7);
    // With no question mark find gives npos, and substr then takes the rest of the text.
    const std::string encoded = rest.substr(0, rest.find('?'));
    // The mail address goes out percent-encoded ("%40" for "@"); the player copies it as written.
    std::string address;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // Both digits must lie inside the text and be hexadecimal, which also keeps stoi from
        // throwing. A broken escape such as "%4" at the end or "%zz" is copied as it stands.
        if (encoded[i] == '%' && i + 2 < encoded.size() && hex(encoded[i + 1]) && hex(encoded[i + 2])) {
            address += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            address += encoded[i];
        }
    }
    return address;
}

void SettingsPanelViewController::ShowNotice(BaseButtonView* row, const std::string& text) {
    // The panel shows one box at a time, so the previous one goes back to its pool before a new
    // one is asked for.
    ReturnNotice();
    // The interface gives no game object, and the box has to be placed on one, so the concrete
    // view is needed.
    auto* panel = dynamic_cast<SettingsPanelView*>(view);
    if (!panel || !row) return;
    // Long enough to read an address and tap the row again.
    _notice = ShowNoticeAbove(_infoBoxLargePool, panel->GameObject(), row->GameObject(), text, 6.0f,
                              [this, alive = std::weak_ptr<bool>(_alive)](InfoBoxLarge* box) {
                                  // When the notice has been replaced, the old box's callback
                                  // finds another box, or none, in _notice and must leave the
                                  // newer notice and its address alone.
                                  if (!alive.lock() || _notice != box) return;
                                  _notice = nullptr;
                                  _offeredAddress.clear();
                              });
}

void SettingsPanelViewController::ReturnNotice() {
    // The field is emptied before Despawn, so a callback that Despawn might set off sees no
    // current notice and changes nothing.
    InfoBoxLarge* box = std::exchange(_notice, nullptr);
    if (box && _infoBoxLargePool) _infoBoxLargePool->Despawn(box);
}

void SettingsPanelViewController::OnRedeemCodeButtonClicked() {
    RedeemCodePopupView* popup = view ? view->redeemCodePopupView() : nullptr;
    if (!popup) return;
    popup->GameObject()->SetActive(true);
    // The popup is one object reused for every opening, so it is reset and bound again each time
    // and shows nothing of the last code.
    popup->ResetPopup();
    popup->Initialize([this](const std::string& reply) { HandleRedeemCode(reply); }, [this] { OnSuccessOkClicked(); }, _infoBoxSmallPool);
}

void SettingsPanelViewController::HandleRedeemCode(const std::string& reply) {
    RedeemCodePopupView* popup = view ? view->redeemCodePopupView() : nullptr;
    if (!popup) return;
    std::optional<RedeemCodeReward> reward;
    // These three replies are refusals and are caught before the parser is asked; a text the
    // parser cannot read is shown to the player as the same invalid code.
    if (reply == "101" || reply == "102" || reply == "error" || !RedeemCodeParser::TryParse(reply, reward)) {
        popup->ShowError("InvalidCode");
        return;
    }
    // The reward is granted before the success panel appears, so it does not depend on the player
    // pressing OK.
    if (_redeemCodeHandler) _redeemCodeHandler->ApplyRedeemRewards(reward);
    popup->ShowSuccessPanel();
}

void SettingsPanelViewController::OnSuccessOkClicked() {
    RedeemCodePopupView* popup = view ? view->redeemCodePopupView() : nullptr;
    if (!popup) return;
    popup->AnimateSuccessClose([this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock()) return;
        // Only starts the page's fade; the menu is loaded straight after, without waiting for it
        // to end.
        ClosePanel();
        if (_sceneManager) _sceneManager->LoadMenuFromAdminPanel();
    });
}

// Type descriptions of SettingsPanel.h.
LEXORA_TYPE(ISettingsPanelView, "ISettingsPanelView") { t.NoFactory(); }
LEXORA_TYPE(SettingsPanelView, "SettingsPanelView") { t.Base<Engine::Component>().Interface<ISettingsPanelView>(); }
LEXORA_TYPE(SettingsPanelViewController, "SettingsPanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<ISettingsPanelView>>();
    // The dependencies are marked for the container to fill. The code tests each of them before
    // calling it.
    LEXORA_FIELD(_settingsController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_redeemCodeHandler).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_sceneManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxLargePool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_languageManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameCenterManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(SettingsPanelViewFactory, "SettingsPanelViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ISettingsPanelView>>(); }
LEXORA_TYPE(SettingsMonoInstaller, "SettingsMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
