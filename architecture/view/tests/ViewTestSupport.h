// An object world on the manual clock with release-build guards, a notch-free 1000 x 2000 screen,
// and fakes for the device-data and bottom-area facades.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "architecture/BridgeFacades.h"
#include "architecture/Delegate.h"
#include "architecture/RootContextCreator.h"
#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace ViewTesting {

// Starts with a safe area equal to the whole screen, so a test that changes nothing has no insets.
// The rectangle is x, y, width, height.
struct FakeNativeData : Quenor::Kelvar::Ostrel::NativeDataPlaceholder {
    Engine::Rect safeArea{0, 0, 1000, 2000};
    Engine::Vector2Int screen{1000, 2000};
    Engine::Rect SafeArea() override { return safeArea; }
    Engine::Vector2Int ScreenSize() override { return screen; }
};

// Keeps its listeners in a real delegate, so tests can count them and see whether a destroyed
// object has unsubscribed.
struct FakeBottomArea : Quenor::Kelvar::Ostrel::BottomAreaPlaceholder {
    float relative = 0;
    Quenor::Kelvar::Delegate<float, float> persistent;
    float RelativeSafeHeight() override { return relative; }
    void AddPersistentListener(Quenor::Kelvar::Callback<float, float> l) override { persistent += l; }
    void RemovePersistentListener(Quenor::Kelvar::Callback<float, float> l) override { persistent -= l; }
    void Change(float r) {
        // The value is stored before the listeners run, so one that reads RelativeSafeHeight()
        // again gets the new height and not the old one.
        relative = r;
        Quenor::Kelvar::SafeListenerExtensions::SafeInvoke(persistent, r, 0.0f);
    }
};

class ViewTest : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the static state is reset, and the fakes go in
        // last.
        ObjectTest::SetUp();
        Engine::Application::SetDebugBuild(false);
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Engine::Input::Reset();
        Quenor::Kelvar::RootContextCreator::Reset();
        Engine::Application::SetScreenSize(1000, 2000);
        native = std::make_shared<FakeNativeData>();
        bottom = std::make_shared<FakeBottomArea>();
        Quenor::Kelvar::Ostrel::NativeData::Set(native);
        Quenor::Kelvar::Ostrel::BottomArea::Set(bottom);
    }
    void TearDown() override {
        // The base teardown runs while the fakes are still installed, so a listener removed during
        // it still reaches the fake it was added to.
        ObjectTest::TearDown();
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Quenor::Kelvar::RootContextCreator::Reset();
        Quenor::Kelvar::Ostrel::NativeData::Reset();
        Quenor::Kelvar::Ostrel::BottomArea::Reset();
        Engine::Application::Reset();
        Engine::Testing::PointPersistentDataAtTestFolder();
    }
    // A notched phone: 1125 x 2436 with the safe area (0, 102, 1125, 2202).
    void NotchedPhone() {
        Engine::Application::SetScreenSize(1125, 2436);
        native->screen = {1125, 2436};
        native->safeArea = {0, 102, 1125, 2202};
    }

    // Shared with the facades, so a change made through these pointers is what the code under test
    // reads next.
    std::shared_ptr<FakeNativeData> native;
    std::shared_ptr<FakeBottomArea> bottom;
};

}  // namespace ViewTesting
