// An article view in a clean object world: the FAQ's templates, the HTML and link handlers over the
// help centre at https://help.lexora.example, the article ids the links open and the addresses the
// URL opener was given.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/tests/UITestSupport.h"
#include "framework/core/URLOpener.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqTemplates.h"
#include "framework/support/HtmlTextHandler.h"
#include "framework/support/LinkHandler.h"

namespace Quenor::Ostrel::Testing {

inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(LEXORA_SOURCE_DIR) + "/framework/support/tests/html/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ArticleTest : public Engine::UITesting::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        FaqTemplates::Register();
        URLOpener::Reset();
        URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
        auto* view = Rect("ArticleView", nullptr, {900, 1600});
        links = view->GameObject()->AddComponent<LinkHandler>();
        links->Init("https://help.lexora.example", [this](std::int64_t id, const std::string& locale) {
            opened.emplace_back(id, locale);
        });
        html = view->GameObject()->AddComponent<HtmlTextHandler>();
        html->Init(links, "Watch the video");
        renderer = view->GameObject()->AddComponent<FaqHelpCenterArticleRenderer>();
        renderer->articleRenderTargetGO = view->GameObject();
        renderer->Init(html, links);
    }
    void TearDown() override {
        URLOpener::Reset();
        UITest::TearDown();
    }

    LinkHandler* links = nullptr;
    HtmlTextHandler* html = nullptr;
    FaqHelpCenterArticleRenderer* renderer = nullptr;
    std::vector<std::pair<std::int64_t, std::string>> opened;
};

}  // namespace Quenor::Ostrel::Testing
