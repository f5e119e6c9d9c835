/*
 * Checks the bit-level reader and writer, the hex-cell arithmetic and the binary forms of normal
 * and daily levels. Fields are packed from the lowest bit of a byte upwards without alignment, so
 * a letter's UTF-8 bytes can straddle two bytes of the file. Two arrays packed by hand pin the
 * layouts: the tests decode them, compare the fields and serialize them back to the same bytes.
 * Other tests build streams with the writer, or cut and alter good levels, and expect exceptions
 * instead of a half-read level.
 */
#include "game/gameplay/BitReader.h"
#include "game/gameplay/BitWriter.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/Utf.h"

#include <gtest/gtest.h>

using U = LevelDataBinaryUtilities;

namespace {
// The casts are needed because int to uint8_t is a narrowing conversion inside braces; x and y
// must lie in 0 to 255, as anything else wraps.
TileCoordinate C(int x, int y) { return {static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }

// A version 2 normal file packed by hand: C A T Ş on cells 0, 1, 6, 5; multiplier on cell 1; words CAT and ŞC.
const std::vector<uint8_t> kNormalFile{0x02, 0x96, 0x82, 0x82, 0x16, 0x04, 0x0C, 0x85, 0x20,
                                       0x43, 0x55, 0x8A, 0x3D, 0x03, 0x90, 0xA0, 0xC4, 0x00};
// A daily file packed by hand: DOG from (2,2), ЯК from (6,7), category "Ζώα".
const std::vector<uint8_t> kDailyFile{0x01, 0x05, 0x84, 0x81, 0x88, 0xF0, 0x94, 0x23, 0xB9, 0xA1, 0x5F,
                                      0x09, 0xAD, 0x39, 0x9C, 0x2D, 0x9F, 0x1D, 0x9D, 0x63, 0x01};
}  // namespace

TEST(BitStream, FieldsAtOddOffsetsRoundTrip) {
    struct Field {
        uint32_t value;
        int bits;
    };
    // The widths run from 0 to 32 bits, and every field after the first starts inside a byte. The
    // zero-width field must leave both positions where they are.
    const std::vector<Field> fields{{1, 1}, {5, 3}, {0x1FF, 9}, {0, 2}, {0x3FF, 10}, {17, 5}, {0xABCDE, 20},
                                    {0xFFFFFFFFu, 32}, {3, 2}, {0x5A, 7}, {0, 0}, {1, 1}};
    BitWriter writer;
    for (const auto& f : fields) writer.WriteBits(f.value, f.bits);
    writer.CloseWriter();
    int total = 0;
    for (const auto& f : fields) total += f.bits;
    // The widths add up to 92 bits: (92 + 7) / 8 = 12 bytes, the last one half used.
    ASSERT_EQ(writer.GetBytes().size(), static_cast<size_t>((total + 7) / 8));
    BitReader reader(writer.GetBytes());
    for (const auto& f : fields) EXPECT_EQ(static_cast<uint32_t>(reader.ReadBits(f.bits)), f.value) << f.bits;
}

TEST(BitStream, LettersAtAnyBitOffset) {
    // One-, two- and three-byte letters after 0 to 7 leading bits.
    for (int lead = 0; lead < 8; ++lead) {
        for (char16_t letter : {u'A', u'Ş', u'Ж', u'ώ', u'€'}) {
            BitWriter writer;
            writer.WriteBits(0, lead);
            writer.WriteBytes(U::EncodeChar(letter));
            writer.WriteBits(5, 3);
            writer.CloseWriter();
            BitReader reader(writer.GetBytes());
            reader.ReadBits(lead);
            int startByte = reader.ByteIndex();
            EXPECT_EQ(reader.ReadUTF8(), letter);
            EXPECT_EQ(reader.BitPosition(), lead);
            // Whole bytes bring the bit position back to lead while the byte index grows by the
            // UTF-8 length: with lead 3, the three bytes of € move it from byte 0 to byte 3.
            EXPECT_EQ(reader.ByteIndex() - startByte, static_cast<int>(U::EncodeChar(letter).size()));
            // These three bits come out right only if the letter took exactly its own bits.
            EXPECT_EQ(reader.ReadBits(3), 5);
        }
    }
}

TEST(BitStream, ByteInsideAByteTakesHighThenLowBits) {
    // A letter at bit 3: low five bits from the top of byte 0, top three from the bottom of byte 1.
    const std::vector<uint8_t> bytes{0b01000'101, 0b00000'010};
    BitReader reader(bytes);
    EXPECT_EQ(reader.ReadBits(3), 0b101);
    EXPECT_EQ(reader.ReadByte(), 0b010'01000);
    EXPECT_EQ(reader.ByteIndex(), 1);
    EXPECT_EQ(reader.BitPosition(), 3);
}

TEST(BitStream, ErrorsAreClear) {
    BitWriter open;
    open.WriteBits(1, 3);
    EXPECT_THROW(open.GetBytes(), LevelDataError);
    EXPECT_THROW(open.WriteBits(8, 3), LevelDataError);  // would be cut
    // 0x80 is a continuation byte and cannot start a letter. 0xF0 does start one of four bytes,
    // yet ReadUTF8 below refuses it: its result is one char16_t, and U+1F600 needs two.
    EXPECT_THROW(BitReader::GetUtf8CharLength(0x80), LevelDataError);
    EXPECT_EQ(BitReader::GetUtf8CharLength(0xF0), 4);

    const std::vector<uint8_t> one{0xFF};
    BitReader reader(one);
    EXPECT_THROW(reader.ReadBits(9), LevelDataTruncated);

    const std::vector<uint8_t> emoji{0xF0, 0x9F, 0x98, 0x80};
    BitReader emojiReader(emoji);
    EXPECT_THROW(emojiReader.ReadUTF8(), LevelDataError);

    const std::vector<uint8_t> broken{0xC3, 0x41};
    BitReader brokenReader(broken);
    // 0xC3 announces a second byte, but 0x41 is no continuation byte; this gives the replacement
    // character, not an exception.
    EXPECT_EQ(brokenReader.ReadUTF8(), u'\uFFFD');
}

TEST(LevelCells, DirectionTable) {
    // Odd columns sit half a cell higher than even ones. RIGHT_TOP therefore keeps y when leaving
    // column 2, but raises it when leaving column 3: (3, 0) to (4, 1).
    EXPECT_EQ(U::OffsetIDToCoord(C(2, 0), U::TOP, 5, 6), C(2, 1));
    EXPECT_EQ(U::OffsetIDToCoord(C(2, 0), U::RIGHT_TOP, 5, 6), C(3, 0));
    EXPECT_EQ(U::OffsetIDToCoord(C(3, 0), U::RIGHT_TOP, 5, 6), C(4, 1));
    EXPECT_EQ(U::OffsetIDToCoord(C(3, 2), U::LEFT_BOTTOM, 5, 6), C(2, 2));
    try {
        // This step would reach x = -1. The message names the start cell and the direction id, 4
        // for LEFT_BOTTOM.
        U::OffsetIDToCoord(C(0, 0), U::LEFT_BOTTOM, 5, 6);
        FAIL();
    } catch (const LevelDataError& e) {
        EXPECT_STREQ(e.what(), "coord with offset out of range! (0, 0), 4");
    }
    // Direction ids end at 5. A 5 x 6 board has the indexes 0 to 29 and a 7 x 8 board 0 to 55, so
    // 30 and 56 are the first ones outside.
    EXPECT_THROW(U::OffsetIDToCoord(C(2, 2), 6, 5, 6), LevelDataError);
    EXPECT_THROW(U::IndexToCoordinate(30, 5, 6), LevelDataError);
    EXPECT_THROW(U::IndexToCoordinate(56, 7, 8), LevelDataError);
    EXPECT_THROW(U::CoordinateDifferenceToOffsetID(C(0, 0), C(2, 0)), LevelDataError);
}

TEST(LevelCells, DifferenceInvertsOffsetEverywhere) {
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 8; ++y)
            for (int id = 0; id < 6; ++id) {
                TileCoordinate next;
                try {
                    next = U::OffsetIDToCoord(C(x, y), id, 7, 8);
                } catch (const LevelDataError&) {
                    continue;
                }
                EXPECT_EQ(U::CoordinateDifferenceToOffsetID(C(x, y), next), id);
            }
}

TEST(NormalLevelFile, HandMadeFileDecodesFieldByField) {
    NormalLevelDataBinary level;
    // Version 2 in bits: version 8, points 9, difficulty 3, two durations of 10, tile count 5,
    // each tile as a 5-bit cell and its letter, the multiplier's cell in 5, then the words. A word
    // is a 5-bit start cell, a 4-bit step count and 3 bits for each step; CAT is cell 0, two
    // steps, directions 1 and 0.
    level.Deserialize(kNormalFile);
    EXPECT_EQ(level.version, 2);
    EXPECT_EQ(level.requiredPoints, 150);
    EXPECT_EQ(level.levelDifficulty, 1);
    ASSERT_TRUE(level.durationsForSegmentation);
    EXPECT_EQ(*level.durationsForSegmentation, (std::vector<int>{40, 90}));
    ASSERT_EQ(level.tiles.size(), 4u);
    // A cell index is y * 5 + x, so cell 6 is (1, 1) and cell 5 is (0, 1).
    const std::vector<TileData> tiles{{u'C', C(0, 0), false}, {u'A', C(1, 0), true}, {u'T', C(1, 1), false}, {u'Ş', C(0, 1), false}};
    EXPECT_EQ(level.tiles, tiles);
    ASSERT_EQ(level.placedWords.size(), 2u);
    EXPECT_EQ(level.placedWords[0].word, "CAT");
    EXPECT_EQ(level.placedWords[0].letterCoords, (std::vector<TileCoordinate>{C(0, 0), C(1, 0), C(1, 1)}));
    EXPECT_EQ(level.placedWords[1].word, "ŞC");
    EXPECT_EQ(level.Serialize(), kNormalFile);
    EXPECT_EQ(level.ToString(), "Version: 2\nRequired Points: 150\nTiles: 4\nPlaced Words: CAT,ŞC");
}

TEST(NormalLevelFile, VersionZeroWithoutWordsAndMultiplier) {
    NormalLevelDataBinary level;
    level.version = 0;
    level.requiredPoints = 7;
    level.tiles = {{u'Ж', C(4, 3), false}};
    // The text "X" differs from what the two cells spell. The file stores cells, not text, so
    // reading it back spells the word from the tiles.
    level.placedWords = {{"X", {C(4, 3), C(4, 2)}}};
    level.tiles.push_back({u'X', C(4, 2), false});
    auto bytes = level.Serialize();
    // Drop the words: the file then ends after the multiplier field.
    NormalLevelDataBinary read;
    read.Deserialize(bytes);
    // Version 0 has no difficulty or duration fields: they read as -1 and as no value.
    EXPECT_EQ(read.levelDifficulty, -1);
    EXPECT_FALSE(read.durationsForSegmentation);
    EXPECT_EQ(read.placedWords[0].word, "ЖX");
    EXPECT_FALSE(read.tiles[0].hasMultiplier || read.tiles[1].hasMultiplier);

    BitWriter w;
    w.WriteBits(0, 8);
    w.WriteBits(3, 9);
    w.WriteBits(1, 5);
    w.WriteBits(7, 5);
    w.WriteBytes(U::EncodeChar(u'Q'));
    w.WriteBits(12, 5);  // multiplier on a cell without a tile
    w.CloseWriter();
    NormalLevelDataBinary noWords;
    noWords.Deserialize(w.GetBytes());
    EXPECT_TRUE(noWords.placedWords.empty());
    EXPECT_FALSE(noWords.tiles[0].hasMultiplier);
}

TEST(NormalLevelFile, BadFilesFailClearly) {
    NormalLevelDataBinary level;
    EXPECT_THROW(level.Deserialize({}), LevelDataError);
    // The tiles end at bit 105, so 13 bytes (104 bits) still cut the last letter. 14 bytes hold
    // the multiplier field too, which ends at bit 110, and a file may end there without words;
    // longer cuts are therefore not part of this loop.
    for (size_t cut = 1; cut < 14; ++cut) {
        std::vector<uint8_t> part(kNormalFile.begin(), kNormalFile.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_ANY_THROW(level.Deserialize(part)) << cut;
    }
    // A word on a cell with no tile.
    BitWriter w;
    w.WriteBits(0, 8);
    w.WriteBits(0, 9);
    w.WriteBits(1, 5);
    w.WriteBits(0, 5);
    w.WriteBytes(U::EncodeChar(u'A'));
    w.WriteBits(31, 5);
    // The word starts on the A in cell 0 and takes one step in direction 0, to cell 5, which is
    // empty.
    w.WriteBits(0, 5);
    w.WriteBits(1, 4);
    w.WriteBits(0, 3);
    w.CloseWriter();
    EXPECT_THROW(level.Deserialize(w.GetBytes()), LevelDataError);
}

TEST(NormalLevelFile, WriterRefusesWhatDoesNotFit) {
    auto base = [] {
        NormalLevelDataBinary l;
        l.version = 2;
        l.requiredPoints = 10;
        l.levelDifficulty = 0;
        l.durationsForSegmentation = std::vector<int>{1, 2};
        l.tiles = {{u'A', C(0, 0), false}, {u'B', C(0, 1), false}};
        l.placedWords = {{"AB", {C(0, 0), C(0, 1)}}};
        return l;
    };
    // base() ends with a two-cell word exactly at bit 88: it must still be read back.
    auto bytes = base().Serialize();
    // 8 + 9 + 3 + 20 + 5 + 2 * 13 + 5 + 12 = 88 bits fill 11 bytes; the file has one byte more.
    EXPECT_EQ(bytes.size(), 12u);
    NormalLevelDataBinary read;
    read.Deserialize(bytes);
    ASSERT_EQ(read.placedWords.size(), 1u);
    EXPECT_EQ(read.placedWords[0].word, "AB");
    // A 3-bit difficulty above 2 is a valid file: it reads and writes back unchanged.
    auto high = base();
    high.levelDifficulty = 5;
    read.Deserialize(high.Serialize());
    EXPECT_EQ(read.levelDifficulty, 5);
    EXPECT_EQ(read.Serialize(), high.Serialize());
    struct Case {
        const char* name;
        void (*change)(NormalLevelDataBinary&);
    };
    // Each change steps just past one rule: 9 bits of points end at 511, 3 of difficulty at 7, 10
    // of a duration at 1023 and 5 of tile count at 31. Cell (5, 0) would get index 5, which
    // belongs to (0, 1).
    const Case cases[] = {
        {"points", [](NormalLevelDataBinary& l) { l.requiredPoints = 512; }},
        {"difficulty", [](NormalLevelDataBinary& l) { l.levelDifficulty = 8; }},
        {"no difficulty in version 2", [](NormalLevelDataBinary& l) { l.levelDifficulty = -1; }},
        {"duration", [](NormalLevelDataBinary& l) { (*l.durationsForSegmentation)[1] = 1024; }},
        {"tiles", [](NormalLevelDataBinary& l) { l.tiles.assign(32, {u'A', C(0, 0), false}); }},
        {"one cell", [](NormalLevelDataBinary& l) { l.placedWords[0].letterCoords.pop_back(); }},
        {"not neighbours", [](NormalLevelDataBinary& l) { l.placedWords[0].letterCoords[1] = C(0, 2); }},
        {"no words", [](NormalLevelDataBinary& l) { l.placedWords.clear(); }},
        {"off board", [](NormalLevelDataBinary& l) { l.tiles[0].coordinate = C(5, 0); }},
    };
    for (const auto& c : cases) {
        auto l = base();
        c.change(l);
        EXPECT_THROW(l.Serialize(), LevelDataError) << c.name;
    }
}

TEST(DailyLevelFile, HandMadeFileDecodesFieldByField) {
    DailyLevelDataBinary level;
    // Daily layout in bits: version 8, points 9, word count 6. A word is a 4-bit letter count, a
    // 6-bit start cell and its letters, with a 3-bit direction between two of them. The category
    // comes last, behind a 5-bit length.
    level.Deserialize(kDailyFile);
    EXPECT_EQ(level.version, 1);
    EXPECT_EQ(level.requiredPoints, 5);
    ASSERT_EQ(level.words.size(), 2u);
    EXPECT_EQ(level.words[0].word, "DOG");
    EXPECT_EQ(level.words[0].tiles, (std::vector<TileData>{{u'D', C(2, 2), false}, {u'O', C(2, 3), false}, {u'G', C(3, 3), false}}));
    EXPECT_EQ(level.words[1].word, "ЯК");
    EXPECT_EQ(level.words[1].tiles[1].coordinate, C(5, 6));
    EXPECT_EQ(level.category, "Ζώα");
    EXPECT_EQ(level.Serialize(), kDailyFile);
    EXPECT_EQ(level.ToString(), "Version: 1\nRequired Points: 5\nCategory: Ζώα\nTiles: 5\nPlaced Words: DOG,ЯК");
}

TEST(DailyLevelFile, EmptyAndBrokenFiles) {
    BitWriter w;
    w.WriteBits(1, 8);
    w.WriteBits(0, 9);
    w.WriteBits(0, 6);
    w.WriteBits(0, 5);
    w.CloseWriter();
    DailyLevelDataBinary level;
    EXPECT_THROW(level.Deserialize(w.GetBytes()), LevelDataError);   // no words: nothing to play

    // The category's last bit is bit 160, the first of byte 20, so even the loss of the final byte
    // must be noticed.
    for (size_t cut = 1; cut < kDailyFile.size(); ++cut) {
        std::vector<uint8_t> part(kDailyFile.begin(), kDailyFile.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_ANY_THROW(level.Deserialize(part)) << cut;
    }
    DailyLevelDataBinary tooLong;
    tooLong.Deserialize(kDailyFile);
    // 32 letters are one more than a 5-bit length can hold.
    tooLong.category = "abcdefghijklmnopqrstuvwxyzabcdef";
    EXPECT_THROW(tooLong.Serialize(), LevelDataError);
    tooLong.category = "ok";
    tooLong.requiredPoints = 600;
    EXPECT_THROW(tooLong.Serialize(), LevelDataError);
}
