// The mission center's two museum popups. The preview opens when a milestone is reached: the new
// museum grows out of the panel, names its owner, and is visited or sent to its slot on the map. The
// visitor museum shows one unlocked visitor's museum: owner, level, country, collection size and the
// newest painting, statue and artifact, each opening its room. Both fly the museum picture between a
// source and an end rectangle in world coordinates.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/events/MissionCenterService.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/PlainViewController.h"

// Forward declarations are enough here because the header holds these types only as pointers,
// references and shared_ptrs. A .cpp that creates one of them or calls into it has to include the
// full header.
class BaseButtonView;
class CountDownText;
class OpenMissionCenterMuseumPreviewSignal;
class OpenMissionCenterVisitorMuseumSignal;
class PaintingImage;
class QuenorTMP;
class RoomPopupModel;
class StatueImage;
namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

// The museum's flight between the rectangles and the fades around it.
class MissionCenterMuseumAnimator : public Engine::Component {
public:
    static constexpr float OpenDuration = 0.4f;
    static constexpr float CloseDuration = 0.35f;

    ::Fade* fade = nullptr;                        // the preview's backdrop
    Engine::CanvasGroup* fadeGroup = nullptr;      // the visitor museum's backdrop
    Engine::RectTransform* _museumRect = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    bool _matchSourceByHeight = false;
    bool visitor = false;   // the visitor museum's timing: its content waits for the museum

    // Each rectangle is passed as a center and a size in world units, so the numbers mean the same
    // whatever parent or scale the museum has. onComplete is taken by value and can therefore be
    // kept after the caller's own copy is gone.
    void PlayOpen(Engine::Vector3 sourceWorldCenter, Engine::Vector2 sourceWorldSize, Engine::Vector3 endWorldCenter,
                  Engine::Vector2 endWorldSize, bool skipFade, std::function<void()> onComplete);
    void PlayClose(std::function<void()> onComplete);
    void CaptureHome();
    void ApplySourceRect(Engine::Vector3 worldCenter, Engine::Vector2 worldSize);
    // Hands out a reference to the member, not a copy. A caller that keeps it sees whichever
    // sequence is stored there later.
    const Engine::Sequence& Running() const { return _sequence; }
    void Stop() { _sequence.Kill(); }
    // Disabling the component kills the running sequence, so a hidden museum is not moved or
    // scaled any further.
    void OnDisable() override { Stop(); }

private:
    Engine::CanvasGroup* FadeGroup() const;
    Engine::Vector3 _homeScale{1, 1, 1};
    Engine::Vector3 _homePosition{};
    // Starts false, which tells the default home values above (scale 1, position zero) from values
    // that were really captured.
    bool _captured = false;
    // The collapsed pose has its own pair of fields, so setting it does not overwrite the home
    // pose.
    Engine::Vector3 _collapsedScale{1, 1, 1};
    Engine::Vector3 _collapsedPosition{};
    Engine::Sequence _sequence;
};

// The preview's controller is typed on this interface and not on the concrete view, so another
// implementation can stand in for it. The raw pointers it returns carry no ownership.
class IMissionCenterMuseumPreviewView {
public:
    virtual ~IMissionCenterMuseumPreviewView() = default;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* VisitorButton() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual MissionCenterMuseumAnimator* Animator() const = 0;
    virtual void SetMuseum(std::shared_ptr<Engine::Sprite> sprite) = 0;
    // The rectangle comes back through the two reference parameters and the bool tells whether
    // there is one. Check the result before using center or size.
    virtual bool TryGetMuseumWorldRect(Engine::Vector3& center, Engine::Vector2& size) const = 0;
    // The time is in UTC. A local time passed here would shift the countdown by the time zone's
    // offset.
    virtual void StartCountdown(Engine::DateTime unlockTimeUtc) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetInfo(const std::string& text) = 0;
    virtual ::Fade* GetFade() const = 0;
};

// The parts are plain pointers that start null, and the getters return them as they are. A part
// that was not assigned therefore reaches the controller as null.
class MissionCenterMuseumPreviewView : public BasePopup, public IMissionCenterMuseumPreviewView {
public:
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* visitButton = nullptr;
    Engine::Image* museumImage = nullptr;
    MissionCenterMuseumAnimator* animator = nullptr;
    CountDownText* countDownText = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* infoText = nullptr;

    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* VisitorButton() const override { return visitButton; }
    QuenorTMP* InfoText() const override { return infoText; }
    MissionCenterMuseumAnimator* Animator() const override { return animator; }
    void SetMuseum(std::shared_ptr<Engine::Sprite> sprite) override;
    bool TryGetMuseumWorldRect(Engine::Vector3& center, Engine::Vector2& size) const override;
    void StartCountdown(Engine::DateTime unlockTimeUtc) override;
    void SetTitle(const std::string& text) override;
    void SetInfo(const std::string& text) override;
    ::Fade* GetFade() const override { return _fade; }
};

class MissionCenterMuseumPreviewViewController : public PlainViewController<IMissionCenterMuseumPreviewView>,
                                                 public Quenor::Kelvar::IInitializable,
                                                 public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MissionCenterMuseumPreviewViewController)

public:
    // Answers false to the base class, while this popup's backdrop is reached through the view's
    // own GetFade().
    bool hasFade() const override { return false; }
    void Initialize() override;
    void Build() override;
    void Dismiss() override;
    void OnOpen(OpenMissionCenterMuseumPreviewSignal& signal);
    void OpenVisitor();
    void ClosePopup();
    void CloseInstant();
    bool Closing() const { return _closing; }

private:
    void CloseInternal();
    void OnBackdrop();

    std::shared_ptr<MissionCenterService> _missionCenterService;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<InteractionManager> _interactionManager;
    // The two flags are not opposites. A new controller is closed (_closed is true) without being
    // on its way to closing (_closing is false).
    bool _closing = false;
    bool _closed = true;
    int _milestoneIndex = 0;
    std::string _entrySource;
    // Shared ownership keeps the sprite alive while the popup needs it, even after the signal that
    // delivered one has been released.
    std::shared_ptr<Engine::Sprite> _museumSprite;
    Engine::Vector3 _closeWorldCenter;
    Engine::Vector2 _closeWorldSize;
    bool _following = false;
    // A weak_ptr taken from this token expires when the controller is destroyed, so a delayed
    // callback that captured `this` can test it first. MissionCenterPanelViewController uses its
    // own _alive in that way; the lifetime matters there, not the number.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Names and headings are handed over as finished strings, so their wording is settled before the
// view sees them. SetLevel and SetTotalPieces take plain numbers and leave the formatting to the
// view.
class IMissionCenterVisitorMuseumView {
public:
    virtual ~IMissionCenterVisitorMuseumView() = default;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* PaintingButton() const = 0;
    virtual BaseButtonView* StatueButton() const = 0;
    virtual BaseButtonView* ArtifactButton() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetBust(const std::string& text) = 0;
    virtual void SetArtifact(const std::string& text) = 0;
    virtual void SetPainting(const std::string& text) = 0;
    virtual void SetTotalPieces(int count) = 0;
    virtual void SetCountry(const std::string& text) = 0;
    virtual void SetPageTitle(const std::string& text) = 0;
    virtual void SetMuseumTitle(const std::string& text) = 0;
    virtual void SetLatestAdditions(const std::string& text) = 0;
    virtual void SetLocationTitle(const std::string& text) = 0;
    virtual void SetArtworkCountTitle(const std::string& text) = 0;
    virtual void SetLevelTitle(const std::string& text) = 0;
    virtual void SetMuseum(std::shared_ptr<Engine::Sprite> sprite) = 0;
    virtual MissionCenterMuseumAnimator* Animator() const = 0;
    // The leading :: is needed. Inside this class PaintingImage names the method, which hides the
    // global class of the same name, and StatueImage below has the same clash.
    virtual ::PaintingImage* PaintingImage() const = 0;
    virtual ::StatueImage* StatueImage() const = 0;
    // The painting and the statue are reached through image components, but the artifact gets just
    // a rectangle. The controller keeps a separate GameObject for it.
    virtual Engine::RectTransform* ArtifactSlot() const = 0;
    virtual ::Fade* GetFade() const = 0;
};

// Headings and values are separate text fields, so a heading can be set once without touching the
// value beside it. As in the preview view, an unassigned part stays null.
class MissionCenterVisitorMuseumView : public BasePopup, public IMissionCenterVisitorMuseumView {
public:
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* paintingButton = nullptr;
    BaseButtonView* statueButton = nullptr;
    BaseButtonView* artifactButton = nullptr;
    QuenorTMP* levelText = nullptr;
    QuenorTMP* statueNameText = nullptr;
    QuenorTMP* artifactNameText = nullptr;
    QuenorTMP* paintingNameText = nullptr;
    QuenorTMP* totalPiecesText = nullptr;
    QuenorTMP* countryText = nullptr;
    QuenorTMP* pageTitleText = nullptr;
    QuenorTMP* museumTitleText = nullptr;
    QuenorTMP* latestAdditionsText = nullptr;
    QuenorTMP* locationTitleText = nullptr;
    QuenorTMP* levelTitleText = nullptr;
    QuenorTMP* artworkCountTitleText = nullptr;
    Engine::Image* museumImage = nullptr;
    MissionCenterMuseumAnimator* animator = nullptr;
    ::PaintingImage* paintingImage = nullptr;
    ::StatueImage* statueImage = nullptr;
    Engine::RectTransform* artifactSlot = nullptr;

    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* PaintingButton() const override { return paintingButton; }
    BaseButtonView* StatueButton() const override { return statueButton; }
    BaseButtonView* ArtifactButton() const override { return artifactButton; }
    void SetLevel(int level) override;
    void SetBust(const std::string& text) override;
    void SetArtifact(const std::string& text) override;
    void SetPainting(const std::string& text) override;
    void SetTotalPieces(int count) override;
    void SetCountry(const std::string& text) override;
    void SetPageTitle(const std::string& text) override;
    void SetMuseumTitle(const std::string& text) override;
    void SetLatestAdditions(const std::string& text) override;
    void SetLocationTitle(const std::string& text) override;
    void SetArtworkCountTitle(const std::string& text) override;
    void SetLevelTitle(const std::string& text) override;
    void SetMuseum(std::shared_ptr<Engine::Sprite> sprite) override;
    MissionCenterMuseumAnimator* Animator() const override { return animator; }
    ::PaintingImage* PaintingImage() const override { return paintingImage; }
    ::StatueImage* StatueImage() const override { return statueImage; }
    Engine::RectTransform* ArtifactSlot() const override { return artifactSlot; }
    ::Fade* GetFade() const override { return _fade; }
};

// OnOpen receives the signal that MissionCenterPanelViewController sends when the slot of a
// claimed museum is tapped on the map. Unlike the preview's controller, this one does not override
// hasFade(), so the base class's answer applies.
class MissionCenterVisitorMuseumViewController : public PlainViewController<IMissionCenterVisitorMuseumView>,
                                                 public Quenor::Kelvar::IInitializable,
                                                 public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MissionCenterVisitorMuseumViewController)

public:
    void Initialize() override;
    void Build() override;
    void Dismiss() override;
    void OnOpen(OpenMissionCenterVisitorMuseumSignal& signal);
    void SetupPaintingVisual(int i);
    void SetupStatueVisual(int i);
    void SetupArtifactVisual(int i);
    void OnPaintingButtonClicked();
    void OnStatueButtonClicked();
    void OnArtifactButtonClicked();
    void ClosePopup();
    bool Closing() const { return _closing; }
    int StatueBustId() const { return _statueBustId; }
    const std::string& ArtifactId() const { return _artifactId; }
    const std::string& PaintingId() const { return _paintingId; }
    Engine::GameObject* ArtifactObject() const { return _artifactObject; }
    // Seconds rounded to the nearest integer, ties to even.
    static int EngagedSeconds(double seconds);

private:
    void CloseInternal();
    void CleanupVisuals();
    void OnBackdrop();

    std::shared_ptr<MissionCenterService> _missionCenterService;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<InteractionManager> _interactionManager;
    // A raw pointer does not keep the object alive. Once the object is destroyed this has to be
    // cleared, or ArtifactObject() would hand out an address that no longer holds anything.
    Engine::GameObject* _artifactObject = nullptr;
    // A shared_ptr may be declared with the forward-declared type. A unique_ptr would need the
    // complete RoomPopupModel wherever the controller's destructor is compiled.
    std::shared_ptr<RoomPopupModel> _paintingModel;
    // StatueBustId() returns -1 until the controller assigns a value.
    int _statueBustId = -1;
    std::string _artifactId;
    std::string _paintingId;
    bool _closing = false;
    // Held as a double, so a length of time worked out from it keeps its fraction until
    // EngagedSeconds rounds it: 2.5 gives 2 and 3.5 gives 4.
    double _sessionStartTime = 0;
    // Three flags and not one, because the three buttons are independent and more than one room
    // can be opened during the same visit.
    bool _openedPaintingInfo = false;
    bool _openedStatueInfo = false;
    bool _openedArtifactInfo = false;
    bool _following = false;
};

class MissionCenterMuseumPreviewViewFactory : public Quenor::Kelvar::ObjectFactory<MissionCenterMuseumPreviewView>,
                                              public Quenor::Kelvar::IViewSource<IMissionCenterMuseumPreviewView> {
public:
    bool HasSafeArea = false;
    // Declaring Spawn here hides the overloads inherited from ObjectFactory, and the
    // using-declaration below brings them back. Without it a call with the base's own argument
    // type would no longer find its overload.
    IMissionCenterMuseumPreviewView* Spawn(Engine::RectTransform* parent) override;
    // Receives the interface, so the concrete view has to be recovered before its object can be
    // reached. MissionCenterPanelViewFactory does this with a dynamic_cast.
    void Despawn(IMissionCenterMuseumPreviewView* view) override;
    using Quenor::Kelvar::ObjectFactory<MissionCenterMuseumPreviewView>::Spawn;
};

class MissionCenterVisitorMuseumViewFactory : public Quenor::Kelvar::ObjectFactory<MissionCenterVisitorMuseumView>,
                                              public Quenor::Kelvar::IViewSource<IMissionCenterVisitorMuseumView> {
public:
    bool HasSafeArea = false;
    IMissionCenterVisitorMuseumView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IMissionCenterVisitorMuseumView* view) override;
    using Quenor::Kelvar::ObjectFactory<MissionCenterVisitorMuseumView>::Spawn;
};

// These lines only declare the types to the registry. Bases, interfaces and resolved fields belong
// in a LEXORA_TYPE block in a .cpp, as at the end of MissionCenterPanel.cpp.
LEXORA_DECLARE_TYPE(MissionCenterMuseumAnimator);
LEXORA_DECLARE_TYPE(IMissionCenterMuseumPreviewView);
LEXORA_DECLARE_TYPE(MissionCenterMuseumPreviewView);
LEXORA_DECLARE_TYPE(MissionCenterMuseumPreviewViewController);
LEXORA_DECLARE_TYPE(IMissionCenterVisitorMuseumView);
LEXORA_DECLARE_TYPE(MissionCenterVisitorMuseumView);
LEXORA_DECLARE_TYPE(MissionCenterVisitorMuseumViewController);
LEXORA_DECLARE_TYPE(MissionCenterMuseumPreviewViewFactory);
LEXORA_DECLARE_TYPE(MissionCenterVisitorMuseumViewFactory);
