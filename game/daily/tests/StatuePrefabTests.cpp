// The daily puzzle service loads the statue templates by id, cached, and only for the twelve ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/ui/MeshRenderer.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/museumkit/StatueView.h"

namespace {

class StatuePrefabs : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The sink takes log text of every kind, so a test that expects an empty list also rules
        // out warnings. It refers to this fixture and must be removed in TearDown, before the
        // fixture is gone.
        Engine::Debug::SetSink([this](Engine::LogType, const std::string& text) { errors.push_back(text); });
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        ObjectTest::TearDown();
    }
    DailyPuzzleService service;
    std::vector<std::string> errors;
};

TEST_F(StatuePrefabs, EachMonthsTemplateLoadsOnceAndIsKept) {
    for (int id = 0; id < 12; ++id) {
        StatueView* view = service.LoadStatueViewPrefab(std::to_string(id), "0");
        ASSERT_NE(view, nullptr) << id;
        EXPECT_EQ(view->ID(), id);
        EXPECT_NE(view->MeshRenderer(), nullptr);
        // The second call names another year and must return the same pointer, so the id alone
        // selects the template.
        EXPECT_EQ(service.LoadStatueViewPrefab(std::to_string(id), "2026"), view) << "cached per id";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(StatuePrefabs, OnlyTheTwelveIdsReachATemplate) {
    EXPECT_EQ(service.LoadStatueViewPrefab("3", ""), nullptr);
    EXPECT_EQ(service.LoadStatueViewPrefab("", "0"), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"Month or year is null/empty", "Month or year is null/empty"}));
    // Ids must match as exact text: "03" and "1 " would pass if read as numbers, and the last two
    // would change the path. Each leaves one error that repeats the id as given.
    for (const char* id : {"12", "-1", "03", "1 ", "../0", "Statues/0"}) {
        errors.clear();
        EXPECT_EQ(service.LoadStatueViewPrefab(id, "0"), nullptr) << id;
        EXPECT_EQ(errors, std::vector<std::string>{std::string("Failed to load StatueView prefab at path: Statues/") + id});
    }
}

}  // namespace
