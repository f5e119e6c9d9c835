// Store screenshots: the running game drawn at every store resolution, one PNG each, saved to the
// gallery (the desktop: "OstrelImages" in the data folder). Routines on the framework's routine host.
//
// A capture hides the admin and store-screenshot buttons, keeps ads off by an in-memory suppression
// (never a stored no-ads grant) and holds the time scale at 0; a scope guard gives all of it back when
// the capture ends, is stopped, or a save action throws. One capture runs at a time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/ScreenShotData.h"

namespace Quenor::Ostrel {

class ScreenShotCapturer {
public:
    using Resolution = ScreenShotResolution;
    using SaveAction = std::function<std::string()>;
    using ReloadAction = std::function<void(const std::string&)>;
    using SetLanguageRoutine = Kelvar::Func<Engine::Routine, std::string>;
    using ScreenData = std::map<std::string, std::string>;

    static constexpr const char* SS_REMOVE_BG_KEY = "DEZ.RemoveBg.Active";
    static constexpr const char* FILE_PREFIX = "screenshot";

    // The asset's resolutions when it lists any, else the four store defaults; fixed on first use.
    static const std::vector<Resolution>& Resolutions();

    static void AddListener(const std::string& key, SaveAction saveAction, ReloadAction reloadAction, int priority);
    static void RemoveListener(const std::string& key);
    static void AddRemoveBgListener(Kelvar::Callback<> callback);
    static void RemoveRemoveBgListener(const Kelvar::Callback<>& callback);
    static void AddSetLevelListener(Kelvar::Callback<int> before, Kelvar::Callback<int> after);
    static void RemoveSetLevelListener(const Kelvar::Callback<int>& before, const Kelvar::Callback<int>& after);
    static void AddSetLanguageListener(SetLanguageRoutine function);
    static void RemoveSetLanguageListener(const SetLanguageRoutine& function);

    // One capture of the current screen (level -1); nothing while a capture runs (an empty handle).
    static Engine::RoutineHandle CaptureScreenshots(const std::string& language);
    // Every language of the asset: the menu once and the game scene at each listed level.
    static Engine::RoutineHandle CaptureAllScreenshots();
    static bool IsCapturing();

    static Engine::Routine CaptureResolutions(std::string language, int level);
    static Engine::Routine CaptureAllScreenshotsInOrder();
    static Engine::Routine CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language);
    static Engine::Routine CaptureScreenShots(int level, std::string sceneName, std::string language, bool waitMore);
    static Engine::Routine CaptureMenuScreenShots(int level, std::string language);
    static Engine::Routine CaptureGameScreenShots(int level, std::string language);
    // Holds the time scale at 100 on every frame until stopped.
    static Engine::Routine SetTimeScale();

    // Save actions by priority (highest first); none without a registry.
    static std::optional<ScreenData> PerformSaveActionsByPriority();
    static void PerformReloadActionsByPriority(const std::optional<ScreenData>& screen);
    static void RemoveExtraUI();
    static void RestoreExtraUI();
    // Hand-run helpers around a manual capture: super-user mode off and ads suppressed, and back.
    static void CleanExtra();
    static void AddExtra();

    // "screenshot_{w}x{h}_{yyyyMMdd_HHmmss}_{language}{_levelN}{_transparent}.png" on the local wall clock.
    static std::string FileName(Resolution resolution, const std::string& language, int level, bool transparent);
    // Comma-separated decimal levels; none when a piece is not a whole number.
    static std::optional<std::vector<int>> ParseLevels(const std::string& text);
    // The game drawn at that size, bottom row first; none without a renderer.
    static std::optional<std::vector<Engine::Color32>> DrawScreen(int width, int height);

    static void Reset();   // tests: no listeners, no capture, the resolutions read again
};

}  // namespace Quenor::Ostrel
