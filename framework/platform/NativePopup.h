// Native one-button dialogs (payment errors and notices).
//
// Stand-in until the desktop's engine-drawn dialog comes with the framework screens: a prompt is
// logged and answered at once, as if its one button were pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Quenor::Ostrel {

struct NativeButton {
    std::string Label;
    std::function<void()> Action;
};

class NativePopup {
public:
    static constexpr const char* TAG = "NativePopup";

    static void Prompt(const std::string& title, const std::string& description, NativeButton button);
    // The same with a link (its label and address) under the description.
    static void Prompt(const std::string& title, const std::string& description, const std::string& linkLabel,
                       const std::string& linkAddress, NativeButton button);

    // Tests: the titles prompted so far, oldest first.
    static const std::vector<std::string>& Prompted();
    static void Reset();
};

}  // namespace Quenor::Ostrel
