// Automatic layout: elements report min / preferred / flexible sizes, controllers (groups, fitters)
// set rectangles from them. A rebuild runs bottom-up for the sizes and top-down for the rectangles,
// horizontal first, then vertical.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class GameObject;
class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (fitters): run before the controllers of the same object.
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};
// Makes layout groups leave the object alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

namespace LayoutUtility {
// The size along an axis (0 horizontal, 1 vertical) from the object's layout elements: the highest
// priority that sets the value wins, the largest value among equals. Min/preferred never below 0.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Min, preferred (never below min) and flexible along an axis from one look at the elements.
struct Sizes {
    float min = 0, preferred = 0, flexible = 0;
};
Sizes GetSizes(const RectTransform& rect, int axis);
// The same over elements already found (those not active and enabled are passed over).
Sizes GetSizes(ILayoutElement* const* elements, std::size_t count, int axis);
inline float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Queues the outermost layout root above `rect` for the next canvas update.
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void RebuildPending();
    static bool Rebuilding();
    static void Reset();
};

// Overrides the sizes an object reports; values below 0 are unset.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; Dirty(); }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }
    void SetMinWidth(float v) { _minWidth = v; Dirty(); }
    void SetPreferredWidth(float v) { _preferredWidth = v; Dirty(); }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; Dirty(); }
    void SetMinHeight(float v) { _minHeight = v; Dirty(); }
    void SetPreferredHeight(float v) { _preferredHeight = v; Dirty(); }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; Dirty(); }
    void SetLayoutPriority(int v) { _priority = v; Dirty(); }

    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }

private:
    void Dirty();
    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1, _preferredWidth = -1, _preferredHeight = -1, _flexibleWidth = -1, _flexibleHeight = -1;
    int _priority = 1;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset p) { _padding = p; SetDirty(); }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void SetDirty();

protected:
    RectTransform* Rect() const;
    // The children that take part: active, with a rectangle, not ignoring layout.
    const std::vector<RectTransform*>& Children() const { return _children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where a child of `requiredSpace` starts along the axis within the padding, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // `scale`: the child's own scale along the axis, when the group lays children out by their scaled size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale = 1);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale);
    // Children()[i]'s sizes along an axis, from its layout elements found with the children.
    LayoutUtility::Sizes ChildSizes(std::size_t i, int axis) const;
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }

public:
    // A child's layout element with its component (for its liveness without a cast).
    struct ChildElement {
        ILayoutElement* element;
        Component* component;
    };

protected:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> _children;
    // Child i's layout elements are _childElements[_elementStart[i] .. _elementStart[i + 1]).
    std::vector<ChildElement> _childElements;
    std::vector<std::uint32_t> _elementStart;
    mutable RectTransform::Cache _rectCache;
    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; SetDirty(); }
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandWidth(bool v) { _forceExpand[0] = v; SetDirty(); }
    void SetChildForceExpandHeight(bool v) { _forceExpand[1] = v; SetDirty(); }
    bool ChildControlWidth() const { return _control[0]; }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlWidth(bool v) { _control[0] = v; SetDirty(); }
    void SetChildControlHeight(bool v) { _control[1] = v; SetDirty(); }
    bool ChildScaleWidth() const { return _scale[0]; }
    bool ChildScaleHeight() const { return _scale[1]; }
    void SetChildScaleWidth(bool v) { _scale[0] = v; SetDirty(); }
    void SetChildScaleHeight(bool v) { _scale[1] = v; SetDirty(); }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { _reverse = v; SetDirty(); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(std::size_t index, int axis, bool controlSize, bool forceExpand, float& min, float& preferred, float& flexible) const;
    float _spacing = 0;
    bool _forceExpand[2] = {true, true};
    bool _control[2] = {true, true};
    bool _scale[2] = {false, false};
    bool _reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner c) { _startCorner = c; SetDirty(); }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis a) { _startAxis = a; SetDirty(); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; SetDirty(); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 s) { _spacing = s; SetDirty(); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint c) { _constraint = c; SetDirty(); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int n) { _constraintCount = n < 1 ? 1 : n; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

// Sizes its own rectangle to the content's min or preferred size.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode HorizontalFit() const { return _fit[0]; }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetHorizontalFit(FitMode m) { _fit[0] = m; SetDirty(); }
    void SetVerticalFit(FitMode m) { _fit[1] = m; SetDirty(); }
    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
    void OnEnable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Keeps its rectangle at a width-to-height ratio.
class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };
    AspectMode GetAspectMode() const { return _mode; }
    void SetAspectMode(AspectMode m) { _mode = m; UpdateRect(); }
    float AspectRatio() const { return _ratio; }
    // Clamped to 0.001 .. 1000.
    void SetAspectRatio(float r);
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnEnable() override { UpdateRect(); }
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void UpdateRect();

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1;
    bool _updating = false;
};

LEXORA_DECLARE_TYPE(LayoutElement);
LEXORA_DECLARE_TYPE(HorizontalLayoutGroup);
LEXORA_DECLARE_TYPE(VerticalLayoutGroup);
LEXORA_DECLARE_TYPE(GridLayoutGroup);
LEXORA_DECLARE_TYPE(ContentSizeFitter);
LEXORA_DECLARE_TYPE(AspectRatioFitter);

}  // namespace Engine
