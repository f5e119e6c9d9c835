// A clean world for the UI toolkit's tests: the framework kernel, a temporary persistent-data folder,
// no tweens, canvases, layouts, fonts or installed seams, and helpers to name the active scene and
// set the stored language.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "game/core/language/Cultures.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/NumberHelper.h"
#include "game/ui/widgets/ButtonFeedback.h"

namespace UiWidgetTesting {

class UiWidgetTest : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        ResetUi();
    }
    void TearDown() override {
        ResetUi();
        KernelTest::TearDown();
    }
    // Makes a scene of that name the active one.
    static void EnterScene(const std::string& name) {
        if (!Engine::SceneManager::Exists(name)) Engine::SceneManager::Register(name, -1, [](Engine::Scene&) {});
        Engine::SceneManager::LoadSceneImmediate(name);
    }
    static void StoreLanguage(const std::string& id) { Quenor::Ostrel::PersistentData::Set("Language", id); }

private:
    static void ResetUi() {
        Engine::TweenManager::Reset();
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Engine::FontSlots::Reset();
        Quenor::Ostrel::PersistentData::Reset();
        FontController::ResetInstance();
        ButtonSounds::Reset();
        HapticsTesting::Reset();
        Cultures::SetCurrentForTests(std::nullopt);
    }
};

}  // namespace UiWidgetTesting
