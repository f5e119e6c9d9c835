// The Android system's AlertDialog: one to three buttons, a link in the message, or a form with an
// e-mail text box. Each dialog is built in one task on the UI thread; a click goes back to the main
// thread (with the form's text read when it arrives) and runs the pending pack's action there.
#pragma once

#include <string>

#include "framework/core/BaseNativePopup.h"

namespace Quenor::Ostrel {

class NativePopupAndroid : public BaseNativePopup {
public:
    static constexpr const char* TAG = "NATIVE";
    static constexpr const char* FORM_TAG = "IAP";
    // What the form's text must contain somewhere to enable OK.
    static constexpr const char* EMAIL_PATTERN = "([A-Z]|[a-z]|[0-9]).*@([A-Z]|[a-z]).*\\..*";

    void Show(const std::string& title, const std::string& description, const NativeButton& button) override;
    void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
              const NativeButton& secondButton) override;
    void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
              const NativeButton& secondButton, const NativeButton& thirdButton) override;
    void ShowSingleTextBoxForm(const std::string& title, const std::string& description, const std::string& formText,
                               const NativeFormButton& okButton, const NativeFormButton& cancelButton) override;
    void ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                      const std::string& linkURL, const NativeButton& button) override;
    void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                       const NativeButton& firstButton) override;
    void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                       const NativeButton& firstButton, const NativeButton& secondButton) override;
    void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                       const NativeButton& firstButton, const NativeButton& secondButton,
                       const NativeButton& thirdButton) override;

    // The message with every occurrence of the label made a link to an https address, both escaped
    // for HTML; any other address leaves the label plain.
    static std::string LinkedDescription(const std::string& description, const std::string& linkLabel,
                                         const std::string& linkURL);
    // Whether the trimmed text enables OK (the pattern found anywhere in it).
    static bool LooksLikeEmail(const std::string& text);
    // The text as "Text changed: " logs it: letters and digits after the first hidden.
    static std::string Masked(const std::string& text);

    // A button of a dialog was pressed: `which` is Android's code (positive −1, negative −2,
    // neutral −3), the answer its complement. Main thread.
    static void OnPopupClosed(int which, const std::string& text);

    // Tests: drops the last form's text box, dialog and OK button.
    static void ReleaseFormHandles();

private:
    static void ShowNativeAlert(const std::string& title, const std::string& description, const std::string& first,
                                const std::string& second, const std::string& third, int buttons);
    static void ShowNativeAlertWithTextInputTwoButtons(const std::string& title, const std::string& description,
                                                       const std::string& formText, const std::string& ok,
                                                       const std::string& cancel);
};

LEXORA_DECLARE_TYPE(NativePopupAndroid);

}  // namespace Quenor::Ostrel
