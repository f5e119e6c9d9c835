// The developer console: the engine's recent log lines in a panel of its own over the game, with tabs
// for all lines, warnings and errors. Started when super-user mode sets up its admin components; it
// collects from then on and opens from the admin panel.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/ui/Controls.h"

namespace Engine {
class Image;
class Text;
}

namespace Quenor::Ostrel {

class DeveloperConsole : public Engine::Component {
public:
    enum class Tab { All = 0, Warnings = 1, Errors = 2 };
    static constexpr std::size_t KEPT_LINES = 400;
    static constexpr std::size_t SHOWN_LINES = 34;

    Engine::GameObject* panel = nullptr;
    Engine::Text* lines = nullptr;
    Engine::Image* tabButtons[3] = {};
    // Told the new tab on every change.
    Engine::UIEvent<int> onTabChanged;

    // Makes the console (once) and starts collecting the log.
    static void Launch();
    static bool IsStarted();
    static DeveloperConsole* Instance();
    // Shows the console's panel (starting it first when needed).
    static void Open();
    static void Close();
    static bool IsOpen();

    Tab CurrentTab() const { return _tab; }
    void SetTab(Tab tab);
    // The text the panel shows now.
    std::string ShownText() const;

    void Update() override;
    void OnDestroy() override;

private:
    // Whether new lines came.
    bool Collect();
    void Refresh();
    struct Line {
        Engine::LogType type;
        std::string text;
    };
    std::unique_ptr<Engine::Debug::Capture> _capture;
    std::deque<Line> _lines;
    Tab _tab = Tab::All;
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::DeveloperConsole);

}  // namespace Quenor::Ostrel
