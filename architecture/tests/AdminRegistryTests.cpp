// The admin registries as the contexts fill them: conversions of TrySetValue, choices, replacement by
// member and by path, removal with its unpinning, and the late rescan when admin mode turns on.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/Installer.h"
#include "architecture/tests/ContextTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;

namespace AdminRegistryTesting {

// The numbers matter as much as the names: the text "3" has to give Gold.
enum class Shade : std::int32_t { Red = 0, Green = 1, Blue = 2, Gold = 3 };

// One field for each kind of conversion, plus a static member, a value with choices and a getter
// with a setter. The initial values are what a refused first write must leave in place.
struct Tunable {
    Shade _shade = Shade::Red;
    int _count = 0;
    std::uint8_t _small = 0;
    bool _on = false;
    float _speed = 1;
    std::string _name;
    int _variant = 0;
    int _level = 0;
    // Shared by all Tunable objects and kept between tests, which is why TearDown sets it back to
    // 0.
    static inline int s_shared = 0;
    std::vector<int> calls;

    int Level() const { return _level; }
    // The limit makes the setter visible: writing 42 gives 10, whereas a direct write to _level
    // would leave 42.
    void SetLevel(int v) { _level = std::clamp(v, 0, 10); }
    // Keeps each argument, so a test can see which of two objects a call has reached.
    int Twice(int x) {
        calls.push_back(x);
        return x * 2;
    }
};

// The two parameters differ in type, so arguments passed in the wrong order could not go
// unnoticed. Label("ab", 2) gives "abab"; a count of 0 or less gives an empty string.
struct Labeller {
    std::string Label(std::string prefix, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += prefix;
        return out;
    }
};

// Shares its method path with Tunable but triples, so the result tells who answered: 5 * 3 = 15
// against 21 * 2 = 42.
struct Rival {
    int hits = 0;
    int Twice(int x) {
        ++hits;
        return x * 3;
    }
};

// A component on a scene object, unlike the plain services above, so a later scan of the scene can
// find it.
struct Panelled : Engine::Component {
    int _depth = 4;
};

struct ServicesInstaller : DataAssetInstaller {
    std::function<void(Context&)> body;
    explicit ServicesInstaller(std::function<void(Context&)> b) : body(std::move(b)) {}
    void Install(Context& c) override { body(c); }
};

// Changing active notifies nobody. A test that turns admin mode on must also call activated
// itself.
struct ToggledSuperUser : Ostrel::SuperUserPlaceholder {
    bool active = true;
    Delegate<> activated;
    bool IsActive() override { return active; }
    void AddAdminActivatedListener(Callback<> l) override { activated += l; }
};

LEXORA_TYPE(Shade, "Tests.Admin.Shade") {
    // These names are matched exactly when text is converted: "Blue" is accepted and "blue" is
    // refused.
    t.Value("Red", Shade::Red).Value("Green", Shade::Green).Value("Blue", Shade::Blue).Value("Gold", Shade::Gold);
}

LEXORA_TYPE(Tunable, "Tests.Admin.Tunable") {
    using T = Tunable;
    t.Field<&T::_shade>("_shade").Mark(AdminValueAttribute("Tune/Shade"));
    t.Field<&T::_count>("_count").Mark(AdminValueAttribute("Tune/Count"));
    t.Field<&T::_small>("_small").Mark(AdminValueAttribute("Tune/Small"));
    t.Field<&T::_on>("_on").Mark(AdminValueAttribute("Tune/On"));
    t.Field<&T::_speed>("_speed").Mark(AdminValueAttribute("Tune/Speed"));
    t.Field<&T::_name>("_name").Mark(AdminValueAttribute("Tune/Name"));
    // The second argument declares the allowed choices; the other values have none and take free
    // input.
    t.Field<&T::_variant>("_variant").Mark(AdminValueAttribute("Tune/Deep/Variant", std::vector<int>{0, 1}));
    t.Field<&T::s_shared>("s_shared").Mark(AdminValueAttribute("Tune/Shared"));
    t.Method("Level", &T::Level).Mark(AdminValueAttribute("Tune/Level"));
    // Declared without a mark, so it adds no record of its own. The marked values make nine
    // records per Tunable, the static one and Level included.
    t.Method("SetLevel", &T::SetLevel);
    t.Method("Twice", &T::Twice).Parameters({"x"}).Mark(AdminMethodAttribute("Tune/Twice", {std::any(21)}));
}

LEXORA_TYPE(Labeller, "Tests.Admin.Labeller") {
    using T = Labeller;
    // The text is wrapped as std::string on purpose. A bare literal would be stored in std::any as
    // const char*, and the any_cast to std::string in the test would throw.
    t.Method("Label", &T::Label)
        .Parameters({"prefix", "times"})
        .Mark(AdminMethodAttribute("Tune/Label", {std::any(std::string("ab")), std::any(2)}));
}

LEXORA_TYPE(Rival, "Tests.Admin.Rival") {
    using T = Rival;
    t.Method("Twice", &T::Twice).Mark(AdminMethodAttribute("Tune/Twice", {std::any(5)}));
}

LEXORA_TYPE(Panelled, "Tests.Admin.Panelled") {
    using T = Panelled;
    t.Base<Engine::Component>();
    t.Field<&T::_depth>("_depth").Mark(AdminValueAttribute("Scene/Depth"));
}

}  // namespace AdminRegistryTesting

namespace {

using namespace AdminRegistryTesting;

class AdminRegistry : public ContextTesting::ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        superUser = std::make_shared<ToggledSuperUser>();
        Ostrel::SuperUser::Set(superUser);
    }
    // The pin hooks set by a test capture its local variables by reference, and those are gone by
    // now. Clearing the hooks first keeps any context destroyed by the base class from calling
    // them.
    void TearDown() override {
        AdminPins::Current() = {};
        Tunable::s_shared = 0;
        ContextFixture::TearDown();
    }
    // A started context holding the given services.
    Context* Start(const std::string& name, std::function<void(Context&)> install) {
        // The installer has to be in place before Register, and the eager services exist once
        // Initialize has run, so callers can use the registries right away.
        Context* c = MakeContext(name);
        c->AddDataAssetInstaller(std::make_shared<ServicesInstaller>(std::move(install)));
        c->Register();
        c->Initialize();
        return c;
    }
    // An unknown path is recorded as a failure and yields an empty member, so the test goes on to
    // its other checks instead of reading an empty optional.
    static AdminMember Member(const std::string& path) {
        auto member = AdminValueRegistry::GetMemberByPath(path);
        EXPECT_TRUE(member.has_value()) << path;
        return member.value_or(AdminMember{});
    }
    // Reads the value back through the registry by its path, so it checks the record along with
    // the object.
    static std::string Shown(const std::string& path) { return AdminValueRegistry::ToText(AdminValueRegistry::GetInstance(Member(path))); }
    std::shared_ptr<ToggledSuperUser> superUser;
};

TEST_F(AdminRegistry, TrySetValueConvertsTextToTheMemberTypeOrThrowsAndKeepsTheValue) {
    auto tunable = std::make_shared<Tunable>();
    Start("Ctx", [&](Context& c) { c.Register<Tunable>().FromInstance(tunable).NonLazy(); });
    // The rows run in order on one object, so a refused row shows what the row before it left:
    // "abc" leaves -12. Spaces around a number are ignored, and 300 is refused for a std::uint8_t,
    // whose limit is 255, instead of wrapping to 44.
    struct Case {
        const char* path;
        const char* text;
        bool converts;
        const char* shown;
    } cases[] = {
        {"Tune/Shade", "3", true, "Gold"},
        {"Tune/Shade", "Blue", true, "Blue"},
        {"Tune/Shade", "blue", false, "Blue"},
        {"Tune/Count", " -12 ", true, "-12"},
        {"Tune/Count", "abc", false, "-12"},
        {"Tune/Count", "", false, "-12"},
        {"Tune/Small", "300", false, "0"},
        {"Tune/Small", "200", true, "200"},
        {"Tune/On", "true", true, "True"},
        {"Tune/On", "FALSE", true, "False"},
        {"Tune/On", "yes", false, "False"},
        {"Tune/Speed", "2.5", true, "2.5"},
        {"Tune/Speed", "fast", false, "2.5"},
        {"Tune/Name", "Ana", true, "Ana"},
        {"Tune/Shared", "7", true, "7"},
        {"Tune/Level", "42", true, "10"},   // a property: written through its setter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " <- '" + c.text + "'");
        const AdminMember member = Member(c.path);
        if (c.converts) EXPECT_TRUE(AdminValueRegistry::TrySetValue(member, std::string(c.text)));
        else EXPECT_ANY_THROW(AdminValueRegistry::TrySetValue(member, std::string(c.text)));
        EXPECT_EQ(Shown(c.path), c.shown);
    }
    EXPECT_EQ(Tunable::s_shared, 7) << "a static member is written through its record";
    EXPECT_TRUE(AdminValueRegistry::TrySetValue(Member("Tune/Count"), std::any(5))) << "a number, not a text";
    EXPECT_EQ(tunable->_count, 5);
    // Failure comes in two forms: text that cannot be converted throws, while a member without a
    // record returns false.
    EXPECT_FALSE(AdminValueRegistry::TrySetValue(AdminMember{}, std::string("1"))) << "an unregistered member";
}

// First checks the conversion of a declared value by itself, then the same question asked through
// a registered member.
TEST_F(AdminRegistry, ChoicesComeFromAnArrayOrAListAndAPlainValueGivesFreeInput) {
    struct Case {
        const char* what;
        std::any declared;
        std::vector<std::string> expected;
        bool none;
    } cases[] = {
        {"array of numbers", std::vector<int>{0, 1}, {"0", "1"}, false},
        {"list", std::vector<std::any>{std::string("a"), 2}, {"a", "2"}, false},
        {"plain value", 7, {}, true},
        {"nothing", std::any(), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto choices = AdminValueAttribute::GetChoices(c.declared);
        // Separates no choices from a list of them: the plain 7 must not turn into a list with one
        // entry.
        ASSERT_EQ(choices.has_value(), !c.none);
        if (!choices) continue;
        std::vector<std::string> texts;
        for (const auto& choice : *choices) texts.push_back(AdminValueRegistry::ToText(choice));
        EXPECT_EQ(texts, c.expected);
    }
    EXPECT_EQ(AdminValueAttribute("A/b").Position(), AdminPinPosition::None);
    Start("Ctx", [&](Context& c) { c.Register<Tunable>().FromNew().NonLazy(); });
    ASSERT_TRUE(AdminValueRegistry::GetChoices(Member("Tune/Deep/Variant")).has_value());
    // The declared {0, 1} arrives through the record as two choices.
    EXPECT_EQ(AdminValueRegistry::GetChoices(Member("Tune/Deep/Variant"))->size(), 2u);
    EXPECT_FALSE(AdminValueRegistry::GetChoices(Member("Tune/Count")).has_value());
}

TEST_F(AdminRegistry, ALaterRegistrationReplacesByMemberAndByPath) {
    auto first = std::make_shared<Tunable>();
    auto second = std::make_shared<Tunable>();
    auto rival = std::make_shared<Rival>();
    Context* a = Start("A", [&](Context& c) { c.Register<Tunable>().FromInstance(first).NonLazy(); });
    Context* b = Start("B", [&](Context& c) { c.Register<Tunable>().FromInstance(second).NonLazy(); });

    // Two objects of one class in two contexts: the records follow the second.
    EXPECT_EQ(AdminValueRegistry::MemberData().size(), 9u);
    EXPECT_EQ(AdminValueRegistry::TryGetMember(Member("Tune/Count"))->Context, b);
    AdminValueRegistry::TrySetValue(Member("Tune/Count"), std::string("3"));
    EXPECT_EQ(second->_count, 3);
    EXPECT_EQ(first->_count, 0);
    // 21 is the argument declared with the mark, so the result is 21 * 2 = 42. The any_cast would
    // throw if no method had answered.
    EXPECT_EQ(std::any_cast<int>(AdminMethodRegistry::CallMethod("Tune/Twice")), 42);
    EXPECT_EQ(second->calls, (std::vector<int>{21}));
    auto args = AdminMethodRegistry::GetCurrentArguments("Tune/Twice");
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 1u);
    EXPECT_EQ(args->front().first, "x");
    EXPECT_EQ(std::any_cast<int>(args->front().second), 21);

    // One path twice: the method registered last answers.
    Context* r = Start("R", [&](Context& c) { c.Register<Rival>().FromInstance(rival).NonLazy(); });
    // Rival was registered last under this path, so its own declared argument applies: 5 * 3 = 15.
    EXPECT_EQ(std::any_cast<int>(AdminMethodRegistry::CallMethod("Tune/Twice")), 15);
    // The entry of the second Tunable was replaced, not kept behind the new one, so destroying its
    // context below has no method left to remove.
    EXPECT_EQ(AdminMethodRegistry::MethodData().size(), 1u);

    // The second object's context goes: its values go, although the first object lives on.
    Engine::DestroyImmediate(b->GameObject());
    // The records do not fall back to the first object: they were overwritten when the second
    // came, and nothing registers the first again.
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_EQ(AdminMethodRegistry::MethodData().size(), 1u) << "the rival's method belongs to its own context";
    Engine::DestroyImmediate(r->GameObject());
    // With the last owner gone, a call returns an empty std::any and does not throw.
    EXPECT_FALSE(AdminMethodRegistry::CallMethod("Tune/Twice").has_value());
    EXPECT_FALSE(AdminMethodRegistry::GetCurrentArguments("Tune/Twice").has_value());
    (void)a;
}

// Uses two parameters, since with a single one a wrong order could not show.
TEST_F(AdminRegistry, CurrentArgumentsNameEachParameterInTheMethodsOrder) {
    Start("L", [&](Context& c) { c.Register<Labeller>().FromNew().NonLazy(); });
    EXPECT_EQ(std::any_cast<std::string>(AdminMethodRegistry::CallMethod("Tune/Label")), "abab");
    auto args = AdminMethodRegistry::GetCurrentArguments("Tune/Label");
    ASSERT_TRUE(args.has_value());
    ASSERT_EQ(args->size(), 2u);
    EXPECT_EQ((*args)[0].first, "prefix");
    EXPECT_EQ(std::any_cast<std::string>((*args)[0].second), "ab");
    EXPECT_EQ((*args)[1].first, "times");
    EXPECT_EQ(std::any_cast<int>((*args)[1].second), 2);
}

TEST_F(AdminRegistry, ADestroyedContextUnpinsItsItemsBeforeForgettingThem) {
    Context* c = Start("Ctx", [&](Context& ctx) { ctx.Register<Tunable>().FromNew().NonLazy(); });
    // Other/x has no record in this context, so it must stay pinned and be missing from the
    // removed list.
    std::vector<std::string> pinned{"Tune/Count", "Tune/Twice", "Other/x"}, removed;
    // Starts as false, so the test also fails if the field hook is never called.
    bool recordStillThere = false;
    AdminPins::Current().pinnedPaths = [&] { return pinned; };
    AdminPins::Current().removePinnedField = [&](const std::string& path) {
        // Asked inside the hook because the order can only be seen here: once the context is
        // destroyed the record is gone in either case.
        recordStillThere = AdminValueRegistry::GetMemberByPath(path).has_value();
        removed.push_back("field " + path);
    };
    AdminPins::Current().removePinnedButton = [&](const std::string& path) { removed.push_back("button " + path); };
    Engine::DestroyImmediate(c->GameObject());
    // The comparison covers order and kind: items follow the pinned list, and a value goes to the
    // field hook while a method goes to the button hook.
    EXPECT_EQ(removed, (std::vector<std::string>{"field Tune/Count", "button Tune/Twice"}));
    EXPECT_TRUE(recordStillThere);
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
}

TEST_F(AdminRegistry, AdminModeTurnedOnLaterRescansSceneComponentsButNotPlainServices) {
    // Has to be off before the context registers; otherwise the services would be recorded at once
    // and there would be nothing left to rescan.
    superUser->active = false;
    Context* c = MakeContext("Ctx");
    // Sits on the context's own object, which puts it in the scene for the later scan.
    c->GameObject()->AddComponent<Panelled>();
    c->AddDataAssetInstaller(std::make_shared<ServicesInstaller>([](Context& ctx) { ctx.Register<Tunable>().FromNew().NonLazy(); }));
    c->Register();
    c->Initialize();
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_TRUE(KelvarAdminLateRegistry::IsAdminListenerAdded());
    EXPECT_EQ(superUser->activated.Count(), 1u);
    // A second request must not add a second listener, or one activation would scan twice.
    KelvarAdminLateRegistry::AddAdminListener();
    EXPECT_EQ(superUser->activated.Count(), 1u) << "armed once per run";

    // The flag changes before the listeners run, so a rescan that asks IsActive gets true.
    superUser->active = true;
    superUser->activated();
    // One record, the component's _depth. The nine values of the Tunable service stay out.
    ASSERT_EQ(AdminValueRegistry::MemberData().size(), 1u);
    EXPECT_EQ(AdminValueRegistry::MemberData()[0].second.Path, "Scene/Depth");
    EXPECT_EQ(Shown("Scene/Depth"), "4");
    EXPECT_FALSE(AdminValueRegistry::GetMemberByPath("Tune/Count").has_value()) << "made before admin mode: not scanned again";
}

}  // namespace
