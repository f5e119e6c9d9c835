// The FAQ popup's navigation: the back stack of pages shown, the back and close buttons, reloading
// the current page and, on Android, the device back key.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/support/FaqScreen.h"

namespace Quenor::Ostrel {

class FaqController;
class FaqErrorHandler;
class FaqHelpCenter;
struct SupportSettings;

class FaqUIController : public Engine::Component {
public:
    Engine::GameObject* _faqHelpCenterGO = nullptr;   // the page object
    bool _useAndroidBackButton = true;
    FaqHelpCenter* faqHelpCenter = nullptr;
    std::string embededVideoString;

    void InitWithErrorHandler(FaqController* faqController, FaqErrorHandler* faqErrorHandler);
    void Init(FaqController* faqController, const SupportSettings& settings, FaqErrorHandler* faqErrorHandler);
    void SetCommonStrings();
    void OpenHelpCenter(bool onStart);

    void AddScreenBackState(Engine::GameObject* screenGO, const FaqScreen& screen, FaqScreenParameter parameter = {},
                            std::string sectionName = {});
    void ShowBackButton(Engine::GameObject* backButtonContainer);
    void BackButton();
    void CloseButton();
    void RefreshPage();
    // False (and the service restarting) while it is not running.
    bool SupportInitCheck();
    const std::vector<FaqScreenRecord>& BackStack() const { return _backStateGO; }

    void Update() override;

private:
    void HandleError();

    FaqController* _faqController = nullptr;
    FaqErrorHandler* _faqErrorHandler = nullptr;
    std::vector<FaqScreenRecord> _backStateGO;
};

LEXORA_DECLARE_TYPE(FaqUIController);

}  // namespace Quenor::Ostrel
