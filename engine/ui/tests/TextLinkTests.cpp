/*
 * Checks that link tags vanish from the shown text, mark their characters with a link index, and
 * turn taps into link keys. The fixture puts a Text with two links and a TextLinks on one object
 * and records each reported key. Tests find a character by its byte in the source, work out its
 * screen point, and send a pointer down and up there through the event system.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLinks.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class TextLinkTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* r = Rect("Block", nullptr, {800, 200});
        text = r->GameObject()->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText("Read <a href=1f>this page</a> or <b><a href=\"c0\">that one</a></b> now");
        links = r->GameObject()->AddComponent<TextLinks>();
        links->OnLink = [this](const std::string& key) { tapped.push_back(key); };
    }
    // The screen point at the middle of the character at `byte` of the source text.
    Vector2 ScreenPointOf(std::size_t byte) {
        for (const TextCharacterInfo& c : text->GetTextInfo().characterInfo) {
            // The index counts bytes of the source, tags included, so it differs from the place in
            // the list: the "t" of "this" is character 5 but byte 16.
            if (c.index != static_cast<int>(byte)) continue;
            const TextLineInfo& line = text->GetTextInfo().lineInfo[c.lineNumber];
            Vector2 local{(c.origin + c.xAdvance) / 2, (line.ascender + line.descender) / 2};
            return RectTransformUtility::LocalPointToScreenPoint(*text->Rect(), local);
        }
        ADD_FAILURE() << "no character at " << byte;
        return {};
    }
    void Tap(Vector2 p) {
        // A tap needs both phases at the same point.
        for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
            PointerEvent e;
            e.phase = phase;
            e.position = p;
            es->ProcessPointerEvent(e);
        }
    }
    EventSystem* es = nullptr;
    Text* text = nullptr;
    TextLinks* links = nullptr;
    std::vector<std::string> tapped;
};

TEST_F(TextLinkTest, LinkTagsAreHiddenAndTheirCharactersKnowTheirLink) {
    const TextInfo& info = text->GetTextInfo();
    std::string shown;
    for (const TextCharacterInfo& c : info.characterInfo) shown += static_cast<char>(c.character);
    EXPECT_EQ(shown, "Read this page or that one now");
    EXPECT_EQ(text->LinkKey(0), "1f");
    EXPECT_EQ(text->LinkKey(1), "c0");
    // There are only two links, so an index past them gives an empty key.
    EXPECT_EQ(text->LinkKey(2), "");
    EXPECT_EQ(info.characterInfo[5].linkIndex, 0);    // "t" of "this"
    EXPECT_EQ(info.characterInfo[18].linkIndex, 1);   // "t" of "that"
    EXPECT_EQ(info.characterInfo[0].linkIndex, -1);
}

TEST_F(TextLinkTest, ATapOnALinkGivesItsKeyAndATapBesideGivesNothing) {
    // Must match the text in SetUp, since the byte positions are searched here.
    const std::string source = "Read <a href=1f>this page</a> or <b><a href=\"c0\">that one</a></b> now";
    Tap(ScreenPointOf(source.find("page")));
    Tap(ScreenPointOf(source.find("one")));
    Tap(ScreenPointOf(source.find("Read")));
    Tap(ScreenPointOf(source.find("now")));
    EXPECT_EQ(tapped, (std::vector<std::string>{"1f", "c0"}));
}

}  // namespace
}  // namespace Engine::UITesting
