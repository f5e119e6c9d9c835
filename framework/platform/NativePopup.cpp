#include "framework/platform/NativePopup.h"

#include <exception>

#include "framework/core/Log.h"

namespace Quenor::Ostrel {

namespace {

std::vector<std::string>& Titles() {
    static std::vector<std::string> titles;
    return titles;
}

}  // namespace

void NativePopup::Prompt(const std::string& title, const std::string& description, NativeButton button) {
    Titles().push_back(title);
    Log::Info(TAG, "Prompt \"" + title + "\": " + description + " [" + button.Label + "]");
    if (!button.Action) return;
    try {
        button.Action();
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The button's action failed: ") + e.what());
    }
}

void NativePopup::Prompt(const std::string& title, const std::string& description, const std::string& linkLabel,
                         const std::string& linkAddress, NativeButton button) {
    Prompt(title, description + " <" + linkLabel + ": " + linkAddress + ">", std::move(button));
}

const std::vector<std::string>& NativePopup::Prompted() { return Titles(); }
void NativePopup::Reset() { Titles().clear(); }

}  // namespace Quenor::Ostrel
