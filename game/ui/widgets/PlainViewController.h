// A view controller whose view takes no safe-area inset, no fade and no offset for the banner: the
// game's screens and popups, which place and dim themselves.
#pragma once

#include "architecture/view/ViewController.h"

template <class TView>
class PlainViewController : public Quenor::Kelvar::ViewController<TView> {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
};
