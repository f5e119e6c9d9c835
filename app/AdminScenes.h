// Development scenes of super-user mode: the main menu with the mode on for this run only (in memory,
// as in a debug build; nothing is stored) and the admin panel open on its home tab ("AdminPanel"),
// its monetization tab ("AdminPanelMonetization"), its remote-config tab ("AdminPanelRemoteConfig"),
// the developer console over it ("AdminConsole"), or the panel closed with the admin button in its
// draggable form ("AdminButton"); the performance monitor in its tab ("AdminPanelMonitor") or pinned
// over the menu with the admin panel closed ("PerformanceMonitor"); the store-screenshot button over
// the menu ("ScreenShotButton"); the achievement debug overlay over the menu ("AchievementDebug"); the
// panel open on its library tab of declared testing hooks ("AdminLibrary": the mode is on before the
// scene's services are made, so they declare their hooks).
#pragma once

namespace Lexora::App {

inline constexpr const char* AdminPanelSceneName = "AdminPanel";
inline constexpr const char* AdminPanelMonetizationSceneName = "AdminPanelMonetization";
inline constexpr const char* AdminPanelRemoteConfigSceneName = "AdminPanelRemoteConfig";
inline constexpr const char* AdminConsoleSceneName = "AdminConsole";
inline constexpr const char* AdminButtonSceneName = "AdminButton";
inline constexpr const char* AdminPanelMonitorSceneName = "AdminPanelMonitor";
inline constexpr const char* PerformanceMonitorSceneName = "PerformanceMonitor";
inline constexpr const char* ScreenShotButtonSceneName = "ScreenShotButton";
inline constexpr const char* AchievementDebugSceneName = "AchievementDebug";
inline constexpr const char* AdminLibrarySceneName = "AdminLibrary";

enum class AdminSceneView { Home, Monetization, RemoteConfig, Console, Button, Monitor, PinnedMonitor, ScreenShotButton, AchievementDebug, Library };

void BuildAdminScene(AdminSceneView view);

}  // namespace Lexora::App
