// The platform's own alert dialogs: the service behind NativePopup, its buttons and answers, and the
// two pending answer slots shared by every dialog of the process.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

// The player's answer: the dialog's positive, negative or neutral button.
enum class MessageState { Accepted = 0, Declined = 1, Remind = 2 };

struct NativeButton {
    std::string label;
    std::function<void()> action;   // may be empty
};

// A form's button: its action receives the text of the form's text box.
struct NativeFormButton {
    std::string label;
    std::function<void(const std::string&)> action;   // may be empty
};

class BaseNativePopup {
public:
    // The three actions of the dialog on screen: Accepted runs the first, Remind the second,
    // Declined the third; each guarded, an empty one skipped. ActionPack<> takes no value.
    template <class T = void> struct ActionPack {
        std::function<void(const T&)> _firstAction, _secondAction, _thirdAction;
        void Invoke(MessageState answer, const T& value) const;
    };

    virtual ~BaseNativePopup() = default;
    virtual void Show(const std::string& title, const std::string& description, const NativeButton& button) = 0;
    virtual void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                      const NativeButton& secondButton) = 0;
    virtual void Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                      const NativeButton& secondButton, const NativeButton& thirdButton) = 0;
    virtual void ShowSingleTextBoxForm(const std::string& title, const std::string& description, const std::string& formText,
                                       const NativeFormButton& okButton, const NativeFormButton& cancelButton) = 0;
    virtual void ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                              const std::string& linkURL, const NativeButton& button) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                               const NativeButton& firstButton) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                               const NativeButton& firstButton, const NativeButton& secondButton) = 0;
    virtual void ShowWithImage(const std::string& title, const std::string& description, const std::string& imagePath,
                               const NativeButton& firstButton, const NativeButton& secondButton,
                               const NativeButton& thirdButton) = 0;

    // A new pending pack replaces the one of its kind without running it.
    static void SetActionPack(std::function<void()> firstAction, std::function<void()> secondAction,
                              std::function<void()> thirdAction);
    static void SetActionPack(std::function<void(const std::string&)> firstAction,
                              std::function<void(const std::string&)> secondAction,
                              std::function<void(const std::string&)> thirdAction);
    static bool HasPendingActionPack();
    static bool HasPendingFormActionPack();
    static void ClearPendingActionPacks();   // tests

    // A button was pressed (main thread): the pending form pack with the text, else the pending
    // alert pack, runs and is cleared; with neither, nothing happens.
    static void OnAnswer(MessageState answer, const std::string& text);
};

template <> struct BaseNativePopup::ActionPack<void> {
    std::function<void()> _firstAction, _secondAction, _thirdAction;
    void Invoke(MessageState answer) const;
};

// Every platform without dialogs of its own: each call is logged and nothing shows.
class NativePopupPlaceholder : public BaseNativePopup {
public:
    static constexpr const char* TAG = "NATIVE";
    void Show(const std::string&, const std::string&, const NativeButton&) override { NotSupported(); }
    void Show(const std::string&, const std::string&, const NativeButton&, const NativeButton&) override { NotSupported(); }
    void Show(const std::string&, const std::string&, const NativeButton&, const NativeButton&, const NativeButton&) override {
        NotSupported();
    }
    void ShowSingleTextBoxForm(const std::string&, const std::string&, const std::string&, const NativeFormButton&,
                               const NativeFormButton&) override {
        NotSupported();
    }
    void ShowWithLink(const std::string&, const std::string&, const std::string&, const std::string&, const NativeButton&) override {
        NotSupported();
    }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&) override { NotSupported(); }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&, const NativeButton&) override {
        NotSupported();
    }
    void ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&, const NativeButton&,
                       const NativeButton&) override {
        NotSupported();
    }

private:
    static void NotSupported();
};

LEXORA_DECLARE_TYPE(BaseNativePopup);
LEXORA_DECLARE_TYPE(NativePopupPlaceholder);

}  // namespace Quenor::Ostrel
