// The desktop's alert dialogs, drawn by the engine above every screen in a plain system-dialog look:
// a white card with the title, the message (its link a tappable label opened by URLOpener), an
// optional picture or e-mail text box, and one to three text buttons in Android's order (neutral at
// the left, negative then positive at the right). The frame loop keeps running while one is open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/BaseNativePopup.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel {

class NativePopupDesktop : public BaseNativePopup {
public:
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
};

// One dialog on screen. Escape closes an alert without an answer (as Android's back key does); the
// form closes only by its buttons, and Return presses its OK while enabled.
class NativeDialogView : public Engine::Component {
public:
    struct Button {
        MessageState answer = MessageState::Accepted;
        Engine::Image* area = nullptr;
        Engine::Text* label = nullptr;
    };

    // The dialogs open, oldest first.
    static const std::vector<NativeDialogView*>& Open();

    void Update() override;
    void OnDestroy() override;
    // A tap on the button giving this answer (a disabled OK does nothing).
    void Press(MessageState answer);
    bool OkEnabled() const;
    const std::string& FormText() const { return _formText; }

    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* field = nullptr;        // the form's text box, or null
    Engine::Image* fieldLine = nullptr;
    Engine::Image* picture = nullptr;     // or null
    std::vector<Button> buttons;
    std::string linkURL;

    struct Content;
    static NativeDialogView* Build(const Content& content);

private:
    void SetFormText(std::string text);
    std::string _formText;
    bool _closed = false;
};

struct NativeDialogView::Content {
    std::string title, description, linkLabel, linkURL, imagePath;
    std::vector<std::pair<std::string, MessageState>> buttons;   // in the order given
    bool form = false;
    std::string formText;
};

LEXORA_DECLARE_TYPE(NativePopupDesktop);
LEXORA_DECLARE_TYPE(NativeDialogView);

}  // namespace Quenor::Ostrel
