// The bottom blocker on Android: one "com.quenor.nativeview.CustomNativeView" for the whole process,
// made with the running activity at the first Create and dropped by Destroy.
#pragma once

#include "framework/core/BaseBottomAreaBlocker.h"

namespace Quenor::Ostrel {

class BottomAreaBlockerAndroid : public BaseBottomAreaBlocker {
public:
    static constexpr const char* VIEW_CLASS = "com.quenor.nativeview.CustomNativeView";
    // A second Create while the view exists is ignored: the view keeps its first height.
    void Create(int height) override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    static bool ViewExists();
    static void Reset();   // tests: forget the view
};

LEXORA_DECLARE_TYPE(BottomAreaBlockerAndroid);

}  // namespace Quenor::Ostrel
