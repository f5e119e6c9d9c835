// Stand-in for the bottom strip the banner reserves: it only records what the banner controller
// asks of it (shown or not, the banner size, the banner strip's visibility). The strip's UI, its
// relative heights for the layout and the touch blocker come with the bottom area itself.
#pragma once

namespace Quenor::Ostrel::Monetization {

struct BannerSize {
    float width = 0;
    float height = 0;
    bool operator==(const BannerSize&) const = default;
};

class BottomArea {
public:
    BottomArea();   // becomes the current bottom area
    ~BottomArea();

    void Activate(BannerSize size);
    void Deactivate();
    void SetBannerArea(bool isActive, BannerSize size);

    bool Active() const { return _active; }
    bool BannerAreaVisible() const { return _bannerVisible; }
    BannerSize Size() const { return _size; }
    BannerSize BannerAreaSize() const { return _bannerSize; }
    // The most recently created bottom area, or null.
    static const BottomArea* Current();

private:
    bool _active = false;
    bool _bannerVisible = false;
    BannerSize _size;
    BannerSize _bannerSize;
};

}  // namespace Quenor::Ostrel::Monetization
