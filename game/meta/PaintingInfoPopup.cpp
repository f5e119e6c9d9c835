/*
 * Runs the popup that shows one painting with its texts. A signal opens it and starts a timer; the
 * controller then looks the painting up by movement, room and painting index, fills the image and
 * buttons, and plays the appearance. Closing stops the timer, logs the seconds and plays the
 * closing animation before the popup really closes. The art id built on opening is kept for the
 * share button.
 */
#include "game/meta/PaintingInfoPopup.h"

#include <cstdint>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AnalyticsCatalogue.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/services/SoundManager.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/ui/text/EngagedTimer.h"
#include "framework/core/Localization.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

// The leading :: is needed to reach the free function; without it the name would resolve to this
// method, which takes other arguments.
void PaintingInfoPopupView::SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) {
    ::SaveOrShareImage(_uiCaptureAndShare, _sharePauseTracker, nullptr, artId, shareText, imageName);
}

// Constructor and destructor are defined here, where EngagedTimer is a complete type, because the
// header only declares it and holds it in a unique_ptr.
PaintingInfoPopupViewController::PaintingInfoPopupViewController() = default;
PaintingInfoPopupViewController::~PaintingInfoPopupViewController() = default;

void PaintingInfoPopupViewController::OnInitialize() {
    // Without a MonoActionService there is no timer; later uses test for that, and the logged time
    // is then 0.
    if (MonoActionService* mono = MonoActionService::Instance()) _timer = std::make_unique<EngagedTimer>(*mono);
}

void PaintingInfoPopupViewController::Build() {
    if (!view || !view->GetFade() || !view->GetFade()->button) return;
    // A tap on the backdrop skips the appearance; it does not close the popup.
    view->GetFade()->button->ButtonClickEvent += K::Callback<>([this] { SkipMainAnimation(); });
}

// Null both when there is no view and when its image is of another kind, so callers test the
// result.
PaintingImage* PaintingInfoPopupViewController::Painting() const {
    return view ? dynamic_cast<PaintingImage*>(view->Image()) : nullptr;
}

void PaintingInfoPopupViewController::OnSignal(OpenPaintingInfoSignal& signal) {
    Open(true, 0);
    if (_timer) _timer->Start();
    if (!view) return;
    const PaintingInfoModel empty;
    // A signal without a model is read as a default one. The reference needs a named object to
    // bind to, which is why `empty` exists.
    const PaintingInfoModel& model = signal.Model ? *signal.Model : empty;
    std::shared_ptr<MetaPainting> painting;
    // Any missing step of the lookup leaves `painting` null; the popup still opens, with blank
    // texts.
    if (auto dict = _collectionLoader ? _collectionLoader->MovementDict() : nullptr)
        if (auto movement = dict->Find(model.MovementIndex))
            if (auto room = movement->GetRoomByID(model.RoomIndex)) painting = room->GetPaintingByID(model.PaintingIndex);
    // Indices 2, 5 and 3 give "2_5_3". The separators keep 1, 23 apart from 12, 3.
    _artId = std::to_string(model.MovementIndex) + "_" + std::to_string(model.RoomIndex) + "_" + std::to_string(model.PaintingIndex);
    if (PaintingImage* image = Painting()) image->Setup(model.Sprite, model.Pattern.get());

    // The handlers hold the sound manager weakly, so buttons do not keep it alive; once it is
    // gone, presses are silent.
    std::weak_ptr<SoundManager> sound = _soundManager;
    auto withSounds = [sound](BaseButtonModel& m) {
        m.OnPress += K::Callback<>([sound] {
            if (auto s = sound.lock()) s->PlayButtonPressSound();
        });
        m.OnRelease += K::Callback<>([sound] {
            if (auto s = sound.lock()) s->PlayButtonReleaseSound();
        });
    };
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel m(K::Callback<>([this] { OnCloseClicked(); }));
        withSounds(m);
        close->InitializeButton(m);
    }
    if (BaseButtonView* share = view->ShareButton()) {
        // _artId is read at the tap, so sharing uses the id of the latest signal.
        BaseButtonModel m(K::Callback<>([this] {
            if (view) view->SaveOrShareImage(_artId, ShareText, "painting_share");
        }), Quenor::Ostrel::Localization::GetText("Share"));
        withSounds(m);
        share->InitializeButton(m);
    }
    CollectibleInfoSectionData data;
    if (painting) {
        data.Name = painting->Name();
        data.Artist = painting->Artist();
        data.Body = painting->Description();
        data.Date = painting->Date();
    }
    PlayAppear(data);
}

void PaintingInfoPopupViewController::OnCloseClicked() {
    const int seconds = _timer ? _timer->Stop() : 0;
    Quenor::Ostrel::Analytics::LogEvent(Quenor::Ostrel::AnalyticsEvents::TimeSpentOnPaintingInfoPopup,
                                        {{"seconds", static_cast<std::int32_t>(seconds)}});
    // Close is passed as a callback so that the view stays until its closing animation is done.
    PlayClose([this] { Close(); });
}

void PaintingInfoPopupViewController::OnAppearComplete() {
    // The shine waits for the appearance to finish.
    if (PaintingImage* image = Painting()) image->StartLoopingShine();
}

// Type descriptions of PaintingInfoPopup.h.
LEXORA_TYPE(IPaintingInfoPopupView, "IPaintingInfoPopupView") { t.NoFactory(); }
LEXORA_TYPE(PaintingInfoPopupView, "PaintingInfoPopupView") { t.Base<BasePopup>().Interface<IPaintingInfoPopupView>(); }
LEXORA_TYPE(PaintingInfoPopupViewFactory, "PaintingInfoPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IPaintingInfoPopupView>>();
}
LEXORA_TYPE(PaintingInfoPopupViewController, "PaintingInfoPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IPaintingInfoPopupView>>();
    // Both services are tested before use, so the popup also works without them, silent or without
    // texts.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
