// Cross-promotion on Android: an app counts as installed when the package manager knows its package,
// and its store page opens in the store app, or in the browser when the store app cannot take it.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/CrossPromotion.h"

namespace Quenor::Ostrel {

class CrossPromotionManagerAndroid : public BaseCrossPromotionManager {
public:
    static constexpr const char* PLAY_STORE_PACKAGE = "com.android.vending";
    static constexpr std::int32_t FLAG_ACTIVITY_NEW_TASK = 268435456;

    // The store app first; its failure, then the browser's, are logged, never thrown.
    void ShowPopup(const std::string& appBundleId) override;
    // Any failure of the lookup reads as not installed.
    bool IsAppInstalled(const std::string& appBundleId) override;

private:
    static void OpenPlayStore(const std::string& appBundleId);
    static void OpenPlayStoreInBrowser(const std::string& appBundleId);
};

LEXORA_DECLARE_TYPE(CrossPromotionManagerAndroid);

}  // namespace Quenor::Ostrel
