// The account deletion popup of the settings panel: a warning, the typed confirmation phrase, and
// a closing notice after which the application quits. The cloud copy goes first: only once the
// cloud has confirmed its deletion are the local data and preferences deleted; a refusal, or no
// answer in time, deletes nothing here, says so and gives the buttons back.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/settings/SingleInfoBox.h"

namespace Engine {
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace Engine
class BaseButtonView;
class InfoBoxSmall;
class InfoBoxSmallPool;
class QuenorTMP;
class SDFSingleRenderer;

class DeleteAccountPopupView : public Engine::Component {
public:
    // How long the cloud may take to confirm (a synchroniser saving through its server never answers).
    static constexpr double CloudAnswerSeconds = 15;

    Engine::GameObject* _infoPanel = nullptr;
    QuenorTMP* _infoTitle = nullptr;
    QuenorTMP* _infoText = nullptr;
    BaseButtonView* _infoContinueButton = nullptr;
    BaseButtonView* _infoCancelButtonView = nullptr;
    BaseButtonView* _infoCloseButton = nullptr;

    Engine::GameObject* _deleteAccountPanel = nullptr;
    QuenorTMP* _deleteTitle = nullptr;
    QuenorTMP* _deleteInfo = nullptr;
    Engine::InputField* _inputField = nullptr;
    Engine::Text* _placeholderText = nullptr;
    QuenorTMP* _errorText = nullptr;
    BaseButtonView* _deleteButton = nullptr;
    BaseButtonView* _deleteCancelButton = nullptr;
    BaseButtonView* _deleteCloseButton = nullptr;
    SDFSingleRenderer* _deleteButtonBackground = nullptr;

    Engine::GameObject* _feedbackPanel = nullptr;
    QuenorTMP* _feedbackTitle = nullptr;
    QuenorTMP* _feedbackText = nullptr;
    BaseButtonView* _quitButton = nullptr;
    BaseButtonView* _feedbackCloseButton = nullptr;

    void Initialize(std::shared_ptr<InfoBoxSmallPool> infoBoxSmallPool);
    void OpenInfoPopup();
    void OpenDeleteAccountPopup();
    void OpenFeedbackPopup();
    void OnInputFieldValueChanged(const std::string& text);
    void HandleDeletePanelContinue();
    void HandleDeletePanelCancel();
    void HandleInfoCancel();
    void QuitApplication();
    void UpdateDeleteButtonVisual(bool isEnabled);
    void ShowInfoBox(Engine::RectTransform* target);
    void ReturnCreatedInfoBox();

    bool IsWaitingForCloud() const { return _waiting; }
    InfoBoxSmall* ShownInfoBox() const { return _infoBox.Shown(); }

    void OnDisable() override;

    // Every local domain and preference, emptied and saved.
    static void DeleteLocalData();

private:
    void StartDeletion();
    void OnCloudAnswered(int attempt, bool deleted);
    void SetDeleteButtonsInteractable(bool value);
    void StopListening();

    std::string _culture;
    SingleInfoBox _infoBox;
    int _listener = 0;
    int _attempt = 0;
    bool _waiting = false;
};

LEXORA_DECLARE_TYPE(DeleteAccountPopupView);
