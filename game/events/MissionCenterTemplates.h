// The mission center's views built in code: the panel with its rows, tabs, points bar and map, the
// museum preview, the visitor museum, the info popup, and the context that installs them.
#pragma once

namespace MissionCenterTemplates {
constexpr const char* Context = "MainMenu/MissionCenterContext";
constexpr const char* PanelView = "MissionCenter/MissionCenterPanelView";
constexpr const char* PreviewView = "MissionCenter/MissionCenterMuseumPreviewView";
constexpr const char* VisitorView = "MissionCenter/MissionCenterVisitorMuseumView";
constexpr const char* InfoView = "MissionCenter/MissionCenterInfoView";
// The map pictures are 1024 x 640 units; the slot layouts are measured on them from the bottom left.
constexpr float MapWidth = 1024;
constexpr float MapHeight = 640;
// A museum's slot on the map, square, in map units: the towns of a layout lie at least this far apart.
constexpr float SlotSize = 104;
void Register();
}  // namespace MissionCenterTemplates
