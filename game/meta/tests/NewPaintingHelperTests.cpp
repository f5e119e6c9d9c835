/*
 * Checks the marks that flag paintings and statues as new, kept as plain text under one key for
 * each kind with entries joined by a slash. The painting tests write the stored string directly,
 * so they can cover older and malformed entries, then run one change or query. The statue test
 * builds its list through the helper and follows it step by step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/meta/NewPaintingHelper.h"

namespace {

using Marks = NewPaintingHelper;

class NewMarks : public ShellTesting::ShellFixture {
protected:
    static std::string Paintings() { return PersistentDataService::GetString(Marks::PAINTINGS_KEY); }
    static std::string Statues() { return PersistentDataService::GetString(Marks::STATUES_KEY); }
};

TEST_F(NewMarks, PaintingMarksNameTheirRoomAndStillReadTheOlderForm) {
    struct Case {
        const char* stored;
        std::function<void()> change;
        const char* after;
    };
    // A mark reads movement, room, painting, and the older form leaves out the room. A delete
    // matches the movement in both forms, and rewriting drops entries that don't parse: "bad" goes
    // although movement 9 matches nothing.
    const Case cases[] = {
        {"", [] { Marks::AddNewPainting("3", "1", "2"); }, "3_1_2"},
        {"3_1_2", [] { Marks::AddNewPainting("3", "1", "2"); }, "3_1_2"},
        {"3_1_2", [] { Marks::AddNewPainting("3", "2", "2"); }, "3_1_2/3_2_2"},
        {"3_2/5_1_1/3_1_4", [] { Marks::DeleteNewPaintings("3"); }, "5_1_1"},
        {"3_2/5_1/3_1_4", [] { Marks::DeleteNewPaintings("5"); }, "3_2/3_1_4"},
        {"3_2/3_1_4", [] { Marks::DeleteNewPaintings("3"); }, ""},
        {"3_2/bad/5_1", [] { Marks::DeleteNewPaintings("9"); }, "3_2/5_1"},
    };
    for (const Case& c : cases) {
        PersistentDataService::SetString(Marks::PAINTINGS_KEY, c.stored);
        c.change();
        EXPECT_EQ(Paintings(), c.after) << c.stored;
    }
}

TEST_F(NewMarks, PaintingQueries) {
    struct Case {
        const char* stored;
        const char* painting;
        const char* movement;
        const char* room;
        bool isNew;
    };
    // An empty room matches a mark from whichever room. "2_3" guards the field order: it is
    // painting 3 of movement 2, not the reverse.
    const Case cases[] = {
        {"3_1_2", "2", "3", "1", true},
        {"3_1_2", "2", "3", "3", false},   // same painting number, another room
        {"3_1_2", "2", "3", "", true},
        {"3_2", "2", "3", "3", true},      // the older form names no room
        {"2_3", "2", "3", "", false},
        {"", "2", "3", "1", false},
    };
    for (const Case& c : cases) {
        PersistentDataService::SetString(Marks::PAINTINGS_KEY, c.stored);
        EXPECT_EQ(Marks::IsNewPainting(c.painting, c.movement, c.room), c.isNew) << c.stored << " " << c.room;
    }
    // Movement 3 has paintings 2 and 4 plus the unreadable "x", which is skipped, so the highest
    // is 4. A movement without marks gives -1.
    PersistentDataService::SetString(Marks::PAINTINGS_KEY, "3_2/5_1_1/3_1_4/3_1_x");
    EXPECT_EQ(Marks::GetNewestPaintingId("3"), 4);
    EXPECT_EQ(Marks::GetNewestPaintingId("5"), 1);
    EXPECT_EQ(Marks::GetNewestPaintingId("6"), -1);
}

TEST_F(NewMarks, StatueMarks) {
    Marks::AddNewStatue("0");
    Marks::AddNewStatue("11");
    // Adding "0" again must not store it twice.
    Marks::AddNewStatue("0");
    EXPECT_EQ(Statues(), "0/11");
    EXPECT_TRUE(Marks::IsNewStatue("11"));
    // Whole entries are compared, so "1" isn't found inside "11".
    EXPECT_FALSE(Marks::IsNewStatue("1"));
    Marks::MarkStatueSeen("5");
    EXPECT_EQ(Statues(), "0/11");
    Marks::MarkStatueSeen("0");
    EXPECT_EQ(Statues(), "11");
    Marks::DeleteNewStatues();
    EXPECT_EQ(Statues(), "");
}

}  // namespace
