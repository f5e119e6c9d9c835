/*
 * Leads the player through three panels, a warning, a typed confirmation and a closing notice, and
 * erases the account's data between the last two. The cloud copy goes first; local data are erased
 * only once that deletion is reported as done. The cloud's reply and a time-out both end in
 * OnCloudAnswered, where the waiting flag and the attempt number let just one of them count.
 * Initialize has to run first, because it reads the culture used for capitals on the buttons and
 * in the typed text.
 */
#include "game/settings/DeleteAccountPopupView.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "framework/core/PersistentData.h"
#include "framework/user/UserDataSynchronizer.h"
#include "game/core/language/Cultures.h"
#include "game/core/language/Language.h"
#include "game/settings/SettingsText.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::Localization;

namespace {

constexpr const char* DeleteTag = "[DeleteAccountPopupView] ";

// Capitals depend on the language: Turkish, for example, pairs "i" with a dotted capital. Button
// labels and typed text therefore use the same culture.
std::string UpperIn(const std::string& text, const std::string& culture) { return Cultures::ToUpper(text, culture); }

void ShowText(QuenorTMP* text, bool shown) {
    if (text) text->GameObject()->SetActive(shown);
}

}  // namespace

void DeleteAccountPopupView::Initialize(std::shared_ptr<InfoBoxSmallPool> infoBoxSmallPool) {
    _infoBox.SetPool(std::move(infoBoxSmallPool));
    _culture = GameCultureHelper::GetGameCulture();
    GameObject()->SetActive(true);
    ShowText(_errorText, false);
    OpenInfoPopup();
}

// Each of the Open methods sets all three panels, so the result doesn't depend on which one was
// showing before.
void DeleteAccountPopupView::OpenInfoPopup() {
    if (_infoPanel) _infoPanel->SetActive(true);
    if (_deleteAccountPanel) _deleteAccountPanel->SetActive(false);
    if (_feedbackPanel) _feedbackPanel->SetActive(false);
    if (_infoTitle) _infoTitle->SetText(Localization::GetText("AreYouSure"));
    if (_infoText) _infoText->SetText(Localization::GetText("DeleteAccountInfo"));
    SettingsText::Bind(_infoContinueButton, [this] { OpenDeleteAccountPopup(); }, UpperIn(Localization::GetText("Continue"), _culture));
    SettingsText::Bind(_infoCancelButtonView, [this] { HandleInfoCancel(); }, UpperIn(Localization::GetText("Cancel"), _culture));
    SettingsText::Bind(_infoCloseButton, [this] { HandleInfoCancel(); });
}

void DeleteAccountPopupView::OpenDeleteAccountPopup() {
    if (_infoPanel) _infoPanel->SetActive(false);
    if (_deleteAccountPanel) _deleteAccountPanel->SetActive(true);
    if (_feedbackPanel) _feedbackPanel->SetActive(false);
    const std::string phrase = Localization::GetText("DeleteMyAccount");
    std::string info = Localization::GetText("AccountDeletionInfo");
    // Replaces just the first "%@" with the phrase to type and the first "%#" with the delete
    // button's label; a translation without a marker is left as it is.
    if (auto at = info.find("%@"); at != std::string::npos) info.replace(at, 2, phrase);
    if (auto at = info.find("%#"); at != std::string::npos) info.replace(at, 2, Localization::GetText("Delete"));
    if (_deleteInfo) _deleteInfo->SetText(info);
    if (_deleteTitle) _deleteTitle->SetText(Localization::GetText("AccountDeletionTitle"));
    ShowText(_errorText, false);
    if (_inputField) {
        // Drops the earlier listener before adding one, so opening the panel again doesn't handle
        // each keystroke twice. The field is cleared without an event, and the button is dimmed
        // separately below.
        StopListening();
        _inputField->SetTextWithoutNotify("");
        _listener = _inputField->onValueChanged.AddListener([this](const std::string& text) { OnInputFieldValueChanged(text); });
    }
    if (_placeholderText) _placeholderText->SetText(phrase);
    SettingsText::Bind(_deleteButton, [this] { HandleDeletePanelContinue(); }, Localization::GetText("Delete"));
    UpdateDeleteButtonVisual(false);
    SettingsText::Bind(_deleteCloseButton, [this] { HandleDeletePanelCancel(); });
    SettingsText::Bind(_deleteCancelButton, [this] { HandleDeletePanelCancel(); }, UpperIn(Localization::GetText("Cancel"), _culture));
}

// Reached only after the local data are erased, so both buttons quit and none leads back into the
// game.
void DeleteAccountPopupView::OpenFeedbackPopup() {
    if (_infoPanel) _infoPanel->SetActive(false);
    if (_deleteAccountPanel) _deleteAccountPanel->SetActive(false);
    if (_feedbackPanel) _feedbackPanel->SetActive(true);
    if (_feedbackTitle) _feedbackTitle->SetText(Localization::GetText("AccountDeleted"));
    if (_feedbackText) _feedbackText->SetText(Localization::GetText("AccountDeletedInfo"));
    SettingsText::Bind(_quitButton, [this] { QuitApplication(); }, Localization::GetText("Quit"));
    SettingsText::Bind(_feedbackCloseButton, [this] { QuitApplication(); });
}

// Turns the text into capitals as it is typed and lights the button once it matches. The localised
// phrase must itself be in capitals for this culture, or the comparison can't succeed. Writing the
// text back without notifying keeps this handler from calling itself.
void DeleteAccountPopupView::OnInputFieldValueChanged(const std::string& text) {
    if (_waiting) return;
    const std::string upper = UpperIn(text, _culture);
    ShowText(_errorText, false);
    // The field keeps its caret at the end of its text.
    if (upper != text && _inputField) _inputField->SetTextWithoutNotify(upper);
    UpdateDeleteButtonVisual(SettingsText::Trim(upper) == Localization::GetText("DeleteMyAccount"));
}

// Changes only the background's alpha, 1 or 0.5. The button can still be pressed when dimmed, and
// the press then explains what is missing.
void DeleteAccountPopupView::UpdateDeleteButtonVisual(bool isEnabled) {
    if (!_deleteButtonBackground) return;
    Engine::Color color = _deleteButtonBackground->Color();
    color.a = isEnabled ? 1.0f : 0.5f;
    _deleteButtonBackground->SetColor(color);
}

// Checks the text afresh instead of relying on the button's look. Blank or space-only text brings
// up the info box at the button, the exact phrase starts the deletion, and anything else shows the
// error line.
void DeleteAccountPopupView::HandleDeletePanelContinue() {
    if (_waiting || !_inputField) return;
    const std::string typed = SettingsText::Trim(_inputField->GetText());
    if (typed.empty()) {
        ShowInfoBox(_deleteButton ? _deleteButton->SelfRectTransform() : nullptr);
        return;
    }
    if (typed == Localization::GetText("DeleteMyAccount")) {
        StartDeletion();
        return;
    }
    if (_errorText) {
        _errorText->SetText(Localization::GetText("DeleteMyAccountIncorrect"));
        ShowText(_errorText, true);
    }
}

// Covers close and cancel as well as delete, so the panel can't be left or the request repeated
// while an answer is awaited.
void DeleteAccountPopupView::SetDeleteButtonsInteractable(bool value) {
    for (BaseButtonView* b : {_deleteCloseButton, _deleteButton, _deleteCancelButton})
        if (b) b->SetInteractable(value);
}

void DeleteAccountPopupView::StartDeletion() {
    SetDeleteButtonsInteractable(false);
    // The flag and the attempt number are set before the request goes out, so even an answer given
    // at once is accepted.
    _waiting = true;
    const int attempt = ++_attempt;
    std::weak_ptr<DeleteAccountPopupView> self = Engine::WeakOf(this);
    // The popup and the number are passed as parameters because a coroutine copies those into its
    // own frame; captures would vanish with this temporary lambda at the first wait. The weak
    // pointer lets the popup go while the timer runs.
    StartRoutine([](std::weak_ptr<DeleteAccountPopupView> popup, int attempt) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime(CloudAnswerSeconds);
        if (auto p = popup.lock()) p->OnCloudAnswered(attempt, false);
    }(self, attempt));
    Quenor::Ostrel::UserDataSynchronizer::DeleteUserData([self, attempt](bool deleted) {
        auto popup = self.lock();
        // A destroyed popup may still be held by someone, so a successful lock alone isn't enough.
        if (popup && !popup->IsDestroyed()) {
            popup->OnCloudAnswered(attempt, deleted);
            return;
        }
        // The popup went while the cloud was asked: its copy is gone, so the local one goes too.
        if (!deleted) return;
        // Works without a popup, so it can be called here; with no panel left to show the result,
        // the game quits directly.
        DeleteLocalData();
        Engine::Application::Quit();
    });
}

void DeleteAccountPopupView::OnCloudAnswered(int attempt, bool deleted) {
    // The number also sorts out old timers: if attempt 1 fails early and the player retries, the
    // time-out of attempt 1 arrives while _attempt is 2 and is ignored.
    if (!_waiting || attempt != _attempt) return;   // a late answer after the time-out changes nothing
    _waiting = false;
    if (!deleted) {
        Engine::Debug::LogWarning(std::string(DeleteTag) + "The cloud copy was not deleted; the local data stay");
        if (_errorText) {
            _errorText->SetText(Localization::GetText("AccountDeletionFailed"));
            ShowText(_errorText, true);
        }
        // The typed phrase is still in the field, so the player can press delete again at once.
        SetDeleteButtonsInteractable(true);
        return;
    }
    DeleteLocalData();
    OpenFeedbackPopup();
}

void DeleteAccountPopupView::DeleteLocalData() {
    Quenor::Ostrel::PersistentData::DeleteAll();
    Engine::PlayerPrefs::DeleteAll();
    // Once more, so that a write made while the first pass ran does not survive it.
    Quenor::Ostrel::PersistentData::DeleteAll();
    Engine::PlayerPrefs::DeleteAll();
}

// Refused while an answer is awaited, which keeps the popup up to show the outcome.
void DeleteAccountPopupView::HandleDeletePanelCancel() {
    if (_waiting) return;
    GameObject()->SetActive(false);
}

// Needs no waiting check, since a deletion starts only from the next panel.
void DeleteAccountPopupView::HandleInfoCancel() { GameObject()->SetActive(false); }

void DeleteAccountPopupView::QuitApplication() { Engine::Application::Quit(); }

void DeleteAccountPopupView::ShowInfoBox(Engine::RectTransform* target) {
    _infoBox.Show(GameObject(), target, Localization::GetText("EnterDeleteMyAccount"));
}

void DeleteAccountPopupView::ReturnCreatedInfoBox() { _infoBox.Return(); }

// Zero means no listener is registered, so calling this twice in a row does no harm.
void DeleteAccountPopupView::StopListening() {
    if (_inputField && _listener) _inputField->onValueChanged.RemoveListener(_listener);
    _listener = 0;
}

// Hiding the popup gives back the info box and drops the text listener; OpenDeleteAccountPopup
// adds a new listener next time.
void DeleteAccountPopupView::OnDisable() {
    StopListening();
    ReturnCreatedInfoBox();
}

// Type descriptions of DeleteAccountPopupView.h.
LEXORA_TYPE(DeleteAccountPopupView, "DeleteAccountPopupView") { t.Base<Engine::Component>(); }
