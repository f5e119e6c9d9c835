// The FAQ popup from its template over a canned help centre, started as the help centre starts it:
// the controller's start-up, then the main page once the service answered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/support/CannedHelpCenterService.h"
#include "framework/support/FaqController.h"
#include "framework/support/FaqHelpCenter.h"
#include "framework/support/FaqTemplates.h"
#include "framework/support/tests/SupportTestSupport.h"

namespace Quenor::Ostrel::Testing {

class FaqTest : public SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        FaqTemplates::Register();
        HelpCenterServices::Use(canned);
        StartReady();
    }
    void TearDown() override {
        if (panel) Engine::DestroyImmediate(panel);
        HelpCenterServices::Use(nullptr);
        SupportTest::TearDown();
    }
    // The popup, started; the main page is asked for once the service answered, as the help centre does.
    void Open() {
        panel = Engine::Templates::Instantiate(ResourceData::Require().FaqPanel, UIElements::CanvasTransform());
        controller = panel->GetComponent<FaqController>();
        faq = panel->GetComponentInChildren<FaqHelpCenter>(true);
        controller->Init("https://help.lexora.example", "app-7", "client-9",
                         [this] {
                             ++completions;
                             if (controller->GetInitialisationStatus() == InitialisationStatus::Initialised) faq->OpenHelpCenter();
                         },
                         [this] { ++closes; }, [this](const std::string& topic) { mails.push_back(topic); });
        Settle();
    }
    void Settle(int frames = 6) {
        for (int i = 0; i < frames; ++i) Frame(0.1);
    }
    template <class T> std::vector<T*> Children(Engine::GameObject* container) {
        std::vector<T*> out;
        for (std::size_t i = 0; i < container->ChildCount(); ++i)
            if (T* c = container->GetChild(i)->GetComponent<T>()) out.push_back(c);
        return out;
    }
    float Opacity() const { return panel->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    std::shared_ptr<CannedHelpCenterService> canned = std::make_shared<CannedHelpCenterService>(CannedHelpCenterService::Sample());
    Engine::GameObject* panel = nullptr;
    FaqController* controller = nullptr;
    FaqHelpCenter* faq = nullptr;
    int completions = 0, closes = 0;
    std::vector<std::string> mails;
};

}  // namespace Quenor::Ostrel::Testing
