// Text helpers the settings popups share: trimming what was typed and labelling a button.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class BaseButtonView;

namespace SettingsText {

// Without leading and trailing white space (ASCII white space and the no-break space).
std::string Trim(std::string_view text);
// Wires the button: its action and, unless empty, its label; interactable.
void Bind(BaseButtonView* button, std::function<void()> action, const std::string& label = "");

}  // namespace SettingsText
