// Info boxes: the arrow snapped to the edge facing its target, opening and closing on the manual
// clock by press and timer, the close told twice, and a box handed out again from its close action.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// Every test works on one canvas, with boxes instantiated from the registered templates and time
// advanced by Run and Press.
class InfoBoxes : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        Engine::Application::SetScreenSize(375, 667);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* rect = RectTransform::Ensure(canvas);
        rect->SetSizeDelta({375, 667});
        // Centring the canvas at half its size puts its lower left corner at the world origin, so
        // press positions in screen pixels can be taken straight from world positions.
        rect->SetPosition({187.5f, 333.5f, 0});
        InfoBoxTemplates::Register();
        Engine::Input::InstallFrameHook();
    }
    // The registered templates are dropped before the base fixture is torn down; SetUp registers
    // them again for the next test.
    void TearDown() override {
        Engine::Templates::Reset();
        UiWidgetTest::TearDown();
    }
    // Steps of 0.02 s are added up in floating point. The 1e-9 keeps a sum that lands just below
    // the end from running one extra frame.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) Frame(0.02);
    }
    // Press and release get a frame each, so that both are seen. One call therefore moves the
    // clock by 0.04 s, which counts towards a box's timer.
    void Press(Vector2 at) {
        Engine::Input::QueueMouseButton(0, true, at);
        Frame(0.02);
        Engine::Input::QueueMouseButton(0, false, at);
        Frame(0.02);
    }
    template <class T> T* Spawn(const char* name) {
        return Engine::Templates::Instantiate(Engine::Templates::Get(name)->GetComponent<T>(), canvas);
    }

    GameObject* canvas = nullptr;
};

TEST_F(InfoBoxes, TheArrowSnapsToTheEdgeFacingTheTarget) {
    // A 200 x 100 box centred at (200, 300).
    auto* boxObject = GameObject::Create("Box", canvas);
    auto* box = RectTransform::Ensure(boxObject);
    box->SetSizeDelta({200, 100});
    box->SetPosition({200, 300, 0});
    auto* space = RectTransform::Ensure(GameObject::Create("ArrowSpace", boxObject));
    // With no size of its own, the arrow space sits as a point at the box's centre, so the
    // holder's local position reads as an offset from that centre.
    space->SetSizeDelta({0, 0});
    auto* holderRect = RectTransform::Ensure(GameObject::Create("ArrowHolder", space->GameObject()));
    auto* arrow = RectTransform::Ensure(GameObject::Create("Arrow", holderRect->GameObject()));
    auto* holder = boxObject->AddComponent<InfoBoxHolder>();
    holder->box = box;
    holder->arrowHolder = holderRect;
    holder->arrow = arrow;

    struct Case {
        const char* what;
        Vector3 target;
        Vector2 position;
        Vector2 direction;
        float degrees;
    };
    // The expected edge follows from the offsets measured in half sizes, 100 across and 50 up. The
    // target (-300, 100) lies (-500, -200) from the centre, which is 5 against 4, so the left edge
    // wins and the position is clamped to (-100, -50). For (300, 350) it is 1 against 1, the tie.
    // One holder goes through all cases, so each call must replace the previous rotation.
    for (const Case& c : {Case{"above, within the width", {230, 420, 0}, {30, 50}, {0, 1}, 0},
                          Case{"below", {150, 200, 0}, {-50, -50}, {0, -1}, 180},
                          Case{"left, proportionally farther out sideways", {20, 320, 0}, {-100, 20}, {-1, 0}, 90},
                          Case{"right", {390, 280, 0}, {100, -20}, {1, 0}, -90},
                          Case{"beyond the upper right corner", {500, 700, 0}, {100, 50}, {0, 1}, 0},
                          Case{"beyond the lower left corner, sideways first", {-300, 100, 0}, {-100, -50}, {-1, 0}, 90},
                          Case{"on the diagonal (a tie goes to top or bottom)", {300, 350, 0}, {100, 50}, {0, 1}, 0}}) {
        SCOPED_TRACE(c.what);
        holder->SetTargetPosition(c.target);
        const Vector3 at = holderRect->LocalPosition();
        EXPECT_NEAR(at.x, c.position.x, 1e-3);
        EXPECT_NEAR(at.y, c.position.y, 1e-3);
        EXPECT_EQ(holder->ArrowDirection().x, c.direction.x);
        EXPECT_EQ(holder->ArrowDirection().y, c.direction.y);
        float z = holderRect->LocalRotation().EulerAngles().z;
        // Angles above 180 are brought into the signed range, so 270 compares as -90. Half a turn
        // may read as 180 or -180, and the check below accepts both.
        if (z > 180) z -= 360;
        EXPECT_NEAR(std::abs(z) == 180 ? 180 : z, c.degrees, 1e-2);
    }

    // Without an arrow graphic nothing is snapped.
    holder->arrow = nullptr;
    // The holder goes to the target itself, at 500, far above the box's top edge at 350.
    holder->SetTargetPosition({200, 500, 0});
    EXPECT_NEAR(holderRect->Position().y, 500, 1e-3);
}

TEST_F(InfoBoxes, ASmallBoxAboveItsTargetOpensClosesByPressAndTimerAndGetsItsPivotBack) {
    auto* box = Spawn<InfoBoxSmall>("Shell/InfoBoxSmall");
    // Read before SetAlignment, which changes the pivot; closing has to restore this value.
    const float pivotY = box->RectTransform()->Pivot().y;
    int closed = 0;
    box->SetAlignment("Daily Puzzle unlocks at level 12", {100, 200, 0}, 38);
    box->infoBoxBehaviour = InfoBoxBehaviour(AutoCloseOnClick::NotOnInfoBox, 3.0f);
    box->_closeAction = [&closed] { ++closed; };
    box->Open();
    Run(0.6);
    ASSERT_TRUE(box->GameObject()->ActiveSelf());
    EXPECT_EQ(box->RectTransform()->Pivot().y, 0) << "grows upwards from its bottom edge";
    // Its bottom edge lies 38 above the target, the arrow on it pointing down.
    EXPECT_NEAR(box->RectTransform()->Position().y, 238, 0.5);
    EXPECT_EQ(box->infoBoxHolder->ArrowDirection().y, -1);
    EXPECT_NEAR(box->infoBoxHolder->Arrow()->Position().x, 100, 0.5);

    // A press inside keeps it; one outside closes it.
    const Engine::Rect r = box->RectTransform()->GetRect();
    const Vector3 c = box->RectTransform()->Position();
    // The pivot is at the bottom edge now, so half the height above the position is the middle of
    // the box.
    Press({c.x, c.y + r.height * 0.5f});
    Run(0.5);
    EXPECT_TRUE(box->IsOpen());
    // Only about 1.2 s have passed since Open, so the press and not the 3 s timer must be what
    // closes the box.
    Press({10, 600});
    Run(0.5);
    EXPECT_FALSE(box->GameObject()->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->RectTransform()->Pivot().y, pivotY);
    EXPECT_FLOAT_EQ(box->RectTransform()->LocalScale().x, 1);

    // The timer counts from the last Open: a second Open at 2 s keeps it until 5 s.
    box->_closeAction = [&closed] { ++closed; };
    box->SetAlignment("again", {100, 200, 0}, 38);
    box->Open();
    Run(2.0);
    box->Open();
    // This ends 4.9 s after the first Open, past that one's limit of 3 s and just short of the
    // second's. The next 0.2 s cross it.
    Run(2.9);
    EXPECT_TRUE(box->IsOpen());
    Run(0.2);
    EXPECT_FALSE(box->IsOpen());
    Run(0.5);
    // One call came from the press and one from the timer; opening the box while it was open ran
    // none.
    EXPECT_EQ(closed, 2);
}

TEST_F(InfoBoxes, ACloseToldTwiceRunsTheCloseActionOnce) {
    for (const char* name : {"Shell/InfoBoxLarge", "Shell/InfoBoxSmall", "Shell/InfoBoxTiny"}) {
        SCOPED_TRACE(name);
        // Looking the component up by its base type lets one loop cover the three kinds of box.
        BaseInfoBox* box = Engine::Templates::Instantiate(Engine::Templates::Get(name)->GetComponent<BaseInfoBox>(), canvas);
        int closed = 0;
        box->SetAlignment("text", {150, 300, 0}, -30);
        box->_closeAction = [&closed] { ++closed; };
        box->Open();
        Run(0.5);
        box->Close();
        // The second call arrives while the box is still closing, the third below when it is
        // already inactive. Neither may run the action again.
        box->Close();
        Run(0.5);
        box->Close();
        Run(0.5);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(box->GameObject()->ActiveSelf());
    }
}

// The completion and the kill of one close sequence both report: the second report must not reset
// a box that its close action has already handed out and opened again.
TEST_F(InfoBoxes, ABoxOpenedAgainFromItsCloseActionStaysOpen) {
    auto* box = Spawn<InfoBoxTiny>("Shell/InfoBoxTiny");
    box->SetAlignment("text", {150, 300, 0}, 20);
    int reopened = 0;
    // The action reuses the box from inside its own close, so whatever the close resets must be
    // reset before the action runs.
    box->_closeAction = [box, &reopened] {
        ++reopened;
        box->SetAlignment("next", {200, 300, 0}, 20);
        box->Open();
    };
    box->Open();
    Run(0.5);
    box->Close();
    Run(1.0);
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->GameObject()->ActiveSelf());
    // The pivot still belongs to the new alignment. A late reset from the finished close would
    // have put the old one back.
    EXPECT_EQ(box->RectTransform()->Pivot().y, 0);
}

TEST_F(InfoBoxes, OpeningAClosingBoxFinishesTheCloseFirst) {
    auto* box = Spawn<InfoBoxSmall>("Shell/InfoBoxSmall");
    int closed = 0;
    box->SetAlignment("text", {150, 300, 0}, 38);
    box->_closeAction = [&closed] { ++closed; };
    box->Open();
    Run(0.5);
    box->Close();
    // Short enough to leave the close under way when Open is called.
    Run(0.1);
    box->Open();
    // Checked without a frame in between: Open itself has to end the running close and call its
    // action.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->GameObject()->ActiveSelf());
    // Time for anything left of the old close to act; it must neither hide the box nor call the
    // action again.
    Run(1.0);
    EXPECT_EQ(closed, 1);
}

TEST_F(InfoBoxes, DestroyingAnOpenBoxStillRunsItsCloseActionOnce) {
    auto* box = Spawn<InfoBoxSmall>("Shell/InfoBoxSmall");
    int closed = 0;
    box->SetAlignment("text", {150, 300, 0}, 38);
    box->Open();
    Run(0.3);
    box->Close();
    // Set after Close has begun, so the action must be looked up when the close ends, not when it
    // starts.
    box->_closeAction = [&closed] { ++closed; };
    // The box goes away in the middle of its closing, and the frames that follow would show a
    // second call.
    Engine::Destroy(box->GameObject());
    Run(0.5);
    EXPECT_EQ(closed, 1);
}

}  // namespace
