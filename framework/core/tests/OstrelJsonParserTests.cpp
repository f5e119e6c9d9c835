/*
 * Checks the lenient JSON reader, the nodes and ordered maps it builds, and the writers that turn
 * them back into text. Text is parsed into a tree of nodes, which the tests read through kinds,
 * held values, converting views or written output. Parsed containers may live in memory that
 * belongs to their tree, so many tests keep, move, copy or change a part after its root is gone,
 * partly on other threads. Number tests compare against the C library, bit by bit for doubles.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <thread>

#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonText.h"

using namespace Quenor::Ostrel;

namespace {

// Differs from ToString for a text node: this writes the quotes and escapes, while ToString
// returns the bare text.
std::string Compact(const JsonObject& node) {
    std::string out;
    JsonText::AppendNode(node, out);
    return out;
}

}  // namespace

TEST(OstrelJsonParser, ValidLenientAndBrokenInput) {
    struct Case {
        std::string text;
        JsonKind kind;
        std::string compact;   // the node written back
    };
    // Much bad input is read rather than refused. A malformed or overflowing number becomes 0,
    // Floating if it has a point and otherwise Integer, as with "1.2.3" and "12abc"; an unknown
    // word becomes None. Literals may be lower case or capitalised, but TRUE is neither. A
    // repeated name keeps its first place and takes the last value.
    const Case cases[] = {
        {"", JsonKind::None, "null"},
        {"   ", JsonKind::None, "null"},
        {"42", JsonKind::Integer, "42"},
        {"-7.5e1", JsonKind::Floating, "-75"},
        {"1e3", JsonKind::Floating, "1000"},
        {"0.1", JsonKind::Floating, "0.1"},
        {"99999999999999999999", JsonKind::Integer, "0"},
        {"-9223372036854775808", JsonKind::Integer, "-9223372036854775808"},
        {"12abc", JsonKind::Integer, "0"},
        {"-", JsonKind::Integer, "0"},
        {"1.2.3", JsonKind::Floating, "0"},
        {"true", JsonKind::Boolean, "True"},
        {"True", JsonKind::Boolean, "True"},
        {"False", JsonKind::Boolean, "False"},
        {"Null", JsonKind::None, "null"},
        {"TRUE", JsonKind::None, "null"},
        {"nul", JsonKind::None, "null"},
        {"\xC2\xA0\t 7", JsonKind::Integer, "7"},
        {"{}", JsonKind::Object, "{}"},
        {"[]", JsonKind::Array, "[]"},
        {"{\"a\":1,\"a\":2}", JsonKind::Object, "{\"a\":2}"},
        {"{\"b\":0,\"a\":1,\"b\":2}", JsonKind::Object, "{\"b\":2,\"a\":1}"},
        // Names alike in length and ends, one of them repeated.
        {"{\"axb\":1,\"ayb\":2,\"azb\":3,\"ayb\":4}", JsonKind::Object, "{\"axb\":1,\"ayb\":4,\"azb\":3}"},
        {"{\"a\":1,,\"b\":2}", JsonKind::Object, "{\"a\":1,\"b\":2}"},
        {"{\"a\":1 \"b\":2}", JsonKind::Object, "{\"a\":1,\"b\":2}"},
        {"{\"a\" 1}", JsonKind::None, "null"},
        {"{ ", JsonKind::None, "null"},
        {"[1,2 ", JsonKind::None, "null"},
        {"[1, null, [2, {\"x\": \"y\"}]]", JsonKind::Array, "[1,null,[2,{\"x\":\"y\"}]]"},
        {"[1,2]trailing", JsonKind::Array, "[1,2]"},
        {"[1,}]", JsonKind::Array, "[1,null]"},
        {"[1:2]", JsonKind::None, "null"},
        {"{\"a\":[1:2],\"b\":3} ", JsonKind::None, "null"},
        {"\"\\q\"", JsonKind::Text, "\"\""},
        // An unknown escape drops the whole escaped character, never part of it.
        {"[\"\\\xF0\x9F\x8C\x80\"]", JsonKind::Array, "[\"\"]"},
        {"[\"\\\xC3\xA9x\"]", JsonKind::Array, "[\"x\"]"},
        {"[\"\\\xE2\x82\xAC\xC3\xA9\"]", JsonKind::Array, "[\"\\u00e9\"]"},
        {"\"\\u0041\\/\\\\\\\"\"", JsonKind::Text, "\"A/\\\\\\\"\""},
        {"\"\\b\\f\\n\\r\\t\"", JsonKind::Text, "\"\\b\\f\\n\\r\\t\""},
        {"\"\\ud83d\\ude00\"", JsonKind::Text, "\"\\ud83d\\ude00\""},
        {"\"\\ud800x\"", JsonKind::Text, "\"\\ud800x\""},
        {"\"caf\xC3\xA9\"", JsonKind::Text, "\"caf\\u00e9\""},
        {"\"open", JsonKind::Text, "\"open\""},
        {"\"ends in \\", JsonKind::Text, "\"ends in \""},
    };
    for (const auto& c : cases) {
        JsonObject node = OstrelJson::Deserialize(c.text);
        EXPECT_EQ(node.Kind(), c.kind) << c.text;
        EXPECT_EQ(Compact(node), c.compact) << c.text;
    }
}

TEST(OstrelJsonParser, CutOffInputAndBadEscapesFail) {
    // What follows the last token matters: "[1,2" ends right after it and throws, while the same
    // text with a trailing blank gave None in the table above. An escape needs four hex digits,
    // and a sign does not count as one.
    for (std::string text : {"[1,2", "[1,", "{\"a\":1", "{\"a\"", "{\"a\":", "[", "{", "\"\\u00\"", "\"\\u004", "\"\\u00zz\"", "\"\\u-001\""})
        EXPECT_THROW(OstrelJson::Deserialize(text), JsonException) << text;
}

TEST(OstrelJsonParser, NestingIsBounded) {
    std::string ok(100, '[');
    // A hundred levels must still parse, so the limit may not be set below that.
    EXPECT_EQ(OstrelJson::Deserialize(ok + "1" + std::string(100, ']')).Kind(), JsonKind::Array);
    std::string deep(100000, '[');
    // Text this deep has to end in a JsonException, not in an exhausted call stack.
    EXPECT_THROW(OstrelJson::Deserialize(deep), JsonException);
    std::string objects;
    for (int i = 0; i < 5000; ++i) objects += "{\"a\":";
    EXPECT_THROW(OstrelJson::Deserialize(objects), JsonException);
}

TEST(JsonObject, ViewsNeverFail) {
    // Expected result of each converting view of one node. A view that has no sensible value gives
    // zero, false or no text instead of throwing.
    struct Case {
        JsonObject node;
        std::optional<std::string> text;
        std::int64_t asLong;
        std::int32_t asInt;
        double asDouble;
        bool asBool;
    };
    JsonObject dict(JsonDict{});
    dict.DictValue()->Set("x", JsonObject(JsonArray{JsonObject(1), JsonObject(2)}));
    // Texts and numbers convert by different rules. The text "12.5" is no integer and gives 0,
    // while the held number -2.9 is truncated to -2. 4294967297 is 2^32 + 1, so its 32-bit view
    // keeps the low part, 1. Parentheses make a text negative in the double view. As a boolean, a
    // text must be exactly "true", "on" or "1", and a number must equal 1.
    const Case cases[] = {
        {JsonObject(), std::nullopt, 0, 0, 0.0, false},
        {JsonObject("4294967297"), "4294967297", 4294967297LL, 1, 4294967297.0, false},
        {JsonObject(" -12 "), " -12 ", -12, -12, -12.0, false},
        {JsonObject("12.5"), "12.5", 0, 0, 12.5, false},
        {JsonObject("(1,250.5)"), "(1,250.5)", 0, 0, -1250.5, false},
        {JsonObject("True"), "True", 0, 0, 0.0, false},
        {JsonObject("true"), "true", 0, 0, 0.0, true},
        {JsonObject("on"), "on", 0, 0, 0.0, true},
        {JsonObject("1"), "1", 1, 1, 1.0, true},
        {JsonObject(" true"), " true", 0, 0, 0.0, false},
        {JsonObject(2), "2", 2, 2, 2.0, false},
        {JsonObject(1), "1", 1, 1, 1.0, true},
        {JsonObject(-2.9), "-2.9", -2, -2, -2.9, false},
        {JsonObject(1.0), "1", 1, 1, 1.0, true},
        {JsonObject(true), "True", 1, 1, 1.0, true},
        {JsonObject(false), "False", 0, 0, 0.0, false},
        {dict, "{\"x\":[1,2]}", 0, 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(c.node.StringValue(), c.text);
        EXPECT_EQ(c.node.LongValue(), c.asLong);
        EXPECT_EQ(c.node.IntValue(), c.asInt);
        EXPECT_DOUBLE_EQ(c.node.DoubleValue(), c.asDouble);
        EXPECT_FLOAT_EQ(c.node.FloatValue(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.node.BoolValue(), c.asBool);
    }
}

TEST(JsonObject, ContainerViewsShareHeldContainersOnly) {
    JsonObject node = OstrelJson::Deserialize("{\"a\":[1]}");
    // The view of a held map is the map itself, so a change made through the returned pointer
    // shows in the node.
    node.DictValue()->Set("b", JsonObject(2));
    EXPECT_EQ(node.DictValue()->Count(), 2u);
    node.DictValue()->Find("a")->ArrayValue()->push_back(JsonObject(3));
    EXPECT_EQ(node.ToString(), "{\"a\":[1,3],\"b\":2}");

    JsonObject text("x");
    // A text node holds no map, so the view is a fresh empty one. The member set here goes into
    // that temporary, and the next call returns another empty map.
    text.DictValue()->Set("k", JsonObject(1));
    EXPECT_TRUE(text.DictValue()->Empty());
    EXPECT_TRUE(text.ArrayValue()->empty());
}

TEST(JsonDict, KeepsOrderAndFindsInLargeMaps) {
    JsonDict d;
    for (int i = 0; i < 100; ++i) d.Set("k" + std::to_string(i), JsonObject(i));
    // Setting a name that exists replaces the value in place: the count stays at 100 and the entry
    // keeps position 5.
    d.Set("k5", JsonObject(-5));
    EXPECT_EQ(d.Count(), 100u);
    EXPECT_EQ(d.Entries()[5].second.LongValue(), -5);
    for (int i = 0; i < 100; ++i) ASSERT_NE(d.Find("k" + std::to_string(i)), nullptr);
    // Removing the first entry moves the others down by one, so lookups that depend on positions
    // have to follow; the search for "k99" checks this.
    EXPECT_TRUE(d.Remove("k0"));
    EXPECT_EQ(d.Find("k0"), nullptr);
    EXPECT_EQ(d.Find("k99")->LongValue(), 99);
    EXPECT_EQ(d.Entries().front().first, "k1");
}

TEST(JsonDict, NamesOfAnyLengthOutliveTheirTreeThroughViewsCopiesAndGrowth) {
    // Short names are held in their entry, longer ones in the parsed tree's memory or on the heap.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 40u, 300u}) {
        SCOPED_TRACE(length);
        // The escaped name cannot be used as it stands in the source: it must be decoded, and ends
        // up two bytes longer than the plain one.
        const std::string name(length, 'n'), escaped = name + "\\u00e9", decoded = name + "\xc3\xa9";
        std::shared_ptr<JsonDict> kept;
        JsonDict copy;
        {
            JsonObject root = OstrelJson::Deserialize("{\"" + name + "\":1,\"" + escaped + "\":2,\"b\":{\"" + name + "\":3}}");
            ASSERT_NE(root.AsDict(), nullptr);
            // Only this pointer to the inner map outlives the block. The root is destroyed, yet
            // the names and values of the map must stay readable.
            kept = root.AsDict()->Find("b")->DictValue();
            copy = *root.AsDict();
        }
        // Forty more names make the map move its entries, including the parsed name, whose memory
        // came with the tree.
        for (int i = 0; i < 40; ++i) kept->Set(std::string(length, 'g') + std::to_string(i), JsonObject(i));   // regrown
        EXPECT_EQ(kept->Entries().front().first, name);
        EXPECT_EQ(kept->Find(name)->LongValue(), 3);
        EXPECT_EQ(kept->Find(std::string(length, 'g') + "39")->LongValue(), 39);
        ASSERT_EQ(copy.Count(), 3u);
        EXPECT_EQ(copy.Entries()[1].first, decoded);
        EXPECT_EQ(copy.Find(decoded)->LongValue(), 2);
        JsonName moved(copy.Entries().front().first);
        const JsonName taken(std::move(moved));
        EXPECT_EQ(taken, name);
        // Reading the moved-from name is intended here: a move must leave it empty, whether the
        // name was held in place or elsewhere.
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(std::string(taken) + "!", name + "!");
    }
}

TEST(OstrelJsonText, PrettifyAndUglify) {
    EXPECT_EQ(OstrelJson::Prettify("{\"a\":[1,2]}"), "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}");
    // An empty object still gets its line break and indent, which leaves a line holding just a
    // tab.
    EXPECT_EQ(OstrelJson::Prettify("{}"), "{\n\t\n}");
    // An escaped quote does not end the string: its comma and colon stay as they are.
    EXPECT_EQ(OstrelJson::Prettify("[\"a\\\",:b\"]"), "[\n\t\"a\\\",:b\"\n]");
    // Unbalanced text never indents below zero.
    EXPECT_EQ(OstrelJson::Prettify("]]}{["), "\n]\n]\n}{\n[\n");
    // Blanks, tabs and line feeds outside strings are dropped, but a carriage return stays.
    EXPECT_EQ(OstrelJson::Uglify("{ \"a b\" :\t[1,\n 2]\r}"), "{\"a b\":[1,2]\r}");
    // Uglify does not look at backslashes.
    EXPECT_EQ(OstrelJson::Uglify("{ \"k\" : \"a \\\" b c\" }"), "{\"k\":\"a \\\"bc\" }");
    EXPECT_EQ(OstrelJson::Serialize(JsonObject(JsonArray{JsonObject(1)}), OstrelJson::BINDING_FLAGS, true), "[\n\t1\n]");
}

TEST(OstrelJsonParser, LargeObjectsKeepFirstPlaceAndLastValueOfARepeatedKey) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Both names repeat after forty members are in, so the reader has to recognise duplicates in a
    // large object as well. The second one also changes its value from a number to a text.
    text += "\"k3\":-3,\"k39\":\"last\"}";
    JsonObject node = OstrelJson::Deserialize(text);
    const JsonDict* d = node.AsDict();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Count(), 40u);
    // The repeated name stays at index 3 and carries the later value, -3.
    EXPECT_EQ(d->Entries()[3].first, "k3");
    EXPECT_EQ(d->Entries()[3].second.LongValue(), -3);
    EXPECT_EQ(d->Entries().back().second.ToString(), "last");
    for (int i = 0; i < 40; ++i) EXPECT_NE(d->Find("k" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(d->Find("k40"), nullptr);
}

TEST(OstrelJsonParser, DecimalsReadAsTheNearestDouble) {
    // Short plain decimals take a quicker path than long ones or those with an exponent: all must agree.
    for (const char* text : {"0.1", "-0.0", "1.5", "-179.999999", "89.123456", "123456789.012345", "0.000000000000001",
                             "999999999999999.9", "1234567890123456.7", "9007199254740993.0", "3.141592653589793",
                             "1.7976931348623157e308", "2.5E-3", "00.5", "-12.000000000000000001",
                             // Digits read eight at a time, exact powers of ten up to 1e22, the wide quotient
                             // for 16 to 19 digits, and values next to a midpoint between two doubles.
                             "-65.613616999999977", "43.420273000000009", "12345678.87654321", "1e22", "1e23",
                             "9007199254740993e-22", "123456789012345678e-27", "9999999999999999999e27", "4.9e-324",
                             "2.2250738585072011e-308", "0.30000000000000004", "1.00000000000000011102230246251565404236316680908203125",
                             "1.00000000000000011102230246251565404236316680908203124", "7.2057594037927933e16", "1E+2",
                             "1e-0", "-0e5", "12345678901234567.0"}) {
        // The C library's reading of the same characters is the reference, so no expected value is
        // written by hand.
        const double expected = std::strtod(text, nullptr);
        const JsonObject node = OstrelJson::Deserialize(text);
        EXPECT_EQ(node.Kind(), JsonKind::Floating) << text;
        // Bit patterns are compared because == would accept 0.0 for -0.0, and a tolerance would
        // hide an error in the last place.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(node.HeldDouble()), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

// Literals are read without the tokeniser where they end at a word break; anything longer is no literal.
TEST(OstrelJsonParser, LiteralsInMembersAndElements) {
    // "truex" and "nul" begin like literals but are none; they read as None and their members stay
    // in the map. "True" followed by a blank checks a break other than a comma or brace.
    const JsonObject parsed = OstrelJson::Deserialize(
        "{\"a\":true,\"b\":False,\"c\":null,\"d\":Null,\"e\":truex,\"f\":nul,\"g\":True ,\"h\":[false,True,null],\"i\":false}");
    const JsonDict* d = parsed.AsDict();
    ASSERT_NE(d, nullptr);
    const struct {
        const char* key;
        JsonKind kind;
        bool value;
    } cases[] = {{"a", JsonKind::Boolean, true}, {"b", JsonKind::Boolean, false}, {"c", JsonKind::None, false},
                 {"d", JsonKind::None, false},   {"e", JsonKind::None, false},     {"f", JsonKind::None, false},
                 {"g", JsonKind::Boolean, true}, {"i", JsonKind::Boolean, false}};
    for (const auto& c : cases) {
        const JsonObject* v = d->Find(c.key);
        ASSERT_NE(v, nullptr) << c.key;
        EXPECT_EQ(v->Kind(), c.kind) << c.key;
        // A None node answers false here, so the table needs no separate rule for it.
        EXPECT_EQ(v->HeldBool(), c.value) << c.key;
    }
    const JsonArray* h = d->Find("h") ? d->Find("h")->AsArray() : nullptr;
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->size(), 3u);
    EXPECT_EQ((*h)[0].Kind(), JsonKind::Boolean);
    EXPECT_FALSE((*h)[0].HeldBool());
    EXPECT_TRUE((*h)[1].HeldBool());
    EXPECT_TRUE((*h)[2].IsNone());
}

// Inside a longer text the digits are read up to eight bytes at a time, whatever follows them: every
// run length, split at every place by the point, ended by each kind of break, reads as on its own.
TEST(OstrelJsonParser, NumbersInsideLongerTextsReadDigitRunsOfEveryLength) {
    const std::string digits = "9876543210123456789";
    // Stops at 18 digits: all 19 of them would make 9876543210123456789, above the signed 64-bit
    // maximum of about 9.22e18.
    for (std::size_t length = 1; length <= 18; ++length) {
        const std::string run = digits.substr(0, length);
        for (const char* end : {",0]}", "]}", " ,0]}", "\n]}"}) {
            const std::string integer = "-" + run;
            // The blanks at the end leave at least eight bytes after the digits, so a reader that
            // takes eight bytes at a time has room to do so.
            const std::string text = "{\"a\":[" + integer + end + "        ";
            const JsonObject parsed = OstrelJson::Deserialize(text);
            const JsonObject* a = parsed.AsDict() ? parsed.AsDict()->Find("a") : nullptr;
            ASSERT_NE(a, nullptr) << text;
            ASSERT_NE(a->AsArray(), nullptr) << text;
            EXPECT_EQ(a->AsArray()->front().HeldInteger(), std::stoll(integer)) << text;
        }
        for (std::size_t point = 1; point < length; ++point) {
            // With four digits and the point at 2 this gives "98.76", and the second element
            // "98.76e1". The plain decimal and the one with an exponent are thus read from the
            // same digits.
            const std::string decimal = run.substr(0, point) + "." + run.substr(point);
            const std::string text = "[" + decimal + "," + decimal + "e1]" + std::string(16, ' ');
            const JsonObject parsed = OstrelJson::Deserialize(text);
            ASSERT_NE(parsed.AsArray(), nullptr) << text;
            ASSERT_EQ(parsed.AsArray()->size(), 2u) << text;
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*parsed.AsArray())[0].HeldDouble()),
                      std::bit_cast<std::uint64_t>(std::strtod(decimal.c_str(), nullptr))) << text;
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*parsed.AsArray())[1].HeldDouble()),
                      std::bit_cast<std::uint64_t>(std::strtod((decimal + "e1").c_str(), nullptr))) << text;
        }
    }
    // A digit run cut by a letter is no strict number: it reads leniently, as before.
    EXPECT_EQ(OstrelJson::Deserialize("[12345x, 1]" + std::string(16, ' ')).AsArray()->size(), 2u);
}

TEST(JsonObject, TextsOfAnyLengthSurviveCopiesMovesAndSelfAssignment) {
    // The lengths run from empty to 500, so that texts held inside the node and longer ones pass
    // through the same steps.
    for (const std::string& text : {std::string(), std::string("short"), std::string(22, 's'), std::string(23, 'l'),
                                   std::string(500, 'x')}) {
        SCOPED_TRACE(text.size());
        JsonObject a(text);
        JsonObject copy = a;
        JsonObject moved = std::move(copy);
        EXPECT_EQ(moved.HeldText(), text);
        EXPECT_EQ(moved, a);
        // Begins as an integer, so the assignment also has to change the kind of the node.
        JsonObject assigned(5);
        assigned = a;
        EXPECT_EQ(assigned.HeldText(), text);
        // A member assigned over the map that holds it.
        JsonObject holder(JsonDict{});
        holder.DictValue()->Set("m", a);
        // The source lives inside the map that this assignment releases. The node must secure the
        // new value before it lets go of the old one, or it would read freed memory.
        holder = *holder.AsDict()->Find("m");
        EXPECT_EQ(holder.HeldText(), text);
        JsonObject moveHolder(JsonArray{a});
        // The same hazard with a move: the source element belongs to the array that the target is
        // about to drop.
        moveHolder = std::move(moveHolder.ArrayValue()->front());
        EXPECT_EQ(moveHolder.HeldText(), text);
    }
    EXPECT_NE(JsonObject(std::string(30, 'a')), JsonObject(std::string(30, 'b')));
    // Equality looks at the kind too: a text "1" is not the number 1, although their integer views
    // agree.
    EXPECT_NE(JsonObject("1"), JsonObject(1));
}

TEST(OstrelJsonParser, ContainersOutliveTheirTreeAndGrowOnOtherThreads) {
    std::shared_ptr<JsonArray> kept;
    std::shared_ptr<JsonDict> keptDict;
    JsonArray movedOut;
    {
        JsonObject root = OstrelJson::Deserialize("{\"a\":[1,2,3],\"d\":{\"k\":\"a text longer than the inline part\"},\"b\":[4]}");
        // These two pointers share ownership of containers inside the tree, whereas the third
        // container has its contents moved out. All three must survive the root.
        kept = root.AsDict()->Find("a")->ArrayValue();
        keptDict = root.AsDict()->Find("d")->DictValue();
        movedOut = std::move(*root.AsDict()->Find("b")->ArrayValue());
    }
    // The three containers come from one parse, and one of them grows here while this thread
    // extends the other two. Growing must therefore not draw on shared tree memory without
    // synchronisation.
    std::thread grower([&] {
        for (int i = 0; i < 1000; ++i) kept->push_back(JsonObject(i));
    });
    for (int i = 0; i < 1000; ++i) keptDict->Set("n" + std::to_string(i), JsonObject(i));
    for (int i = 0; i < 1000; ++i) movedOut.push_back(JsonObject(i));
    grower.join();
    // Three parsed elements plus a thousand added ones; index 2 is still the parsed 3, and index
    // 1002 holds the last added value.
    ASSERT_EQ(kept->size(), 1003u);
    EXPECT_EQ((*kept)[2].LongValue(), 3);
    EXPECT_EQ((*kept)[1002].LongValue(), 999);
    EXPECT_EQ(keptDict->Find("k")->ToString(), "a text longer than the inline part");
    EXPECT_EQ(keptDict->Find("n999")->LongValue(), 999);
    ASSERT_EQ(movedOut.size(), 1001u);
    EXPECT_EQ(movedOut.front().LongValue(), 4);
    JsonArray copy = *kept;   // a copy lives on the heap, apart from the tree
    kept.reset();
    EXPECT_EQ(copy.back().LongValue(), 999);
}

TEST(OstrelJsonParser, ATreeDroppedAtOnceKeepsThePartsHeldElsewhere) {
    // A tree that nothing else holds a part of goes in one step; one whose part is held (on this thread
    // or, dropped at the same time, on another) goes piece by piece and the part stays whole.
    const std::string text = "{\"a\":[{\"b\":{\"c\":[1,2]}},{\"d\":\"e\"}],\"a long name of a member\":{\"f\":true}}";
    // The outcome of the two drops depends on timing, so the round is repeated to let them overlap
    // in different ways.
    for (int round = 0; round < 200; ++round) {
        JsonObject root = OstrelJson::Deserialize(text);
        // Copying a node shares its container, so this holds a piece in the middle of the tree.
        JsonObject part = root.AsDict()->Find("a")->AsArray()->front();
        JsonObject named = *root.AsDict()->Find("a long name of a member");
        // The reference is moved into the thread, so this thread keeps none and the release there
        // can coincide with the drop of the root below.
        std::thread other([held = std::move(named)]() mutable { held = JsonObject(); });
        root = JsonObject();
        other.join();
        ASSERT_EQ(part.ToString(), "{\"b\":{\"c\":[1,2]}}");
    }
    JsonObject copyKept;
    {
        JsonObject root = OstrelJson::Deserialize(text);
        { JsonObject briefly = *root.AsDict()->Find("a"); }
        // Here the map itself is copied, not just the node, so the result no longer depends on the
        // tree when the root goes.
        copyKept = JsonObject(JsonDict(*root.AsDict()->Find("a long name of a member")->AsDict()));
    }
    EXPECT_EQ(copyKept.ToString(), "{\"f\":True}");
}

TEST(OstrelJsonParser, ContainersTakenOutOfATreeKeepTheirMemory) {
    JsonArray constructed, swappedIn{JsonObject(7)};
    JsonObject keptNode;
    JsonObject other = OstrelJson::Deserialize("{\"x\":[]}");
    {
        JsonObject root = OstrelJson::Deserialize("{\"a\":[1,[2]],\"b\":[3],\"c\":{\"d\":[4]}}");
        auto a = root.AsDict()->Find("a")->ArrayValue();
        JsonArray moved(std::move(*a));   // move construction takes the tree's memory along
        constructed = std::move(moved);
        // Contents change places in both directions: the parsed [3] leaves the tree, and an array
        // built outside takes its place and is released with it.
        std::swap(*root.AsDict()->Find("b")->ArrayValue(), swappedIn);
        keptNode = *root.AsDict()->Find("c");
        other.DictValue()->Set("from", keptNode);   // one tree's container inside another tree
        a->push_back(JsonObject(5));                  // the emptied container grows in its tree's memory
    }
    // Changes the nested array after its root is gone and on a different thread. The other tree
    // shares the same container, so it must show the 6 as well.
    std::thread([&] { keptNode.DictValue()->Find("d")->ArrayValue()->push_back(JsonObject(6)); }).join();
    constructed.push_back(JsonObject(8));
    swappedIn.push_back(JsonObject(9));
    // The inner [2] is still a parsed container, although the array around it was moved twice and
    // has grown since.
    EXPECT_EQ(JsonObject(std::move(constructed)).ToString(), "[1,[2],8]");
    EXPECT_EQ(JsonObject(std::move(swappedIn)).ToString(), "[3,9]");
    EXPECT_EQ(other.ToString(), "{\"x\":[],\"from\":{\"d\":[4,6]}}");
    // Dropped on another thread than the one that parsed it.
    std::thread([tree = std::move(other)]() mutable { tree = JsonObject(); }).join();
    // This node shared its container with the tree just dropped, and must still keep it alive.
    EXPECT_EQ(keptNode.ToString(), "{\"d\":[4,6]}");
}

TEST(OstrelJsonParser, ContainersOfPlainValuesReleaseWhatTheyGainLater) {
    // Parsed containers of scalars and short texts are dropped without their destructors; one changed
    // through its view must be destroyed again (the sanitized run's leak check sees what stays behind).
    JsonObject root = OstrelJson::Deserialize("{\"a\":[1,\"b\"],\"m\":{\"k\":true},\"e\":[]}");
    // The array held just a number and a short text when it was parsed; this long text needs
    // memory of its own, which must be released with the array.
    root.AsDict()->Find("a")->ArrayValue()->push_back(JsonObject(std::string(100, 'x')));
    // Both the 40-character name and the nested array are new to this map, so the entry brings two
    // things to release.
    root.AsDict()->Find("m")->DictValue()->Set(std::string(40, 'n'), JsonObject(JsonArray{JsonObject(std::string(50, 'y'))}));
    std::string numbers;
    for (int i = 0; i < 100; ++i) {
        // An array parsed as empty has no elements to judge by, so it is covered separately and
        // grown well past its first size.
        root.AsDict()->Find("e")->ArrayValue()->push_back(JsonObject(i));
        numbers += (i ? "," : "") + std::to_string(i);
    }
    EXPECT_EQ(root.ToString(), "{\"a\":[1,\"b\",\"" + std::string(100, 'x') + "\"],\"m\":{\"k\":True,\"" +
                                   std::string(40, 'n') + "\":[\"" + std::string(50, 'y') + "\"]},\"e\":[" + numbers + "]}");
}

TEST(OstrelJsonParser, EscapesAndQuotesAnywhereInLongTexts) {
    // Texts are scanned by words: an escape or the closing quote at any place in a word is found.
    for (std::size_t at = 0; at < 20; ++at) {
        // The two parts add up to 19 characters, so only the place of the escape or quote moves.
        // Twenty places cover each offset in an eight-byte word at least twice.
        const std::string before(at, 'a'), after(19 - at, 'b');
        EXPECT_EQ(OstrelJson::Deserialize("[\"" + before + "\\n" + after + "\"]").AsArray()->front().HeldText(),
                  before + "\n" + after);
        // If the closing quote were missed, the first text would run into the second one, and the
        // last element would differ.
        EXPECT_EQ(OstrelJson::Deserialize("[\"" + before + "\",\"" + after + "\"]").AsArray()->back().HeldText(), after);
    }
}
