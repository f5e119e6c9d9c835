// Cross-promotion on the fake Android device: installs answered by the package manager, and the
// store page opened in the store app, else in the browser, with every handle given back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/platform/CrossPromotionManagerAndroid.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::Fake::FakeJavaRuntime;
using Engine::Java::Fake::ObjectPtr;
using Testing::FieldText;

// Each test works with the manager the service lookup returns for the base type, and compares
// counts of live Java handles before and after the calls.
class CrossPromotionAndroidTest : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        Log::SetLogRate(LogLevel::Verbose);
        OstrelData::Instance()->PlayStoreAppLinkPrefix = "market://details?id=";
        OstrelData::Instance()->PlayStoreWebLinkPrefix = "https://play.example/details?id=";
        // Looked up by the base type, so the dynamic_cast in the first test shows which class the
        // lookup chose for this platform.
        manager = ReflectionHelper::GetServiceInstance<BaseCrossPromotionManager>();
        // The bridge keeps these two for the run; counted before the calls under test.
        NativeBridgeAndroid::HostActivity();
        NativeBridgeAndroid::Context();
    }
    void TearDown() override {
        // The fixture object outlives TearDown, so the manager is released by hand while the fake
        // device is still set up.
        manager.reset();
        OstrelData::Reset();
        AndroidTest::TearDown();
    }
    std::shared_ptr<BaseCrossPromotionManager> manager;
};

TEST_F(CrossPromotionAndroidTest, ThePackageManagerAnswersWhetherAnAppIsInstalled) {
    ASSERT_NE(dynamic_cast<CrossPromotionManagerAndroid*>(manager.get()), nullptr) << "the Android class on Android";
    Device().installedPackages = {"com.android.vending", "app.lexora.hexa"};
    // SetUp has already fetched the activity and the context, which the bridge keeps. Counted
    // before them, these two handles would look like leaks at the end.
    const std::size_t baseline = Java().LiveHandles();
    EXPECT_TRUE(manager->IsAppInstalled("app.lexora.hexa"));
    EXPECT_FALSE(manager->IsAppInstalled("app.lexora.lane")) << "the name-not-found answer";
    EXPECT_FALSE(manager->IsAppInstalled(""));
    // The same package was answered as installed a few lines above, so a false answer here can
    // only come from the failing call.
    Java().FailOn("android.app.Application.getPackageManager", "java.lang.IllegalStateException", "no context");
    EXPECT_FALSE(manager->IsAppInstalled("app.lexora.hexa")) << "any failure reads as not installed";
    EXPECT_EQ(Java().LiveHandles(), baseline) << "the package manager's handle given back";
}

TEST_F(CrossPromotionAndroidTest, TheStorePageOpensInTheStoreAppElseInTheBrowser) {
    struct Case {
        const char* name;
        bool storeApp;           // the store app is on the device
        bool activityFails;      // every start of an activity fails
        const char* webPrefix;
        std::vector<std::string> wantData;   // the links started, in order
        std::vector<std::string> wantErrors;
    };
    // The rows walk the fallback. The first link starts and nothing is logged; without the store
    // app the web link starts after one error; when every start is refused both errors appear and
    // no link is recorded. In the last row the web prefix has another scheme, so the browser step
    // ends in an error before any intent starts.
    const Case cases[] = {
        {"store app", true, false, "https://play.example/details?id=", {"market://details?id=app.lexora.hexa"}, {}},
        {"no store app", false, false, "https://play.example/details?id=", {"https://play.example/details?id=app.lexora.hexa"},
         {"Error launching Play Store app: No Activity found to handle Intent"}},
        {"nothing starts", true, true, "https://play.example/details?id=", {},
         {"Error launching Play Store app: refused", "Error launching Play Store in browser: refused"}},
        {"a web link that is no web page", false, false, "intent://details?id=", {},
         {"Error launching Play Store app:", "Error launching Play Store in browser: the web store link is not http or https"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so what the row before left is cleared first. Without
        // ClearFailures the refusal of the third row would still be in force in the fourth and
        // give other errors.
        android.startedIntents.clear();
        Java().ClearFailures();
        Device().installedPackages = c.storeApp ? std::vector<std::string>{"com.android.vending"} : std::vector<std::string>{};
        OstrelData::Instance()->PlayStoreWebLinkPrefix = c.webPrefix;
        if (c.activityFails) Java().FailOn("android.app.Activity.startActivity", "java.lang.SecurityException", "refused");
        const std::size_t baseline = Java().LiveHandles();
        Engine::Debug::Capture capture;

        manager->ShowDownloadPopup("app.lexora.hexa");

        std::vector<std::string> data;
        for (const ObjectPtr& intent : android.startedIntents) {
            // The intent's data field holds an object, and the link is that object's own text
            // field.
            data.push_back(FieldText(FakeJavaRuntime::Obj(intent->fields.at("data")), "text"));
            EXPECT_EQ(FieldText(intent, "action"), "android.intent.action.VIEW");
            EXPECT_EQ(FakeJavaRuntime::Int(intent->fields.at("flags")), CrossPromotionManagerAndroid::FLAG_ACTIVITY_NEW_TASK);
        }
        EXPECT_EQ(data, c.wantData);
        // Only a link started in the store app must name the package. The check is limited to the
        // row that starts one, because at(0) throws on an empty list.
        if (c.storeApp && !c.activityFails) {
            EXPECT_EQ(FieldText(android.startedIntents.at(0), "targetPackage"), "com.android.vending");
        }
        for (const std::string& line : c.wantErrors) EXPECT_TRUE(capture.Contains(Engine::LogType::Error, line)) << line;
        // The count closes what the loop above leaves open: an extra error fails the row, and the
        // first row must log none.
        EXPECT_EQ(capture.Count(Engine::LogType::Error), c.wantErrors.size());
        EXPECT_EQ(Java().LiveHandles(), baseline) << "every handle given back";
    }
}

}  // namespace
}  // namespace Quenor::Ostrel
