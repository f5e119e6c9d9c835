// A native popup service for the tests of flows that prompt: it keeps each dialog's title and
// presses its first button at once, as a player who reads and confirms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/BaseNativePopup.h"
#include "framework/platform/NativePopup.h"

namespace Quenor::Ostrel::Testing {

class AnsweringNativePopup : public BaseNativePopup {
public:
    std::vector<std::string> titles;

    // Installs a fresh one as the facade's service.
    static std::shared_ptr<AnsweringNativePopup> Install() {
        auto service = std::make_shared<AnsweringNativePopup>();
        NativePopup::SetInstance(service);
        return service;
    }

    void Show(const std::string& t, const std::string&, const NativeButton& b) override { Answer(t, b); }
    void Show(const std::string& t, const std::string&, const NativeButton& b, const NativeButton&) override { Answer(t, b); }
    void Show(const std::string& t, const std::string&, const NativeButton& b, const NativeButton&, const NativeButton&) override {
        Answer(t, b);
    }
    void ShowSingleTextBoxForm(const std::string& t, const std::string&, const std::string& text, const NativeFormButton& ok,
                               const NativeFormButton&) override {
        titles.push_back(t);
        if (ok.action) ok.action(text);
    }
    void ShowWithLink(const std::string& t, const std::string&, const std::string&, const std::string&, const NativeButton& b) override {
        Answer(t, b);
    }
    void ShowWithImage(const std::string& t, const std::string&, const std::string&, const NativeButton& b) override { Answer(t, b); }
    void ShowWithImage(const std::string& t, const std::string&, const std::string&, const NativeButton& b, const NativeButton&) override {
        Answer(t, b);
    }
    void ShowWithImage(const std::string& t, const std::string&, const std::string&, const NativeButton& b, const NativeButton&,
                       const NativeButton&) override {
        Answer(t, b);
    }

private:
    void Answer(const std::string& title, const NativeButton& button) {
        titles.push_back(title);
        if (button.action) button.action();
    }
};

}  // namespace Quenor::Ostrel::Testing
