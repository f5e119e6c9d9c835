// Finding and probing the parts of the admin panel's screens in their screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Lexora::AppTesting::AdminShots {

// The active object named `name` at or below `root`.
inline Engine::GameObject* Part(Engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->Name() == name && root->ActiveInHierarchy()) return root;
    for (Engine::GameObject* child : root->Children())
        if (Engine::GameObject* found = Part(child, name)) return found;
    return nullptr;
}

// A point just inside the lower-left corner of an object's rectangle, clear of its centred label.
inline Engine::Vector2 Inside(Engine::GameObject* go) {
    EXPECT_NE(go, nullptr);
    if (!go) return {};
    const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
    return Engine::RectTransformUtility::WorldToScreenPoint(corners[0]) + Engine::Vector2(4, 4);
}

}  // namespace Lexora::AppTesting::AdminShots
