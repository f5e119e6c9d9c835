// The appear, cross-fade and close animations of an exhibit's text section and of the info and claim
// popups around it. Each returns the tween sequence it starts; a section keeps its own running one.
#pragma once

#include <functional>
#include <optional>

#include "engine/tween/Tween.h"
#include "game/meta/CollectibleInfoSection.h"

namespace Engine {
class CanvasGroup;
}
class BaseButtonView;
class Fade;
class ICollectibleImage;
class ViewportDragHandler;

enum class SectionAppearStyle { Fade = 0, Typewriter = 1 };

class CollectibleInfoSectionAnimator {
public:
    // Times in seconds, rises in UI units.
    struct AnimationConfig {
        float NameDuration = 1.0f, NameDelay = 0.1f;
        float ArtistDuration = 0, ArtistDelay = 0;
        float BodyDuration = 1.0f, BodyDelay = 0.1f;
        float DateDuration = 1.0f, DateDelay = 0.1f;
        float LocationDuration = 1.0f, LocationDelay = 0.1f;
        bool AnimateSeparator = true;
        bool UseBodyFader = true;
        bool AnimateBodyFaderOnUpdateFadeOut = false;
        bool NameUseFader = false;
        bool ArtistUseFader = false;
        bool DateUseSeparatorAppear = false;
        bool NamePopIn = false;
        bool NameRiseIn = false;
        float NameRisePixels = 0, NameRiseDuration = 0;
        bool ArtistRiseIn = false;
        float ArtistRisePixels = 0, ArtistRiseDuration = 0;
        bool LocationFade = true;
        bool RefreshLocationLayout = true;

        static const AnimationConfig CollectiblePopupDefault;
        static const AnimationConfig HeritageDefault;
        static const AnimationConfig StatueInfoModeDefault;
    };
    static const AnimationConfig CuratorsSelectionDefault;

    // Kills the section's running sequence without completing it.
    static void KillActive(CollectibleInfoSection* section);
    // Each widget with a text fades in at its delay; the description is written by its fader.
    static std::optional<Engine::Sequence> PlayAppearFade(CollectibleInfoSection* section, const CollectibleInfoSectionData& data,
                                                          const AnimationConfig& config);
    // The same with the name and artist written by their faders and rising, the date with the separator.
    static std::optional<Engine::Sequence> PlayAppearTypewriter(CollectibleInfoSection* section, const CollectibleInfoSectionData& data,
                                                                const AnimationConfig& config);
    // The texts fade out (0.4 s), change, and the new ones fade in from 0.6 s.
    static std::optional<Engine::Sequence> PlayUpdateFade(CollectibleInfoSection* section, const CollectibleInfoSectionData& newData,
                                                          const AnimationConfig& config);
    static void RefreshLocationLayout(CollectibleInfoSection* section, const AnimationConfig& config);
};

// What both popups' animators share.
class CollectiblePopupAnimator {
public:
    // The backdrop stops taking taps, the panel fades out over 0.5 s and the backdrop over 0.5 s after 0.2 s.
    static Engine::Sequence PlayClose(Engine::CanvasGroup* panel, ::Fade* fade);
    static void SetDragHandlerInteractable(ViewportDragHandler* dragHandler, bool value);
};

class CollectibleInfoPopupAnimator : public CollectiblePopupAnimator {
public:
    struct AppearParams {
        CollectibleInfoSection* Section = nullptr;
        CollectibleInfoSectionData SectionData;
        ICollectibleImage* Image = nullptr;
        ::Fade* Fade = nullptr;
        BaseButtonView* CloseButton = nullptr;
        BaseButtonView* ShareButton = nullptr;
        ViewportDragHandler* DragHandler = nullptr;
        std::function<void()> OnAppearComplete;
        ::SectionAppearStyle SectionAppearStyle = ::SectionAppearStyle::Fade;
        std::optional<CollectibleInfoSectionAnimator::AnimationConfig> SectionConfigOverride;
    };
    // Backdrop in over 0.3 s and tappable at 0.4 s, the image's tweens from 0.4 s, the buttons in from
    // 0.5 s; the drag handler is enabled when it all completes.
    static Engine::Sequence PlayAppear(const AppearParams& p);
};

class CollectibleClaimPopupAnimator : public CollectiblePopupAnimator {
public:
    struct AppearParams {
        CollectibleInfoSection* Section = nullptr;
        CollectibleInfoSectionData SectionData;
        ICollectibleImage* Image = nullptr;
        ::Fade* Fade = nullptr;
        BaseButtonView* ClaimButton = nullptr;
        ViewportDragHandler* DragHandler = nullptr;
    };
    // As the info popup's with the claim button from 0.5 s; the drag handler is enabled at 1.1 s.
    static Engine::Sequence PlayAppear(const AppearParams& p);
};
