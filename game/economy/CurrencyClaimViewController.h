// Makes every currency gain visible, for the whole run: the tap-to-claim popup
// (OpenCurrencyClaimPopupSignal) and the page claim, where the counters of the page on screen count up
// (ClaimCurrentPageCurrencySignal). A page claim releases amounts granted held back as it is built;
// the popup holds its amounts back until it has counted them up.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyClaimAnimators.h"
#include "game/economy/CurrencyClaimView.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/widgets/PlainViewController.h"

class CurrencyInfo;
class CurrencyHolderView;
class RewardHolder;
namespace Engine {
class GameObject;
}

class CurrencyClaimViewController : public PlainViewController<ICurrencyClaimView>,
                                    public Quenor::Kelvar::IInitializable,
                                    public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CurrencyClaimViewController)

public:
    ~CurrencyClaimViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OpenClaimPopup(OpenCurrencyClaimPopupSignal& signal);
    void ClaimCurrentPageCurrencies(ClaimCurrentPageCurrencySignal& signal);
    void FinishAnimation(NavigationBarChangedSignal& signal);
    void OnFadeClick();

    // Why the popup cannot show these rewards (none, more than two, a missing entry); empty when it can.
    static std::string CheckRewards(const RewardList& rewards);

    const std::shared_ptr<CurrencyClaimPopupAnimator>& PopupAnimator() const { return _currencyClaimPopupAnimator; }
    const std::shared_ptr<CurrencyClaimCurrentPageAnimator>& PageAnimator() const { return _claimCurrentPageAnimator; }

private:
    // The counter's old and new values for the reward. A page claim releases a held-back amount now;
    // the popup keeps it held (holding back one granted already) until its count-up has run, so the
    // page's counters behind it never show the new balance before the popup counts up to it. None
    // without a counter (nothing released or held).
    std::shared_ptr<RewardCurrencyHolderInfo> GetButtonInfoAnimation(const CurrencyInfo& reward, CurrencyHolderView* holder,
                                                                     bool useAnimationValues, bool holdUntilCounted = false);
    // Releases what the shown popup holds back.
    void ReleasePopupHolds();
    // Releases a held-back amount no counter will count up.
    void ReleaseUnpaired(const CurrencyInfo& reward, bool useAnimationValues);
    void RefreshPageCounters();
    // The shown popup's before-end step, until it has run.
    void RunPendingBefore();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<CurrencyClaimPopupAnimator> _currencyClaimPopupAnimator;
    std::shared_ptr<CurrencyClaimCurrentPageAnimator> _claimCurrentPageAnimator;
    std::function<void()> _pendingBefore;
    std::vector<std::pair<const Engine::TypeInfo*, int>> _popupHolds;
    bool _fadeAttached = false;
};

class CurrencyClaimInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class CurrencyClaimMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    CurrencyClaimView* _currencyClaimView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace CurrencyClaimTemplates {
constexpr const char* Context = "Shell/CurrencyClaimContext";
constexpr const char* View = "Economy/CurrencyClaimView";
// The popup's view template and the sub-context template that holds the controller.
void Register();
// A reward's holder as the popup shows it: the pile on its glow with a shine sweep, the amount under it.
RewardHolder* BuildRewardHolder(const char* name, Engine::GameObject* parent, Engine::Vector2 centre, float iconSize);
}  // namespace CurrencyClaimTemplates

LEXORA_DECLARE_TYPE(CurrencyClaimViewController);
LEXORA_DECLARE_TYPE(CurrencyClaimInstaller);
LEXORA_DECLARE_TYPE(CurrencyClaimMonoInstaller);
