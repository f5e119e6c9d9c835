/*
 * Exercises the OstrelJson writer and reader with small record types registered through
 * reflection. Each record is built around one rule, such as field markers, inheritance, announced
 * types, construction or containers, and its registration decides which fields take part and under
 * which names. The writer tests compare exact text, so field order, number form and spacing are
 * all part of what they fix. The reader tests feed back written or handmade text and check the
 * resulting objects, including what happens to input that doesn't fit. Two pieces of process-wide
 * state are touched: the static field Marked::s_shared and the TZ environment variable, which its
 * test puts back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Debug.h"
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Ostrel;

namespace JsonTest {

struct Basic {
    bool operator==(const Basic&) const = default;
    int a = 1;
    std::string b = "x";
    float c = 0.5f;
    bool d = true;
};
// The quoted name is what appears in the text when a type has to be named, as in __type. Fields
// are written in the order they are registered here, so reordering them changes the expected
// strings in several tests.
LEXORA_TYPE(Basic, "JsonTest.Basic") {
    t.Mark(JsonSerializable{});
    LEXORA_FIELD(a); LEXORA_FIELD(b); LEXORA_FIELD(c); LEXORA_FIELD(d);
}

// The values leave gaps so that a number and a position can't be confused: Hearts is written as 2,
// although it is the second name in the list.
enum class Suit { Clubs = 0, Hearts = 2, Spades = 4 };
LEXORA_TYPE(Suit, "JsonTest.Suit") { t.Value("Clubs", Suit::Clubs).Value("Hearts", Suit::Hearts).Value("Spades", Suit::Spades); }
// Its one-byte underlying type is the point: a record holding it makes the writer throw, which
// FailuresWriteNothing checks.
enum class Small : std::uint8_t { A, B };

// Every field shows a different marker or the lack of one. The initial values matter, because the
// reader leaves them in place for fields that the text omits.
struct Marked {
    int height = 3;
    int skipped = 9;
    int floor = INT_MIN;
    std::optional<std::string> note;
    int always = 0;
    Suit suit = Suit::Hearts;
    Engine::DateTime day;
    Engine::DateTime stamp;
    static int s_shared;
    static constexpr int kLimit = 10;
};
int Marked::s_shared = 7;
LEXORA_TYPE(Marked, "JsonTest.Marked") {
    t.Mark(JsonSerializable{});
    // The alias replaces the field name on writing, giving "h", while the reader accepts both "h"
    // and "height".
    LEXORA_FIELD(height).Mark(JsonAlias{"h"});
    LEXORA_FIELD(skipped).Mark(JsonIgnore{});
    // The marker's value, not zero, is what counts as default here: INT_MIN is left out, and 5 is
    // written.
    LEXORA_FIELD(floor).Mark(JsonIgnoreIfDefaultValue{INT_MIN});
    LEXORA_FIELD(note).Mark(JsonIgnoreIfDefaultValue{});
    // A marker without a value matches an empty optional, as in note, but not the int 0, so this
    // field is written even when it is zero.
    LEXORA_FIELD(always).Mark(JsonIgnoreIfDefaultValue{});
    LEXORA_FIELD(suit);
    // With a format the date is written as readable text to the second; stamp has no format and
    // takes the packed number form.
    LEXORA_FIELD(day).Mark(JsonDate{"yyyy-MM-dd HH:mm:ss"});
    LEXORA_FIELD(stamp);
    // Static fields can be registered too. Reading a Marked therefore changes s_shared for the
    // whole process, not just for the object returned.
    LEXORA_FIELD(s_shared);
    LEXORA_FIELD(kLimit).Mark(JsonIgnore{});
}

struct Animal {
    virtual ~Animal() = default;
    std::string name;
};
LEXORA_TYPE(Animal, "JsonTest.Animal") { t.Mark(JsonSerializable{}); LEXORA_FIELD(name); }

struct Dog : Animal {
    int bark = 2;
};
// There is no JsonSerializable marker here, yet a Dog is still written as a record, since its base
// Animal carries the marker.
LEXORA_TYPE(Dog, "JsonTest.Dog") { t.Base<Animal>(); LEXORA_FIELD(bark); }

// Registered and serialisable, but no animal.
struct Stranger {
    virtual ~Stranger() = default;
    int secret = 0;
};
LEXORA_TYPE(Stranger, "JsonTest.Stranger") { t.Mark(JsonSerializable{}); LEXORA_FIELD(secret); }

struct Zoo {
    std::vector<std::shared_ptr<Animal>> animals;
    std::shared_ptr<Animal> keeper;
};
LEXORA_TYPE(Zoo, "JsonTest.Zoo") { t.Mark(JsonSerializable{}); LEXORA_FIELD(animals); LEXORA_FIELD(keeper); }

struct Shapes {
    Engine::Vector2 v2{1, 2.5f};
    Engine::Vector3 v3{1, 2, 3};
    Engine::Vector4 v4{1, 2, 3, 4};
    Engine::Rect rect{0, 0, 10, 20};
    Engine::Quaternion rotation;
    Engine::Vector2Int cell{3, -4};
    Engine::Vector3Int cube{1, 2, 3};
    Engine::Color tint{1, 0, 0.5f, 1};
};
LEXORA_TYPE(Shapes, "JsonTest.Shapes") {
    t.Mark(JsonSerializable{});
    LEXORA_FIELD(v2); LEXORA_FIELD(v3); LEXORA_FIELD(v4); LEXORA_FIELD(rect);
    LEXORA_FIELD(rotation); LEXORA_FIELD(cell); LEXORA_FIELD(cube); LEXORA_FIELD(tint);
}

struct Containers {
    std::vector<int> list{1, 2};
    // Given out of order on purpose: std::set sorts its elements, so the text has "a" before "b".
    std::set<std::string> tags{"b", "a"};
    std::map<std::string, Basic> byName;
    std::unordered_map<std::string, JsonObject> loose;
    std::vector<std::vector<double>> grid;
    Engine::TimeSpan wait{90 * Engine::TimeSpan::TicksPerSecond};
    JsonObject raw;
    Basic inner;
};
LEXORA_TYPE(Containers, "JsonTest.Containers") {
    t.Mark(JsonSerializable{});
    LEXORA_FIELD(list); LEXORA_FIELD(tags); LEXORA_FIELD(byName); LEXORA_FIELD(loose);
    LEXORA_FIELD(grid); LEXORA_FIELD(wait); LEXORA_FIELD(raw); LEXORA_FIELD(inner);
}

// The int keys make this type fail in both directions; writing and reading each throw
// JsonException.
struct IntKeys {
    std::map<int, int> values{{1, 2}};
};
LEXORA_TYPE(IntKeys, "JsonTest.IntKeys") { t.Mark(JsonSerializable{}); LEXORA_FIELD(values); }

struct Clash {
    int x = 1;
    int y = 2;
};
// The alias gives y the name that x already has, so writing fails instead of producing the same
// key twice.
LEXORA_TYPE(Clash, "JsonTest.Clash") { t.Mark(JsonSerializable{}); LEXORA_FIELD(x); LEXORA_FIELD(y).Mark(JsonAlias{"x"}); }

struct NarrowEnum {
    Small small = Small::B;
};
LEXORA_TYPE(NarrowEnum, "JsonTest.NarrowEnum") { t.Mark(JsonSerializable{}); LEXORA_FIELD(small); }

class Hidden {
    LEXORA_REFLECT(Hidden)
public:
    int Value() const { return _value; }
protected:
    // Both fields are protected in C++, but the writer goes by the registration, where only
    // _private is marked Private.
    int _value = 1;
    int _private = 2;
};
LEXORA_TYPE(Hidden, "JsonTest.Hidden") { t.Mark(JsonSerializable{}); LEXORA_FIELD(_value); LEXORA_FIELD(_private).Private(); }

struct Visible : Hidden {
    int own = 3;
};
LEXORA_TYPE(Visible, "JsonTest.Visible") { t.Base<Hidden>(); LEXORA_FIELD(own); }

// With neither a default constructor nor a construction marker the reader can't make one, so a
// shared_ptr to it reads as null.
struct NoDefault {
    explicit NoDefault(int v) : value(v) {}
    int value;
};
LEXORA_TYPE(NoDefault, "JsonTest.NoDefault") { t.Mark(JsonSerializable{}); LEXORA_FIELD(value); }

struct Made {
    Made(int i, std::string n) : id(i), name(std::move(n)) {}
    int id;
    std::string name;
    int extra = 0;
};
LEXORA_TYPE(Made, "JsonTest.Made") {
    // The list names the fields whose values become the constructor arguments, in the order of the
    // argument types: id for int, name for std::string. Fields outside the list, such as extra,
    // are filled after construction.
    t.Mark(JsonSerializable{}).Mark(JsonCustomConstruction::Of<Made, int, std::string>({"id", "name"}));
    LEXORA_FIELD(id); LEXORA_FIELD(name); LEXORA_FIELD(extra);
}

struct Holder {
    std::shared_ptr<NoDefault> none;
    std::shared_ptr<Made> made;
};
LEXORA_TYPE(Holder, "JsonTest.Holder") { t.Mark(JsonSerializable{}); LEXORA_FIELD(none); LEXORA_FIELD(made); }

struct Unmarked {
    int a = 0;
};
// The missing JsonSerializable marker is deliberate: the writer then puts out the type's name as a
// string instead of its fields.
LEXORA_TYPE(Unmarked, "JsonTest.Unmarked") { LEXORA_FIELD(a); }

class IShape {
public:
    virtual ~IShape() = default;
};
// Registered without the JsonSerializable marker, so a value read as IShape depends on the text
// announcing a concrete type such as Square.
LEXORA_TYPE(IShape, "JsonTest.IShape") {}

struct Square : IShape {
    int side = 1;
};
LEXORA_TYPE(Square, "JsonTest.Square") { t.Interface<IShape>().Mark(JsonSerializable{}); LEXORA_FIELD(side); }

struct Drawing {
    std::vector<std::shared_ptr<IShape>> shapes;
};
LEXORA_TYPE(Drawing, "JsonTest.Drawing") { t.Mark(JsonSerializable{}); LEXORA_FIELD(shapes); }

// Markers whose values have another type than their fields.
struct Defaults {
    double ratio = 0.0;
    float scale = 1.0f;
    std::int64_t count = 0;
    Suit suit = Suit::Clubs;
    Suit kind = Suit::Hearts;
    std::optional<int> level = 0;
    std::string label = "x";
};
// Markers of the field's own type take effect: 1.0f for scale, Suit::Hearts for kind, int 0 for
// the optional level and "x" for label. The int 0 on ratio, count and suit does not match, so
// those three are written although they are zero.
LEXORA_TYPE(Defaults, "JsonTest.Defaults") {
    t.Mark(JsonSerializable{});
    LEXORA_FIELD(ratio).Mark(JsonIgnoreIfDefaultValue{0});
    LEXORA_FIELD(scale).Mark(JsonIgnoreIfDefaultValue{1.0f});
    LEXORA_FIELD(count).Mark(JsonIgnoreIfDefaultValue{0});
    LEXORA_FIELD(suit).Mark(JsonIgnoreIfDefaultValue{0});
    LEXORA_FIELD(kind).Mark(JsonIgnoreIfDefaultValue{Suit::Hearts});
    LEXORA_FIELD(level).Mark(JsonIgnoreIfDefaultValue{0});
    LEXORA_FIELD(label).Mark(JsonIgnoreIfDefaultValue{"x"});
}

// Holds pointers to its own type, which lets a test build an object that contains itself.
struct Tree {
    std::vector<std::shared_ptr<Tree>> kids;
};
LEXORA_TYPE(Tree, "JsonTest.Tree") { t.Mark(JsonSerializable{}); LEXORA_FIELD(kids); }

}  // namespace JsonTest

using namespace JsonTest;

TEST(OstrelJsonWriter, RecordInFieldOrderWithoutWhiteSpace) {
    EXPECT_EQ(OstrelJson::Serialize(Basic{}), "{\"a\":1,\"b\":\"x\",\"c\":0.5,\"d\":True}");
    EXPECT_EQ(OstrelJson::Serialize(Unmarked{}), "\"JsonTest.Unmarked\"");
    EXPECT_EQ(OstrelJson::Serialize(std::string("caf\xC3\xA9/")), "\"caf\\u00e9/\"");
}

TEST(OstrelJsonWriter, FieldMarkers) {
    Marked m;
    m.day = Engine::DateTime(2024, 3, 9, 14, 5, 6);
    m.stamp = Engine::DateTime(2000, 1, 1);
    EXPECT_EQ(OstrelJson::Serialize(m),
              "{\"h\":3,\"always\":0,\"suit\":2,\"day\":\"2024-03-09 14:05:06\",\"stamp\":\"630822816000000000\",\"s_shared\":7}");
    m.floor = 5;
    m.note = "n";
    // The Utc kind sets bit 62 of the packed number: 630822816000000000 + 4611686018427387904 =
    // 5242508834427387904.
    m.stamp = Engine::DateTime(2000, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    EXPECT_EQ(OstrelJson::Serialize(m),
              "{\"h\":3,\"floor\":5,\"note\":\"n\",\"always\":0,\"suit\":2,\"day\":\"2024-03-09 14:05:06\","
              "\"stamp\":\"5242508834427387904\",\"s_shared\":7}");
}

TEST(OstrelJsonWriter, DefaultValueEqualsOnlyValuesOfItsOwnType) {
    // An int marker never equals a double, a long or an enumeration that prints the same digits;
    // an optional's value counts as its own type.
    EXPECT_EQ(OstrelJson::Serialize(Defaults{}), "{\"ratio\":0,\"count\":0,\"suit\":0}");
    Defaults d;
    d.scale = 2.0f;
    d.kind = Suit::Spades;
    d.level = 3;
    d.label = "y";
    EXPECT_EQ(OstrelJson::Serialize(d), "{\"ratio\":0,\"scale\":2,\"count\":0,\"suit\":0,\"kind\":4,\"level\":3,\"label\":\"y\"}");
}

TEST(OstrelJsonWriter, AnnouncesRunTimeTypesOfElementsOnly) {
    Zoo zoo;
    zoo.animals.push_back(std::make_shared<Animal>());
    zoo.animals[0]->name = "cat";
    // A Dog in a list of Animal differs from the declared element type, so __type comes first in
    // its record. The plain Animal before it needs none.
    auto dog = std::make_shared<Dog>();
    dog->name = "rex";
    zoo.animals.push_back(dog);
    EXPECT_EQ(OstrelJson::Serialize(zoo),
              "{\"animals\":[{\"name\":\"cat\"},{\"__type\":{\"n\":\"JsonTest.Dog\"},\"bark\":2,\"name\":\"rex\"}],\"keeper\":null}");
    // The top-level value is never announced.
    EXPECT_EQ(OstrelJson::Serialize(std::shared_ptr<Animal>(dog)), "{\"bark\":2,\"name\":\"rex\"}");
}

TEST(OstrelJsonWriter, MathValuesAndColours) {
    // Channels are scaled to 0..255 and rounded, so 0.5 gives 127.5 and then 80 in hex. An
    // untouched rotation is the identity, with w last.
    EXPECT_EQ(OstrelJson::Serialize(Shapes{}),
              "{\"v2\":[1,2.5],\"v3\":[1,2,3],\"v4\":[1,2,3,4],\"rect\":[0,0,10,20],\"rotation\":[0,0,0,1],"
              "\"cell\":[3,-4],\"cube\":[1,2,3],\"tint\":\"#FF0080FF\"}");
    // Channels are clamped before scaling: 2 becomes FF and -1 becomes 00, while 0.2 * 255 = 51
    // gives 33 and the zero alpha 00.
    EXPECT_EQ(OstrelJson::Serialize(Engine::Color(2.0f, -1.0f, 0.2f, 0.0f)), "\"#FF003300\"");
}

TEST(OstrelJsonWriter, ContainersAndLooseValues) {
    Containers c;
    c.byName["k"] = Basic{};
    c.loose["n"] = JsonObject(std::int64_t{5});
    c.grid = {{1.5}, {}};
    // The reader takes lower-case true, but the writer puts it back as True, so loose values don't
    // keep their original spelling.
    c.raw = OstrelJson::Deserialize("{\"z\":[true]}");
    std::string text = OstrelJson::Serialize(c);
    EXPECT_EQ(text,
              "{\"list\":[1,2],\"tags\":[\"a\",\"b\"],\"byName\":{\"k\":{\"a\":1,\"b\":\"x\",\"c\":0.5,\"d\":True}},"
              "\"loose\":{\"n\":5},\"grid\":[[1.5],[]],\"wait\":\"00:01:30\",\"raw\":{\"z\":[True]},"
              "\"inner\":{\"a\":1,\"b\":\"x\",\"c\":0.5,\"d\":True}}");
    std::unordered_map<std::string, JsonObject> loose{{"s", JsonObject("t")}};
    EXPECT_EQ(OstrelJson::Serialize(loose), "{\"s\":\"t\"}");
}

TEST(OstrelJsonWriter, FailuresWriteNothing) {
    struct Case { std::string text; std::function<std::string()> write; };
    const Case cases[] = {
        {"Only dictionaries with string keys are supported.", [] { return OstrelJson::Serialize(IntKeys{}); }},
        {"Field name already in use: JsonTest.Clash/x", [] { return OstrelJson::Serialize(Clash{}); }},
        {"32-bit", [] { return OstrelJson::Serialize(NarrowEnum{}); }},
    };
    // Each case must throw a JsonException whose message contains the given text. Getting past
    // write() is itself a failure, and only part of the message is compared, so its other wording
    // may change.
    for (const auto& c : cases) {
        try {
            c.write();
            ADD_FAILURE() << c.text;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

TEST(OstrelJsonWriter, OwnFieldsFirstThenVisibleBaseFields) {
    // Fields of the derived type come before those of its base. The base field marked Private is
    // left out when seen from Visible but written for Hidden itself.
    EXPECT_EQ(OstrelJson::Serialize(Visible{}), "{\"own\":3,\"_value\":1}");
    EXPECT_EQ(OstrelJson::Serialize(Hidden{}), "{\"_value\":1,\"_private\":2}");
    // The second argument narrows the choice of fields: with 4 | 16 the one marked Private drops
    // out, and _value stays.
    EXPECT_EQ(OstrelJson::Serialize(Hidden{}, 4 | 16), "{\"_value\":1}");
}

TEST(OstrelJsonReader, RoundTripsEveryMarker) {
    Marked m;
    m.height = 11;
    // This value never reaches the text because the field is ignored, so the object read back
    // shows the initial 9 and not 1.
    m.skipped = 1;
    m.floor = 4;
    m.note = "hello";
    m.suit = Suit::Spades;
    m.day = Engine::DateTime(2023, 12, 31, 23, 59, 58);
    m.stamp = Engine::DateTime(2001, 2, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc);
    std::string text = OstrelJson::Serialize(m);
    // Cleared after writing so that the 7 checked below can only come from the text. FieldMarkers
    // also expects 7, so the read has to put it back.
    Marked::s_shared = 0;
    auto back = OstrelJson::Deserialize<Marked>(text);
    EXPECT_EQ(back.height, 11);
    EXPECT_EQ(back.skipped, 9);
    EXPECT_EQ(back.floor, 4);
    EXPECT_EQ(back.note, "hello");
    EXPECT_EQ(back.suit, Suit::Spades);
    EXPECT_EQ(back.day, m.day);
    EXPECT_EQ(back.stamp.Ticks(), m.stamp.Ticks());
    EXPECT_EQ(back.stamp.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(Marked::s_shared, 7);

    Engine::DateTime local(2020, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local);
    auto binary = OstrelJson::Serialize(local);
    // Local dates set the top bit of the packed number, which makes it negative as a signed value.
    // Position 0 is the opening quote, so the sign is at 1.
    EXPECT_EQ(binary[1], '-');
    auto read = OstrelJson::Deserialize<Engine::DateTime>(binary);
    EXPECT_EQ(read.Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(read.Ticks(), local.Ticks());
}

TEST(OstrelJsonReader, AliasOwnNameWins) {
    EXPECT_EQ(OstrelJson::Deserialize<Marked>("{\"h\":5}").height, 5);
    EXPECT_EQ(OstrelJson::Deserialize<Marked>("{\"height\":6}").height, 6);
    // With both names present the field's own name beats the alias.
    EXPECT_EQ(OstrelJson::Deserialize<Marked>("{\"h\":5,\"height\":6}").height, 6);
}

TEST(OstrelJsonReader, DerivedElementsAndAnnouncedTypesFromOutside) {
    auto zoo = OstrelJson::Deserialize<Zoo>(
        "{\"animals\":[{\"name\":\"cat\"},{\"__type\":{\"n\":\"JsonTest.Dog\"},\"bark\":5,\"name\":\"rex\"}]}");
    ASSERT_EQ(zoo.animals.size(), 2u);
    EXPECT_EQ(dynamic_cast<Dog*>(zoo.animals[0].get()), nullptr);
    auto* dog = dynamic_cast<Dog*>(zoo.animals[1].get());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->bark, 5);
    EXPECT_EQ(dog->name, "rex");

    struct Case { const char* text; bool isNull; };
    // An announced type that is unknown, unrelated to Animal or qualified with a foreign "a" is
    // passed over, and a plain Animal is made from the remaining fields. A __type that names no
    // type at all, being empty or not an object, gives null instead.
    const Case cases[] = {
        {"{\"keeper\":{\"__type\":{\"n\":\"JsonTest.Stranger\"},\"name\":\"s\"}}", false},   // not an animal
        {"{\"keeper\":{\"__type\":{\"n\":\"JsonTest.Basic\"},\"name\":\"s\"}}", false},
        {"{\"keeper\":{\"__type\":{\"n\":\"No.Such.Type\"},\"name\":\"s\"}}", false},
        {"{\"keeper\":{\"__type\":{\"n\":\"System.String\"},\"name\":\"s\"}}", false},
        {"{\"keeper\":{\"__type\":{\"n\":\"JsonTest.Dog\",\"a\":\"Elsewhere\"},\"name\":\"s\"}}", false},
        {"{\"keeper\":{\"__type\":{},\"name\":\"s\"}}", true},
        {"{\"keeper\":{\"__type\":5,\"name\":\"s\"}}", true},
    };
    for (const auto& c : cases) {
        auto z = OstrelJson::Deserialize<Zoo>(c.text);
        if (c.isNull) {
            EXPECT_EQ(z.keeper, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(z.keeper, nullptr) << c.text;
        // Type descriptors are compared by address, which demands exactly Animal. A dynamic_cast
        // would also accept a Dog, and the "Elsewhere" case must not produce one.
        EXPECT_EQ(&Engine::TypeOf<Animal>().DynamicType(z.keeper.get())[0], &Engine::TypeOf<Animal>()) << c.text;
        EXPECT_EQ(z.keeper->name, "s");
    }
}

// A shared reference read on its own goes through the pointee's entry: it must make what the same
// reference read as a field makes, and point at the declared part of what it made.
TEST(OstrelJsonReader, TopLevelReferencesReadAsFieldsDo) {
    const char* keepers[] = {
        "{\"name\":\"cat\"}",
        "{\"__type\":{\"n\":\"JsonTest.Dog\"},\"bark\":5,\"name\":\"rex\"}",
        "{\"__type\":{\"n\":\"JsonTest.Stranger\"},\"name\":\"s\"}",
        "{\"__type\":{},\"name\":\"s\"}",
        "null",
        "7",
    };
    for (const char* keeper : keepers) {
        auto field = OstrelJson::Deserialize<Zoo>(std::string("{\"keeper\":") + keeper + "}").keeper;
        auto alone = OstrelJson::Deserialize<std::shared_ptr<Animal>>(keeper);
        // Only agreement between the two ways of reading is required, so this holds for null, 7
        // and the empty __type without fixing the result for each.
        ASSERT_EQ(alone == nullptr, field == nullptr) << keeper;
        if (!alone) continue;
        EXPECT_EQ(alone->name, field->name) << keeper;
        EXPECT_EQ(dynamic_cast<Dog*>(alone.get()) == nullptr, dynamic_cast<Dog*>(field.get()) == nullptr) << keeper;
    }
    auto shape = OstrelJson::Deserialize<std::shared_ptr<IShape>>("{\"__type\":{\"n\":\"JsonTest.Square\"},\"side\":4}");
    auto* square = dynamic_cast<Square*>(shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side, 4);
    EXPECT_EQ(OstrelJson::Deserialize<std::shared_ptr<IShape>>("{\"side\":4}"), nullptr);
}

TEST(OstrelJsonReader, PartialFillKeepsWhatTheTextDoesNotName) {
    Basic b;
    b.b = "kept";
    b.d = false;
    OstrelJson::PartialFill(b, "{\"a\":7}");
    EXPECT_EQ(b.a, 7);
    EXPECT_EQ(b.b, "kept");
    EXPECT_FALSE(b.d);
    auto fresh = OstrelJson::Deserialize<Basic>("{\"a\":7}");
    EXPECT_EQ(fresh.b, "x");
    EXPECT_TRUE(fresh.d);

    // A shared record is filled where it is; a map entry is filled, others stay.
    Zoo zoo;
    auto keeper = std::make_shared<Dog>();
    keeper->bark = 9;
    zoo.keeper = keeper;
    // The text announces no type, yet the existing Dog is kept: its name is filled in through
    // Animal, and bark stays 9.
    OstrelJson::PartialFill(zoo, "{\"keeper\":{\"name\":\"tom\"}}");
    EXPECT_EQ(zoo.keeper.get(), keeper.get());
    EXPECT_EQ(keeper->name, "tom");
    EXPECT_EQ(keeper->bark, 9);

    Containers c;
    c.byName["x"].b = "old";
    c.byName["y"].a = 40;
    // "x" is merged into the existing entry, "y" isn't mentioned and survives, and the empty
    // record "z" still creates an entry, which makes three.
    OstrelJson::PartialFill(c, "{\"byName\":{\"x\":{\"a\":2},\"z\":{}}}");
    EXPECT_EQ(c.byName.size(), 3u);
    EXPECT_EQ(c.byName["x"].a, 2);
    EXPECT_EQ(c.byName["x"].b, "old");
    EXPECT_EQ(c.byName["y"].a, 40);
}

TEST(OstrelJsonReader, PrimitiveConversions) {
    struct Case { const char* text; int asInt; std::string asText; bool asBool; std::uint8_t asByte; double asDouble; };
    // Fractions round to the nearest whole number with halves going to the even one: 3.5 gives 4,
    // 2.5 gives 2. Results outside the target's range become 0, as 300 does for a byte and 1e10
    // for an int. Numbers are true unless zero, but strings are true only when they spell "true"
    // in any case, so "42" is false. Objects and arrays turn into text as JSON and into 0 or false
    // otherwise.
    const Case cases[] = {
        {"3.5", 4, "3.5", true, 4, 3.5},
        {"2.5", 2, "2.5", true, 2, 2.5},
        {"-2.5", -2, "-2.5", true, 0, -2.5},
        {"\"3.5\"", 0, "3.5", false, 0, 3.5},
        {"\"42\"", 42, "42", false, 42, 42},
        {"\"abc\"", 0, "abc", false, 0, 0},
        {"\"TRUE\"", 0, "TRUE", true, 0, 0},
        {"true", 1, "True", true, 1, 1},
        {"300", 300, "300", true, 0, 300},
        {"1e10", 0, "10000000000", true, 0, 1e10},
        {"null", 0, "", false, 0, 0},
        {"{\"x\":[1,2]}", 0, "{\"x\":[1,2]}", false, 0, 0},
        {"[1]", 0, "[1]", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OstrelJson::Deserialize<int>(std::string_view(c.text)), c.asInt);
        EXPECT_EQ(OstrelJson::Deserialize<std::string>(std::string_view(c.text)), c.asText);
        EXPECT_EQ(OstrelJson::Deserialize<bool>(std::string_view(c.text)), c.asBool);
        EXPECT_EQ(OstrelJson::Deserialize<std::uint8_t>(std::string_view(c.text)), c.asByte);
        EXPECT_DOUBLE_EQ(OstrelJson::Deserialize<double>(std::string_view(c.text)), c.asDouble);
    }
    // Enumeration names match regardless of case, numbers go by value and not by position, and an
    // unknown name gives the value 0, here Clubs.
    EXPECT_EQ(OstrelJson::Deserialize<Suit>(std::string_view("\"spades\"")), Suit::Spades);
    EXPECT_EQ(OstrelJson::Deserialize<Suit>(std::string_view("2")), Suit::Hearts);
    EXPECT_EQ(OstrelJson::Deserialize<Suit>(std::string_view("\"Jokers\"")), Suit::Clubs);
}

TEST(OstrelJsonReader, MathValuesColoursAndSpans) {
    auto s = OstrelJson::Deserialize<Shapes>(OstrelJson::Serialize(Shapes{}));
    EXPECT_EQ(OstrelJson::Serialize(s), OstrelJson::Serialize(Shapes{}));
    // Short arrays are treated by type. Two numbers suffice for v3 and cube and three for v4, with
    // the last component set to 0, while v2 and rect fall back to their defaults. Three numbers
    // for a rotation are Euler angles, and the colour F00 is read without # as full red with alpha
    // 1.
    auto t = OstrelJson::Deserialize<Shapes>(
        "{\"v2\":[1],\"v3\":[1,2],\"v4\":[1,2,3],\"rect\":[1,2],\"rotation\":[0,90,0],\"cell\":\"x\",\"cube\":[7,8],"
        "\"tint\":\"F00\"}");
    EXPECT_EQ(t.v2, Engine::Vector2());
    EXPECT_EQ(t.v3, Engine::Vector3(1, 2, 0));
    EXPECT_EQ(t.v4, Engine::Vector4(1, 2, 3, 0));
    EXPECT_EQ(t.rect, Engine::Rect());
    EXPECT_EQ(t.rotation, Engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t.cell, Engine::Vector2Int());
    EXPECT_EQ(t.cube, Engine::Vector3Int(7, 8, 0));
    EXPECT_EQ(t.tint, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(OstrelJson::Deserialize<Engine::Color>(std::string_view("\"junk\"")), Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(OstrelJson::Deserialize<Engine::Quaternion>(std::string_view("[1,2]")), Engine::Quaternion::Identity());
    {
        // A vector written as an object reads as its default, and says so: a data file written that way
        // would otherwise put everything it anchors at zero without a word.
        Engine::Debug::Capture capture;
        auto o = OstrelJson::Deserialize<Shapes>("{\"v2\":{\"x\":0.5,\"y\":0.55}}");
        EXPECT_EQ(o.v2, Engine::Vector2());
        EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "written as an array of numbers")) << "no warning for an object-form vector";
        // Without this the warning from the object form would still be counted below, where a
        // proper array and a null must cause none.
        capture.Clear();
        OstrelJson::Deserialize<Shapes>("{\"v2\":[0.5,0.55],\"v3\":null}");
        EXPECT_EQ(capture.Count(Engine::LogType::Warning), 0u);
    }

    auto c = OstrelJson::Deserialize<Containers>(OstrelJson::Serialize(Containers{}));
    EXPECT_EQ(c.wait.Ticks(), 90 * Engine::TimeSpan::TicksPerSecond);
    EXPECT_EQ(c.tags, (std::set<std::string>{"a", "b"}));
}

TEST(OstrelJsonReader, ConstructionRules) {
    // The same kind of text gives null for none and an object for made, because only Made tells
    // the reader how to construct it.
    auto h = OstrelJson::Deserialize<Holder>("{\"none\":{\"value\":3},\"made\":{\"id\":3,\"name\":\"z\",\"extra\":4}}");
    EXPECT_EQ(h.none, nullptr);
    ASSERT_NE(h.made, nullptr);
    EXPECT_EQ(h.made->id, 3);
    EXPECT_EQ(h.made->name, "z");
    EXPECT_EQ(h.made->extra, 4);
    EXPECT_THROW(OstrelJson::Deserialize<IntKeys>("{\"values\":{\"1\":2}}"), JsonException);
}

TEST(OstrelJsonReader, ConvertTo) {
    Basic b;
    b.a = 12;
    EXPECT_EQ(OstrelJson::ConvertTo<std::string>(b), OstrelJson::Serialize(b));
    // Basic and Marked share no field names, so nothing is carried over and height keeps its
    // initial 3.
    EXPECT_EQ(OstrelJson::ConvertTo<Marked>(b).height, 3);
    EXPECT_EQ(OstrelJson::ConvertTo<Basic>(OstrelJson::Deserialize("{\"a\":2}")).a, 2);
    // A string source is parsed as JSON when the target is a record, and converted as a plain
    // value when the target is an int.
    EXPECT_EQ(OstrelJson::ConvertTo<Basic>(std::string("{\"a\":5}")).a, 5);
    EXPECT_EQ(OstrelJson::ConvertTo<int>(std::string("6")), 6);
    EXPECT_EQ(OstrelJson::ConvertTo<Basic>(b).a, 12);
    // A null pointer can't supply a record, so the conversion throws instead of returning a
    // default Basic.
    EXPECT_THROW(OstrelJson::ConvertTo<Basic>(std::shared_ptr<Basic>()), JsonException);
}

TEST(OstrelJson, CyclesBuiltByHandAreErrorsNotOverflows) {
    JsonObject node(JsonDict{});
    auto dict = node.DictValue();
    // The array holds a copy of node that refers to the same dictionary, so the dictionary now
    // contains itself.
    dict->Set("kids", JsonObject(JsonArray{node}));
    EXPECT_THROW(OstrelJson::Serialize(node), JsonException);
    EXPECT_THROW(OstrelJson::Deserialize<Tree>(node), JsonException);
    dict->Clear();   // break the cycle

    // Two ways back into itself at every level: still found too deep at once, not walked for ever.
    JsonObject loop(JsonArray{});
    auto twice = loop.ArrayValue();
    twice->push_back(loop);
    // With two references per level the number of paths doubles each time, 2, 4, 8 and so on. The
    // depth error must therefore end the whole walk the first time it occurs; carrying on with the
    // sibling would take practically for ever.
    twice->push_back(loop);
    EXPECT_THROW(OstrelJson::Serialize(loop), JsonException);
    EXPECT_THROW(loop.ToString(), JsonException);
    twice->clear();

    auto tree = std::make_shared<Tree>();
    tree->kids.push_back(tree);
    EXPECT_THROW(OstrelJson::Serialize(tree), JsonException);
    // The tree owns itself through its own shared_ptr, so without this its use count would never
    // reach zero and it would leak.
    tree->kids.clear();
}

TEST(OstrelJsonReader, InterfaceElementsReadBackThroughTheirAnnouncedType) {
    Drawing d;
    auto square = std::make_shared<Square>();
    square->side = 4;
    d.shapes.push_back(square);
    // A null element is written as null and keeps its place, so the list read back still has two
    // entries.
    d.shapes.push_back(nullptr);
    std::string text = OstrelJson::Serialize(d);
    EXPECT_EQ(text, "{\"shapes\":[{\"__type\":{\"n\":\"JsonTest.Square\"},\"side\":4},null]}");
    auto back = OstrelJson::Deserialize<Drawing>(text);
    ASSERT_EQ(back.shapes.size(), 2u);
    auto* read = dynamic_cast<Square*>(back.shapes[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->side, 4);
    EXPECT_EQ(back.shapes[1], nullptr);
    // Without an announced type there is nothing to make.
    EXPECT_EQ(OstrelJson::Deserialize<Drawing>("{\"shapes\":[{\"side\":4}]}").shapes[0], nullptr);
}

TEST(OstrelJson, WritesAndReadsOnManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            for (int k = 0; k < 200; ++k) {
                Containers c;
                c.list = {i, k};
                c.byName["n"].a = k;
                std::string text = OstrelJson::Serialize(c);
                auto back = OstrelJson::Deserialize<Containers>(text);
                // Comparing the rewritten text as well covers the fields that the two direct
                // comparisons leave out.
                if (back.list != c.list || back.byName["n"].a != k || OstrelJson::Serialize(back) != text) ++mismatches;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(OstrelJsonWriter, PackedDateForms) {
    // A fixed zone two hours east of UTC, without daylight saving.
    const char* oldZone = std::getenv("TZ");
    // Copied before setenv, which may overwrite or release the memory that getenv returned.
    // Afterwards oldZone only tells whether TZ was set at all.
    std::string saved = oldZone ? oldZone : "";
    // POSIX zone strings count hours west of UTC as positive, so -2 means two hours ahead. The C
    // library takes up the change with tzset.
    setenv("TZ", "XYZ-2", 1);
    tzset();
    using Engine::DateTime;
    using Engine::DateTimeKind;
    struct Case { DateTime value; const char* text; };
    // The packed number holds the ticks plus the kind in the top two bits: none for unspecified,
    // bit 62 for Utc, bit 63 for Local. Local times are stored as UTC, so 02:00 in this zone packs
    // the ticks of midnight. In the last row the UTC time falls one hour before the first day; the
    // negative ticks have 2^62 added to them before bit 63 is set.
    const Case cases[] = {
        {DateTime(2000, 1, 1), "630822816000000000"},
        {DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "5242508834427387904"},
        {DateTime(), "0"},
        {DateTime::MaxValue(), "3155378975999999999"},
        {DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "7767064994427387903"},
        {DateTime(2000, 1, 1, 2, 0, 0, 0, DateTimeKind::Local), "-8592549220854775808"},
        {DateTime(1, 1, 1, 1, 0, 0, 0, DateTimeKind::Local), "-4611686054427387904"},
    };
    // The checks are EXPECT and not ASSERT, so a mismatch doesn't leave the test before the time
    // zone is restored below.
    for (const auto& c : cases) {
        EXPECT_EQ(OstrelJson::Serialize(c.value), std::string("\"") + c.text + "\"") << c.text;
        auto back = OstrelJson::Deserialize<DateTime>(std::string_view(std::string("\"") + c.text + "\""));
        EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
    }
    // A stamp outside the calendar reads as the first day.
    EXPECT_EQ(OstrelJson::Deserialize<DateTime>(std::string_view("\"4611686018427387903\"")).Ticks(), 0);
    if (oldZone) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
