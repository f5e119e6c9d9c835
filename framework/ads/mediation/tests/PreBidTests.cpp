/*
 * Tests the pre-bid layer below the ad controllers: which interpreter class a platform gets, what
 * a request carries and on which thread its answer arrives. The registry test switches the
 * platform and resets both registries before it asks for a service. The request test calls the
 * interpreter directly, answers through the fake, and runs Pump to deliver the callbacks.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/ads/mediation/core/MediationModuleReflectionHelper.h"
#include "framework/ads/mediation/tests/MediationTestSupport.h"
#include "framework/ads/mediation/max/MaxInterpreter.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;

class PreBidTest : public MediationTest {
protected:
    void TearDown() override {
        // The platform is a process-wide setting, so the last one tried would otherwise carry over
        // into later tests.
        Engine::Application::SetPlatform("Desktop");
        MediationTest::TearDown();
    }
};

// Each registry picks its platform's class once: the Android class (the desktop's too, over the
// seams' desktop layers), the placeholder elsewhere.
TEST_F(PreBidTest, EachRegistryServesItsPlatformsClass) {
    struct Case {
        const char* platform;
        const char* amazon;
        const char* max;
    };
    for (const Case c : {Case{"Android", "AmazonInterpreterAndroid", "MaxInterpreterAndroid"},
                         Case{"Desktop", "AmazonInterpreterAndroid", "MaxInterpreterAndroid"},
                         Case{"iOS", "AmazonInterpreterPlaceholder", "MaxInterpreterPlaceholder"}}) {
        Engine::Application::SetPlatform(c.platform);
        // A registry keeps its first pick, so without these resets the second and third platform
        // would be served the class chosen for the first.
        MediationModuleReflectionHelper::Reset();
        MaxReflectionHelper::Reset();
        Engine::Debug::Capture capture;
        auto amazon = MediationModuleReflectionHelper::GetServiceInstance<BaseAmazonInterpreter>();
        auto max = MaxReflectionHelper::GetServiceInstance<BaseMaxInterpreter>();
        // Both services come back as base pointers, so the class is told by the line logged when
        // it is created.
        EXPECT_TRUE(capture.Contains(std::string("Instance created: ") + c.amazon)) << c.platform;
        EXPECT_TRUE(capture.Contains(std::string("Instance created: ") + c.max)) << c.platform;
        ASSERT_TRUE(amazon && max);
    }
    // The placeholder answers at once and never calls back.
    AmazonInterpreterPlaceholder placeholder;
    EXPECT_TRUE(placeholder.IsInitialized());
    // Each registry knows its own services: asking this one for the MAX interpreter throws instead
    // of returning null.
    EXPECT_THROW(MediationModuleReflectionHelper::GetServiceType(Engine::TypeOf<BaseMaxInterpreter>()), std::out_of_range);
}

// The slot sizes and network tags of the requests, and their answers: moved to the main thread
// before the caller's callback runs.
TEST_F(PreBidTest, RequestsCarryTheirSlotAndAnswersArriveOnTheMainThread) {
    Engine::Application::SetScreenSize(1080, 2340);
    AmazonInterpreterAndroid amazon;
    std::vector<std::string> answers;
    // Starts as the id of no thread, so the last check also fails if the callback never ran.
    std::thread::id answeredOn;
    const auto callback = [&](const std::string& unit, const std::string& key, const std::any& payload) {
        answeredOn = std::this_thread::get_id();
        answers.push_back(unit + " " + key + " " + std::any_cast<std::string>(payload));
    };
    // The flag picks the slot size, true for 728x90 and false for 320x50. The mediation picks the
    // network tag: LevelPlay has its own, while Admob is sent under the Max tag.
    amazon.RequestBanner("b", "slot-1", callback, true, Mediations::LevelPlay);
    amazon.RequestBanner("b", "slot-1", callback, false, Mediations::Admob);
    amazon.RequestVideoAd("v", "slot-2", callback, Mediations::Max);
    ASSERT_EQ(prebid->requests.size(), 3u);
    struct Expected {
        PreBidRequest::Kind kind;
        int width, height;
        PreBidNetwork network;
    };
    // Rows follow the order of the calls above. The video row takes the screen size set at the
    // start, 1080x2340.
    const Expected expected[] = {{PreBidRequest::Kind::Banner, 728, 90, PreBidNetwork::LevelPlay},
                                 {PreBidRequest::Kind::Banner, 320, 50, PreBidNetwork::Max},
                                 {PreBidRequest::Kind::Video, 1080, 2340, PreBidNetwork::Max}};
    for (std::size_t i = 0; i < 3; ++i) {
        const PreBidRequest& r = prebid->requests[i].request;
        EXPECT_EQ(r.kind, expected[i].kind);
        EXPECT_EQ(r.width, expected[i].width);
        EXPECT_EQ(r.height, expected[i].height);
        EXPECT_EQ(r.network, expected[i].network);
    }
    // Requests 0 and 2 are answered, one with success and one with failure, and the key tells them
    // apart: amazon_ad_response or amazon_ad_error. Request 1 stays open and must add no answer.
    prebid->Answer(0, true, std::string("bid"));
    prebid->Answer(2, false, std::string("timeout"));
    EXPECT_TRUE(answers.empty()) << "nothing runs on the SDK's thread";
    Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"b amazon_ad_response bid", "v amazon_ad_error timeout"}));
    // Pump was called on this thread, so the callback has to have run here and not on the thread
    // that gave the answer.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace Quenor::Ostrel::Testing
