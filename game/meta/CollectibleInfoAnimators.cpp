/*
 * Builds the timelines on which an exhibit's texts, separator, backdrop, image and buttons come
 * in, change and go out. A section play first kills the section's running sequence, then puts the
 * widgets in their start state at once and inserts tweens at fixed times, and keeps the result in
 * ActiveSequence so that the next play can stop it. The popup animators hide their buttons and
 * backdrop, start a section play and add their own tweens to the sequence it returns. Callbacks
 * run long after the call that made them, so they hold raw widget pointers and their own copies of
 * the data and config.
 */
#include "game/meta/CollectibleInfoAnimators.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/CollectiblePreview.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/RectTransformUtilities.h"

using Config = CollectibleInfoSectionAnimator::AnimationConfig;
using Engine::Ease;

// Nothing is overridden, so the values are those of the struct: the name runs from 0.1 to 1.1 s
// and the location layout is refreshed. BaseCollectibleInfoController passes this one as its
// override, so a change to the struct's default values reaches those popups too.
const Config CollectibleInfoSectionAnimator::CuratorsSelectionDefault{};

// The claim popup uses this config, and the info popup falls back to it when SectionConfigOverride
// is empty.
const Config Config::CollectiblePopupDefault = [] {
    Config c;
    c.AnimateBodyFaderOnUpdateFadeOut = true;
    c.RefreshLocationLayout = false;
    return c;
}();

// With LocationFade off the location is shown while the sequence is being built, LocationDelay and
// LocationDuration go unused, and PlayUpdateFade leaves the location's alpha alone.
const Config Config::HeritageDefault = [] {
    Config c;
    c.LocationFade = false;
    c.RefreshLocationLayout = false;
    return c;
}();

// A staggered entry: name 0.4 to 1.4 s, artist 0.8 to 2.0 s, date 1.1 to 2.6 s, body 1.2 to 4.2 s.
// The name and artist fader flags, the rises and DateUseSeparatorAppear are read by
// PlayAppearTypewriter alone; PlayAppearFade ignores them. AnimateSeparator is off because the
// date brings the separator in, which would otherwise get a second appear tween at the start.
const Config Config::StatueInfoModeDefault = [] {
    Config c;
    c.NameDelay = 0.4f;
    c.ArtistDuration = 1.2f;
    c.ArtistDelay = 0.8f;
    c.BodyDuration = 3.0f;
    c.BodyDelay = 1.2f;
    c.DateDuration = 1.5f;
    c.DateDelay = 1.1f;
    c.LocationDelay = 1.1f;
    c.AnimateSeparator = false;
    c.AnimateBodyFaderOnUpdateFadeOut = true;
    c.NameUseFader = c.ArtistUseFader = c.DateUseSeparatorAppear = true;
    c.NameRiseIn = c.ArtistRiseIn = true;
    c.NameRisePixels = c.ArtistRisePixels = 5;
    c.NameRiseDuration = c.ArtistRiseDuration = 1.0f;
    c.RefreshLocationLayout = false;
    return c;
}();

namespace {

void Show(Engine::Component* c) {
    if (c) c->GameObject()->SetActive(true);
}

// Shown when it starts, then from 0 to 1 over `duration`.
Engine::Tween FadeIn(QuenorTMP& text, float duration, std::function<void()> onStart = nullptr) {
    QuenorTMP* t = &text;
    // Only the target alpha is given here, so the caller has to bring the text to 0 first, or it
    // would not fade in from nothing.
    return Engine::DOFade(text, 1, duration).SetEase(Ease::OutQuad).OnStart([t, onStart = std::move(onStart)] {
        t->GameObject()->SetActive(true);
        if (onStart) onStart();
    });
}

// The body written by its fader (alpha 1 as it starts), else faded in.
void InsertBody(Engine::Sequence& s, CollectibleInfoSection& section, float at, float duration, bool useFader) {
    QuenorTMP* body = section._bodyText;
    TMPTextFader* fader = section._bodyTextFader;
    // A section without a fader falls back to the plain fade, even when the config asks for the
    // fader.
    if (useFader && fader) {
        fader->SetValue(0);
        AnimationExtensions::SetAlpha(body, 0);
        // The write moves the fader from 0 to 1 and not the alpha, so the start callback has to
        // undo the alpha of 0 set above or the written text would stay invisible.
        s.Insert(at, HandWrittenWriterExtensions::DOWrite(*fader, 1, duration).SetEase(Ease::OutQuad).OnStart([body] {
            body->GameObject()->SetActive(true);
            AnimationExtensions::SetAlpha(body, 1);
        }));
    } else {
        AnimationExtensions::SetAlpha(body, 0);
        s.Insert(at, FadeIn(*body, duration));
    }
}

Engine::Sequence NewSequenceFor(CollectibleInfoSection& section) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    // The link ties the sequence to the section's object, because its callbacks hold raw pointers
    // to the section's widgets. The canvas group's object stands in when there is no rect
    // transform; with neither, the sequence has no link and has to be killed by hand.
    if (section._rectTransform) s.SetLink(section._rectTransform->GameObject());
    else if (section._canvasGroup) s.SetLink(section._canvasGroup->GameObject());
    return s;
}

void InsertSeparator(Engine::Sequence& s, CollectibleInfoSection& section, const Config& c) {
    SeparatorTitle* separator = section._separatorTitle;
    if (!c.AnimateSeparator || !separator) return;
    Show(separator);
    // Joined to a sequence that is still empty, the appear starts at 0. Call this before other
    // inserts, as BeginAppear does.
    s.Join(separator->DOAppear(1.0f, false).OnStart([separator] { Show(separator); }));
}

// The section filled and reset, with the separator's appear at the start.
Engine::Sequence BeginAppear(CollectibleInfoSection& section, const CollectibleInfoSectionData& data, const Config& c) {
    section.ResetForAppear(true, c.LocationFade);
    section.SetData(data);
    // The second reset follows SetData so that the tweens start from the reset state with the new
    // texts in place, and not from whatever state SetData leaves.
    section.ResetForAppear(true, c.LocationFade);
    Engine::Sequence s = NewSequenceFor(section);
    InsertSeparator(s, section, c);
    return s;
}

// The name or artist of the typewriter style: written by its fader or faded, rising into place.
void InsertTypedLine(Engine::Sequence& s, QuenorTMP* text, TMPTextFader* fader, bool useFader, float delay, float duration,
                     bool rise, float risePixels, float riseDuration, Engine::GameObject* row) {
    AnimationExtensions::SetAlpha(text, 0);
    auto showRow = [row] {
        if (row) row->SetActive(true);
    };
    if (useFader && fader) {
        fader->SetValue(0);
        // Unlike in InsertBody, alpha returns to 1 at once here; until the delay it is the fader's
        // 0 that holds the text back.
        AnimationExtensions::SetAlpha(text, 1);
        s.Insert(delay, HandWrittenWriterExtensions::DOWrite(*fader, 1, duration).SetEase(Ease::OutQuad).OnStart([text, showRow] {
            showRow();
            text->GameObject()->SetActive(true);
            AnimationExtensions::SetAlpha(text, 1);
        }));
    } else {
        // Without the fader the row is switched on by the fade's start callback, so both branches
        // reveal the row and its text at the same moment. The name passes no row.
        s.Insert(delay, FadeIn(*text, duration, showRow));
    }
    if (rise) {
        auto* rect = Engine::RectTransform::Of(text->GameObject());
        // The resting place is whatever position the text has at this moment. The text is moved
        // down at once and the tween brings it back: with y at -40 and a rise of 5 it waits at -45
        // and ends at -40. The rise begins with the writing but has its own duration.
        const Engine::Vector2 place = rect->AnchoredPosition();
        rect->SetAnchoredPosition({place.x, place.y - risePixels});
        s.Insert(delay, Engine::DOAnchorPosY(*rect, place.y, riseDuration).SetEase(Ease::OutQuart));
    }
}

}  // namespace

// A null section is accepted because the plays call this before their own null check. The handle
// is replaced by an empty sequence so that the section doesn't keep a killed one.
void CollectibleInfoSectionAnimator::KillActive(CollectibleInfoSection* section) {
    if (!section) return;
    section->ActiveSequence.Kill();
    section->ActiveSequence = Engine::Sequence();
}

void CollectibleInfoSectionAnimator::RefreshLocationLayout(CollectibleInfoSection* section, const Config& config) {
    // Does nothing unless the config asks for it and the section has a location group.
    // PlayAppearFade calls it after the row and text are switched on, so the rebuild counts them.
    if (!section || !config.RefreshLocationLayout || !section->_locationGroup) return;
    if (auto* rect = Engine::RectTransform::Of(section->_locationGroup))
        RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(rect);
}

std::optional<Engine::Sequence> CollectibleInfoSectionAnimator::PlayAppearFade(CollectibleInfoSection* section,
                                                                               const CollectibleInfoSectionData& data, const Config& c) {
    // Runs before the new data is set, so that an older sequence can't go on moving the same
    // widgets. A null section gives nullopt, which the popup animators answer with a fresh
    // sequence.
    KillActive(section);
    if (!section) return std::nullopt;
    Engine::Sequence s = BeginAppear(*section, data, c);

    // Here and below, a widget that is missing or whose text is empty gets no tween and stays as
    // the reset left it.
    if (QuenorTMP* name = section->_nameText; name && !data.Name.empty()) {
        AnimationExtensions::SetAlpha(name, 0);
        s.Insert(c.NameDelay, FadeIn(*name, c.NameDuration));
        if (c.NamePopIn) {
            // The name grows from 95% to full size over the same time as its fade.
            name->GameObject()->SetLocalScale({0.95f, 0.95f, 1});
            s.Insert(c.NameDelay, Engine::DOScale(*name->GameObject(), 1.0f, c.NameDuration).SetEase(Ease::OutQuad));
        }
    }
    if (QuenorTMP* artist = section->_artistText; artist && !data.Artist.empty()) {
        AnimationExtensions::SetAlpha(artist, 0);
        Engine::GameObject* row = section->_artistGroup;
        s.Insert(c.ArtistDelay, FadeIn(*artist, c.ArtistDuration, [row] {
                     if (row) row->SetActive(true);
                 }));
    }
    if (section->_bodyText && !data.Body.empty()) InsertBody(s, *section, c.BodyDelay, c.BodyDuration, c.UseBodyFader);
    if (QuenorTMP* date = section->_dateText; date && !data.Date.empty()) {
        AnimationExtensions::SetAlpha(date, 0);
        s.Insert(c.DateDelay, FadeIn(*date, c.DateDuration));
    }
    if (QuenorTMP* location = section->_locationText; location && !data.Location.empty()) {
        Engine::GameObject* row = section->_locationGroup;
        if (c.LocationFade) {
            AnimationExtensions::SetAlpha(location, 0);
            // The config is captured by value on purpose: it may live inside the caller's
            // AppearParams, which are gone by the time this runs at LocationDelay.
            s.Insert(c.LocationDelay, FadeIn(*location, c.LocationDuration, [row, section, c] {
                         if (row) row->SetActive(true);
                         RefreshLocationLayout(section, c);
                     }));
        } else {
            // Without a fade the location is shown now, during the build, so its layout can be
            // refreshed right away.
            if (row) row->SetActive(true);
            Show(location);
            RefreshLocationLayout(section, c);
        }
    }
    section->ActiveSequence = s;
    return s;
}

std::optional<Engine::Sequence> CollectibleInfoSectionAnimator::PlayAppearTypewriter(CollectibleInfoSection* section,
                                                                                     const CollectibleInfoSectionData& data, const Config& c) {
    // Built like PlayAppearFade, but NamePopIn is not read and the location layout is not
    // refreshed, whatever the config says.
    KillActive(section);
    if (!section) return std::nullopt;
    Engine::Sequence s = BeginAppear(*section, data, c);

    if (QuenorTMP* name = section->_nameText; name && !data.Name.empty())
        InsertTypedLine(s, name, section->_nameTextFader, c.NameUseFader, c.NameDelay, c.NameDuration, c.NameRiseIn, c.NameRisePixels,
                        c.NameRiseDuration, nullptr);
    if (QuenorTMP* artist = section->_artistText; artist && !data.Artist.empty())
        InsertTypedLine(s, artist, section->_artistTextFader, c.ArtistUseFader, c.ArtistDelay, c.ArtistDuration, c.ArtistRiseIn,
                        c.ArtistRisePixels, c.ArtistRiseDuration, section->_artistGroup);
    if (section->_bodyText && !data.Body.empty()) InsertBody(s, *section, c.BodyDelay, c.BodyDuration, c.UseBodyFader);
    if (QuenorTMP* date = section->_dateText; date && !data.Date.empty()) {
        // The date has no fade of its own in this branch: it is at full alpha and becomes visible
        // when its object is switched on as the separator starts. A section without a separator
        // falls back to the fade.
        if (SeparatorTitle* separator = section->_separatorTitle; c.DateUseSeparatorAppear && separator) {
            AnimationExtensions::SetAlpha(date, 1);
            s.Insert(c.DateDelay, separator->DOAppear(c.DateDuration, false).OnStart([separator, date] {
                Show(separator);
                Show(date);
            }));
        } else {
            AnimationExtensions::SetAlpha(date, 0);
            s.Insert(c.DateDelay, FadeIn(*date, c.DateDuration));
        }
    }
    if (QuenorTMP* location = section->_locationText; location && !data.Location.empty()) {
        Engine::GameObject* row = section->_locationGroup;
        if (c.LocationFade) {
            AnimationExtensions::SetAlpha(location, 0);
            s.Insert(c.LocationDelay, FadeIn(*location, c.LocationDuration, [row] {
                         if (row) row->SetActive(true);
                     }));
        } else {
            if (row) row->SetActive(true);
            Show(location);
        }
    }
    section->ActiveSequence = s;
    return s;
}

std::optional<Engine::Sequence> CollectibleInfoSectionAnimator::PlayUpdateFade(CollectibleInfoSection* section,
                                                                               const CollectibleInfoSectionData& newData, const Config& c) {
    KillActive(section);
    if (!section) return std::nullopt;
    Engine::Sequence s = NewSequenceFor(*section);
    // The times here are fixed and the config's delays and durations are not used, only its flags.
    // Old texts leave from 0 to 0.4 s, the data changes at 0.4 s, the separator opens from 0.5 s
    // and the new texts come in from 0.6 to 1.6 s.
    constexpr float out = 0.4f, in = 1.0f;
    // Old texts fade out whether or not the new data has a value for them. With LocationFade off
    // the null entry skips the location, which then simply changes with SetData at 0.4 s.
    for (QuenorTMP* text : {section->_nameText, section->_artistText, section->_dateText, c.LocationFade ? section->_locationText : nullptr})
        if (text) s.Insert(0, Engine::DOFade(*text, 0, out).SetEase(Ease::OutQuad));
    if (section->_bodyText) s.Insert(0, Engine::DOFade(*section->_bodyText, 0, out));
    if (c.UseBodyFader && c.AnimateBodyFaderOnUpdateFadeOut && section->_bodyTextFader)
        s.Insert(0, HandWrittenWriterExtensions::DOWrite(*section->_bodyTextFader, 0, out));
    SeparatorTitle* separator = c.AnimateSeparator ? section->_separatorTitle : nullptr;
    if (separator && separator->CanvasGroup()) {
        Engine::CanvasGroup* group = separator->CanvasGroup();
        // The appear at 0.5 s starts from the closed form and doesn't touch this alpha, so the
        // group has to be back at 1 by then. Switching the object off first keeps that jump from
        // showing.
        s.Insert(0, Engine::DOFade(*group, 0, out).OnComplete([separator, group] {
            separator->GameObject()->SetActive(false);
            separator->SetToClosedVersion();
            group->SetAlpha(1);
        }));
    }
    // Placed at the end of the fade-out, so the texts change while they are invisible. The fader
    // is set to 0 here as well because it was unwound above only if
    // AnimateBodyFaderOnUpdateFadeOut is set.
    s.InsertCallback(out, [section, c, newData] {
        if (c.UseBodyFader && section->_bodyTextFader) section->_bodyTextFader->SetValue(0);
        AnimationExtensions::SetAlpha(section->_bodyText, 0);
        section->SetData(newData);
    });
    if (separator) s.Insert(0.5f, separator->DOAppearFromClosedVersion(in).OnStart([separator] { Show(separator); }));
    constexpr float at = 0.6f;
    // Whether a text comes back is decided now, from the new data; one that is empty there gets no
    // fade-in and stays at alpha 0.
    if (section->_nameText && !newData.Name.empty()) s.Insert(at, FadeIn(*section->_nameText, in));
    if (section->_artistText && !newData.Artist.empty()) s.Insert(at, FadeIn(*section->_artistText, in));
    if (section->_dateText && !newData.Date.empty()) s.Insert(at, FadeIn(*section->_dateText, in));
    if (QuenorTMP* body = section->_bodyText; body && !newData.Body.empty()) {
        if (c.UseBodyFader && section->_bodyTextFader)
            s.Insert(at, HandWrittenWriterExtensions::DOWrite(*section->_bodyTextFader, 1, in).SetEase(Ease::OutQuad).OnStart([body] {
                AnimationExtensions::SetAlpha(body, 1);
            }));
        else
            s.Insert(at, FadeIn(*body, in));
    }
    if (c.LocationFade && section->_locationText && !newData.Location.empty()) s.Insert(at, FadeIn(*section->_locationText, in));
    section->ActiveSequence = s;
    return s;
}

// ---- popups ----

void CollectiblePopupAnimator::SetDragHandlerInteractable(ViewportDragHandler* dragHandler, bool value) {
    Engine::CanvasGroup* group = dragHandler ? dragHandler->CanvasGroup() : nullptr;
    if (!group) return;
    group->SetBlocksRaycasts(value);
    group->SetInteractable(value);
}

namespace {

void HideButton(BaseButtonView* button) {
    if (!button) return;
    // A button needs its own canvas group to come back: without one it is still switched off here,
    // but InsertButton adds nothing for it.
    button->GameObject()->SetActive(false);
    if (Engine::CanvasGroup* group = button->SelfCanvasGroup()) group->SetAlpha(0);
}

void InsertButton(Engine::Sequence& s, BaseButtonView* button, float at, bool inQuad) {
    Engine::CanvasGroup* group = button ? button->SelfCanvasGroup() : nullptr;
    if (!group) return;
    Engine::Tween t = Engine::DOFade(*group, 1, 1.0f).OnStart([button] { button->GameObject()->SetActive(true); });
    // Otherwise the tween keeps its default ease.
    if (inQuad) t.SetEase(Ease::InQuad);
    s.Insert(at, t);
}

void PrepareDragHandlerAndFade(ViewportDragHandler* dragHandler, ::Fade* fade) {
    if (dragHandler) {
        // The handler takes no drags until EnableDragHandler undoes this. The controllers set the
        // collapsed preview height in PrepareAppear, which comes before the Initialize here.
        dragHandler->Disable();
        CollectiblePopupAnimator::SetDragHandlerInteractable(dragHandler, false);
        dragHandler->Initialize();
    }
    if (fade) {
        fade->SetInteractable(false);
        if (fade->canvasGroup) fade->canvasGroup->SetAlpha(0);
    }
}

void InsertBackdropAndImage(Engine::Sequence& s, ::Fade* fade, ICollectibleImage* image) {
    if (fade && fade->canvasGroup) s.Insert(0, Engine::DOFade(*fade->canvasGroup, 1, 0.3f).SetEase(Ease::InQuad));
    // The backdrop is fully in at 0.3 s but takes taps only from 0.4 s, when the image starts. Its
    // alpha needs a canvas group; its taps are switched back on without one.
    if (fade) s.InsertCallback(0.4f, [fade] { fade->SetInteractable(true); });
    if (image) image->InsertAppearTweens(s, 0.4f);
}

void EnableDragHandler(ViewportDragHandler* dragHandler) {
    if (!dragHandler) return;
    dragHandler->Enable();
    CollectiblePopupAnimator::SetDragHandlerInteractable(dragHandler, true);
}

}  // namespace

Engine::Sequence CollectiblePopupAnimator::PlayClose(Engine::CanvasGroup* panel, ::Fade* fade) {
    // Done at once and not on the timeline, so a second tap on the backdrop during the fade has no
    // effect.
    if (fade) fade->SetInteractable(false);
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (panel) s.Join(Engine::DOFade(*panel, 0, 0.5f).SetEase(Ease::OutQuad));
    // The backdrop ends last, at 0.2 + 0.5 = 0.7 s, and that is when a completion callback set by
    // the caller runs. It keeps its 0.2 s start even when there is no panel.
    if (fade && fade->canvasGroup) s.Insert(0.2f, Engine::DOFade(*fade->canvasGroup, 0, 0.5f).SetEase(Ease::OutQuad));
    return s;
}

Engine::Sequence CollectibleInfoPopupAnimator::PlayAppear(const AppearParams& p) {
    if (p.Section) p.Section->ResetForAppear(true, true);
    HideButton(p.CloseButton);
    HideButton(p.ShareButton);
    PrepareDragHandlerAndFade(p.DragHandler, p.Fade);
    // An override replaces the default as a whole; the two are not merged.
    const Config& config = p.SectionConfigOverride ? *p.SectionConfigOverride : Config::CollectiblePopupDefault;
    std::optional<Engine::Sequence> section = p.SectionAppearStyle == ::SectionAppearStyle::Typewriter
                                                  ? CollectibleInfoSectionAnimator::PlayAppearTypewriter(p.Section, p.SectionData, config)
                                                  : CollectibleInfoSectionAnimator::PlayAppearFade(p.Section, p.SectionData, config);
    // The popup's tweens go onto the section's sequence, so texts, backdrop, image and buttons
    // share one timeline and one completion. Without a section they get a sequence of their own.
    Engine::Sequence s = section ? *section : Engine::Tweens::Sequence();
    InsertBackdropAndImage(s, p.Fade, p.Image);
    InsertButton(s, p.CloseButton, 0.5f, true);
    InsertButton(s, p.ShareButton, 0.5f, true);
    // The handler is enabled before the caller's callback, which can therefore count on it. The
    // wait is for the longest tween: a button fading in ends at 1.5 s, but with
    // StatueInfoModeDefault the body holds it until 4.2 s. The two members are copied because the
    // parameters don't outlive the call.
    s.OnComplete([dragHandler = p.DragHandler, onComplete = p.OnAppearComplete] {
        EnableDragHandler(dragHandler);
        if (onComplete) onComplete();
    });
    return s;
}

Engine::Sequence CollectibleClaimPopupAnimator::PlayAppear(const AppearParams& p) {
    HideButton(p.ClaimButton);
    PrepareDragHandlerAndFade(p.DragHandler, p.Fade);
    // The claim popup has no choice of style or config. The section is reset inside the play, so
    // no separate reset comes before it.
    std::optional<Engine::Sequence> section =
        CollectibleInfoSectionAnimator::PlayAppearFade(p.Section, p.SectionData, Config::CollectiblePopupDefault);
    Engine::Sequence s = section ? *section : Engine::Tweens::Sequence();
    InsertBackdropAndImage(s, p.Fade, p.Image);
    InsertButton(s, p.ClaimButton, 0.5f, false);
    // At 1.1 s the name, body, date and location fades have just ended (0.1 + 1.0), while the
    // claim button fades on until 1.5 s. Being a callback on the timeline, this leaves OnComplete
    // free for the caller.
    s.InsertCallback(1.1f, [dragHandler = p.DragHandler] { EnableDragHandler(dragHandler); });
    return s;
}
