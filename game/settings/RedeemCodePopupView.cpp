/*
 * Runs the popup from typed code to success panel. Initialize binds the buttons and listens to the
 * input field; a submit starts a routine that sends the code, waits and retries, then hands the
 * reply to the callback given to Initialize. The owner of that callback decides the outcome and
 * calls back into ShowSuccessPanel or ShowError. Two flags hold off further submits: one while the
 * routine runs, the other once a code has been redeemed, until ResetPopup. Disabling the popup
 * drops the input listener, so Initialize has to run again before the next use.
 */
#include "game/settings/RedeemCodePopupView.h"

#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/settings/SettingsText.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;

namespace {

constexpr const char* RedeemTag = "[RedeemCodePopupView] ";

// The override lives in a function-local static, shared by all popups. While it is empty, the
// settings are loaded anew for each submitted code.
std::optional<RedeemServiceSettings>& SettingsOverride() {
    static std::optional<RedeemServiceSettings> settings;
    return settings;
}

RedeemServiceSettings ServiceSettings() { return SettingsOverride() ? *SettingsOverride() : RedeemServiceSettings::Load(); }

}  // namespace

void RedeemCodePopupView::SetServiceSettings(std::optional<RedeemServiceSettings> settings) { SettingsOverride() = std::move(settings); }

// Puts the popup back to its code-entry state and, by clearing _redeemed, allows another code to
// be submitted.
void RedeemCodePopupView::ResetPopup() {
    _redeemed = false;
    if (_redeemCodePanel) _redeemCodePanel->SetActive(true);
    if (_redeemCloseButton) _redeemCloseButton->SetInteractable(true);
    if (_successInfoPanel) _successInfoPanel->SetActive(false);
    // The listener is not told about this change, which is why the button is dimmed explicitly
    // below.
    if (_inputField) _inputField->SetTextWithoutNotify("");
    if (errorText) errorText->GameObject()->SetActive(false);
    UpdateSubmitButtonVisual(false);
}

void RedeemCodePopupView::Initialize(std::function<void(const std::string&)> onCodeRedeemed, std::function<void()> onSuccessOkClicked,
                                     std::shared_ptr<InfoBoxSmallPool> infoBoxSmallPool) {
    _onCodeRedeemed = std::move(onCodeRedeemed);
    _onSuccessOkClicked = std::move(onSuccessOkClicked);
    _infoBox.SetPool(std::move(infoBoxSmallPool));
    SettingsText::Bind(_submitButton, [this] { HandleSubmit(); }, Localization::GetText("Submit"));
    // Text may already be in the field, so the button's look is taken from it and not assumed to
    // be empty.
    UpdateSubmitButtonVisual(_inputField && !SettingsText::Trim(_inputField->GetText()).empty());
    SettingsText::Bind(_okButtonView, [this] { OnOkButtonClicked(); }, Localization::GetText("OK"));
    SettingsText::Bind(_redeemSuccessCloseButton, [this] { OnOkButtonClicked(); });
    // The close animation may finish after the popup is gone, so its callback holds a weak
    // reference and checks it before hiding the object.
    std::weak_ptr<RedeemCodePopupView> self = Engine::WeakOf(this);
    SettingsText::Bind(_redeemCloseButton, [this, self] {
        const auto hide = [self] {
            if (auto popup = self.lock(); popup && !popup->IsDestroyed()) popup->GameObject()->SetActive(false);
        };
        if (_redeemPopupAnimator) _redeemPopupAnimator->CloseAnimation(hide);
        else hide();
    });
    const std::string title = Localization::GetText("EnterCode");
    if (_inputField && _inputField->placeholder) _inputField->placeholder->SetText(title);
    if (_redeemTitle) _redeemTitle->SetText(title);
    if (_redeemCodePanel) _redeemCodePanel->SetActive(true);
    if (_redeemCloseButton) _redeemCloseButton->SetInteractable(true);
    if (_successInfoPanel) _successInfoPanel->SetActive(false);
    if (_inputField) {
        // Drops the listener of an earlier Initialize, so repeated calls do not handle each
        // keystroke twice.
        StopListening();
        _listener = _inputField->onValueChanged.AddListener([this](const std::string& text) { OnInputFieldValueChanged(text); });
    }
    if (_redeemPopupAnimator) _redeemPopupAnimator->OpenAnimation();
}

void RedeemCodePopupView::OnInputFieldValueChanged(const std::string& text) {
    const std::string upper = Cultures::ToUpper(text, GameCultureHelper::GetGameCulture());
    // The field keeps its caret at the end of its text.
    if (upper != text && _inputField) _inputField->SetTextWithoutNotify(upper);
    UpdateSubmitButtonVisual(!SettingsText::Trim(upper).empty());
}

// Changes only the opacity, 1 or 0.5. The dimmed button still takes clicks, which lets
// HandleSubmit explain that a code is needed.
void RedeemCodePopupView::UpdateSubmitButtonVisual(bool isEnabled) {
    if (!_submitButtonBackground) return;
    Engine::Color color = _submitButtonBackground->Color();
    color.a = isEnabled ? 1.0f : 0.5f;
    _submitButtonBackground->SetColor(color);
}

void RedeemCodePopupView::HandleSubmit() {
    if (!_inputField) return;
    const std::string code = SettingsText::Trim(_inputField->GetText());
    if (code.empty()) {
        ShowInfoBox(_submitButton ? _submitButton->SelfRectTransform() : nullptr);
        return;
    }
    // The running flag stays set during the pauses between retries too, so a submit is also
    // ignored then.
    if (_requestRunning || _redeemed) return;
    CreateRequest(code);
}

void RedeemCodePopupView::CreateRequest(const std::string& code) {
    if (errorText) errorText->GameObject()->SetActive(false);
    _request = StartRoutine(FetchFromNet(code));
}

void RedeemCodePopupView::ShowError(const std::string& key) {
    if (!errorText) return;
    errorText->SetText(Localization::GetText(key));
    errorText->GameObject()->SetActive(true);
}

// Takes the code by value because the coroutine outlives the call that started it, and a reference
// could dangle after the first wait.
Engine::Routine RedeemCodePopupView::FetchFromNet(std::string code) {
    // Cleared however the routine ends, a stop by the popup's deactivation included.
    struct Running {
        // Weak, because the routine's frame may be destroyed after the popup itself.
        std::weak_ptr<RedeemCodePopupView> popup;
        ~Running() {
            if (auto p = popup.lock()) p->_requestRunning = false;
        }
    };
    _requestRunning = true;
    Running running{Engine::WeakOf(this)};
    // Built once, before the loop, so each retry sends the same code and level even if the stored
    // level changes meanwhile.
    const std::optional<Engine::HttpRequest> request =
        RedeemCodeRequest::Build(ServiceSettings(), code, PersistentDataService::GetInt("CurrentLevel"));
    if (!request) {
        Engine::Debug::LogWarning(std::string(RedeemTag) + "No redeem service is set up (an https address and the access token)");
        ShowError("RedeemServiceUnavailable");
        co_return;
    }
    for (int attempt = 0;; ++attempt) {
        std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(*request);
        Engine::AbortUnlessDone abort(op);
        const double deadline = Engine::Time::RealtimeSinceStartup() + RedeemCodeRequest::TimeoutSeconds;
        // Waits for the answer or the deadline, whichever comes first. The deadline is in real
        // time, and each attempt gets a full new one.
        Engine::WaitUntil reply([op, deadline] { return op->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline; });
        co_await reply;
        // An operation cut off here is what the log below calls a "time-out".
        if (!op->IsDone()) op->Abort();
        const Engine::HttpResponse response = op->Response();
        if (response.Succeeded()) {
            // An answered request ends the routine whatever the answer says; only failed transfers
            // are retried. A refused body is still passed on as "error", so the callback can
            // respond to it.
            const std::string accepted = RedeemCodeRequest::AcceptedReply(response.body);
            if (accepted == "error") Engine::Debug::LogWarning(std::string(RedeemTag) + "A reply that is no reward was refused unread");
            // _requestRunning is still true during this call. If the callback shows the success
            // panel, _redeemed is set before the running flag falls, leaving no gap for a second
            // submit.
            if (_onCodeRedeemed) _onCodeRedeemed(accepted);
            co_return;
        }
        const std::string why = response.result == Engine::HttpResult::Aborted ? std::string("time-out") : response.error;
        Engine::Debug::LogWarning(std::string(RedeemTag) + "Error: " + why);
        ShowError("RedeemConnectionError");
        // Attempts count from 0: with two retries, attempts 0, 1 and 2 are sent, and a failure of
        // the last one ends the routine with the error still on screen.
        if (attempt >= RedeemCodeRequest::MaxRetries) co_return;
        Engine::WaitForSecondsRealtime pause(RedeemCodeRequest::RetryDelaySeconds);
        co_await pause;
    }
}

void RedeemCodePopupView::OnOkButtonClicked() {
    if (_onSuccessOkClicked) _onSuccessOkClicked();
}

void RedeemCodePopupView::ShowSuccessPanel() {
    // The code is spent: the code panel takes no second submit while it leaves.
    _redeemed = true;
    AnimateSuccessOpen();
    if (_redeemSuccessCloseButton) _redeemSuccessCloseButton->SetInteractable(true);
    if (_successText) _successText->SetText(Localization::GetText("RedeemSuccessTitle"));
    if (_successInfoText) _successInfoText->SetText(Localization::GetText("RedeemSuccessInfo"));
}

void RedeemCodePopupView::AnimateSuccessOpen() {
    // Any animation still under way is finished first, so that it does not compete with the new
    // one for the same panels.
    if (_redeemPopupAnimator) _redeemPopupAnimator->CompleteAnimation();
    if (_swap.IsActive()) _swap.Complete();
    std::weak_ptr<RedeemCodePopupView> self = Engine::WeakOf(this);
    const auto swapPanels = [self] {
        auto popup = self.lock();
        if (!popup || popup->IsDestroyed()) return;
        if (popup->_redeemCodePanel) popup->_redeemCodePanel->SetActive(false);
        if (popup->_successInfoPanel) popup->_successInfoPanel->SetActive(true);
    };
    _swap = Engine::Tweens::Sequence();
    _swap.SetLink(GameObject());
    // Without both animators there is nothing to play, so the panels are swapped at once.
    if (!_redeemPopupAnimator || !_successPopupAnimator) {
        swapPanels();
        return;
    }
    Engine::Sequence close = _redeemPopupAnimator->GetPanelCloseAnimation();
    _swap.Append(close);
    _swap.Join(_successPopupAnimator->GetPanelOpenAnimation());
    // The swap falls at the end of the close animation: if that lasts 0.3 s, the code panel is
    // hidden and the success panel activated at 0.3 s.
    _swap.InsertCallback(close.Duration(), swapPanels);
}

void RedeemCodePopupView::AnimateSuccessClose(std::function<void()> onClose) {
    // One close: the menu reloads once.
    for (BaseButtonView* b : {_okButtonView, _redeemSuccessCloseButton})
        if (b) b->SetInteractable(false);
    // Finishes a swap that is still playing before the success panel starts to close.
    if (_swap.IsActive()) _swap.Complete();
    // The callback is handed to the animator, or called directly when there is none, so closing
    // does not depend on an animation being set up.
    if (_successPopupAnimator) _successPopupAnimator->CloseAnimation(std::move(onClose));
    else if (onClose) onClose();
}

void RedeemCodePopupView::ShowInfoBox(Engine::RectTransform* target) {
    _infoBox.Show(GameObject(), target, Localization::GetText("EnterRedeemCode"));
}

void RedeemCodePopupView::ReturnCreatedInfoBox() { _infoBox.Return(); }

// An id of 0 means no listener is registered, so a second call in a row does nothing.
void RedeemCodePopupView::StopListening() {
    if (_inputField && _listener) _inputField->onValueChanged.RemoveListener(_listener);
    _listener = 0;
}

// Clears what belongs to one showing of the popup: the listener, the info box and the running
// flag. Clearing the flag lets a later showing submit again.
void RedeemCodePopupView::OnDisable() {
    StopListening();
    ReturnCreatedInfoBox();
    _requestRunning = false;
}

// Stops the panel swap so that it does not go on after the popup is destroyed.
void RedeemCodePopupView::OnDestroy() { _swap.Kill(); }

// Type descriptions of RedeemCodePopupView.h.
LEXORA_TYPE(RedeemCodePopupView, "RedeemCodePopupView") { t.Base<Engine::Component>(); }
