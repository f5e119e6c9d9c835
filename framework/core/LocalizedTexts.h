// Text components that show localized texts: a keyed text that can follow language changes, and
// the one-shot components for the framework's own texts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/core/Localization.h"

namespace Engine {
class Text;
}

namespace Quenor::Ostrel {

// A keyed text written to a text component of type T (anything with SetText and GetText).
template <class T> class LocalizedText : public BaseLocalizedText {
public:
    T* text = nullptr;

    void SetText(const std::string& value) override {
        if (text) text->SetText(value);
    }
    std::string GetText() const override { return text ? std::string(text->GetText()) : std::string(); }
};

// Sets its text component once, from the framework's own table, then removes itself.
class InternalLocalizedText : public Engine::Component {
public:
    Engine::Text* _text = nullptr;
    std::string _key;

    void Awake() override;

protected:
    virtual std::string Shown(std::string text) const { return text; }
};

// The same with every "%@" removed.
class InternalPrivacyLocalizedText : public InternalLocalizedText {
protected:
    std::string Shown(std::string text) const override;
};

// The same with every "%@" replaced by the publisher's display name.
class InternalPubLocalizedText : public InternalLocalizedText {
protected:
    std::string Shown(std::string text) const override;
};

LEXORA_DECLARE_TYPE(InternalLocalizedText);
LEXORA_DECLARE_TYPE(InternalPrivacyLocalizedText);
LEXORA_DECLARE_TYPE(InternalPubLocalizedText);

}  // namespace Quenor::Ostrel
