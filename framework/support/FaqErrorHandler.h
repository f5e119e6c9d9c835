// Shows the FAQ's error panel; when even that fails, the FAQ gives up: the mail with the topic
// "direct", then the popup closes.
#pragma once

namespace Quenor::Ostrel {

class FaqController;

class FaqErrorHandler {
public:
    void Init(FaqController* faqController) { _faqController = faqController; }
    void HandleError(bool onStart = false);

    FaqController* _faqController = nullptr;
};

}  // namespace Quenor::Ostrel
