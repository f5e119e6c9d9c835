/*
 * Builds the privacy notice in code and registers the consent templates. The builder takes its
 * texts from one policy prompt and leaves the two buttons in the popup component, whose Start
 * gives them their actions. Closing goes through PrivacyNoticeManager, so the popup itself keeps
 * no record of the answer.
 */
#include "framework/privacy/DefaultPrivacyPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/privacy/DefaultGdprPopup.h"
#include "framework/privacy/PreATTPopups.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/privacy/PrivacyNoticeManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

namespace {

using namespace Engine;
using namespace PopupLook;

void BuildNotice(GameObject& root) {
    Backdrop(root);
    PolicyPrompt prompt = MakePolicyPrompt();

    GameObject* card = Box("Card", &root, Vector2(0.5f, 0.5f), Vector2(900, 760), Vector2(0, 0))->GameObject();
    Card(card, Paper());
    Words(Box("Title", card, Vector2(0.5f, 1), Vector2(780, 220), Vector2(0, -160))->GameObject(), 46, Ink(), prompt.title);

    GameObject* policy = Box("PrivacyPolicy", card, Vector2(0.5f, 0.5f), Vector2(600, 90), Vector2(0, 40))->GameObject();
    policy->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));   // the whole line takes the tap
    // When the prompt has no separate link text, the title stands in, so that the tappable line is
    // not blank.
    Words(policy, 38, Link(), prompt.link.empty() ? prompt.title : prompt.link);
    RectTransform* underline = Box("Underline", policy, Vector2(0.5f, 0), Vector2(360, 4), Vector2(0, 14));
    underline->GameObject()->AddComponent<Image>()->SetColor(Link());

    Words(Box("Description", card, Vector2(0.5f, 0.5f), Vector2(780, 110), Vector2(0, -80))->GameObject(), 32, Ink(), prompt.description);

    auto* popup = root.AddComponent<DefaultPrivacyPopup>();
    // The click component sits on the same object as the transparent image, which gives the line
    // an area to tap beyond its letters.
    popup->_privacyPolicyButton = policy->AddComponent<PrivacyClick>();
    popup->_continueButton = Button("Continue", card, Vector2(520, 130), Vector2(0, -250), Accent(), Color(1, 1, 1, 1), prompt.button);
}

}  // namespace

void DefaultPrivacyPopup::Start() {
    // Neither handler captures the popup; both call static managers, so they do not depend on this
    // component's lifetime.
    if (_continueButton) _continueButton->Wire(_clickSound, [] { Internal::PrivacyNoticeManager::ClosePopup(); });
    if (_privacyPolicyButton) _privacyPolicyButton->Wire(_clickSound, [] { PrivacyManager::OpenPrivacyPolicyURL(); });
}

void PrivacyTemplates::Register() {
    // A template already registered under this name is kept. BaseGdprManager::OpenPopup calls
    // Register before each panel it creates, so a repeat must not replace anything.
    if (!Templates::Exists("OstrelPrivacyPopup")) Templates::Register("OstrelPrivacyPopup", &BuildNotice);
    DefaultGdprPopup::RegisterTemplate();
    RegisterPreATTTemplates();
}

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of DefaultPrivacyPopup.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(DefaultPrivacyPopup, "Quenor.Ostrel.Privacy.DefaultPrivacyPopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel::Privacy
