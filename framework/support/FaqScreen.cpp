/*
 * Each page kind is one function-local static, built on first use and alive until the program
 * ends. Back stack records can therefore keep a plain pointer to it without owning anything.
 */
#include "framework/support/FaqScreen.h"

namespace Quenor::Ostrel {

const FaqScreen& FaqScreen::MyHelpCenter() {
    static const FaqScreen screen(Screen::HelpCenter, ScreenType::HelpCenter);
    return screen;
}

const FaqScreen& FaqScreen::ArticleListScreen() {
    static const FaqScreen screen(Screen::ArticleList, ScreenType::HelpCenter);
    return screen;
}

const FaqScreen& FaqScreen::ArticleScreen() {
    static const FaqScreen screen(Screen::Article, ScreenType::HelpCenter);
    return screen;
}

const FaqScreen& FaqScreen::Empty() {
    static const FaqScreen screen(Screen::Empty, ScreenType::None);
    return screen;
}

}  // namespace Quenor::Ostrel
