// Tween shortcuts for objects with the engine's usual accessors: any type with the named getter and
// setter pair works (scene objects, UI rectangles, canvas groups, graphics, sliders, scroll views).
//
//   DOLocalMove(*go, {0, 10, 0}, 0.3f);           // needs LocalPosition() / SetLocalPosition(Vector3)
//   DOAnchorPosY(rect, 25, 0.5f).From(-25, true); // needs AnchoredPosition() / SetAnchoredPosition(Vector2)
//
// Accessors by shortcut:
//   DOMove*, DOPath, DORotate                     Position/SetPosition (Vector3), Rotation/SetRotation
//   DOLocalMove*, DOShakePosition, DOPunchPosition, DOLocalPath   LocalPosition/SetLocalPosition (Vector3)
//   DOScale*, DOPunchScale                        LocalScale/SetLocalScale (Vector3)
//   DOLocalRotate*, DOShakeRotation, DOPunchRotation   LocalRotation/SetLocalRotation (Quaternion)
//   DOAnchorPos*, DOShakeAnchorPos, DOPunchAnchorPos   AnchoredPosition/SetAnchoredPosition (Vector2)
//   DOSizeDelta                                   SizeDelta/SetSizeDelta (Vector2)
//   DOOffsetMin, DOOffsetMax                      OffsetMin/SetOffsetMin, OffsetMax/SetOffsetMax (Vector2)
//   DOFade                                        Alpha/SetAlpha (float), else Color/SetColor (its alpha)
//   DOColor                                       Color/SetColor (Engine::Color)
//   DOValue                                       Value/SetValue (float): sliders
//   DOVolume                                      Volume/SetVolume (float): audio sources
//   DOVerticalNormalizedPos, DOHorizontalNormalizedPos   VerticalNormalizedPosition/Set…, Horizontal…
//   DOPreferredWidth, DOPreferredHeight           PreferredWidth/SetPreferredWidth, PreferredHeight/Set…
// Every shortcut sets the object as the tween's target (DOKill(obj) kills them). When the object has
// WeakHandle() (scene objects and components), the tween stops writing to it once it is destroyed (and,
// when not inside a sequence, is killed); other objects must outlive their tweens or kill them first.
#pragma once

#include <concepts>
#include <utility>
#include <vector>

#include "engine/tween/Tween.h"

namespace Engine {
namespace TweenShortcuts {

// Shared last step of the shortcuts that build a tween. It tags the tween with the object's
// address, which is what DOKill and DOComplete search by. The address is that of the object seen
// as T: under multiple inheritance a reference to another base can have a different address, so
// stop a tween through the same type that started it.
template <class T>
Tween Own(Tween t, T& obj) {
    t.SetTarget(static_cast<const void*>(&obj));
    // Decided at compile time for each T. A type without WeakHandle() simply skips the guard, and
    // its tweens then rely on the object staying alive, since their getters and setters hold a
    // plain reference to it.
    if constexpr (requires { obj.WeakHandle(); }) t.SetGuard(obj.WeakHandle());
    return t;
}

// These concepts turn a missing accessor into a constraint failure at the call instead of an error
// deep inside a lambda. The getter may return anything convertible to the value type, such as a
// const reference. What the setter returns does not matter.
template <class T> concept HasPosition = requires(T& o, Vector3 v) { { o.Position() } -> std::convertible_to<Vector3>; o.SetPosition(v); };
template <class T> concept HasLocalPosition = requires(T& o, Vector3 v) { { o.LocalPosition() } -> std::convertible_to<Vector3>; o.SetLocalPosition(v); };
template <class T> concept HasLocalScale = requires(T& o, Vector3 v) { { o.LocalScale() } -> std::convertible_to<Vector3>; o.SetLocalScale(v); };
// World and local rotation are separate requirements: DORotate needs this one, while the local
// rotations, shakes and punches need HasLocalRotation.
template <class T> concept HasRotation = requires(T& o, Quaternion q) { { o.Rotation() } -> std::convertible_to<Quaternion>; o.SetRotation(q); };
template <class T> concept HasLocalRotation = requires(T& o, Quaternion q) { { o.LocalRotation() } -> std::convertible_to<Quaternion>; o.SetLocalRotation(q); };
template <class T> concept HasAnchoredPosition = requires(T& o, Vector2 v) { { o.AnchoredPosition() } -> std::convertible_to<Vector2>; o.SetAnchoredPosition(v); };
template <class T> concept HasSizeDelta = requires(T& o, Vector2 v) { { o.SizeDelta() } -> std::convertible_to<Vector2>; o.SetSizeDelta(v); };
// Both pairs are required together, so a type with only OffsetMin can use neither DOOffsetMin nor
// DOOffsetMax.
template <class T> concept HasOffsets = requires(T& o, Vector2 v) {
    { o.OffsetMin() } -> std::convertible_to<Vector2>; o.SetOffsetMin(v);
    { o.OffsetMax() } -> std::convertible_to<Vector2>; o.SetOffsetMax(v);
};
// Takes precedence over HasColor in DOFade when a type satisfies both.
template <class T> concept HasAlpha = requires(T& o, float a) { { o.Alpha() } -> std::convertible_to<float>; o.SetAlpha(a); };
template <class T> concept HasColor = requires(T& o, Engine::Color c) { { o.Color() } -> std::convertible_to<Engine::Color>; o.SetColor(c); };
template <class T> concept HasValue = requires(T& o, float v) { { o.Value() } -> std::convertible_to<float>; o.SetValue(v); };
template <class T> concept HasVolume = requires(T& o, float v) { { o.Volume() } -> std::convertible_to<float>; o.SetVolume(v); };
// Kept apart from the horizontal pair, so a type that scrolls in one direction only still gets its
// shortcut.
template <class T> concept HasVerticalScroll = requires(T& o, float v) { { o.VerticalNormalizedPosition() } -> std::convertible_to<float>; o.SetVerticalNormalizedPosition(v); };
template <class T> concept HasHorizontalScroll = requires(T& o, float v) { { o.HorizontalNormalizedPosition() } -> std::convertible_to<float>; o.SetHorizontalNormalizedPosition(v); };
template <class T> concept HasPreferredWidth = requires(T& o, float v) { { o.PreferredWidth() } -> std::convertible_to<float>; o.SetPreferredWidth(v); };
template <class T> concept HasPreferredHeight = requires(T& o, float v) { { o.PreferredHeight() } -> std::convertible_to<float>; o.SetPreferredHeight(v); };

}  // namespace TweenShortcuts

// ---- Placement -----------------------------------------------------------------------------------

template <TweenShortcuts::HasPosition T>
Tween DOMove(T& o, Vector3 end, float duration, bool snapping = false) {
    // The parameter is itself a reference, so capturing it by reference binds to the caller's
    // object and stays valid after this function returns, for as long as that object lives. The
    // explicit Vector3 fixes the getter's return type, whatever convertible type Position()
    // returns.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.Position()); }, [&o](Vector3 v) { o.SetPosition(v); }, end, duration), o)
        .SetSnapping(snapping);
}
// The setter reads the whole position again on each write and replaces x alone: at (1, 2, 3) a
// write of 5 gives (5, 2, 3). Moves on x and y can therefore run on one object at the same time. A
// DOMove running beside them writes all three components, so on a shared axis the last write wins.
template <TweenShortcuts::HasPosition T>
Tween DOMoveX(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.Position()).x; },
                                          [&o](float x) { Vector3 p = o.Position(); p.x = x; o.SetPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasPosition T>
Tween DOMoveY(T& o, float end, float duration, bool snapping = false) {
    // x and z come from the position at the time of the write, not from the start of the tween, so
    // changes made to them meanwhile survive.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.Position()).y; },
                                          [&o](float y) { Vector3 p = o.Position(); p.y = y; o.SetPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}
// Goes through the local accessors alone, so the end value is in the same space as
// LocalPosition(). A DOMove on the same object writes through SetPosition instead, and the two do
// not know of each other.
template <TweenShortcuts::HasLocalPosition T>
Tween DOLocalMove(T& o, Vector3 end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalPosition()); }, [&o](Vector3 v) { o.SetLocalPosition(v); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasLocalPosition T>
Tween DOLocalMoveX(T& o, float end, float duration, bool snapping = false) {
    // Same read, replace and write as DOMoveX, on the local position, so y and z keep whatever
    // other code has set.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalPosition()).x; },
                                          [&o](float x) { Vector3 p = o.LocalPosition(); p.x = x; o.SetLocalPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasLocalPosition T>
Tween DOLocalMoveY(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalPosition()).y; },
                                          [&o](float y) { Vector3 p = o.LocalPosition(); p.y = y; o.SetLocalPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}

// Takes no snapping flag, unlike the moves; a caller who wants it sets it on the returned tween.
template <TweenShortcuts::HasLocalScale T>
Tween DOScale(T& o, Vector3 end, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalScale()); }, [&o](Vector3 v) { o.SetLocalScale(v); }, end, duration), o);
}
// The number is the end scale on all three axes, not a factor on the present one: an object at (1,
// 2, 1) given 2 heads for (2, 2, 2) and loses its proportions. Target and guard are set by the
// overload it calls.
template <TweenShortcuts::HasLocalScale T>
Tween DOScale(T& o, float end, float duration) { return DOScale(o, Vector3(end, end, end), duration); }
template <TweenShortcuts::HasLocalScale T>
Tween DOScaleX(T& o, float end, float duration) {
    // Replaces x in a freshly read scale, so it can run beside DOScaleY, whereas DOScale or
    // DOPunchScale would overwrite the axis it drives.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalScale()).x; },
                                          [&o](float x) { Vector3 s = o.LocalScale(); s.x = x; o.SetLocalScale(s); }, end, duration), o);
}
template <TweenShortcuts::HasLocalScale T>
Tween DOScaleY(T& o, float end, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector3(o.LocalScale()).y; },
                                          [&o](float y) { Vector3 s = o.LocalScale(); s.y = y; o.SetLocalScale(s); }, end, duration), o);
}

// Rotations go the shortest way round.
template <TweenShortcuts::HasLocalRotation T>
Tween DOLocalRotateQuaternion(T& o, Quaternion end, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Quaternion(o.LocalRotation()); }, [&o](Quaternion q) { o.SetLocalRotation(q); }, end, duration), o);
}
// The angles become one quaternion before the tween starts, so only the final orientation counts
// and not the number of turns. From zero, 270 degrees about one axis is reached by turning 90 the
// other way, and 360 is the starting orientation again, so nothing appears to spin.
template <TweenShortcuts::HasLocalRotation T>
Tween DOLocalRotate(T& o, Vector3 endEulerDegrees, float duration) {
    return DOLocalRotateQuaternion(o, Quaternion::Euler(endEulerDegrees), duration);
}
// Uses the world accessors and so cannot forward to DOLocalRotateQuaternion. The conversion from
// degrees is the same, and with it the loss of full turns.
template <TweenShortcuts::HasRotation T>
Tween DORotate(T& o, Vector3 endEulerDegrees, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Quaternion(o.Rotation()); }, [&o](Quaternion q) { o.SetRotation(q); },
                                          Quaternion::Euler(endEulerDegrees), duration), o);
}

// ---- Shakes, punches, paths ----------------------------------------------------------------------

template <TweenShortcuts::HasLocalRotation T>
Tween DOShakeRotation(T& o, float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true,
                      ShakeRandomness mode = ShakeRandomness::Full) {
    // The shake works on Euler angles in degrees, so the getter splits the quaternion into angles
    // and the setter builds it again. A quaternion does not keep the angles it was made from, so
    // those read back can be a different triple for the same orientation.
    return TweenShortcuts::Own(Tweens::Shake([&o] { return Quaternion(o.LocalRotation()).EulerAngles(); },
                                             [&o](Vector3 e) { o.SetLocalRotation(Quaternion::Euler(e)); }, duration, strength,
                                             vibrato, randomness, fadeOut, mode, true), o);
}
// Only this overload has a default strength, so a call with just an object and a duration lands
// here with 90 on each axis. A default on the Vector3 overload too would make that call ambiguous.
template <TweenShortcuts::HasLocalRotation T>
Tween DOShakeRotation(T& o, float duration, float strength = 90, int vibrato = 10, float randomness = 90, bool fadeOut = true,
                      ShakeRandomness mode = ShakeRandomness::Full) {
    return DOShakeRotation(o, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut, mode);
}
// Snapping stands before fadeOut here, while DOShakeRotation has fadeOut in that place. Both are
// bool, so arguments copied from one call to the other compile and silently switch the wrong
// option.
template <TweenShortcuts::HasLocalPosition T>
Tween DOShakePosition(T& o, float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                      bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full) {
    // Shake takes no snapping argument, so the flag is set on the finished tween.
    return TweenShortcuts::Own(Tweens::Shake([&o] { return Vector3(o.LocalPosition()); }, [&o](Vector3 v) { o.SetLocalPosition(v); },
                                             duration, strength, vibrato, randomness, fadeOut, mode, true), o)
        .SetSnapping(snapping);
}
// As with the rotation shake, the default strength sits on the scalar overload alone, here 1 unit
// on each axis.
template <TweenShortcuts::HasLocalPosition T>
Tween DOShakePosition(T& o, float duration, float strength = 1, int vibrato = 10, float randomness = 90, bool snapping = false,
                      bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full) {
    return DOShakePosition(o, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut, mode);
}
// Shake works on Vector3, so the 2D position is widened for the getter and its z dropped again in
// the setter. The strength gets a z of 0, and the last Shake argument is false where the other
// shakes pass true; keep that difference when changing them together.
template <TweenShortcuts::HasAnchoredPosition T>
Tween DOShakeAnchorPos(T& o, float duration, Vector2 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                       bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full) {
    return TweenShortcuts::Own(Tweens::Shake([&o] { return Vector3(Vector2(o.AnchoredPosition())); },
                                             [&o](Vector3 v) { o.SetAnchoredPosition(Vector2(v.x, v.y)); }, duration,
                                             Vector3(strength.x, strength.y, 0), vibrato, randomness, fadeOut, mode, false), o)
        .SetSnapping(snapping);
}

// There is no end value here: punch goes to Tweens::Punch as a vector of its own, read through the
// same accessors as DOScale. Another tween that writes the scale meanwhile competes with it, as
// both set the full vector.
template <TweenShortcuts::HasLocalScale T>
Tween DOPunchScale(T& o, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return TweenShortcuts::Own(Tweens::Punch([&o] { return Vector3(o.LocalScale()); }, [&o](Vector3 v) { o.SetLocalScale(v); }, punch,
                                             duration, vibrato, elasticity), o);
}
// Snapping comes last, after elasticity, and is applied to the tween because Punch has no
// parameter for it.
template <TweenShortcuts::HasLocalPosition T>
Tween DOPunchPosition(T& o, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::Punch([&o] { return Vector3(o.LocalPosition()); }, [&o](Vector3 v) { o.SetLocalPosition(v); },
                                             punch, duration, vibrato, elasticity), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasLocalRotation T>
Tween DOPunchRotation(T& o, Vector3 punchDegrees, float duration, int vibrato = 10, float elasticity = 1) {
    // Reads and writes Euler degrees through the quaternion, as DOShakeRotation does, so
    // punchDegrees is in the same unit as the angles of the getter.
    return TweenShortcuts::Own(Tweens::Punch([&o] { return Quaternion(o.LocalRotation()).EulerAngles(); },
                                             [&o](Vector3 e) { o.SetLocalRotation(Quaternion::Euler(e)); }, punchDegrees, duration,
                                             vibrato, elasticity), o);
}
template <TweenShortcuts::HasAnchoredPosition T>
Tween DOPunchAnchorPos(T& o, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1, bool snapping = false) {
    // The position and the punch are both widened to Vector3 for Punch, and the setter keeps x and
    // y only.
    return TweenShortcuts::Own(Tweens::Punch([&o] { return Vector3(Vector2(o.AnchoredPosition())); },
                                             [&o](Vector3 v) { o.SetAnchoredPosition(Vector2(v.x, v.y)); }, Vector3(punch), duration,
                                             vibrato, elasticity), o)
        .SetSnapping(snapping);
}

// `points`: per cubic segment its end, the handle near its start, the handle near its end.
template <TweenShortcuts::HasPosition T>
Tween DOPath(T& o, std::vector<Vector3> points, float duration, int resolution = 10) {
    // Six points make two segments: 0 and 3 are the ends, 1 and 4 the handles near the starts, 2
    // and 5 the handles near the ends. The path's first point is not in the list. The vector is
    // taken by value and moved on, so a caller who passes a named vector keeps its own copy
    // intact.
    return TweenShortcuts::Own(Tweens::Path([&o] { return Vector3(o.Position()); }, [&o](Vector3 v) { o.SetPosition(v); },
                                            std::move(points), duration, resolution), o);
}
// The points have the same layout as for DOPath but are in the space of LocalPosition(), so one
// list gives different paths in the two functions when those spaces differ.
template <TweenShortcuts::HasLocalPosition T>
Tween DOLocalPath(T& o, std::vector<Vector3> points, float duration, int resolution = 10) {
    return TweenShortcuts::Own(Tweens::Path([&o] { return Vector3(o.LocalPosition()); }, [&o](Vector3 v) { o.SetLocalPosition(v); },
                                            std::move(points), duration, resolution), o);
}

// ---- UI rectangles -------------------------------------------------------------------------------

template <TweenShortcuts::HasAnchoredPosition T>
Tween DOAnchorPos(T& o, Vector2 end, float duration, bool snapping = false) {
    // Writes both components on each update, so it competes with DOAnchorPosX and DOAnchorPosY on
    // the same rectangle.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.AnchoredPosition()); }, [&o](Vector2 v) { o.SetAnchoredPosition(v); },
                                          end, duration), o)
        .SetSnapping(snapping);
}
// Leaves y as it finds it at each write, so a slide on x can be combined with a separate one on y,
// each with its own duration.
template <TweenShortcuts::HasAnchoredPosition T>
Tween DOAnchorPosX(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.AnchoredPosition()).x; },
                                          [&o](float x) { Vector2 p = o.AnchoredPosition(); p.x = x; o.SetAnchoredPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasAnchoredPosition T>
Tween DOAnchorPosY(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.AnchoredPosition()).y; },
                                          [&o](float y) { Vector2 p = o.AnchoredPosition(); p.y = y; o.SetAnchoredPosition(p); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasSizeDelta T>
Tween DOSizeDelta(T& o, Vector2 end, float duration, bool snapping = false) {
    // The size is tweened as one Vector2; there is no shortcut per axis, so a caller who wants to
    // change only the width passes the present height as end.y.
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.SizeDelta()); }, [&o](Vector2 v) { o.SetSizeDelta(v); }, end, duration), o)
        .SetSnapping(snapping);
}
// Touches only the minimum offset, although the constraint asks for both pairs; moving both
// corners takes a second tween from DOOffsetMax.
template <TweenShortcuts::HasOffsets T>
Tween DOOffsetMin(T& o, Vector2 end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.OffsetMin()); }, [&o](Vector2 v) { o.SetOffsetMin(v); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasOffsets T>
Tween DOOffsetMax(T& o, Vector2 end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Vector2(o.OffsetMax()); }, [&o](Vector2 v) { o.SetOffsetMax(v); }, end, duration), o)
        .SetSnapping(snapping);
}

// ---- Colours and values --------------------------------------------------------------------------

template <class T>
    requires TweenShortcuts::HasAlpha<T> || TweenShortcuts::HasColor<T>
Tween DOFade(T& o, float end, float duration) {
    // The branch not taken is discarded at compile time, so a type with only one of the two
    // accessor pairs still compiles. A type with both fades through Alpha and its colour is left
    // alone.
    if constexpr (TweenShortcuts::HasAlpha<T>) {
        return TweenShortcuts::Own(Tweens::To([&o] { return float(o.Alpha()); }, [&o](float a) { o.SetAlpha(a); }, end, duration), o);
    } else {
        // Red, green and blue are read again at each write and only the alpha is replaced, so a
        // colour changed elsewhere during the fade is kept.
        return TweenShortcuts::Own(Tweens::To([&o] { return Engine::Color(o.Color()).a; },
                                              [&o](float a) { Engine::Color c = o.Color(); c.a = a; o.SetColor(c); }, end, duration), o);
    }
}
// Drives all four channels, alpha included. On an object that DOFade handles through its colour,
// running both at once makes them fight over the alpha.
template <TweenShortcuts::HasColor T>
Tween DOColor(T& o, Color end, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return Engine::Color(o.Color()); }, [&o](Engine::Color c) { o.SetColor(c); }, end, duration), o);
}
template <TweenShortcuts::HasValue T>
Tween DOValue(T& o, float end, float duration, bool snapping = false) {
    // The float conversion gives the getter exactly that return type, even when Value() returns an
    // integer or a double.
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.Value()); }, [&o](float v) { o.SetValue(v); }, end, duration), o)
        .SetSnapping(snapping);
}
// The end volume is passed on unclamped, so keeping it in range is up to the caller or to
// SetVolume.
template <TweenShortcuts::HasVolume T>
Tween DOVolume(T& o, float end, float duration) {
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.Volume()); }, [&o](float v) { o.SetVolume(v); }, end, duration), o);
}
template <TweenShortcuts::HasVerticalScroll T>
Tween DOVerticalNormalizedPos(T& o, float end, float duration, bool snapping = false) {
    // The end is a normalized position, not a distance in pixels, and is not clamped here. Because
    // a single float is written, it can run beside the horizontal shortcut.
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.VerticalNormalizedPosition()); },
                                          [&o](float v) { o.SetVerticalNormalizedPosition(v); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasHorizontalScroll T>
Tween DOHorizontalNormalizedPos(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.HorizontalNormalizedPosition()); },
                                          [&o](float v) { o.SetHorizontalNormalizedPosition(v); }, end, duration), o)
        .SetSnapping(snapping);
}
// Reads the present width through the same accessor it writes, so what PreferredWidth() returns
// has to be usable as a number to tween from.
template <TweenShortcuts::HasPreferredWidth T>
Tween DOPreferredWidth(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.PreferredWidth()); }, [&o](float v) { o.SetPreferredWidth(v); }, end, duration), o)
        .SetSnapping(snapping);
}
template <TweenShortcuts::HasPreferredHeight T>
Tween DOPreferredHeight(T& o, float end, float duration, bool snapping = false) {
    return TweenShortcuts::Own(Tweens::To([&o] { return float(o.PreferredHeight()); }, [&o](float v) { o.SetPreferredHeight(v); }, end, duration), o)
        .SetSnapping(snapping);
}

// ---- By object -----------------------------------------------------------------------------------

template <class T>
int DOKill(T& o, bool complete = false) { return Tweens::Kill(static_cast<const void*>(&o), complete); }
// Finds tweens by the address that Own stored, as DOKill does, so tweens made elsewhere are
// reached only if they carry the same target. Callbacks are on by default here, while DOKill by
// default does not complete what it kills.
template <class T>
int DOComplete(T& o, bool withCallbacks = true) { return Tweens::Complete(static_cast<const void*>(&o), withCallbacks); }

}  // namespace Engine
