/*
 * Registers a few small types with the LEXORA macros and checks that the registry can describe,
 * create, read, write and call them through type-erased pointers. The tests pick fields and
 * methods by position, so the order of the LEXORA_FIELD lines matters: in Square, index 0 is side
 * and index 4 is s_made. Pointers to a base or interface go through Upcast first, because a void*
 * carries no type to adjust by.
 */
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace RegistryTest {

struct Mark : Engine::Attribute {
    explicit Mark(std::string p = {}) : path(std::move(p)) {}
    std::string path;
};

class IShape {
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class Shape {
    LEXORA_REFLECT(Shape)
public:
    virtual ~Shape() = default;
    int baseValue = 1;
private:
    std::string _secret = "s";
};
LEXORA_TYPE(Shape, "Lexora.Tests.Shape") {
    LEXORA_FIELD(baseValue);
    LEXORA_FIELD(_secret).Private();
}

// Two polymorphic bases mean that the Shape and IShape parts cannot both start at the same
// address, which is what makes Upcast worth testing here.
class Square : public Shape, public IShape {
    LEXORA_REFLECT(Square)
public:
    int Corners() const override { return 4; }
    int Scale(int by) { side *= by; return side; }
    int side = 2;
    std::vector<int> list;
    std::map<std::string, double> map;
    std::shared_ptr<Shape> child;
    static int s_made;
};
int Square::s_made = 7;
LEXORA_TYPE(Square, "Lexora.Tests.Square") {
    t.Base<Shape>().Interface<IShape>().Mark(Mark("type"));
    LEXORA_FIELD(side).Mark(Mark("Shape/Side"));
    LEXORA_FIELD(list);
    LEXORA_FIELD(map);
    LEXORA_FIELD(child);
    LEXORA_FIELD(s_made);
    LEXORA_METHOD(Scale).Parameters({"by"}).Mark(Mark("Scale"));
}

// The values leave a gap on purpose of the checks below: Blue sits at index 1 but has the value 5,
// so an index mistaken for a value shows up.
enum class Colour { Red = 1, Blue = 5 };
LEXORA_TYPE(Colour, "Lexora.Tests.Colour") {
    t.Value("Red", Colour::Red).Value("Blue", Colour::Blue);
}

}  // namespace RegistryTest

using namespace RegistryTest;
using Engine::TypeKind;
using Engine::TypeOf;

TEST(TypeRegistry, ListsOwnFieldsInDeclarationOrderWithMarks) {
    const auto& t = TypeOf<Square>();
    ASSERT_EQ(t.FullName(), "Lexora.Tests.Square");
    EXPECT_EQ(t.Name(), "Square");
    EXPECT_EQ(t.Base(), &TypeOf<Shape>());
    std::vector<std::string> names;
    for (auto& f : t.Fields()) names.push_back(f.name);
    // Shape's baseValue and _secret are absent: Fields() lists what the type itself registered,
    // and inherited fields are reached through Base().
    EXPECT_EQ(names, (std::vector<std::string>{"side", "list", "map", "child", "s_made"}));
    ASSERT_NE(t.Fields()[0].GetMark<Mark>(), nullptr);
    EXPECT_EQ(t.Fields()[0].GetMark<Mark>()->path, "Shape/Side");
    EXPECT_TRUE(t.Fields()[4].isStatic);
    EXPECT_TRUE(TypeOf<Shape>().Fields()[1].isPrivate);
    EXPECT_EQ(t.GetMark<Mark>()->path, "type");
    EXPECT_EQ(TypeOf<Shape>().GetMark<Mark>(), nullptr);
}

TEST(TypeRegistry, GetsAndSetsFieldsThroughBasesAndStatics) {
    Square sq;
    const auto& t = TypeOf<Square>();
    t.Fields()[0].Set(&sq, 9);
    EXPECT_EQ(sq.side, 9);
    // A static field has no owning object, so a null instance is accepted.
    EXPECT_EQ(t.Fields()[4].Get<int>(nullptr), 7);
    void* asShape = t.Upcast(&sq, TypeOf<Shape>());
    // Shape's field accessor expects a pointer to a Shape, so it gets the upcast pointer and not
    // &sq.
    TypeOf<Shape>().Fields()[0].Set(asShape, 42);
    EXPECT_EQ(sq.baseValue, 42);
    // The type asked for must match exactly; an int field is not converted to float.
    EXPECT_THROW(t.Fields()[0].Get<float>(&sq), std::bad_cast);
    // The static_cast from void* is valid only because Upcast already returned the address of the
    // IShape part.
    auto* shape = static_cast<IShape*>(t.Upcast(&sq, TypeOf<IShape>()));
    EXPECT_EQ(shape->Corners(), 4);
    EXPECT_TRUE(t.IsA(TypeOf<IShape>()));
    EXPECT_FALSE(TypeOf<Shape>().IsA(TypeOf<Square>()));
}

TEST(TypeRegistry, ContainersAndPointersAreTypeErased) {
    Square sq;
    sq.list = {1, 2, 3};
    sq.map = {{"a", 1.5}};
    const auto& listT = TypeOf<std::vector<int>>();
    EXPECT_EQ(listT.Kind(), TypeKind::List);
    EXPECT_EQ(listT.Element(), &TypeOf<int>());
    int sum = 0;
    listT.Container()->forEach(&sq.list, [&](const void* e) { sum += *static_cast<const int*>(e); });
    EXPECT_EQ(sum, 6);
    const auto& mapT = TypeOf<std::map<std::string, double>>();
    EXPECT_EQ(mapT.Kind(), TypeKind::Map);
    double v = 4;
    // The value is passed by address with no type attached, so v has to be a double, the map's
    // value type, even though it holds a whole number.
    mapT.Container()->insert(&sq.map, "b", &v);
    EXPECT_EQ(sq.map["b"], 4);

    const auto& ptrT = TypeOf<std::shared_ptr<Shape>>();
    auto made = TypeOf<Square>().Create();
    // The pointer's declared target is Shape, so the real type of the object is passed beside it;
    // get later reports that same type through dyn.
    ASSERT_TRUE(ptrT.Pointer()->set(&sq.child, made, &TypeOf<Square>()));
    ASSERT_TRUE(sq.child);
    const Engine::TypeInfo* dyn = nullptr;
    auto back = ptrT.Pointer()->get(&sq.child, &dyn);
    EXPECT_EQ(dyn, &TypeOf<Square>());
    EXPECT_EQ(back.get(), made.get());
}

TEST(TypeRegistry, MakesTypesByStoredNameAndInvokesMethods) {
    // The second argument turns on matching without regard to case, so the lowercase spelling
    // finds the type stored as Lexora.Tests.Square.
    const auto* t = Engine::TypeRegistry::FindByName("lexora.tests.square", true);
    ASSERT_EQ(t, &TypeOf<Square>());
    auto obj = t->Create();
    ASSERT_TRUE(obj);
    const auto& m = t->Methods().at(0);
    EXPECT_EQ(m.name, "Scale");
    EXPECT_EQ(m.parameterNames, std::vector<std::string>{"by"});
    std::vector<std::any> args{std::any(3)};
    // A new Square has side 2, so Scale(3) returns 2 * 3 = 6.
    EXPECT_EQ(std::any_cast<int>(m.invoke(obj.get(), args)), 6);
    EXPECT_EQ(Engine::TypeRegistry::FindByName("Lexora.Tests.Missing"), nullptr);
    EXPECT_FALSE(TypeOf<IShape>().CanCreate());
}

TEST(TypeRegistry, EnumsKnowTheirMembers) {
    const auto& t = TypeOf<Colour>();
    EXPECT_EQ(t.Kind(), TypeKind::Enum);
    ASSERT_EQ(t.EnumMembers().size(), 2u);
    EXPECT_EQ(t.EnumMembers()[1].name, "Blue");
    EXPECT_EQ(t.EnumMembers()[1].value, 5);
    Colour c = Colour::Red;
    t.EnumSet(&c, 5);
    EXPECT_EQ(c, Colour::Blue);
}

namespace RegistryTest {
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};
LEXORA_TYPE(Counter, "Lexora.Tests.Counter") { LEXORA_METHOD(Hit); }
}  // namespace RegistryTest

TEST(TypeRegistry, MethodsReturningNothing) {
    RegistryTest::Counter c;
    const auto& m = TypeOf<RegistryTest::Counter>().Methods().at(0);
    EXPECT_EQ(m.returnType->Kind(), TypeKind::Void);
    // A void method still returns a std::any, but an empty one; the hit count shows that the call
    // took place.
    EXPECT_FALSE(m.invoke(&c, {}).has_value());
    EXPECT_EQ(c.hits, 1);
}

namespace RegistryTest {
// Has no operator==, so a container of it cannot be compared, although std::vector and std::map
// declare one of their own.
struct NoEquals {
    int v = 0;
};
}  // namespace RegistryTest

TEST(TypeRegistry, ContainerEqualityLooksAtElementsAndBoolListsReadValues) {
    EXPECT_FALSE((TypeOf<std::vector<RegistryTest::NoEquals>>().HasEquals()));
    EXPECT_FALSE((TypeOf<std::map<std::string, RegistryTest::NoEquals>>().HasEquals()));
    EXPECT_TRUE((TypeOf<std::vector<int>>().HasEquals()));
    // std::vector<bool> packs its values and has no bool objects to point at, so forEach must hand
    // the callback the address of a real bool for each element.
    std::vector<bool> flags{true, false, true};
    std::vector<bool> seen;
    TypeOf<std::vector<bool>>().Container()->forEach(&flags, [&](const void* e) { seen.push_back(*static_cast<const bool*>(e)); });
    EXPECT_EQ(seen, flags);
    std::optional<int> some = 4, none;
    const auto& optT = TypeOf<std::optional<int>>();
    EXPECT_EQ(*static_cast<const int*>(optT.OptionalValue(&some)), 4);
    EXPECT_EQ(optT.OptionalValue(&none), nullptr);
}
