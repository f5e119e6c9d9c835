// The offline banners on a small template: the skin's three states and the hard banner's images on
// the manual clock.
#include "framework/ads/PenaltySkin.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Builds a skin with a soft and a hard banner as a code-made template, then switches between the
// two through the skin and reads back what is active. The three sprites belong to both the fixture
// and the hard banner's list, so the picture on show can be named by its index. Time moves only
// when a test calls Frame, which lets the image changes be counted exactly.
class OfflineBanners : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        for (int i = 0; i < 3; ++i) images.push_back(std::make_shared<Engine::Sprite>());
        Engine::Templates::Register("TestPenaltySkin", [this](Engine::GameObject& root) {
            // Here skin, hard and root are locals that hide the fixture's fields of the same
            // names. The fields are filled after Instantiate, from the instance itself.
            auto* skin = root.AddComponent<PenaltySkin>();
            skin->_softBanner = Engine::GameObject::Create("Soft", &root);
            skin->_hardBanner = Engine::GameObject::Create("Hard", &root);
            auto* hard = skin->_hardBanner->AddComponent<NoConnectionHardBanner>();
            hard->_bannerImage = skin->_hardBanner->AddComponent<Engine::Image>();
            hard->_hardBannerImages = images;
        });
        root = Engine::Templates::Instantiate("TestPenaltySkin");
        skin = root->GetComponent<PenaltySkin>();
        hard = skin->_hardBanner->GetComponent<NoConnectionHardBanner>();
    }
    // Finds the sprite by pointer identity, giving -1 when the banner holds none of the three.
    int Shown() const {
        const auto& sprite = hard->_bannerImage->GetSprite();
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i] == sprite) return static_cast<int>(i);
        return -1;
    }

    std::vector<std::shared_ptr<Engine::Sprite>> images;
    Engine::GameObject* root = nullptr;
    PenaltySkin* skin = nullptr;
    NoConnectionHardBanner* hard = nullptr;
};

TEST_F(OfflineBanners, TheSkinShowsOneBannerOrNone) {
    skin->ActivateSoftBanner();
    EXPECT_TRUE(skin->_softBanner->ActiveSelf());
    EXPECT_FALSE(skin->_hardBanner->ActiveSelf());
    skin->ActivateHardBanner();
    EXPECT_FALSE(skin->_softBanner->ActiveSelf());
    EXPECT_TRUE(skin->_hardBanner->ActiveSelf());
    skin->DeactivateAll();
    // The root itself goes inactive here, not just the two banners under it.
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(OfflineBanners, TheHardBannerShowsAnImageASecondFromTheFirstEachTime) {
    skin->ActivateHardBanner();
    std::vector<int> shown{Shown()};
    for (int second = 0; second < 4; ++second) {
        // Four frames of 0.25 make exactly one second, with no rounding. The first entry is the
        // image at activation, and the fourth shows the wrap from 2 back to 0.
        for (int i = 0; i < 4; ++i) Frame(0.25);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));

    skin->ActivateSoftBanner();
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_EQ(Shown(), 1) << "stopped while hidden";
    skin->ActivateHardBanner();
    // Activating again starts over at the first image instead of going on from 1.
    EXPECT_EQ(Shown(), 0);
}

TEST_F(OfflineBanners, AHardBannerWithoutImagesShowsNone) {
    skin->ActivateSoftBanner();
    // The list is emptied while the soft banner is up, so the hard banner is activated with
    // nothing to show.
    hard->_hardBannerImages.clear();
    const auto before = hard->_bannerImage->GetSprite();
    skin->ActivateHardBanner();
    for (int i = 0; i < 8; ++i) Frame(0.25);
    EXPECT_EQ(hard->_bannerImage->GetSprite(), before);
    EXPECT_EQ(hard->ShownIndex(), -1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
