// Taps on the <a href=KEY> links of a Text on the same object: the key of the link under the
// pointer goes to OnLink. A tap beside every link does nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

class TextLinks : public Component, public IPointerClickHandler {
public:
    std::function<void(const std::string& key)> OnLink;

    void OnPointerClick(PointerEventData& e) override;
};

LEXORA_DECLARE_TYPE(TextLinks);

}  // namespace Engine
