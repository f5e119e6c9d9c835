// The main menu's heritage context: the info pages, the first-rubies popup, the heritage room and the
// artifact confirmation, with their view templates; sorted over the shop page and under the currency
// claim.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class ArtifactAreYouSurePopupView;
class HeritageInfoView;
class HeritageRoomPopUpView;
class HeritageInitialCurrencyClaimView;

class HeritageInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class HeritageMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    HeritageInitialCurrencyClaimView* _heritageInitialCurrencyClaimView = nullptr;
    ArtifactAreYouSurePopupView* _artifactAreYouSurePopupView = nullptr;
    HeritageInfoView* _heritageInfoView = nullptr;
    HeritageRoomPopUpView* _heritageRoomPopUpView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace HeritageTemplates {
constexpr const char* Context = "MainMenu/HeritageContext";
constexpr const char* ArtifactAreYouSureView = "Heritage/ArtifactAreYouSurePopupView";
constexpr const char* InitialClaimView = "Heritage/HeritageInitialCurrencyClaimView";
constexpr const char* InfoPagesView = "Heritage/HeritageInfoView";
constexpr const char* RoomView = "Heritage/HeritageRoomPopUpView";
constexpr const char* RoomDot = "Heritage/RoomNavigationDot";
constexpr const char* EmptyRoom = "Heritage/EmptyRoomBackground";
void Register();
}  // namespace HeritageTemplates

LEXORA_DECLARE_TYPE(HeritageInstaller);
LEXORA_DECLARE_TYPE(HeritageMonoInstaller);
