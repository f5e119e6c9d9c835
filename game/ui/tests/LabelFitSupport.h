// The labels of a screen that do not fit their boxes: each active text under a root that splits a word
// across lines, draws a line wider than its rectangle or is auto-sized below three quarters of its size
// (too small to read beside its neighbours), named with its object and text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace LabelFit {

inline std::vector<std::string> NotFitting(const Engine::GameObject* root) {
    std::vector<std::string> out;
    if (!root) return out;
    for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>()) {
        if (!text->GameObject()->ActiveInHierarchy() || text->GetText().empty()) continue;
        if (!text->FitsBox()) out.push_back(text->GameObject()->Name() + ": \"" + text->GetText() + "\"");
        else if (text->EnableAutoSizing() && text->FontSizeUsed() < text->FontSizeMax() * 0.75f)
            out.push_back(text->GameObject()->Name() + ": \"" + text->GetText() + "\" at " + std::to_string(text->FontSizeUsed()) + " of " +
                          std::to_string(text->FontSizeMax()));
    }
    return out;
}

}  // namespace LabelFit
