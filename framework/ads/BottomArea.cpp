#include "framework/ads/BottomArea.h"

namespace Quenor::Ostrel::Monetization {

namespace {
BottomArea*& Instance() {
    static BottomArea* instance = nullptr;
    return instance;
}
}  // namespace

BottomArea::BottomArea() { Instance() = this; }
BottomArea::~BottomArea() {
    if (Instance() == this) Instance() = nullptr;
}

void BottomArea::Activate(BannerSize size) {
    _active = true;
    _size = size;
}

void BottomArea::Deactivate() {
    _active = false;
    _bannerVisible = false;
}

void BottomArea::SetBannerArea(bool isActive, BannerSize size) {
    _bannerVisible = isActive;
    _bannerSize = size;
}

const BottomArea* BottomArea::Current() { return Instance(); }

}  // namespace Quenor::Ostrel::Monetization
