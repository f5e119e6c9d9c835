/*
 * Checks the values a canvas and its children derive from their surroundings: the scale and size a
 * scaler gives, the sorting order a nested canvas ends up with, and what stacked canvas groups
 * mean for an object below them. Two tables feed parameterised tests. The scaler tests run a
 * canvas update or a frame between changing a setting and reading the scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

struct ScalerCase {
    const char* name;
    int screenW, screenH;
    Vector2 reference;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvasSize;
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// ScalerCase; without it a failing case is printed as raw bytes.
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter: UITest already brings the ::testing::Test base, and
// TestWithParam would bring a second one.
class ScalerTable : public UITest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTable, ScaleWithScreenSizeGivesTheScaleAndTheCanvasSize) {
    const auto& c = GetParam();
    Application::SetScreenSize(c.screenW, c.screenH);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(c.reference);
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    const Engine::Rect r = root->GetRect();
    EXPECT_NEAR(r.width, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(r.height, c.canvasSize.y, 1e-2f);
    // The canvas covers the screen exactly, whatever the scale.
    auto corners = root->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, c.screenW, 1e-2f);
    EXPECT_NEAR(corners[2].y, c.screenH, 1e-2f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// Expand takes the smaller of the two screen-to-reference ratios and Shrink the larger: 1125 / 375
// = 3 and 2436 / 667 = 3.65, so Expand gives 3 and a height of 2436 / 3 = 812. The half-way match
// averages logarithms: ratios 2 and 0.5 give 1, where a plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(Table, ScalerTable, ::testing::Values(
    // A notched phone: width-bound, so the reference width is kept and the height grows.
    ScalerCase{"expand tall phone", 1125, 2436, {375, 667}, Mode::Expand, 0, 3.0f, {375, 812}},
    // 1920 / 667 is a hair below 1080 / 375: the height binds and the width is not a whole number.
    ScalerCase{"expand full hd", 1080, 1920, {375, 667}, Mode::Expand, 0, 1920.0f / 667.0f, {375.1953f, 667}},
    ScalerCase{"shrink tall phone", 1125, 2436, {375, 667}, Mode::Shrink, 0, 2436.0f / 667.0f, {308.04f, 667}},
    ScalerCase{"match width", 750, 1500, {375, 667}, Mode::MatchWidthOrHeight, 0, 2.0f, {375, 750}},
    ScalerCase{"match half way in log space", 800, 400, {400, 800}, Mode::MatchWidthOrHeight, 0.5f, 1.0f, {800, 400}},
    ScalerCase{"tablet expand", 2048, 2732, {375, 813}, Mode::Expand, 0, 2732.0f / 813.0f, {609.4438f, 813}}));

TEST_F(UITest, ConstantPixelSizeKeepsTheScalersFactor) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(1.5f);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
    EXPECT_NEAR(root->GetRect().width, 1000 / 1.5f, 1e-3f);
}

TEST_F(UITest, ScalerRunsEachFrameAndFollowsAScreenChange) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference has the screen's proportions, so both axes agree on 2 and the unset match
    // value plays no part.
    scaler->SetReferenceResolution({500, 1000});
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    Application::SetScreenSize(500, 1000);
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
}

TEST_F(UITest, NestedCanvasDrawsWithItsRootUnlessItOverridesSorting) {
    canvas->SetSortingOrder(5);
    auto* nestedObject = GameObject::Create("Nested", canvasObject);
    auto* nested = nestedObject->AddComponent<Canvas>();
    // The 60 has no effect until overriding is switched on; until then the root's 5 counts.
    nested->SetSortingOrder(60);
    EXPECT_EQ(nested->RootCanvas(), canvas);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->EffectiveSortingOrder(), 5);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->EffectiveSortingOrder(), 60);
}

struct GroupCase {
    const char* name;
    float parentAlpha, childAlpha;
    bool parentInteractable, childInteractable, childIgnoresParents, parentBlocks;
    float alpha;
    bool interactable, blocks;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupTable : public UITest, public ::testing::WithParamInterface<GroupCase> {};

// The leaf has no group of its own, so its values come from its ancestors: alphas multiply (0.5 *
// 0.5 = 0.25) and one false flag is enough to switch a property off. A child that ignores its
// parents ends the walk, leaving 0.8 and both flags true although the parent says 0.5, false and
// false.
TEST_P(GroupTable, GroupsCombineUpToTheFirstThatIgnoresItsParents) {
    const auto& c = GetParam();
    auto* parent = Rect("Parent", nullptr);
    auto* child = Rect("Child", parent->GameObject());
    auto* leaf = Rect("Leaf", child->GameObject());
    auto* pg = parent->GameObject()->AddComponent<CanvasGroup>();
    pg->SetAlpha(c.parentAlpha);
    pg->SetInteractable(c.parentInteractable);
    pg->SetBlocksRaycasts(c.parentBlocks);
    auto* cg = child->GameObject()->AddComponent<CanvasGroup>();
    cg->SetAlpha(c.childAlpha);
    cg->SetInteractable(c.childInteractable);
    cg->SetIgnoreParentGroups(c.childIgnoresParents);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->GameObject()), c.alpha);
    EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf->GameObject()), c.interactable);
    EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(leaf->GameObject()), c.blocks);
}

INSTANTIATE_TEST_SUITE_P(Table, GroupTable, ::testing::Values(
    GroupCase{"multiplied", 0.5f, 0.5f, true, true, false, true, 0.25f, true, true},
    GroupCase{"parent not interactable", 1, 1, false, true, false, true, 1, false, true},
    GroupCase{"parent blocks nothing", 1, 1, true, true, false, false, 1, true, false},
    GroupCase{"child ignores parents", 0.5f, 0.8f, false, true, true, false, 0.8f, true, true}));

}  // namespace
}  // namespace Engine::UITesting
