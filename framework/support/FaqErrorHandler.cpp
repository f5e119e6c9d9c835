/*
 * Passes a failure on to the page held by the controller; until Init has supplied that controller,
 * it does nothing.
 */
#include "framework/support/FaqErrorHandler.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "framework/core/Log.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqHelpCenter.h"

namespace Quenor::Ostrel {

void FaqErrorHandler::HandleError(bool) {
    if (!_faqController) return;
    try {
        // A missing page is thrown so that it leaves through the catch below, like a panel that
        // fails.
        if (!_faqController->faqHelpCenter) throw std::runtime_error("the FAQ has no page");
        _faqController->faqHelpCenter->OpenErrorPanel();
    } catch (const std::exception& e) {
        _faqController->ContactUsAction("direct");
        _faqController->ShutDown();
        Log::Error("FAQ", std::string("The error panel could not be shown: ") + e.what());
    }
}

}  // namespace Quenor::Ostrel
