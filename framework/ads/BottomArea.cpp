/*
 * Builds and sizes the strips that keep the bottom of the screen free for a banner, and tells
 * listeners how much is taken. The constructor makes both strips hidden and prepares the touch
 * blocker; Activate then sizes the safe strip and announces the heights, while SetBannerArea sizes
 * the banner strip and creates or destroys the blocker. Deactivate collapses the safe strip, hides
 * both and announces zeros. The current area, the active flag and the visibility listeners live in
 * one shared state, so listeners may register before an area exists and stay when it is destroyed.
 */
#include "framework/ads/BottomArea.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/PenaltySkin.h"
#include "framework/core/BaseBottomAreaBlocker.h"
#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"
#include "framework/core/NativeData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "framework/core/UIElements.h"
#include "framework/core/UiBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Monetization {

namespace {

using Engine::Vector2;

constexpr const char* TAG = "BNR";

// The instance pointer does not own the area; the destructor clears it.
struct AreaState {
    BottomArea* instance = nullptr;
    bool isActive = false;
    ListenerList<float, float> onVisibilityChanged;
};

// Built on first use, so a listener may register at any point of start-up.
AreaState& S() {
    static AreaState state;
    return state;
}

float ScreenW() { return static_cast<float>(Engine::Application::ScreenWidth()); }
// At least 1, because relative heights divide by it.
float ScreenH() { return std::max(1.0f, static_cast<float>(Engine::Application::ScreenHeight())); }
// In screen pixels: callers add it to pixel heights, or divide it by the canvas scale to get
// canvas units.
float BottomInset() { return NativeData::SafeArea().y; }

// With the strip's own scale reset to 1, its lossy scale is that of its parents alone: screen
// pixels per canvas unit. A scale of zero or less is answered as 1, since callers divide by it.
float CanvasScale(Engine::RectTransform* strip) {
    strip->SetLocalScale(Engine::Vector3(1, 1, 1));
    Engine::Canvas::ForceUpdateCanvases();   // the canvas scale of the screen as it is now
    const float s = strip->LossyScale().y;
    return s > 0 ? s : 1.0f;
}

// Measured from the laid-out strip rather than computed, so it must be read after the offsets are
// set. A strip 168 pixels high on a 1920 pixel screen gives 0.0875.
float RecordedHeight(Engine::RectTransform* strip) {
    const auto corners = strip->GetWorldCorners();
    return (corners[1].y - corners[0].y) / ScreenH();
}

// Spans the full width with its pivot on the bottom edge, so added height grows upwards. The
// height is zero until the first Resize.
Engine::RectTransform* BottomStrip(Engine::GameObject& root) {
    auto* rect = Engine::RectTransform::Ensure(&root);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    rect->SetPivot(Vector2(0.5f, 0));
    rect->SetSizeDelta(Vector2(0, 0));
    return rect;
}

// Forwards a tap to the strip. The area is assigned after the component is added, hence the null
// check.
class CloseButtonClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    BannerArea* area = nullptr;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (area) area->OnButtonClick();
    }
};

// The framework's strips: the safe strip with its house banners, the banner strip with its close
// button at the top right corner.
void BuildSafeArea(Engine::GameObject& root) {
    auto* safe = root.AddComponent<SafeArea>();
    safe->_rectTransform = BottomStrip(root);
    auto* skinRect = UiBuilders::Child("PenaltySkin", &root);
    // Pinned to the strip's top edge with its pivot there, the skin hangs 150 units down and keeps
    // that height whatever the strip's own size.
    skinRect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    skinRect->SetPivot(Vector2(0.5f, 1));
    skinRect->SetSizeDelta(Vector2(0, 150));
    auto* skin = skinRect->GameObject()->AddComponent<PenaltySkin>();
    // Each house banner fills the skin and starts hidden; ChangeSkin decides which one is turned
    // on.
    auto house = [&](const char* name, unsigned rgb, const char* words) {
        auto* rect = UiBuilders::Child(name, skinRect->GameObject());
        rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        rect->SetSizeDelta(Vector2(0, 0));
        // Unpacks 0xRRGGBB into channels from 0 to 1: 0x2F7F86 gives 47, 127 and 134, about 0.18,
        // 0.50 and 0.53.
        rect->GameObject()->AddComponent<Engine::Image>()->SetColor(
            Engine::Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1));
        auto* label = UiBuilders::Child("Label", rect->GameObject());
        label->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        label->SetSizeDelta(Vector2(0, 0));
        UiBuilders::Words(label->GameObject(), 44, Engine::Color(1, 1, 1, 1), Engine::HorizontalAlignment::Center)->SetText(words);
        rect->GameObject()->SetActive(false);
        return rect->GameObject();
    };
    skin->_softBanner = house("SoftBanner", 0x2F7F86, "Lexora");
    skin->_hardBanner = house("HardBanner", 0xD9A441, "Lexora");
    skinRect->GameObject()->SetActive(false);
    safe->_penaltySkin = skin;
}

void BuildBannerArea(Engine::GameObject& root) {
    auto* area = root.AddComponent<BannerArea>();
    area->_rectTransform = BottomStrip(root);
    area->_bg = root.AddComponent<Engine::Image>();
    area->_bg->SetColor(Engine::Color(0, 0, 0, 0));
    // The background only paints; it must not take touches.
    area->_bg->SetRaycastTarget(false);
    auto* close = UiBuilders::Child("CloseButton", &root);
    // Anchored to the strip's top right corner with the pivot at its own bottom right, so the
    // button stands above the strip and does not cover the banner.
    close->SetAnchors(Vector2(1, 1), Vector2(1, 1));
    close->SetPivot(Vector2(1, 0));
    close->SetSizeDelta(Vector2(64, 64));
    auto* image = close->GameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get("icon_close"));
    image->SetColor(Engine::Color(0.54f, 0.58f, 0.65f, 1));
    close->GameObject()->AddComponent<CloseButtonClick>()->area = area;
    close->GameObject()->SetActive(false);
    area->_closeButtonObj = close->GameObject();
}

// Null when there is no canvas, no name or no such template. The area then works without that
// strip, which is why later uses test the pointer.
Engine::GameObject* Instantiate(const std::string& templateName) {
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    if (!canvas || templateName.empty() || !Engine::Templates::Exists(templateName)) return nullptr;
    return Engine::Templates::Instantiate(templateName, canvas);
}

}  // namespace

// Scales the banner to the full screen width and converts pixels to canvas units. With a 1080 x
// 1920 screen, a 320 x 50 banner, scale 1.5 and an inset of 60: 1080 / 320 * 50 = 168.75 pixels,
// or 112.5 units; the answer is 168.75 / 1920, about 0.088, and the strip then grows by 60 / 1.5 =
// 40 units to 152.5. A width of zero gives a height of zero instead of a division by zero.
float SizeStripForBanner(Engine::RectTransform* strip, BannerSize size) {
    const float s = CanvasScale(strip);
    const float b = size.width > 0 ? ScreenW() / size.width * size.height / s : 0.0f;
    strip->SetOffsetMin(Vector2(0, 0));
    strip->SetOffsetMax(Vector2(0, b));
    const float relative = RecordedHeight(strip);
    // The inset lies under the banner; it is not part of the recorded height.
    strip->SetSizeDelta(Vector2(strip->SizeDelta().x, strip->SizeDelta().y + BottomInset() / s));
    return relative;
}

// ---- the safe strip ----

void SafeArea::Init(const BannerBackgroundConfig& config) {
    _softPenaltyActive = config.softPenalty;
    _hardPenaltyActive = config.hardPenalty;
}

// For an empty size the recorded height becomes 0, though the strip itself stays as tall as the
// inset.
void SafeArea::Resize(BannerSize size) {
    if (_rectTransform) relativeHeight = SizeStripForBanner(_rectTransform, size);
}

// Red and Black prefer the hard banner and fall back to the soft one when only that is configured.
// Yellow knows only the soft one, so with just the hard penalty enabled it shows nothing.
void SafeArea::ChangeSkin(Penalty penalty) {
    if (!_penaltySkin) return;
    const bool red = penalty == Penalty::Red || penalty == Penalty::Black;
    if (red && _hardPenaltyActive) _penaltySkin->ActivateHardBanner();
    else if ((red || penalty == Penalty::Yellow) && _softPenaltyActive) _penaltySkin->ActivateSoftBanner();
    else _penaltySkin->DeactivateAll();
}

// ---- the banner strip ----

void BannerArea::Init(const BannerBackgroundConfig& config) {
    Engine::Color color(0, 0, 0, 0);
    if (!Engine::ColorUtility::TryParseHtmlString(config.color, color)) {
        Log::Warning(TAG, "The banner background colour \"" + config.color + "\" does not parse; the strip stays transparent");
        color = Engine::Color(0, 0, 0, 0);
    }
    if (_bg) _bg->SetColor(color);
    // The button is visible only while someone listens to it, the same rule the add and remove
    // operations keep.
    if (_closeButtonObj) _closeButtonObj->SetActive(_closeButtonPress.Count() > 0);
}

void BannerArea::Resize(BannerSize size) {
    if (!_rectTransform) return;
    // SizeStripForBanner would leave an empty strip as tall as the inset; here it collapses
    // completely.
    if (Engine::Mathf::Approximately(size.height, 0)) {
        _rectTransform->SetOffsetMin(Vector2(0, 0));
        _rectTransform->SetOffsetMax(Vector2(0, 0));
        _rectTransform->SetSizeDelta(Vector2(_rectTransform->SizeDelta().x, 0));
        return;   // keeps the height it recorded last
    }
    relativeHeight = SizeStripForBanner(_rectTransform, size);
}

void BannerArea::OnButtonClick() { ListenerControlExtensions::SafeInvoke(_closeButtonPress); }

// ---- the blocked area ----

void BlockedArea::Init() {
    const float height = _blockedAreaConfig.height;
    // A type outside the known ones leaves _getHeight empty, so Height() answers 0 and SetActive
    // does nothing.
    switch (static_cast<BlockedAreaType>(_blockedAreaConfig.heightType)) {
        case BlockedAreaType::PixelBased: _getHeight = [height] { return static_cast<int>(height); }; break;
        case BlockedAreaType::SafeAreaBased: _getHeight = [] { return static_cast<int>(BottomInset()); }; break;
        // A fraction of the screen height: 0.05 of 1920 gives 96 pixels.
        case BlockedAreaType::RatioBased: _getHeight = [height] { return static_cast<int>(height * ScreenH()); }; break;
        case BlockedAreaType::BannerRelativeRatio:
            // Reads the safe strip on every call, as its height changes with the banner. An inset
            // of 60, a strip of 168.75 pixels and a factor of 1 give 228.75, cut to 228.
            _getHeight = [height] { return static_cast<int>(BottomInset() + BottomArea::RelativeSafeHeight() * ScreenH() * height); };
            break;
        default: return;   // no blocker
    }
    // The banner-relative rule cannot be judged yet, since the strip has no height before
    // Activate, so it gets its blocker regardless. The other rules must give a positive height
    // now.
    if (_blockedAreaConfig.heightType == static_cast<int>(BlockedAreaType::BannerRelativeRatio) || _getHeight() > 0)
        _blocker = ReflectionHelper::GetServiceInstance<BaseBottomAreaBlocker>();
}

void BlockedArea::SetActive(bool isActive) {
    if (!_blocker) return;
    // The height is taken once, at this moment; a later change reaches the blocker only through
    // another call.
    if (isActive) _blocker->Create(Height());
    else _blocker->Destroy();
}

float BlockedArea::GetBannerRelativeHeight() const { return static_cast<float>(Height()) / ScreenH(); }

// ---- the bottom area ----

void BottomArea::RegisterTemplates() {
    // The check lets this run for every new area, and keeps a template already registered under
    // the same name.
    if (!Engine::Templates::Exists("OstrelSafeArea")) Engine::Templates::Register("OstrelSafeArea", &BuildSafeArea);
    if (!Engine::Templates::Exists("OstrelBannerArea")) Engine::Templates::Register("OstrelBannerArea", &BuildBannerArea);
}

BottomArea::BottomArea() {
    // A newer area replaces the earlier one as current without destroying it.
    S().instance = this;
    const BannerBackgroundConfig background = BannerConfig::BannerBackground();
    // A failure here must not leave the constructor: a strip that was not made stays null, one
    // already made is kept, and the blocker is still set up below.
    try {
        RegisterTemplates();
        const auto resources = ResourceData::Instance();
        // The banner strip first: the safe strip with its house banners draws over it.
        if (Engine::GameObject* go = resources ? Instantiate(resources->BannerArea) : nullptr) {
            _bannerArea = go->GetComponent<BannerArea>();
            go->SetActive(false);
        }
        if (Engine::GameObject* go = resources ? Instantiate(resources->SafeArea) : nullptr) {
            _safeArea = go->GetComponent<SafeArea>();
            go->SetActive(false);
        }
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The bottom strips could not be made: ") + e.what());
    }
    if (_safeArea) _safeArea->Init(background);
    if (_bannerArea) _bannerArea->Init(background);
    _blockedArea = std::make_unique<BlockedArea>(BannerConfig::Blocker());
    _blockedArea->Init();
}

BottomArea::~BottomArea() {
    // The listener points at the safe strip, so it has to go before the strip is destroyed.
    if (_safeArea) PenaltyManager::RemovePersistentListener(Listener<Penalty>(_safeArea, &SafeArea::ChangeSkin));
    for (Engine::Component* strip : {static_cast<Engine::Component*>(_safeArea), static_cast<Engine::Component*>(_bannerArea)})
        if (strip) Engine::Destroy(strip->GameObject());
    // An older area destroyed after its successor was made must not clear the successor's state.
    if (S().instance != this) return;
    S().instance = nullptr;
    S().isActive = false;
}

BottomArea* BottomArea::Current() { return S().instance; }
bool BottomArea::IsActive() { return S().isActive; }
bool BottomArea::Active() const { return S().instance == this && S().isActive; }

// While active, a further call is ignored, its size included; a new size takes effect only after
// Deactivate.
void BottomArea::Activate(BannerSize size) {
    if (S().isActive) return;
    S().isActive = true;
    if (_bannerArea) _bannerArea->GameObject()->SetActive(true);
    if (_safeArea) {
        _safeArea->GameObject()->SetActive(true);
        _safeArea->Resize(size);
        // Brings the skin up to the present penalty, because the listener added below is there for
        // later changes.
        _safeArea->ChangeSkin(PenaltyManager::Status());
    }
    // Sent after the safe strip was sized, so listeners get its new height. The banner height is
    // the one its last Resize recorded.
    S().onVisibilityChanged.Invoke(RelativeSafeHeight(), RelativeBannerHeight());
    if (_safeArea) PenaltyManager::AddPersistentListener(Listener<Penalty>(_safeArea, &SafeArea::ChangeSkin));
}

void BottomArea::Deactivate() {
    if (!S().isActive) return;
    S().isActive = false;
    _bannerVisible = false;
    if (_safeArea) {
        // Resets the recorded safe height, so RelativeSafeHeight() also answers 0 while the area
        // is hidden.
        _safeArea->Resize({0, 0});
        _safeArea->GameObject()->SetActive(false);
    }
    if (_bannerArea) _bannerArea->GameObject()->SetActive(false);
    S().onVisibilityChanged.Invoke(0.0f, 0.0f);
    // Removal relies on a listener built from the same object and method comparing equal to the
    // one Activate added.
    if (_safeArea) PenaltyManager::RemovePersistentListener(Listener<Penalty>(_safeArea, &SafeArea::ChangeSkin));
}

// Visibility listeners are not told of this change. A banner-relative blocker takes its height
// from the safe strip, so Activate has to come first.
void BottomArea::SetBannerArea(bool isActive, BannerSize size) {
    _bannerVisible = isActive;
    _bannerSize = size;
    if (_bannerArea) _bannerArea->Resize(size);
    _blockedArea->SetActive(isActive);
}

float BottomArea::RelativeSafeHeight() {
    auto* a = S().instance;
    return a && a->_safeArea ? a->_safeArea->relativeHeight : 0.0f;
}

float BottomArea::RelativeBannerHeight() {
    auto* a = S().instance;
    return a && a->_bannerArea ? a->_bannerArea->relativeHeight : 0.0f;
}

void BottomArea::AddListener(Listener<float, float> listener) { S().onVisibilityChanged.AddListener(std::move(listener)); }
void BottomArea::RemoveListener(const Listener<float, float>& listener) { S().onVisibilityChanged.RemoveListener(listener); }
void BottomArea::AddPersistentListener(Listener<float, float> listener) {
    S().onVisibilityChanged.AddPersistentListener(std::move(listener));
}
void BottomArea::RemovePersistentListener(const Listener<float, float>& listener) {
    S().onVisibilityChanged.RemovePersistentListener(listener);
}

void BottomArea::AddCloseButtonListener(Listener<> listener) {
    auto* a = S().instance;
    if (!a) throw std::logic_error("The bottom area does not exist");
    // Without a banner strip there is no button, and the listener is dropped silently.
    if (!a->_bannerArea) return;
    if (a->_bannerArea->_closeButtonObj) a->_bannerArea->_closeButtonObj->SetActive(true);
    a->_bannerArea->_closeButtonPress.Add(std::move(listener));
}

void BottomArea::RemoveCloseButtonListener(const Listener<>& listener) {
    auto* a = S().instance;
    if (!a) throw std::logic_error("The bottom area does not exist");
    if (!a->_bannerArea) return;
    a->_bannerArea->_closeButtonPress.Remove(listener);
    // Counted after the removal, so the button disappears with its last listener.
    if (a->_bannerArea->_closeButtonPress.Count() == 0 && a->_bannerArea->_closeButtonObj)
        a->_bannerArea->_closeButtonObj->SetActive(false);
}

// Only sends the zeros: the active flag and the recorded heights stay, so RelativeSafeHeight()
// still answers the true value afterwards.
void BottomArea::TriggerVisibilityChanged() {
    Engine::Debug::Log("TriggerVisibilityChanged");
    auto plain = S().onVisibilityChanged.Plain();
    ListenerControlExtensions::SafeInvoke(plain, 0.0f, 0.0f);
}

void BottomArea::ResetListeners() {
    S().onVisibilityChanged.Clear();
    // The current area stays registered; with the flag down, its next Activate runs in full again.
    S().isActive = false;
}

}  // namespace Quenor::Ostrel::Monetization

// Type descriptions of BottomArea.h.
namespace Quenor::Ostrel::Monetization {
LEXORA_TYPE(SafeArea, "Quenor.Ostrel.Monetization.SafeArea") { t.Base<Engine::Component>(); }
LEXORA_TYPE(BannerArea, "Quenor.Ostrel.Monetization.BannerArea") { t.Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel::Monetization
