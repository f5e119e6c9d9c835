// The admin tools on a clean kernel with the ads services: a 1080 x 1920 screen (one framework
// canvas unit a pixel), an event system, taps at points or on objects, and the admin objects made
// afresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"

namespace Quenor::Ostrel::Testing {

class AdminTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Engine::Input::Reset();
        Engine::Input::InstallFrameHook();
        Engine::Application::SetScreenSize(1080, 1920);
        PersistentData::Reset();
        SuperUser::Reset();
        UIElements::Reset();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        UIElements::Reset();
        SuperUser::Reset();
        PersistentData::Reset();
        Engine::Input::Reset();
        Engine::Canvas::ResetAll();
        AdsTest::TearDown();
    }
    void Press(Engine::Vector2 p) {
        Engine::Input::QueueMouseButton(0, true, p);
        Frame();
    }
    void Release(Engine::Vector2 p) {
        Engine::Input::QueueMouseButton(0, false, p);
        Frame();
    }
    void Tap(Engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        ConnectionListener::CompareStatus(online);
    }
    // The centre of an object on screen.
    static Engine::Vector2 CentreOf(Engine::GameObject* go) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(go)->GetWorldCorners();
        const Engine::Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]);
        const Engine::Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
        return (a + b) * 0.5f;
    }
    void TapOn(Engine::GameObject* go) { Tap(CentreOf(go)); }
    // The first object of that name under `root`, inactive ones included.
    static Engine::GameObject* Find(Engine::GameObject* root, const std::string& name) {
        if (root->Name() == name) return root;
        for (Engine::GameObject* child : root->Children())
            if (Engine::GameObject* found = Find(child, name)) return found;
        return nullptr;
    }
};

}  // namespace Quenor::Ostrel::Testing
