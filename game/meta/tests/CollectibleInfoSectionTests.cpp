// The info section's description shortened to a line budget, laid out by the real fonts at the body
// widget's width, and its switch between the short and the full text.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Engine::GameObject;

// Gives each test a section whose body is a real text widget, 220 wide at size 18 with wrapping
// and rich text on. Lines() measures on that same widget, so a count taken by a test uses the
// width and font the section has for its own cut.
class InfoSection : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        section = GameObject::Create("Section", canvas)->AddComponent<CollectibleInfoSection>();
        auto* body = Rect("Body", canvas, {0, 0}, {220, 300});
        section->_bodyText = body->GameObject()->AddComponent<QuenorTMP>();
        section->_bodyText->SetFontSize(18);
        section->_bodyText->SetEnableWordWrapping(true);
        section->_bodyText->SetRichText(true);
        // Compared character by character with the tail of the cut text, so the colour tag and the
        // localization key must match what the section appends.
        link = std::string("<color=#A3856C>") + Quenor::Ostrel::Localization::GetText("SwipeMoreText") + "</color>";
    }
    // The mesh update comes before the count is read, so that it belongs to the new text. The
    // measured text stays in the section's body widget afterwards.
    int Lines(const std::string& text) {
        section->_bodyText->SetText(text);
        section->_bodyText->ForceMeshUpdate();
        return section->_bodyText->GetTextInfo().lineCount;
    }
    CollectibleInfoSection* section = nullptr;
    std::string link;
};

TEST_F(InfoSection, ADescriptionIsCutAtAWordEndWithTheLinkWithinTheBudget) {
    const std::string shortText = "A calm harbour at dawn.";
    EXPECT_EQ(section->BuildTruncatedBody(shortText, 3), shortText) << "fits: unchanged";
    EXPECT_EQ(section->BuildTruncatedBody("", 3), "");

    const std::string longText =
        "Painted over three summers, the harbour shows the boats coming home at dawn, the lighthouse still lit, "
        "gulls over the breakwater and the town waking up behind the quay, all in the soft colours of early light.";
    const std::string cut = section->BuildTruncatedBody(longText, 3);
    ASSERT_GT(cut.size(), link.size());
    ASSERT_EQ(cut.substr(cut.size() - link.size()), link);
    const std::string kept = cut.substr(0, cut.size() - link.size());
    EXPECT_EQ(longText.rfind(kept, 0), 0u) << "a beginning of the description";
    // As kept is a beginning of longText, the character at kept.size() is the first one dropped. A
    // space there means no word was split.
    EXPECT_EQ(longText[kept.size()], ' ') << "cut at a word's end";
    EXPECT_LE(Lines(cut), 3) << "the colour tags take no room";
    // One word more would not fit.
    const std::size_t next = longText.find(' ', kept.size() + 1);
    EXPECT_GT(Lines(longText.substr(0, next) + link), 3);
}

TEST_F(InfoSection, TrailingPunctuationGoesAndOneLongWordKeepsWhatItHas) {
    // Cut before "beyond" the text would end in ", ": the comma goes with the space.
    const std::string text = std::string(60, 'x') + ", beyond the hills and far away over the sea and the sky";
    const std::string cut = section->BuildTruncatedBody(text, 3);
    ASSERT_GE(cut.size(), link.size());
    const std::string kept = cut.substr(0, cut.size() - link.size());
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(kept.back(), ',');
    EXPECT_NE(kept.back(), ' ');

    // Without a space there is nowhere to cut, so the whole word stays and the link still follows
    // it, whatever the line budget says.
    const std::string word(400, 'w');
    EXPECT_EQ(section->BuildTruncatedBody(word, 2), word + link) << "no word end to cut at";
}

TEST_F(InfoSection, TheFullTextShowsFromHalfWayOpen) {
    section->SetBody("The full story.", "The full" + link);
    EXPECT_TRUE(section->HasTruncatedBody());
    EXPECT_EQ(section->BodyText()->GetText(), "The full" + link);
    section->SetExpansionProgress(0.5f);
    EXPECT_EQ(section->BodyText()->GetText(), "The full story.");
    // The switch works in both directions: 0.5 shows the full text and 0.49 brings the short one
    // back.
    section->SetExpansionProgress(0.49f);
    EXPECT_EQ(section->BodyText()->GetText(), "The full" + link);
    section->SetBody("Only this.", "");
    section->SetExpansionProgress(1);
    EXPECT_EQ(section->BodyText()->GetText(), "Only this.") << "nothing to switch without a short text";
}

}  // namespace
