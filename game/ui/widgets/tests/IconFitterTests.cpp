// The icon fitter's rules, pivot, tight rectangle and density, as a table; and when it stays out.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/IconFitter.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Mode = IconFitter::FittingMode;
using Fit = IconFitter::FittingRect;

// Each test gets its icons from Make, as a frame whose child carries both the image and the
// fitter, then changes settings and reads back the fitted rectangle.
class IconFitting : public UiWidgetTesting::UiWidgetTest {
protected:
    // The sprite is on the image before the fitter is added, so the fitter has a picture to
    // measure from the start. An empty tight rectangle stands for a sprite without a packed one.
    IconFitter* Make(Vector2 parentSize, Engine::Rect pictureRect, float ppu = 100, Engine::Rect tight = {}) {
        auto* parent = GameObject::Create("Frame");
        Engine::RectTransform::Ensure(parent)->SetSizeDelta(parentSize);
        auto* go = GameObject::Create("Icon", parent);
        Engine::RectTransform::Ensure(go);
        auto* image = go->AddComponent<Engine::Image>();
        auto sprite = Engine::Sprite::Create(Engine::Texture::Create(256, 256), pictureRect, {0.5f, 0.5f}, ppu);
        sprite->textureRect = tight;
        image->SetSprite(sprite);
        return go->AddComponent<IconFitter>();
    }
};

TEST_F(IconFitting, RulesPivotTightRectAndDensity) {
    struct Case {
        const char* what;
        Vector2 parent;
        Engine::Rect picture;
        float ppu;
        Engine::Rect tight;
        Mode mode;
        float match;
        Vector2 pivot;
        Fit fit;
        Engine::Rect expected;   // anchored position and size
    };
    // A 100 x 50 picture in a 200 x 200 frame could scale by 2 for the width or 4 for the height:
    // fitting inside takes 2, the envelope 4, a match of 0.5 the 3 between them. Flush left, 100
    // of the 200 width stays free, so pivot 0 shifts the centre by -50. A density of 200 instead
    // of 100 halves the 200 x 200 result. In the tight case the visible half is centred 25 left of
    // the picture's middle, so the picture moves 25 right.
    const Case cases[] = {
        {"fit inside", {200, 200}, {0, 0, 100, 50}, 100, {}, Mode::FitInside, 0, {0.5f, 0.5f}, Fit::Full, {0, 0, 200, 100}},
        {"envelope", {200, 200}, {0, 0, 100, 50}, 100, {}, Mode::Envelope, 0, {0.5f, 0.5f}, Fit::Full, {0, 0, 400, 200}},
        {"half width, half height", {200, 200}, {0, 0, 100, 50}, 100, {}, Mode::WidthOrHeight, 0.5f, {0.5f, 0.5f}, Fit::Full, {0, 0, 300, 150}},
        {"flush left", {200, 100}, {0, 0, 100, 100}, 100, {}, Mode::FitInside, 0, {0, 0.5f}, Fit::Full, {-50, 0, 100, 100}},
        {"denser picture at full influence", {200, 200}, {0, 0, 100, 100}, 200, {}, Mode::FitInside, 0, {0.5f, 0.5f}, Fit::Full, {0, 0, 100, 100}},
        // Visible pixels in the left half: they fill the frame and are centred, the picture overhangs.
        {"tight", {100, 100}, {0, 0, 100, 100}, 100, {0, 0, 50, 100}, Mode::FitInside, 0, {0.5f, 0.5f}, Fit::Tight, {25, 0, 100, 100}},
        {"tight without a packed rect", {100, 100}, {0, 0, 100, 50}, 100, {}, Mode::FitInside, 0, {0.5f, 0.5f}, Fit::Tight, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        IconFitter* fitter = Make(c.parent, c.picture, c.ppu, c.tight);
        // No frame runs between the setters and the reads, so each change has to be fitted at
        // once.
        fitter->SetMode(c.mode);
        fitter->SetMatchWidthOrHeight(c.match);
        fitter->SetFittingPivot(c.pivot);
        fitter->SetRect(c.fit);
        const auto r = fitter->ComputedRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.what;
        EXPECT_NEAR(fitter->RectTransform()->Size().x, c.expected.width, 1e-3) << c.what;
        EXPECT_EQ(fitter->RectTransform()->AnchoredPosition(), Vector2(r.x, r.y)) << c.what;
    }
}

TEST_F(IconFitting, SameValueDoesNotRefit) {
    IconFitter* fitter = Make({200, 200}, {0, 0, 100, 50});
    // Creation may already have fitted, so the test compares with this count instead of assuming
    // zero.
    const int fits = fitter->FitCount();
    fitter->SetMode(Mode::FitInside);
    fitter->SetFittingPivot({0.5f, 0.5f});
    EXPECT_EQ(fitter->FitCount(), fits);
    fitter->SetMode(Mode::Envelope);
    EXPECT_GT(fitter->FitCount(), fits);
}

TEST_F(IconFitting, SlicedOrPicturelessImagesAreLeftAlone) {
    IconFitter* sliced = Make({200, 200}, {0, 0, 100, 50});
    sliced->Image()->SetType(Engine::Image::Type::Sliced);
    IconFitter* bare = Make({200, 200}, {0, 0, 100, 50});
    bare->Image()->SetSprite(nullptr);
    // Type and sprite are changed before this first frame, because the fitter decides at its start
    // whether to switch itself off.
    Frame();   // they start
    EXPECT_FALSE(sliced->Enabled());
    EXPECT_FALSE(bare->Enabled());
    EXPECT_EQ(bare->ComputedRect().width, 0);
}

}  // namespace
