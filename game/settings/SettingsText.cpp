/*
 * Trims pasted or typed text and sets up buttons with a label and a click action; the two
 * functions share no state.
 */
#include "game/settings/SettingsText.h"

#include <utility>

#include "architecture/Delegate.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace SettingsText {

namespace {
// In UTF-8 this is two bytes, so it is matched as a whole and not by the single-character test.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::string Trim(std::string_view text) {
    // Both kinds of space may alternate, so each pass strips one and looks again until neither is
    // in front.
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
        else if (text.starts_with(NoBreakSpace)) text.remove_prefix(NoBreakSpace.size());
        else break;
    }
    for (;;) {
        if (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
        else if (text.ends_with(NoBreakSpace)) text.remove_suffix(NoBreakSpace.size());
        else break;
    }
    return std::string(text);
}

void Bind(BaseButtonView* button, std::function<void()> action, const std::string& label) {
    if (!button) return;
    // An empty action still gives a working callback that does nothing.
    BaseButtonModel model(Quenor::Kelvar::Callback<>([action = std::move(action)] {
                              if (action) action();
                          }),
                          label);
    button->InitializeButton(model);
    button->SetInteractable(true);
}

}  // namespace SettingsText
