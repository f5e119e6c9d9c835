/*
 * Drives delegates through SafeInvoke and CleanInvoke with listeners that throw, and checks who
 * still runs and what gets reported. The outcome is read from the fixture's log and analytics and,
 * where a test opens one, from an Engine::Debug::Capture. The last two tests turn to the Ostrel
 * facades, which answer with placeholder values until a class registered under the expected name
 * takes over.
 */
#include "architecture/SafeListenerExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ContextTestSupport.h"
#include "architecture/BridgeFacades.h"
#include "architecture/Exceptions.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;

namespace GuardTesting {
struct Listener {
    // Borrowed from the test, so the vector has to outlive the listener and the delegates bound to
    // it.
    std::vector<std::string>* calls;
    void First() { calls->push_back("first"); }
    void Broken() { throw std::runtime_error("broken listener"); }
    void Third() { calls->push_back("third"); }
};
// The registered name, not the C++ one, appears in the error text checked below.
LEXORA_TYPE(Listener, "Tests.Guard.Listener") {}
void BrokenStatic() { throw std::runtime_error("static failure"); }

// A bridge class under the name the bottom-area facade looks for.
class BottomAreaBridge : public Ostrel::BottomAreaPlaceholder {
public:
    float RelativeSafeHeight() override { return 0.25f; }
};
}  // namespace GuardTesting

namespace Quenor::Kelvar::Ostrel {
LEXORA_TYPE(GuardTesting::BottomAreaBridge, "Quenor.Kelvar.Ostrel.BottomAreaWrapper") { t.Interface<IBottomAreaWrapper>(); }
}  // namespace Quenor::Kelvar::Ostrel

using GuardTesting::Listener;

class SafeListener : public ContextTesting::ContextFixture {};

// The debug flag is not set here, so the test relies on the state the fixture leaves.
TEST_F(SafeListener, ReleaseBuildRunsTheOthersAndReportsTheInnermostOnce) {
    std::vector<std::string> calls;
    Listener l{&calls};
    Delegate<> d;
    d += KELVAR_BIND(&l, First);
    d += KELVAR_BIND(&l, Broken);
    d += KELVAR_BIND(&l, Third);
    Engine::Debug::Capture capture;
    SafeListenerExtensions::SafeInvoke(d);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    // The text joins the registered type name and the bound method name with a slash.
    EXPECT_EQ(log->errors, std::vector<std::string>{"CTX: Tests.Guard.Listener/Broken is broken."});
    EXPECT_EQ(analytics->reported, std::vector<std::string>{"broken listener"});
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Exception, "broken listener"));
}

TEST_F(SafeListener, DebugBuildLogsAndRethrowsAtOnce) {
    Engine::Application::SetDebugBuild(true);
    std::vector<std::string> calls;
    Listener l{&calls};
    Delegate<> d;
    d += KELVAR_BIND(&l, First);
    d += KELVAR_BIND(&l, Broken);
    d += KELVAR_BIND(&l, Third);
    EXPECT_THROW(SafeListenerExtensions::SafeInvoke(d), std::runtime_error);
    // The exception leaves the pass at the second listener, so the third is not reached and
    // analytics gets no report.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_EQ(log->errors.size(), 1u);
    EXPECT_TRUE(analytics->reported.empty());
}

TEST_F(SafeListener, StaticFunctionsCleanInvokeAndFunctionDefaults) {
    Engine::Debug::Capture capture;
    // A free function has no target type to print, so the message uses the name handed to the
    // Callback.
    SafeListenerExtensions::SafeInvoke(Delegate<>(Callback<>(&GuardTesting::BrokenStatic, "BrokenStatic")));
    EXPECT_EQ(log->errors, std::vector<std::string>{"CTX: BrokenStatic static method is broken."});

    std::vector<std::string> calls;
    Listener l{&calls};
    Delegate<> allBroken;
    allBroken += KELVAR_BIND(&l, Broken);
    allBroken += KELVAR_BIND(&l, Broken);
    // CleanInvoke returns the delegate without the listeners that threw. With both gone the result
    // is null, while a delegate without failures comes back equal to its input.
    EXPECT_TRUE(SafeListenerExtensions::CleanInvoke(allBroken).IsNull());
    Delegate<> fine;
    fine += KELVAR_BIND(&l, First);
    fine += KELVAR_BIND(&l, Third);
    EXPECT_EQ(SafeListenerExtensions::CleanInvoke(fine), fine);
    EXPECT_TRUE(SafeListenerExtensions::CleanInvoke(Delegate<>()).IsNull());

    FuncDelegate<int> number(Func<int>([]() -> int { throw std::runtime_error("no number"); }));
    // A throwing function yields the default of its result type, 0 for int and false for bool; a
    // working one passes its value through, here 7.
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(number), 0);
    FuncDelegate<bool> flag(Func<bool>([]() -> bool { throw std::runtime_error("no flag"); }));
    EXPECT_FALSE(SafeListenerExtensions::SafeInvoke(flag));
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(FuncDelegate<int>(Func<int>([] { return 7; }))), 7);
}

TEST_F(SafeListener, AListenerAddedDuringAPassWaitsForTheNextCall) {
    Delegate<> d;
    int late = 0;
    Callback<> lateListener([&] { ++late; });
    // The listener changes the delegate that is being invoked. The first pass adds lateListener
    // without calling it, so late is 0. The second calls it once and adds it again, so late is 1
    // and not 2.
    d += Callback<>([&] { d += lateListener; });
    SafeListenerExtensions::SafeInvoke(d);
    EXPECT_EQ(late, 0);
    SafeListenerExtensions::SafeInvoke(d);
    EXPECT_EQ(late, 1);
}

TEST_F(SafeListener, ReportsTheInnermostOfAChain) {
    auto innermost = std::make_exception_ptr(std::runtime_error("root cause"));
    // Two creation failures are wrapped around the runtime_error. Analytics receives the text of
    // the deepest one, not those of the int or float failures.
    auto middle = std::make_exception_ptr(
        ServiceCreationFailureException::Create(ServiceType::Of<int>(), std::vector<const Engine::TypeInfo*>{}, innermost));
    auto outer = ServiceCreationFailureException::Create(ServiceType::Of<float>(), "Get", middle);
    Engine::Debug::Capture capture;
    SafeListenerExtensions::SafeInvoke(Delegate<>(Callback<>([outer] { throw outer; })));
    EXPECT_EQ(analytics->reported, std::vector<std::string>{"root cause"});
}

TEST_F(SafeListener, FacadesAnswerWithPlaceholdersWithoutABridge) {
    Ostrel::Log::Reset();
    EXPECT_FALSE(Ostrel::SuperUser::IsActive());
    EXPECT_EQ(Ostrel::NativeData::VersionCode(), "0.0.1");
    Engine::Rect area = Ostrel::NativeData::SafeArea();
    EXPECT_EQ(area.x + area.y + area.width + area.height, 0.0f);
    EXPECT_EQ(Ostrel::NativeData::ScreenSize().x, 0);
    EXPECT_NO_THROW(Ostrel::Log::Error("CTX", "vanishes"));

    // No loading hold: the callback runs inside the call, guarded.
    int called = 0;
    Ostrel::Initializer::AddLoaderHoldCompletedListener(Callback<>([&] { ++called; }));
    EXPECT_EQ(called, 1);
    Engine::Debug::Capture capture;
    EXPECT_NO_THROW(Ostrel::Initializer::AddLoaderHoldCompletedListener(
        Callback<>([]() { throw std::runtime_error("hold listener"); })));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Exception, "hold listener"));
    // An empty callback is accepted and must not throw, although it would be run at once.
    EXPECT_NO_THROW(Ostrel::Initializer::AddLoaderHoldCompletedListener(Callback<>()));
}

TEST_F(SafeListener, ABridgeClassRegisteredUnderTheNameTakesOver) {
    Ostrel::BottomArea::Reset();
    // 0.25 is what BottomAreaBridge returns, so the answer shows that the registered class was
    // used.
    EXPECT_FLOAT_EQ(Ostrel::BottomArea::RelativeSafeHeight(), 0.25f);
}
