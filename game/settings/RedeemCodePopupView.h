// The redeem-code popup of the settings panel: the code panel (typed in upper case, submitted to
// the redeem web service) and the success panel. One request at a time: a submit while one runs
// is ignored, so a code is never granted twice. A refused connection, a time-out or an error
// status shows a connection error and is tried again 3 s later, at most twice; hiding the popup
// stops it. The reply goes to the settings panel's handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/settings/RedeemCodeRequest.h"
#include "game/settings/SingleInfoBox.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class InputField;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class Fade;
class InfoBoxSmall;
class InfoBoxSmallPool;
class PopupAnimator;
class QuenorTMP;
class SDFSingleRenderer;

class RedeemCodePopupView : public Engine::Component {
public:
    Engine::GameObject* _redeemCodePanel = nullptr;
    Engine::RectTransform* _redeemPanelRectTransform = nullptr;
    Engine::CanvasGroup* _redeemPanelCanvasGroup = nullptr;
    QuenorTMP* _redeemTitle = nullptr;
    Engine::InputField* _inputField = nullptr;
    QuenorTMP* errorText = nullptr;
    BaseButtonView* _submitButton = nullptr;
    SDFSingleRenderer* _submitButtonBackground = nullptr;
    BaseButtonView* _redeemCloseButton = nullptr;
    PopupAnimator* _redeemPopupAnimator = nullptr;
    ::Fade* _fade = nullptr;

    Engine::GameObject* _successInfoPanel = nullptr;
    Engine::RectTransform* _successPanelRectTransform = nullptr;
    Engine::CanvasGroup* _successPanelCanvasGroup = nullptr;
    QuenorTMP* _successText = nullptr;
    QuenorTMP* _successInfoText = nullptr;
    BaseButtonView* _okButtonView = nullptr;
    BaseButtonView* _redeemSuccessCloseButton = nullptr;
    PopupAnimator* _successPopupAnimator = nullptr;

    void ResetPopup();
    void Initialize(std::function<void(const std::string&)> onCodeRedeemed, std::function<void()> onSuccessOkClicked,
                    std::shared_ptr<InfoBoxSmallPool> infoBoxSmallPool);
    void ShowSuccessPanel();
    void AnimateSuccessClose(std::function<void()> onClose);
    void HandleSubmit();
    void OnInputFieldValueChanged(const std::string& text);
    void OnOkButtonClicked();
    void UpdateSubmitButtonVisual(bool isEnabled);
    void ShowInfoBox(Engine::RectTransform* target);
    void ReturnCreatedInfoBox();
    // Starts the request routine for the code without any check.
    void CreateRequest(const std::string& code);
    // Shows the error text of the key (the settings panel's "InvalidCode" among them).
    void ShowError(const std::string& key);

    bool IsRequestRunning() const { return _requestRunning; }
    InfoBoxSmall* ShownInfoBox() const { return _infoBox.Shown(); }
    const Engine::Sequence& SwapAnimation() const { return _swap; }

    void OnDisable() override;
    void OnDestroy() override;

    // The settings the requests use; tests set them.
    static void SetServiceSettings(std::optional<RedeemServiceSettings> settings);

private:
    Engine::Routine FetchFromNet(std::string code);
    void AnimateSuccessOpen();
    void StopListening();

    std::function<void(const std::string&)> _onCodeRedeemed;
    std::function<void()> _onSuccessOkClicked;
    SingleInfoBox _infoBox;
    Engine::Sequence _swap;
    Engine::RoutineHandle _request;
    int _listener = 0;
    bool _requestRunning = false;
    bool _redeemed = false;
};

LEXORA_DECLARE_TYPE(RedeemCodePopupView);
