// The currency counter's bump after its amount changed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/VibrationManager.h"
#include "game/economy/CurrencyHolderAnimations.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/ui/animation/tests/AnimationTestSupport.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/sdf/ShaderUtilities.h"

namespace {

using Quenor::Ostrel::VibrationManager;
using CurrencyHolderTest = AnimationTesting::AnimationTest;

TEST_F(CurrencyHolderTest, CurrencyButtonBumpsOnlyAChangedAmount) {
    auto* holderObject = Engine::GameObject::Create("coins");
    Engine::RectTransform::Ensure(holderObject)->SetSizeDelta({160, 50});
    auto* holder = holderObject->AddComponent<CurrencyHolderView>();
    holderObject->AddComponent<SDFBox>();
    auto* background = holderObject->AddComponent<SDFSingleRenderer>();
    auto material = ShaderUtilities::CreateMaterial();
    background->SetMaterial(material);
    holder->backgroundRenderer = background;
    auto* icon = Engine::GameObject::Create("icon", holderObject);
    holder->iconImage = icon->AddComponent<Engine::Image>();
    auto* text = Engine::GameObject::Create("amount", holderObject)->AddComponent<Engine::Text>();
    holder->amountText = text;

    auto unchanged = CurrencyHolderAnimations::DOCurrencyButton(*holder, AnimationUpdatableData<int>(40));
    EXPECT_FLOAT_EQ(unchanged.Duration(), 0);

    int sounds = 0;
    CurrencyHolderAnimations::DOCurrencyButton(*holder, AnimationUpdatableData<int>(40, 65), [&] { ++sounds; });
    EXPECT_EQ(holder->ShownAmount(), 40);
    EXPECT_EQ(text->GetText(), "40");
    Advance(0.3);
    EXPECT_NEAR(icon->LocalScale().x, 1.2f, 0.01f);
    EXPECT_NE(background->GetMaterial(), material);   // the shine runs on its own copy
    Advance(0.3);
    EXPECT_EQ(holder->ShownAmount(), 65);
    EXPECT_EQ(text->GetText(), "65");
    EXPECT_NEAR(icon->LocalScale().x, 1.0f, 0.01f);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(VibrationManager::PlayedPulses().size(), 3u);
    Advance(1.0);
    EXPECT_EQ(background->GetMaterial(), material);
    EXPECT_EQ(SDFRendererAnimationExtensions::CurrentCreatedMaterialNumber(), 0);
}

}  // namespace
