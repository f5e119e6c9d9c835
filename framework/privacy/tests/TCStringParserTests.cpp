/*
 * Checks the consent-string reader against strings whose bits are known, set through
 * ConsentStringWriter or spelled out by hand. Whole strings come first, then short ones of each
 * tail length, then input that must throw TCStringError.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/privacy/TCStringParser.h"
#include "framework/privacy/tests/ConsentStringTestSupport.h"

namespace Quenor::Ostrel::Privacy {
namespace {

using Testing::ConsentStringWriter;

TEST(TCStringParser, ReadsTheFieldsItWasWritten) {
    // A whole number of 100 ms steps: the writer stores 17'000'001'234, so nothing is rounded off
    // and the time read back compares equal.
    const Engine::DateTime updated = Engine::DateTime::FromUnixMilliseconds(1'700'000'123'400);
    ConsentStringWriter writer;
    writer.Field(0, 6, 2).LastUpdated(updated).CmpId(300).Purpose(1, true);
    for (const std::string& text : {writer.Core(), writer.WithSegment()}) {
        EXPECT_EQ(TCStringParser::FieldOf(text, 0, 6), 2u) << "version, most significant bit first";
        EXPECT_EQ(TCStringParser::LastUpdateTimeOf(text), updated);
        EXPECT_EQ(TCStringParser::FieldOf(text, TCStringParser::CMP_ID_START, TCStringParser::CMP_ID_LENGTH), 300u);
        EXPECT_EQ(TCStringParser::FieldOf(text, 152, 1), 1u);
        EXPECT_EQ(TCStringParser::FieldOf(text, 153, 1), 0u);
    }
}

TEST(TCStringParser, DecodesEveryTailLengthAndBothUrlLetters) {
    // 8, 16 and 24 bits: two, three and four letters, unpadded.
    EXPECT_EQ(TCStringParser::BitsOf("_w").size(), 8u);
    EXPECT_EQ(TCStringParser::FieldOf("_w", 0, 8), 0xFFu);
    // The letters are 62, 63 and 60, or 111110 111111 111100: the first 16 bits make 0xFBFF and
    // the last two are left over.
    EXPECT_EQ(TCStringParser::FieldOf("-_8", 0, 16), 0xFBFFu);
    EXPECT_EQ(TCStringParser::FieldOf("AQID", 0, 24), 0x010203u);
    EXPECT_EQ(TCStringParser::FieldOf("AQID", 0, 24), TCStringParser::FieldOf("AQID==", 0, 24)) << "padding is allowed";
}

TEST(TCStringParser, RejectsWhatDoesNotDecodeOrIsTooShort) {
    // 100 bits are stored as 104, so 42 + 64 = 106 runs past the end, while 65 bits from 0 would
    // fit and can fail only by their width.
    const std::string fine = ConsentStringWriter(100).Core();
    struct Case { std::string text; int start, length; };
    for (const Case& c : {Case{"CP*x", 0, 6}, Case{"A", 0, 1}, Case{"", 0, 1}, Case{fine, 42, 64}, Case{fine, 0, 65},
                          Case{"AAAA", 20, 5}}) {
        EXPECT_THROW(TCStringParser::FieldOf(c.text, c.start, c.length), TCStringError) << c.text << " " << c.start;
    }
}

}  // namespace
}  // namespace Quenor::Ostrel::Privacy
