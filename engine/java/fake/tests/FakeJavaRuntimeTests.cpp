/*
 * Runs the fake Java runtime through the engine's own JavaObject and JavaClass wrappers, so calls
 * take the same route as in engine code. The fixture installs a fresh fake as the current runtime
 * for each test and removes it afterwards. The tests look at results and exceptions, and at the
 * count of live handles, which shows whether the wrappers gave back what they were handed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/java/fake/FakeJavaRuntime.h"

namespace Engine::Java::Fake {
namespace {

class FakeRuntime : public ::testing::Test {
protected:
    void SetUp() override { JavaRuntime::SetCurrent(java); }
    void TearDown() override { JavaRuntime::SetCurrent(nullptr); }
    std::shared_ptr<FakeJavaRuntime> java = std::make_shared<FakeJavaRuntime>();
};

TEST_F(FakeRuntime, WrongResultKindsAndNullObjectsAreJavaErrors) {
    java->Define("com.example.Box").Constructor([](Object& self, const Args&) { self.fields["size"] = std::int32_t{3}; });
    JavaObject box = JavaObject::New("com.example.Box");
    EXPECT_EQ(box.Get<int>("size"), 3);
    try {
        (void)box.Get<std::int64_t>("size");
        // Reached only if the mismatched read did not throw.
        ADD_FAILURE() << "an int read as long";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.NoSuchMethodError");
    }
    JavaObject none;
    EXPECT_THROW(none.Call("run"), JavaException);
    EXPECT_THROW(JavaClass("com.example.Missing"), JavaException);
    box.Reset();
    // The failed calls above must not leave handles behind either.
    EXPECT_EQ(java->LiveHandles(), 0u);
}

// What later callers of runOnUiThread rely on: the runnable runs when the UI queue is drained, on a
// thread of its own, and the handles it was given are gone afterwards.
TEST_F(FakeRuntime, UiQueueRunsProxiesOffTheTestThread) {
    std::vector<bool> onJavaThread;
    JavaObject runnable = JavaObject::Proxy("java.lang.Runnable", [&](const std::string& method, const Arguments&) -> Java::Value {
        if (method == "run") onJavaThread.push_back(FakeJavaRuntime::OnJavaThread());
        return {};
    });
    // The queue takes the object itself, not a handle, so the raw handle is resolved first.
    java->PostToUiThread(java->Resolve(runnable.Raw()));
    EXPECT_TRUE(onJavaThread.empty());
    EXPECT_EQ(java->DrainUiThread(), 1u);
    EXPECT_EQ(onJavaThread, std::vector<bool>{true});
    EXPECT_EQ(java->LiveHandles(), 1u) << "only the proxy itself";
    EXPECT_FALSE(FakeJavaRuntime::OnJavaThread());
}

TEST_F(FakeRuntime, MapsIterateTheirEntriesInOrder) {
    JavaObject map = JavaObject::New("java.util.HashMap");
    map.Call("put", "b", "2");
    map.Call("put", "a", "1");
    // A repeated key replaces the value but keeps its place, hence "b=3" before "a=1"; sorted keys
    // would give the opposite order.
    map.Call("put", "b", "3");
    JavaObject iterator = map.Call<JavaObject>("entrySet").Call<JavaObject>("iterator");
    std::vector<std::string> seen;
    while (iterator.Call<bool>("hasNext")) {
        JavaObject entry = iterator.Call<JavaObject>("next");
        seen.push_back(entry.Call<std::string>("getKey") + "=" + entry.Call<std::string>("getValue"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b=3", "a=1"}));
    // The iterator is used up, so one more step must throw.
    EXPECT_THROW(iterator.Call<JavaObject>("next"), JavaException);
}

}  // namespace
}  // namespace Engine::Java::Fake
