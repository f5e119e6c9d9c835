/*
 * Checks when two Callback objects count as equal and how a Delegate adds, removes and calls them.
 * The two belong together, because removal finds its entry by comparing callbacks, so a listener
 * can be rebuilt for removal instead of being stored.
 */
#include "architecture/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

using namespace Quenor::Kelvar;

namespace {

struct Base {
    virtual ~Base() = default;
    std::vector<std::string>* log = nullptr;
    void OnBase(int x) { log->push_back("base" + std::to_string(x)); }
};
struct Other {
    virtual ~Other() = default;
    int o = 0;
};
// Base comes second, so a Base pointer into a Listener holds a different address from the Listener
// pointer. Callback equality has to see through that shift.
struct Listener : Other, Base {
    void OnA(int x) { log->push_back("a" + std::to_string(x)); }
    void OnB(int x) { log->push_back("b" + std::to_string(x)); }
    int Value() const { return 7; }
};

void FreeFn(int) {}
void OtherFreeFn(int) {}

}  // namespace

TEST(Delegate, CallbackEqualityIsTargetAndMethod) {
    Listener l1, l2;
    Callback<int> a1(&l1, &Listener::OnA), a1again = KELVAR_BIND(&l1, OnA);
    EXPECT_EQ(a1, a1again);
    EXPECT_NE(a1, Callback<int>(&l1, &Listener::OnB));
    EXPECT_NE(a1, Callback<int>(&l2, &Listener::OnA));
    // Seen through another base, the object is the same target.
    Base* asBase = &l1;
    EXPECT_EQ(Callback<int>(asBase, &Base::OnBase), Callback<int>(&l1, &Base::OnBase));
    EXPECT_EQ(a1.Target(), static_cast<const void*>(&l1));
    EXPECT_STREQ(a1again.MethodName(), "OnA");
    EXPECT_EQ(*a1.TargetType(), typeid(Listener));

    EXPECT_EQ(Callback<int>(&FreeFn), Callback<int>(&FreeFn));
    EXPECT_NE(Callback<int>(&FreeFn), Callback<int>(&OtherFreeFn));
    EXPECT_EQ(Callback<int>(&FreeFn).Target(), nullptr);

    Callback<int> lambda([](int) {});
    Callback<int> copy = lambda;
    EXPECT_EQ(lambda, copy);
    // A lambda offers no target or method to compare, so its callback equals only its own copies.
    // Keyed supplies an identity from outside.
    EXPECT_NE(lambda, Callback<int>([](int) {}));
    int key = 0;
    EXPECT_EQ(Callback<int>::Keyed(&key, [](int) {}), Callback<int>::Keyed(&key, [](int) {}));

    // Hashing must agree with equality: a1 and a1again collapse into one entry.
    std::unordered_set<Callback<int>> set{a1, a1again, Callback<int>(&l1, &Listener::OnB)};
    EXPECT_EQ(set.size(), 2u);

    auto value = KELVAR_BIND(&l1, Value);
    EXPECT_EQ(value(), 7);
}

TEST(Delegate, AddRemoveLastOccurrenceAndSnapshots) {
    std::vector<std::string> log;
    Listener l;
    l.log = &log;
    Delegate<int> d;
    EXPECT_TRUE(d.IsNull());
    d += KELVAR_BIND(&l, OnA);
    d += KELVAR_BIND(&l, OnB);
    d += KELVAR_BIND(&l, OnA);
    Delegate<int> snapshot = d;
    // The list is A, B, A and the last A goes, leaving A, B. The snapshot taken before keeps all
    // three.
    EXPECT_TRUE(d.Remove(KELVAR_BIND(&l, OnA)));
    d(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    snapshot(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "a2"}));
    d -= KELVAR_BIND(&l, OnA);
    d -= KELVAR_BIND(&l, OnB);
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(d.Remove(KELVAR_BIND(&l, OnB)));
}
