/*
 * Runs the painting card of the home page: it shows the current painting with its level count,
 * opens it in a zoom popup and animates the bar after a won level. HandleMenuStart opens the view
 * and lets Build fill it, then either ends the menu stream at once or hands a model to the
 * level-complete animator, whose end callback ends the stream. A refresh signal leads to Build
 * alone. Build and the animation both take their numbers from Current, so label and bar agree. The
 * installers and templates at the end register the controller and construct the view it expects.
 */
#include "game/menu/MenuPaintingViewController.h"

#include <algorithm>
#include <string>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelService.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaPopupTemplates.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "architecture/view/Button.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "engine/core/Debug.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/menu/MenuControllers.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

std::string ProgressText(int counted, int required) { return MainMenuStringFormatter::GetProgressText(counted, required); }

// Without a mapper the label is the bare number, so level 12 reads "12".
std::string LevelText(int level, const ILevelLoopMapper* mapper) {
    if (mapper) return MainMenuStringFormatter::GetLevelText(level, *mapper);
    return std::to_string(level);
}

}  // namespace

void MenuPaintingViewController::Initialize() {
    K::ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), 2);
    K::ContextExtensions::FollowEvent<RefreshMenuPaintingSignal>(this, KELVAR_BIND(this, OnRefresh));
}

void MenuPaintingViewController::Dismiss() {
    // An exception from unfollowing the stream is swallowed so that the rest of the teardown still
    // runs: the event and the helper's reference to the view must be released as well.
    try {
        K::ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    } catch (...) {
    }
    KelvarExtensions::TryUnfollowEvent<RefreshMenuPaintingSignal>(this, KELVAR_BIND(this, OnRefresh));
    // Build put this view into the shared helper for the menu's entrances. It has to be taken out
    // again, or the helper would go on pointing to a dismissed view.
    if (_animationComponentHelper) AnimationComponentHelper::Forget(_animationComponentHelper->menuPaintingView, view);
}

void MenuPaintingViewController::OnRefresh(RefreshMenuPaintingSignal&) { RefreshMenuPaintingView(); }

// A refresh refills the card without opening the view again and without playing the progress
// animation.
void MenuPaintingViewController::RefreshMenuPaintingView() { Build(); }

// Takes a snapshot of painting, count and total. With no manager it returns the defaults of Shown;
// with a manager but no progress, the count keeps its default.
MenuPaintingViewController::Shown MenuPaintingViewController::Current() const {
    Shown shown;
    if (!_metaProgressManager) return shown;
    shown.painting = _metaProgressManager->GetCurrentPainting();
    if (auto progress = _metaProgressManager->GetCurrentPaintingProgress()) shown.counted = progress->currentProgress;
    // At least 1, because Build and HandleMenuStart divide by this value. A painting with a total
    // of 0 is therefore treated as having one step.
    if (shown.painting) shown.required = std::max(shown.painting->TotalProgress(), 1);
    // Keeps the slider between 0 and 1 and the label in step with it: a count of 12 with a total
    // of 10 is shown as 10 of 10, and a negative count as 0. The total must be settled first, as
    // it is the upper bound.
    shown.counted = std::clamp(shown.counted, 0, shown.required);
    return shown;
}

// Fills the card from the current painting. It runs at menu start and again on each refresh
// signal, so it sets complete values rather than adjusting what is there. Missing view parts or
// missing data are logged and end the method early, leaving the card's contents as they were.
void MenuPaintingViewController::Build() {
    // A dynamic_cast of null gives null, so a missing view and a view of another type both end in
    // the error below.
    auto* card = dynamic_cast<MenuPaintingView*>(view);
    ExhibitElement* exhibit = card ? card->GetExhibitElement() : nullptr;
    PaintingOrientationHandler* painting = exhibit ? exhibit->Painting() : nullptr;
    PaintingInfo* info = exhibit ? exhibit->GetPaintingInfo() : nullptr;
    if (!card || !exhibit || !painting || !info) {
        // If the log reads "set" for all three parts, the missing one is the PaintingInfo, which
        // is checked but not listed.
        Engine::Debug::LogError(std::string("[MenuPaintingViewController] Broken view serialization on Build — skipping. ") + "view=" +
                                (card ? "set" : "null") + ", ExhibitElement=" + (exhibit ? "set" : "null") + ", " +
                                "Painting=" + (painting ? "set" : "null"));
        return;
    }
    // The card takes part in the menu's entrances even while it has no painting to show.
    if (_animationComponentHelper) _animationComponentHelper->menuPaintingView = view;
    auto current = _metaProgressManager ? _metaProgressManager->GetCurrentPainting() : nullptr;
    auto progress = _metaProgressManager ? _metaProgressManager->GetCurrentPaintingProgress() : nullptr;
    // Past this check the manager is known to exist, since current can be non-null only when it
    // does. That is why the sprite is fetched below without another test.
    if (!current || !progress) {
        Engine::Debug::LogError(std::string("[MenuPaintingViewController] Missing painting data on Build — skipping. painting=") +
                                (current ? current->Name() : "null") + ", progress=" + (progress ? "set" : "null"));
        return;
    }
    const Shown shown = Current();
    // A missing sprite doesn't stop the build: it is logged, and the texts, button and progress
    // are still set.
    if (auto sprite = _metaProgressManager->GetCurrentPaintingSprite())
        painting->SetMetaBackground(sprite, true, 0);
    else
        Engine::Debug::LogError("[MenuPaintingViewController] Missing painting sprite for movement " + current->MovementName() + " (" +
                                std::to_string(current->RoomId()) + "/" + std::to_string(current->ID()) + ")");
    info->SetTexts(current->Name(), current->Artist(), "");
    painting->GameObject()->SetActive(true);
    if (BaseButtonView* button = exhibit->PaintingButton()) {
        BaseButtonModel model(K::Callback<>([this] { OpenPaintingPopup(); }));
        button->InitializeButton(model);
        if (_interactionManager) _interactionManager->RegisterClickable(button, ClickCategory::Menu);
    }
    if (QuenorTMP* text = view->ProgressText()) text->SetText(ProgressText(shown.counted, shown.required));
    // The casts matter: in whole numbers 3 / 8 would be 0 and the bar would stay empty until the
    // last level, while as floats it gives 0.375.
    if (Engine::Slider* slider = view->ProgressSlider())
        slider->SetValue(static_cast<float>(shown.counted) / static_cast<float>(shown.required));
}

// Shows the painting in the zoom popup and hides it on the card meanwhile. A second tap while the
// popup is open does nothing.
void MenuPaintingViewController::OpenPaintingPopup() {
    if (_paintingPopupOpen || !view) return;
    ExhibitElement* exhibit = view->GetExhibitElement();
    PaintingOrientationHandler* painting = exhibit ? exhibit->Painting() : nullptr;
    if (!painting || !painting->RectTransform()) return;
    // Set only after the checks above. OnPaintingPopupClosed is what clears it, so setting it
    // before an early return would block later taps with no popup to close.
    _paintingPopupOpen = true;
    painting->GameObject()->SetActive(false);
    auto current = _metaProgressManager ? _metaProgressManager->GetCurrentPainting() : nullptr;
    // The request carries a callback to OnPaintingPopupClosed, which makes the card's painting
    // visible again. Without a current painting it is sent with zeros and an empty movement key
    // instead of failing.
    auto request = CollectibleZoomRequest::ForPainting(_metaProgressManager ? _metaProgressManager->GetCurrentPaintingSprite() : nullptr,
                                                       current && current->IsCollected(), current ? current->ID() : 0,
                                                       current ? current->RoomId() : 0, current ? current->MovementKey() : "", "main_menu",
                                                       [this] { OnPaintingPopupClosed(); });
    K::ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*painting->RectTransform(), request));
}

// The flag is cleared before the view is looked at, so the state is right even when the view is
// already gone.
void MenuPaintingViewController::OnPaintingPopupClosed() {
    _paintingPopupOpen = false;
    ExhibitElement* exhibit = view ? view->GetExhibitElement() : nullptr;
    if (PaintingOrientationHandler* painting = exhibit ? exhibit->Painting() : nullptr) painting->GameObject()->SetActive(true);
}

// Takes part in the menu's start and must end the stream once on either path. After a won level
// the bar moves one step first and the stream waits for it; otherwise the card is just built and
// the stream goes on at once.
void MenuPaintingViewController::HandleMenuStart(MenuStartStream& stream) {
    Open(true, 0);
    // The view is tested only after Open, the call that comes first on both paths. A missing
    // animator or state manager is treated like a start without a win.
    if (!view || !_levelCompleteMainMenuAnimator || !_gameStateManager || !_gameStateManager->IsLevelWon()) {
        Build();
        stream.End();
        return;
    }
    // Build comes before the animation so that the painting, texts and button are in place. The
    // animator then gets the old and new values as pairs.
    Build();
    const int level = PersistentDataService::GetInt("CurrentLevel");
    const Shown now = Current();
    // The saved progress already includes the win, so the old value is one less, but not below 0.
    // With 4 of 8 the bar runs from 3/8 = 0.375 to 0.5; with 0 of 8 both ends are 0 and it stays
    // put.
    const int before = std::max(now.counted - 1, 0);
    const float total = static_cast<float>(now.required);
    auto model = std::make_shared<MenuLevelProgressionModel>();
    model->PaintingSprite = _metaProgressManager ? _metaProgressManager->GetCurrentPaintingSprite() : nullptr;
    model->LevelDifficulty = _levelService ? _levelService->GetNextLevelDifficulty(level) : Difficulty::Normal;
    // CurrentLevel is the level to play next, so the label goes from the one before it to it: for
    // 12, from level 11 to level 12.
    model->LevelText = {LevelText(level - 1, _levelLoopMapper.get()), LevelText(level, _levelLoopMapper.get())};
    model->ProgressAmountText = {ProgressText(before, now.required), ProgressText(now.counted, now.required)};
    model->ProgressSliderAmount = {static_cast<float>(before) / total, static_cast<float>(now.counted) / total};
    // True only when this step fills the bar, for example 8 of 8.
    model->ProgressReachedEnd = now.counted == now.required;
    // A weak pointer, so the model stored in the animator doesn't keep the sound manager alive. If
    // the manager is gone when the callback runs, the sound is skipped.
    std::weak_ptr<SoundManager> sound = _soundManager;
    model->ProgressSoundCallback = [sound] {
        if (auto s = sound.lock()) s->PlayProgressBar();
    };
    // The stream goes on when the entrance ends (a tap on play completes it, so it always ends).
    MenuStartStream* running = &stream;
    // Shared by all copies of the callback, so the stream is ended once even if the animation
    // reports its end twice: exchange sets the flag and returns the old value, and a second call
    // leaves early. The callback runs after this method may have returned, so the stream has to
    // outlive the animation.
    auto ended = std::make_shared<bool>(false);
    model->AnimationEndCallback = [this, running, ended] {
        if (std::exchange(*ended, true)) return;
        running->End();
    };
    // The animator may still be running an earlier entrance. Stop that first, then replace the
    // model, helper and link target, and only then call Animate, which needs all three.
    _levelCompleteMainMenuAnimator->KillAnimations();
    _levelCompleteMainMenuAnimator->menuLevelProgressionModel = model;
    _levelCompleteMainMenuAnimator->animationComponentHelper = _animationComponentHelper.get();
    _levelCompleteMainMenuAnimator->SetLinkTarget(view->ViewObject());
    _levelCompleteMainMenuAnimator->Animate();
    // A running progressive-mission event reads the flag too: its menu controller clears it after its claim.
    if (!_progressiveMissionService || _progressiveMissionService->GetActiveEvent() == ActiveEvent::None) _gameStateManager->SetIsLevelWon(false);
}

void MenuPaintingInstaller::Install(K::Context& c) {
    auto meta = RCService::GetMetaConfig();
    // With a missing or inactive meta config no controller is registered, so nothing follows the
    // menu stream or fills the card.
    if (meta && meta->isActive) c.Register<MenuPaintingViewController>().FromNew().ToSelf().NonLazy();
}

void MenuPaintingMonoInstaller::Install(K::Context& c) {
    // The view factory is registered whatever the meta config says; only the controller depends on
    // it.
    c.RegisterFactory<MenuPaintingViewFactory>(_menuPaintingView).To<K::IViewSource<IMenuPaintingView>>();
}

// ---- Template ----

namespace {

using namespace TemplateBuilders;

// In the home page's middle, between the counters and the play button: the painting in its gilt
// frame, its name and artist, and the bar of won levels with its count.
void BuildView(GameObject& root) {
    // The fields assigned in this function are what the controller reads later. If the exhibit,
    // its painting or its info were left unset, Build would log an error and leave the card
    // unfilled.
    Place(&root, {0.5f, 0.5f}, {0, 118}, {260, 272});
    auto* view = root.AddComponent<MenuPaintingView>();
    view->canvasGroup = root.AddComponent<Engine::CanvasGroup>();
    Stretch(Sliced("Card", &root, "panel_frame", 1.6f)->GameObject());

    auto* exhibitObject = GameObject::Create("ExhibitElement", &root);
    auto* exhibitRect = Place(exhibitObject, {0.5f, 1}, {0, -96}, {232, 164});
    auto* exhibit = exhibitObject->AddComponent<ExhibitElement>();
    exhibit->_rectTransform = exhibitRect;
    auto* frame = Sliced("Frame", exhibitObject, "painting_frame", 1.0f);
    Stretch(frame->GameObject());
    exhibit->_frameRectTransform = RectTransform::Ensure(frame->GameObject());
    auto* paintingObject = GameObject::Create("Painting", exhibitObject);
    auto* painting = paintingObject->AddComponent<PaintingOrientationHandler>();
    painting->_rectTransform = Stretch(paintingObject, 14);
    painting->_canvasGroup = paintingObject->AddComponent<Engine::CanvasGroup>();
    painting->_frameImage = frame;
    // Has to come before ButtonOn: nothing else here sets _artworkImage, the image the button is
    // put on.
    MetaPopupTemplates::ArtworkWithShine(painting, 40, 136);
    exhibit->_paintingButton = ButtonOn<BaseButtonView>(painting->_artworkImage);
    exhibit->_painting = painting;
    exhibit->_paintingRectTransform = painting->_rectTransform;

    // The component sits on the exhibit, but its two labels are children of the card's root, so
    // moving or scaling the exhibit leaves the name and artist in place.
    auto* info = exhibitObject->AddComponent<PaintingInfo>();
    info->_paintingNameText = BoxedLabel("Name", "Text", &root, {0, -72}, {240, 26}, 19, Hex("#2B2B2B"), 3);
    info->_artistNameText = BoxedLabel("Artist", "Text", &root, {0, -94}, {240, 18}, 13, Hex("#2F7F86"), 0);
    exhibit->_paintingInfo = info;

    // The bar: a pale gold track filled in gold, the count beside it.
    auto* track = Sliced("ProgressTrack", &root, "panel_frame", 6, Hex("#F2E3C2"));
    Place(track->GameObject(), {0.5f, 0}, {-22, 24}, {176, 14});
    auto* fill = Sliced("Fill", track->GameObject(), "panel_frame", 6, Hex("#D9A441"));
    auto* fillRect = RectTransform::Ensure(fill->GameObject());
    // The left-middle pivot and the zero size and offset give the fill no extent of its own; the
    // slider that receives this rect below decides how far it reaches.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    fillRect->SetAnchoredPosition({0, 0});
    auto* slider = track->GameObject()->AddComponent<Engine::Slider>();
    // The slider only displays progress. Players can't drag it, and with no transition it doesn't
    // take on a disabled look.
    slider->SetInteractable(false);
    slider->SetTransition(Engine::Selectable::Transition::None);
    slider->SetFillRect(fillRect);
    // Starts empty; Build sets the real value.
    slider->SetValue(0);
    view->progressSlider = slider;
    view->progressText = BoxedLabel("ProgressText", "Text", &root, {92, -112}, {56, 22}, 16, Hex("#2B2B2B"), 2);
    view->exhibitElement = exhibit;
    view->painting = painting;
}

}  // namespace

void MenuPaintingTemplates::Register() {
    // The view is registered before the context template, whose builder looks it up by this key.
    Engine::Templates::Register(View, BuildView);
    Engine::Templates::Register(Context, [](GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->AddInstaller(K::ClassTypeReference::Of<MenuPaintingInstaller>());
        auto* mono = root.AddComponent<MenuPaintingMonoInstaller>();
        GameObject* original = Engine::Templates::Get(View);
        // The lookup runs when a context is built. If there is no view template, the installer is
        // left with a null view.
        mono->_menuPaintingView = original ? original->GetComponent<MenuPaintingView>() : nullptr;
        context->AddMonoInstaller(mono);
    });
}

// Type descriptions of MenuPaintingViewController.h.
LEXORA_TYPE(MenuPaintingViewController, "MenuPaintingViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMenuPaintingView>>();
    // The services the controller uses are listed here with a resolve mark. _paintingPopupOpen is
    // absent because it is the controller's own state.
    LEXORA_FIELD(_levelCompleteMainMenuAnimator).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_gameStateManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelLoopMapper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    // The three fields marked false are ones the code above can do without: no manager means no
    // painting data, no mission service lets the won flag be cleared at once, and no interaction
    // manager skips registering the button. Keep those null checks.
    LEXORA_FIELD(_metaProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_progressiveMissionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
// Names the same interface that MenuPaintingMonoInstaller binds the factory to, so the two have to
// change together.
LEXORA_TYPE(MenuPaintingViewFactory, "MenuPaintingViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IMenuPaintingView>>(); }
LEXORA_TYPE(MenuPaintingInstaller, "MenuPaintingInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(MenuPaintingMonoInstaller, "MenuPaintingMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
