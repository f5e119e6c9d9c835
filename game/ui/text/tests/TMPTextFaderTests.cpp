// The handwritten fader on a real text's vertices: the reveal per character and per line, reversed,
// without a soft edge, a half-transparent colour, and DOWrite on the manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

// Ten single-letter characters on one line make the numbers easy to follow: with a range of 1, a
// value of 0.1 reveals exactly one character.
class Fader : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* go = GameObject::Create("Name", canvas);
        Engine::RectTransform::Ensure(go)->SetSizeDelta({600, 200});
        text = go->AddComponent<Engine::Text>();
        text->SetFontSize(30);
        text->SetText("ABCDEFGHIJ");
        // Added after the text, because the fader's OnEnable calls SetReferences and the text
        // component should exist by then.
        fader = go->AddComponent<TMPTextFader>();
    }
    // The drawn alpha of each character's first vertex (all four carry the same).
    std::vector<int> Alphas() {
        std::vector<int> out;
        const auto& info = text->GetTextInfo();
        for (int i = 0; i < info.characterCount; ++i) {
            const auto& ch = info.characterInfo[i];
            // Characters can lie in different meshes, so the vertex list is looked up for each one
            // by its mesh index.
            const auto* v = text->EditableVertices(ch.meshIndex);
            int a = -1;
            if (v && ch.vertexIndex >= 0) {
                a = (*v)[ch.vertexIndex].color.a;
                for (int k = 1; k < 4; ++k) EXPECT_EQ((*v)[ch.vertexIndex + k].color.a, a) << "character " << i;
            }
            out.push_back(a);
        }
        return out;
    }
    Engine::Text* text = nullptr;
    TMPTextFader* fader = nullptr;
};

TEST_F(Fader, PerCharacterRevealTable) {
    struct Case {
        const char* what;
        TMPTextFader::FadeDirection direction;
        float range;
        float value;
        std::vector<int> alphas;
    };
    using D = TMPTextFader::FadeDirection;
    // With range 1 the progress is value x 10. At 0.55 it is 5.5, so character 5 gets (5.5 - 5)² =
    // 0.25, and 255 x 0.25 = 63.75 is cut to 63. In the last row character 4 gets (2/3)² x 255 =
    // 113 and character 5 gets (1/3)² x 255 = 28.
    const Case cases[] = {
        {"half: the first five shown", D::Normal, 1, 0.5f, {255, 255, 255, 255, 255, 0, 0, 0, 0, 0}},
        {"0.55: the sixth at a quarter", D::Normal, 1, 0.55f, {255, 255, 255, 255, 255, 63, 0, 0, 0, 0}},
        {"nothing", D::Normal, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"all", D::Normal, 1, 1, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {"reversed from the last", D::Reversed, 1, 0.3f, {0, 0, 0, 0, 0, 0, 0, 255, 255, 255}},
        {"no soft edge: shown or hidden", D::Normal, 0, 0.55f, {255, 255, 255, 255, 255, 255, 0, 0, 0, 0}},
        // Range 3 over 10 characters: progress = 0.5 x 12 = 6; character i gets ((6 - i) / 3)^2.
        {"a soft edge three wide", D::Normal, 3, 0.5f, {255, 255, 255, 255, 113, 28, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One fader serves all the rows, so each row sets both fields again. They are plain
        // members that do not redraw by themselves; SetValue comes last because it updates the
        // mesh.
        fader->_fadeDirection = c.direction;
        fader->_range = c.range;
        fader->SetValue(c.value);
        EXPECT_EQ(Alphas(), c.alphas);
    }
}

TEST_F(Fader, PerLineRevealsWholeLines) {
    text->SetText("ABC<br>DEF<br>GHI");
    // Without rich text the <br> tags would be shown as letters and there would be a single line.
    text->SetRichText(true);
    fader->_fadeType = TMPTextFader::FadeType::PerLine;
    fader->SetValue(1.0f / 3.0f);
    const auto alphas = Alphas();
    const auto& info = text->GetTextInfo();
    ASSERT_EQ(info.lineCount, 3);
    for (int i = 0; i < info.characterCount; ++i) {
        // Invisible characters are skipped, as they have no drawn alpha to compare.
        if (!info.characterInfo[i].isVisible) continue;
        EXPECT_EQ(alphas[i], info.characterInfo[i].lineNumber == 0 ? 255 : 0) << "character " << i;
    }
}

TEST_F(Fader, AHalfTransparentTextNeverExceedsItsOwnOpacity) {
    text->SetColor(Engine::Color(0.2f, 0.2f, 0.2f, 0.5f));
    // Brings the new colour into the vertices before the text's own alpha is read as the
    // reference.
    text->ForceMeshUpdate();
    const int own = Alphas()[0];
    // The reference must lie strictly between 0 and 255, or the comparisons below would prove
    // nothing.
    ASSERT_GT(own, 0);
    ASSERT_LT(own, 255);
    fader->SetValue(1);
    for (int a : Alphas()) {
        EXPECT_LE(a, own);
        // Scaling to whole alpha steps may lose one, hence the tolerance.
        EXPECT_GE(a, own - 1);
    }
    fader->SetValue(0.55f);
    EXPECT_NEAR(Alphas()[5], own * 0.25, 1.0);
}

TEST_F(Fader, WritingOnTheManualClock) {
    fader->SetValue(0);
    // Linear easing makes the value equal the elapsed share of the second: after 0.25 s the
    // progress is 2.5, so two characters are full and the third is at a quarter, 63.
    Engine::Tween write = HandWrittenWriterExtensions::DOWrite(*fader, 1.5f, 1.0f).SetEase(Engine::Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(fader->Value(), 0.25f, 1e-4);
    EXPECT_EQ(Alphas(), (std::vector<int>{255, 255, 63, 0, 0, 0, 0, 0, 0, 0}));
    Frame(0.25f);
    EXPECT_EQ(Alphas(), (std::vector<int>{255, 255, 255, 255, 255, 0, 0, 0, 0, 0}));
    // Brings the total to 1.1 s, past the duration, so the tween has ended and is no longer
    // active.
    Frame(0.6f);
    EXPECT_FLOAT_EQ(fader->Value(), 1.0f) << "an end above 1 is clamped";
    EXPECT_FALSE(write.IsActive());

    Engine::Tween back = HandWrittenWriterExtensions::DOWrite(*fader, -1, 0.5f);
    // Just one tween is killed: the first has already finished, so only the new one still belongs
    // to the fader.
    EXPECT_EQ(Engine::Tweens::Kill(fader), 1) << "the fader is the tween's target";
    EXPECT_FALSE(back.IsActive());
}

// The value is still 0 when the fader is switched off, so the full opacity comes from disabling
// and not from a new value.
TEST_F(Fader, DisablingShowsTheTextAgain) {
    fader->SetValue(0);
    fader->SetEnabled(false);
    EXPECT_EQ(Alphas(), std::vector<int>(10, 255));
}

}  // namespace
