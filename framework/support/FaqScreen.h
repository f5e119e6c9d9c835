// The FAQ's pages as the back stack records them: which page, whether it belongs to the help
// centre, and what it needs to be shown again.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "framework/support/HelpCenterRecords.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

enum class Screen { HelpCenter = 0, ArticleList = 1, Article = 2, Empty = 3 };
enum class ScreenType { HelpCenter = 0, None = 1 };

class FaqScreen {
public:
    FaqScreen(Screen screen, ScreenType screenType) : _screen(screen), _screenType(screenType) {}
    Screen GetScreen() const { return _screen; }
    ScreenType GetScreenType() const { return _screenType; }

    static const FaqScreen& MyHelpCenter();
    static const FaqScreen& ArticleListScreen();
    static const FaqScreen& ArticleScreen();
    static const FaqScreen& Empty();

private:
    Screen _screen;
    ScreenType _screenType;
};

// No parameter; a section id for an article list; the article for an article.
using FaqScreenParameter = std::variant<std::monostate, std::int64_t, HelpCenterArticle>;

// One entry of the back stack; the current page is the last one.
struct FaqScreenRecord {
    Engine::GameObject* ScreenGO = nullptr;
    const FaqScreen* Screen = &FaqScreen::Empty();
    FaqScreenParameter Parameter;
    std::string SectionName;
};

}  // namespace Quenor::Ostrel
