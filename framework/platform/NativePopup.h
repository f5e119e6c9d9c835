// The platform's own alert dialogs: one to three buttons, a link, a picture, or a form with one
// e-mail text box. Each call returns at once; the answer comes through the pressed button's action.
// The service is asked of the platform registry on first use (Android: the system's AlertDialog;
// the desktop: a dialog drawn by the engine; elsewhere: the placeholder, which shows nothing).
#pragma once

#include <memory>
#include <string>

#include "framework/core/BaseNativePopup.h"

namespace Engine {
class Texture;
}

namespace Quenor::Ostrel {

class NativePopup {
public:
    static constexpr const char* TEMP_POPUP_IMAGE_NAME = "temp_popup_image.png";

    static void Prompt(const std::string& title, const std::string& description, const NativeButton& button);
    static void Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                       const NativeButton& secondButton);
    static void Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                       const NativeButton& secondButton, const NativeButton& thirdButton);
    // Every occurrence of the label in the description becomes a link to the address.
    static void Prompt(const std::string& title, const std::string& description, const std::string& linkLabel,
                       const std::string& linkURL, const NativeButton& button);
    // The picture is written to "temp_popup_image.png" in the persistent-data folder for the call
    // and deleted when it returns.
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton);
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton,
                                const NativeButton& secondButton);
    static void PromptWithImage(const std::string& title, const std::string& description,
                                const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton,
                                const NativeButton& secondButton, const NativeButton& thirdButton);
    // OK is enabled only while the text looks like an e-mail address.
    static void PromptForm(const std::string& title, const std::string& description, const std::string& formText,
                           const NativeFormButton& okButton, const NativeFormButton& cancelButton);

    // Writes the picture as PNG (a copy made readable first when it cannot be encoded) and answers
    // the path; a write failure passes to the caller.
    static std::string SaveImageToTempFile(const std::shared_ptr<Engine::Texture>& image);

    // The service, made on first use and kept for the process.
    static BaseNativePopup& Instance();
    static void Reset();   // tests: ask the registry again at the next call
    static void SetInstance(std::shared_ptr<BaseNativePopup> service);   // tests
};

}  // namespace Quenor::Ostrel
