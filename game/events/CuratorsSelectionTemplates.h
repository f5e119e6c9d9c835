// The curators' selection's context in the main menu: the installer pair that registers the screen
// and its popups with their view factories, and the code-built templates of their views.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

class CuratorsSelectionScreenView;
class CuratorsSelectionPaintingInfoView;
class CuratorsSelectionTutorialView;

class CuratorsSelectionInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class CuratorsSelectionMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    CuratorsSelectionScreenView* _screenView = nullptr;
    CuratorsSelectionPaintingInfoView* _paintingInfoView = nullptr;
    CuratorsSelectionTutorialView* _tutorialView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

namespace CuratorsSelectionTemplates {
constexpr const char* Context = "MainMenu/CuratorsSelectionContext";
constexpr const char* ScreenView = "CuratorsSelection/CuratorsSelectionScreenView";
constexpr const char* PaintingInfoView = "CuratorsSelection/CuratorsSelectionPaintingInfoView";
constexpr const char* TutorialView = "CuratorsSelection/CuratorsSelectionTutorialView";
void Register();
}  // namespace CuratorsSelectionTemplates

LEXORA_DECLARE_TYPE(CuratorsSelectionInstaller);
LEXORA_DECLARE_TYPE(CuratorsSelectionMonoInstaller);
