// Arabic texts: shaping and display order by FriBidi as tables of code points, and the
// per-paragraph re-wrap of the components, with their deferred-fix checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/text/ArabicShaper.h"
#include "game/ui/text/ArabicText.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;

std::vector<std::uint32_t> CodePoints(const std::string& s) { return Engine::Font::DecodeUtf8(s); }

TEST(ArabicShaperTest, LettersJoinAndLinesReadRightToLeft) {
    struct Case {
        const char* what;
        const char* logical;
        bool tashkeel, hindu;
        std::vector<std::uint32_t> display;
    };
    const Case cases[] = {
        // seen initial, lam-alef final ligature, meem isolated; shown right to left.
        {"peace", "سلام", false, false, {0xFEE1, 0xFEFC, 0xFEB3}},
        // ain initial, dal final, dal isolated; the number keeps its own order at the line's left.
        {"digits", "عدد 123", false, false, {'1', '2', '3', ' ', 0xFEA9, 0xFEAA, 0xFECB}},
        {"Eastern Arabic digits", "عدد 123", false, true, {0x0661, 0x0662, 0x0663, ' ', 0xFEA9, 0xFEAA, 0xFECB}},
        // A Latin word keeps its order inside the right-to-left line.
        {"Latin run", "كلمة Lexora", false, false, {'L', 'e', 'x', 'o', 'r', 'a', ' ', 0xFE94, 0xFEE4, 0xFEE0, 0xFEDB}},
        // The fatha on the first baa is dropped without tashkeel; with it, it follows its letter.
        {"no tashkeel", "بَاب", false, false, {0xFE8F, 0xFE8E, 0xFE91}},
        {"tashkeel", "بَاب", true, false, {0xFE8F, 0xFE8E, 0xFE91, 0x064E}},
        {"empty", "", false, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePoints(ArabicShaper::Fix(c.logical, c.tashkeel, c.hindu)), c.display) << c.what;
    // Lines are shaped on their own and stay in their order.
    EXPECT_EQ(ArabicShaper::Fix("سلام\nعدد", false, false), ArabicShaper::Fix("سلام", false, false) + "\n" +
                                                                ArabicShaper::Fix("عدد", false, false));
}

class ArabicTexts : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        Engine::Application::SetScreenSize(400, 300);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* go = GameObject::Create("Arabic", canvas);
        rect = Engine::RectTransform::Ensure(go);
        rect->SetSizeDelta({400, 200});
        text = go->AddComponent<Engine::Text>();
        text->SetFontSize(20);
        arabic = go->AddComponent<ArabicRichText>();
        Frame();   // starts
    }
    // The shown lines.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        std::string all = text->GetText();
        std::size_t start = 0;
        for (std::size_t at = all.find('\n'); at != std::string::npos; at = all.find('\n', start)) {
            out.push_back(all.substr(start, at - start));
            start = at + 1;
        }
        out.push_back(all.substr(start));
        return out;
    }
    static std::string Shaped(const char* s) { return ArabicShaper::Fix(s, false, false); }

    Engine::RectTransform* rect = nullptr;
    Engine::Text* text = nullptr;
    ArabicRichText* arabic = nullptr;
};

TEST_F(ArabicTexts, ParagraphsAndLines) {
    arabic->Text = "";
    arabic->FixTextForUI();
    EXPECT_EQ(text->GetText(), "");

    arabic->Text = "مرحبا بكم في اللعبة";
    arabic->FixTextForUI();
    EXPECT_EQ(text->GetText(), Shaped("مرحبا بكم في اللعبة"));   // one line: as the shaper gave it

    for (const char* endings : {"\n", "\r\n"}) {
        arabic->Text = std::string("سلام") + endings + endings + "عدد  كبير";
        arabic->FixTextForUI();
        EXPECT_EQ(Lines(), (std::vector<std::string>{Shaped("سلام"), "", Shaped("عدد  كبير")})) << (endings[0] == '\r');
    }
}

TEST_F(ArabicTexts, AWrappedParagraphStartsWithItsFirstWords) {
    rect->SetSizeDelta({150, 200});
    arabic->Text = "كلمة أولى ثم كلمة ثانية ثم كلمة ثالثة";
    arabic->FixTextForUI();
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // Each line is in display order: its words, read right to left, continue the logical text.
    for (const auto& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(line.front() != ' ' && line.back() != ' ') << line;
    }
    EXPECT_NE(lines.front().find(Shaped("أولى")), std::string::npos);
    EXPECT_EQ(lines.back().find(Shaped("أولى")), std::string::npos);
    EXPECT_NE(lines.back().find(Shaped("ثالثة")), std::string::npos);
}

// Counts the deferred fixes that ran (each records the font size once).
class CountingArabicText : public ArabicRichText {
public:
    int fixes = 0;

protected:
    void RecordFontSize() override {
        ++fixes;
        ArabicRichText::RecordFontSize();
    }
};

TEST_F(ArabicTexts, ForceFixOnlyWhenTheLayoutChanged) {
    auto* go = GameObject::Create("Counted", rect->GameObject()->Parent());
    auto* counted = go->AddComponent<CountingArabicText>();
    auto* target = go->AddComponent<Engine::Text>();
    auto* ownRect = Engine::RectTransform::Ensure(go);
    target->SetFontSize(20);
    Frame();
    counted->Text = "سلام";
    struct Change {
        const char* what;
        std::function<void()> apply;
        int fixes;
    };
    const Change changes[] = {
        {"nothing", [] {}, 0},
        {"text", [&] { counted->Text = "عدد"; }, 1},
        {"font size", [&] { target->SetFontSize(24); }, 1},
        {"a tiny rect change", [&] { ownRect->SetSizeDelta(ownRect->SizeDelta() + Engine::Vector2(0.000001f, 0)); }, 0},
        {"rect size", [&] { ownRect->SetSizeDelta({300, 200}); }, 1},
        {"enabled", [&] { target->SetEnabled(false); }, 1},
        {"screen", [&] { Engine::Application::SetScreenSize(800, 600); }, 1},
        {"parents", [&] { go->SetParent(GameObject::Create("Elsewhere"), false); }, 1},
    };
    for (const Change& c : changes) {
        counted->FixArabicText();   // a deferred fix records the layout
        Frame();
        Frame();
        counted->fixes = 0;
        c.apply();
        counted->ForceFix();
        Frame();
        Frame();
        EXPECT_EQ(counted->fixes, c.fixes) << c.what;
    }
    EXPECT_EQ(counted->OldFontSize, 24);
}

TEST_F(ArabicTexts, FixAllReachesEveryLiveComponent) {
    arabic->Text = "سلام";
    EXPECT_EQ(ArabicRichText::FixAll.Count(), 1u);
    arabic->StartRoutine(ArabicRichText::fixAllNextFrame());
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(arabic->OldText, "سلام");
    Engine::DestroyImmediate(arabic->GameObject());
    EXPECT_EQ(ArabicRichText::FixAll.Count(), 0u);
}

}  // namespace
