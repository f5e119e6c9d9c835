/*
 * Checks the cipher for stored data, its key handling and its Base64 text form, by fixed outputs
 * and by round trips. Bytes become little-endian 32-bit words, filled with zeros to at least two
 * whole words, and the enciphered words become bytes again; the string overloads add Base64 around
 * that. The original length is not stored, so deciphered data may carry trailing zeros. Tests with
 * such data therefore compare a prefix or expect the zeros.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/OstrelEncryption.h"

using Quenor::Ostrel::FormatException;
using Quenor::Ostrel::OstrelEncryption;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }
const std::string kZeroKey(16, '\0');
}  // namespace

TEST(OstrelEncryption, PublishedVectors) {
    struct Case { std::vector<std::uint32_t> plain, cipher; };
    const Case cases[] = {
        {{0x00000000, 0x00000000}, {0x053704AB, 0x575D8C80}},
        {{0x01020304, 0x05060708}, {0xE6911910, 0x0C35DCDA}},
    };
    for (const auto& c : cases) {
        // The cases are written as words while the cipher takes bytes, so both conversions
        // surround it here. The byte order itself is pinned by a separate test below.
        Bytes plain = OstrelEncryption::ToBytes(c.plain);
        Bytes enciphered = OstrelEncryption::Encrypt(plain, kZeroKey);
        EXPECT_EQ(OstrelEncryption::ToLongs(enciphered), c.cipher);
        EXPECT_EQ(OstrelEncryption::Decrypt(enciphered, kZeroKey), plain);
    }
}

// Files written by any build: the key text's UTF-8 bytes as little-endian words, the data zero-filled.
TEST(OstrelEncryption, KeyTextVectors) {
    struct Case { std::string key, plain, cipherHex; };
    const Case cases[] = {
        {"secret key", "Lexora stored data!", "98511730d76447a80ec9b6c4a1752eb06a87e742"},
        {"0123456789abcdef", "{\"coins\":120}", "17ce1077d84cd364ba143775f4a147a4"},
        // Four two-byte characters doubled to sixteen: only the first 16 bytes count.
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", "{\"coins\":120}", "6598fe73b899afab05e8c6347db81dd6"},
    };
    for (const auto& c : cases) {
        Bytes enciphered = OstrelEncryption::Encrypt(Of(c.plain), c.key);
        std::string hex;
        for (auto b : enciphered) {
            // High half first, so the byte 0x9c becomes "9c".
            hex += "0123456789abcdef"[b >> 4];
            hex += "0123456789abcdef"[b & 15];
        }
        EXPECT_EQ(hex, c.cipherHex) << c.key;
        Bytes back = OstrelEncryption::Decrypt(enciphered, c.key);
        // Only the original length is compared. The first text has 19 bytes and is filled to 20,
        // so its deciphered form ends in one extra zero.
        EXPECT_EQ(Bytes(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(c.plain.size())), Of(c.plain)) << c.key;
    }
    // Sixteen units cut a surrogate pair: the lone half is encoded as U+FFFD.
    Bytes data = Of("some persistent content");
    // Fifteen letters and one two-unit character make seventeen UTF-16 units; the cut at sixteen
    // keeps just the first half of the pair.
    EXPECT_EQ(OstrelEncryption::Encrypt(data, "abcdefghijklmno\xF0\x9F\x98\x80"),
              OstrelEncryption::Encrypt(data, "abcdefghijklmno\xEF\xBF\xBD"));
}

TEST(OstrelEncryption, WordsAreLittleEndianAndZeroFilled) {
    Bytes data{0x01, 0x02, 0x03, 0x04, 0xFF};
    // Five bytes give two words: 01 02 03 04 reads as 0x04030201, and the lone FF is filled up to
    // 0x000000FF.
    EXPECT_EQ(OstrelEncryption::ToLongs(data), (std::vector<std::uint32_t>{0x04030201, 0x000000FF}));
    EXPECT_EQ(OstrelEncryption::ToBytes(std::vector<std::uint32_t>{0x04030201}), (Bytes{1, 2, 3, 4}));
}

TEST(OstrelEncryption, EmptyDataOrKeyComesBackUnchanged) {
    Bytes data = Of("secret data");
    EXPECT_EQ(OstrelEncryption::Encrypt(data, ""), data);
    EXPECT_EQ(OstrelEncryption::Decrypt(data, ""), data);
    EXPECT_TRUE(OstrelEncryption::Encrypt(Bytes{}, "key").empty());
    EXPECT_TRUE(OstrelEncryption::Decrypt(Bytes{}, "key").empty());
    EXPECT_EQ(OstrelEncryption::Encrypt(std::string_view("text"), ""), "text");
    // With no key the text form skips Base64 as well, so text that is not valid Base64 comes back
    // instead of raising FormatException.
    EXPECT_EQ(OstrelEncryption::Decrypt(std::string_view("not base64!"), ""), "not base64!");
    EXPECT_EQ(OstrelEncryption::Encrypt(std::string_view(""), "key"), "");
}

TEST(OstrelEncryption, LengthsAndFilling) {
    Bytes five = Of("abcde");
    Bytes enciphered = OstrelEncryption::Encrypt(five, "key");
    ASSERT_EQ(enciphered.size(), 8u);
    // Five bytes fill two words, so three zeros follow the text after deciphering. A caller that
    // needs the exact length must keep it elsewhere.
    EXPECT_EQ(OstrelEncryption::Decrypt(enciphered, "key"), (Bytes{'a', 'b', 'c', 'd', 'e', 0, 0, 0}));

    Bytes twelve = Of("0123456789ab");
    Bytes e12 = OstrelEncryption::Encrypt(twelve, "key");
    EXPECT_EQ(e12.size(), 12u);
    // Twelve bytes are already whole words and keep their size, so this comparison shows that they
    // were enciphered and not passed through.
    EXPECT_NE(e12, twelve);
    EXPECT_EQ(OstrelEncryption::Decrypt(e12, "key"), twelve);

    // One word cannot be undone by the block cipher: it is widened to two.
    Bytes three = Of("abc");
    Bytes e3 = OstrelEncryption::Encrypt(three, "key");
    EXPECT_EQ(e3.size(), 8u);
    EXPECT_EQ(OstrelEncryption::Decrypt(e3, "key"), (Bytes{'a', 'b', 'c', 0, 0, 0, 0, 0}));
}

TEST(OstrelEncryption, KeyTextIsDoubledThenCutToSixteenCharacters) {
    Bytes data = Of("some persistent content");
    // "ab" grows from 2 to 4, 8 and 16 characters. A three-letter key goes 3, 6, 12, 24 and is
    // then cut to 16.
    EXPECT_EQ(OstrelEncryption::Encrypt(data, "ab"), OstrelEncryption::Encrypt(data, "abababababababab"));
    EXPECT_EQ(OstrelEncryption::Encrypt(data, "0123456789abcdefXYZ"), OstrelEncryption::Encrypt(data, "0123456789abcdef"));
    EXPECT_NE(OstrelEncryption::Encrypt(data, "abc"), OstrelEncryption::Encrypt(data, "abd"));
}

TEST(OstrelEncryption, WrongKeyGivesOtherBytesWithoutError) {
    Bytes data = Of("the content of a file");
    Bytes enciphered = OstrelEncryption::Encrypt(data, "right");
    Bytes wrong = OstrelEncryption::Decrypt(enciphered, "wrong");
    // Nothing in the output marks a wrong key: the size is right and no error is raised, so a
    // caller has to judge the content itself.
    EXPECT_EQ(wrong.size(), enciphered.size());
    EXPECT_NE(Bytes(wrong.begin(), wrong.begin() + static_cast<std::ptrdiff_t>(data.size())), data);
}

TEST(OstrelEncryption, TextForm) {
    std::string enciphered = OstrelEncryption::Encrypt(std::string_view("hello"), "key");
    // Five bytes are filled to eight, and eight bytes take three Base64 groups of four characters.
    EXPECT_EQ(enciphered.size(), 12u);
    // The explicit length keeps the three zeros; a plain literal would end at the first one.
    EXPECT_EQ(OstrelEncryption::Decrypt(std::string_view(enciphered), "key"), std::string("hello\0\0\0", 8));
    std::string text = "caf\xC3\xA9 \xF0\x9F\x98\x80 ok";
    std::string round = OstrelEncryption::Decrypt(std::string_view(OstrelEncryption::Encrypt(std::string_view(text), "k\xC3\xA9y")), "k\xC3\xA9y");
    EXPECT_EQ(round.substr(0, text.size()), text);
}

TEST(OstrelEncryption, Base64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(OstrelEncryption::ToBase64(Of(plain)), coded);
        EXPECT_EQ(OstrelEncryption::FromBase64(coded), Of(plain));
    }
    // Line breaks inside the coded text are skipped.
    EXPECT_EQ(OstrelEncryption::FromBase64("Zm9v\r\nYmFy"), Of("foobar"));
    // In order: a length that is no multiple of four, a foreign character, too much padding,
    // padding at the front, and padding before a data character.
    for (std::string bad : {"Zm9", "Zm9v!A==", "Z===", "=Zm9", "Zm=v"})
        EXPECT_THROW(OstrelEncryption::FromBase64(bad), FormatException) << bad;
    // The text form passes the format error on to its caller, unlike a wrong key, which goes
    // unnoticed.
    EXPECT_THROW(OstrelEncryption::Decrypt(std::string_view("@@@@"), "key"), FormatException);
}
