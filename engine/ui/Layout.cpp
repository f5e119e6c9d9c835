/*
 * Turns the sizes reported by layout elements into rectangles. Changes call MarkLayoutForRebuild,
 * which queues the topmost group of an unbroken chain of groups; RebuildPending later runs each
 * queued root through four passes: horizontal inputs, horizontal placement, vertical inputs,
 * vertical placement. Groups gather their children in the first pass and reuse that list in the
 * other three, so the order of the passes matters. Fitters size their own rectangle instead of
 * their children's. A shared depth counter makes marks raised during a rebuild count for nothing.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

// ---- LayoutUtility ----

namespace {
// The pointer must have been a Component pointer before it became void: an interface pointer of
// the same object can hold another address, and the static_cast would not adjust it.
bool Live(const void* component) {
    auto* c = static_cast<const Component*>(component);
    return c && c->IsActiveAndEnabled();
}

// Scans the live elements for one property. Equal priorities keep the larger value, and
// defaultValue comes back when no element sets the property.
template <class F> float LayoutProperty(const RectTransform& rect, F&& property, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    auto* go = rect.GameObject();
    if (!go) return value;
    for (Component* c : go->Components()) {
        auto* e = ComponentCast<ILayoutElement>(c);
        if (!e || !Live(c)) continue;
        const int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        const float prop = property(*e);
        // A negative value is unset and must be skipped before maxPriority rises. An element of
        // priority 1 reporting -1 then leaves a group's 120 at priority 0 in force.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// These two overloads let SizesOf walk both plain element pointers and the element-component pairs
// a group stores.
const ILayoutElement* ElementOf(ILayoutElement* e) { return e; }
const ILayoutElement* ElementOf(const LayoutGroup::ChildElement& e) { return e.element; }

// Each property by the same rule as its own getter: the highest priority that sets it wins.
template <class Element, class IsLive> LayoutUtility::Sizes SizesOf(const Element* elements, std::size_t count, int axis, IsLive&& live) {
    // Each property tracks its own priority, so one element can decide the minimum while another
    // decides the preferred size.
    struct Best {
        float value = 0;
        int priority = INT_MIN;
        void Offer(float prop, int p) {
            if (p < priority || prop < 0) return;
            if (p > priority) {
                value = prop;
                priority = p;
            } else if (prop > value) {
                value = prop;
            }
        }
    } min, preferred, flexible;
    LayoutUtility::Sizes out;
    for (std::size_t i = 0; i < count; ++i) {
        if (!live(elements[i])) continue;
        const ILayoutElement* e = ElementOf(elements[i]);
        const int p = e->LayoutPriority();
        if (axis == 0) {
            min.Offer(e->MinWidth(), p);
            preferred.Offer(e->PreferredWidth(), p);
            flexible.Offer(e->FlexibleWidth(), p);
        } else {
            min.Offer(e->MinHeight(), p);
            preferred.Offer(e->PreferredHeight(), p);
            flexible.Offer(e->FlexibleHeight(), p);
        }
    }
    out.min = min.value;
    // A minimum of 80 with a preferred size of 50 gives a preferred size of 80.
    out.preferred = std::max(min.value, preferred.value);
    out.flexible = flexible.value;
    return out;
}
}  // namespace

namespace LayoutUtility {
Sizes GetSizes(const RectTransform& rect, int axis) {
    auto* go = rect.GameObject();
    if (!go) return {};
    std::vector<LayoutGroup::ChildElement> elements;
    for (Component* c : go->Components())
        if (auto* e = ComponentCast<ILayoutElement>(c)) elements.push_back({e, c});
    return SizesOf(elements.data(), elements.size(), axis, [](const LayoutGroup::ChildElement& e) { return Live(e.component); });
}

Sizes GetSizes(ILayoutElement* const* elements, std::size_t count, int axis) {
    // The cast crosses from the interface to the component side of the object; an element that is
    // no Component gives null, which Live rejects.
    return SizesOf(elements, count, axis, [](ILayoutElement* e) { return Live(dynamic_cast<const Component*>(e)); });
}

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}
float GetPreferredSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0),
                        LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
    return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0),
                    LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}
}  // namespace LayoutUtility

// ---- LayoutRebuilder ----

namespace {
// State shared by all rebuilds. The queue holds weak pointers, so it keeps no rectangle alive;
// depth is above 0 while a rebuild runs, nested ones included.
struct RebuildState {
    std::vector<std::weak_ptr<RectTransform>> pending;
    int depth = 0;
};
RebuildState& RS() {
    static RebuildState s;
    return s;
}

template <class T> bool HasLiveComponent(const RectTransform& rect) {
    for (Component* c : rect.GameObject()->Components())
        if (Live(c) && ComponentCast<T>(c)) return true;
    return false;
}

// One rebuild's view of the subtree: each object's live layout components, looked up once (the
// four passes used to look them up again at every object).
struct LayoutNode {
    RectTransform* rect;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;   // its own rectangle's controllers first
    std::vector<int> children;                     // indices of child nodes
    bool calculated;                               // has elements or groups: visited by the input passes
};

// Adds the active subtree to nodes in parent-first order and returns the index of rect's node, or
// -1 when rect is null or inactive. The first call on an empty vector therefore gives 0 for a
// usable root.
int Collect(RectTransform* rect, std::vector<LayoutNode>& nodes) {
    if (!rect || !rect->GameObject()->ActiveInHierarchy()) return -1;
    // Nodes are reached by index throughout, since the recursive calls push into the same vector
    // and may move its contents, which would break a reference.
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(LayoutNode{rect, {}, {}, {}, false});
    bool hasGroup = false;
    std::vector<ILayoutController*> others;
    for (Component* c : rect->GameObject()->Components()) {
        if (!Live(c)) continue;
        if (auto* e = ComponentCast<ILayoutElement>(c)) nodes[index].elements.push_back(e);
        if (auto* controller = ComponentCast<ILayoutController>(c)) {
            if (ComponentCast<ILayoutGroup>(c)) hasGroup = true;
            if (ComponentCast<ILayoutSelfController>(c)) nodes[index].controllers.push_back(controller);
            else others.push_back(controller);
        }
    }
    // Self controllers went in directly and the others are appended here, so a fitter has resized
    // the object before a group on it places the children.
    nodes[index].controllers.insert(nodes[index].controllers.end(), others.begin(), others.end());
    nodes[index].calculated = !nodes[index].elements.empty() || hasGroup;
    // Both kinds of pass stop at an object with nothing for them: so does the look-up.
    if (!nodes[index].calculated && nodes[index].controllers.empty()) return index;
    for (auto* child : rect->GameObject()->Children()) {
        const int c = Collect(RectTransform::Of(child), nodes);
        if (c >= 0) nodes[index].children.push_back(c);
    }
    return index;
}

// Children first: a parent's sizes come from its children's.
template <class F> void Calculate(std::vector<LayoutNode>& nodes, int i, F&& action) {
    // Activity is tested again because callbacks run between collecting and visiting, and one of
    // them may have switched the object off.
    if (!nodes[i].calculated || !nodes[i].rect->GameObject()->ActiveInHierarchy()) return;
    for (int c : nodes[i].children) Calculate(nodes, c, action);
    for (auto* e : nodes[i].elements) action(*e);
}

// Parents first; on one object the controllers of its own rectangle before those of its children.
template <class F> void Control(std::vector<LayoutNode>& nodes, int i, F&& action) {
    if (nodes[i].controllers.empty() || !nodes[i].rect->GameObject()->ActiveInHierarchy()) return;
    for (auto* c : nodes[i].controllers) action(*c);
    for (int c : nodes[i].children) Control(nodes, c, action);
}

bool HasLiveGroup(const RectTransform* rect) { return rect && HasLiveComponent<ILayoutGroup>(*rect); }
}  // namespace

// Runs the four passes over one collected tree. Widths are placed before the vertical inputs are
// computed because a height can depend on the final width: a flexible grid counts its columns from
// it.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !IsAlive(rect)) return;
    // While depth is raised, MarkLayoutForRebuild returns at once, so the rectangles changed by
    // the passes don't queue the same layout again.
    ++RS().depth;
    std::vector<LayoutNode> nodes;
    if (Collect(rect, nodes) == 0) {
        Calculate(nodes, 0, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
        Control(nodes, 0, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
        Calculate(nodes, 0, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
        Control(nodes, 0, [](ILayoutController& c) { c.SetLayoutVertical(); });
    }
    --RS().depth;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || RS().depth > 0) return;
    RectTransform* root = rect;
    // Climbs only while the direct parent has a live group. A plain object between two groups ends
    // the climb, and the outer group is not queued.
    while (true) {
        RectTransform* parent = root->ParentRect();
        if (!HasLiveGroup(parent)) break;
        root = parent;
    }
    // Without a group above and without a controller of its own, the rectangle has nothing that
    // would place anything.
    if (root == rect && !HasLiveComponent<ILayoutController>(*rect)) return;
    // A root is queued once however many of its descendants report changes. Expired entries lock
    // to null and never match, as root is not null.
    for (auto& w : RS().pending)
        if (w.lock().get() == root) return;
    RS().pending.push_back(WeakOf(root));
}

void LayoutRebuilder::RebuildPending() {
    // The queue is moved out before the loop, so a mark made while it runs goes into a fresh
    // vector and can't disturb the iteration.
    auto list = std::move(RS().pending);
    RS().pending.clear();
    for (auto& w : list)
        if (auto r = w.lock(); r && IsAlive(r.get())) ForceRebuildLayoutImmediate(r.get());
}

bool LayoutRebuilder::Rebuilding() { return RS().depth > 0; }
// Drops the queued roots and sets the depth back to 0.
void LayoutRebuilder::Reset() { RS() = RebuildState{}; }

// ---- LayoutElement ----

void LayoutElement::Dirty() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GameObject())); }

// ---- LayoutGroup ----

RectTransform* LayoutGroup::Rect() const { return RectTransform::Ensure(GameObject(), _rectCache); }

void LayoutGroup::SetDirty() {
    if (GameObject()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

// Rebuilds the list of participating children and the index of their elements, which the later
// passes read. Derived groups must call this before using Children or ChildSizes.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    _childElements.clear();
    // The leading 0 gives the index one entry more than there are children. Children with 2, 0 and
    // 1 elements produce 0, 2, 2, 3, so the second child's range is empty.
    _elementStart.assign(1, 0);
    for (auto* child : GameObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rt = RectTransform::Of(child);
        if (!rt) continue;
        // One look at the child's components: whether it ignores layout, and its layout elements.
        bool ignore = false;
        const std::size_t mark = _childElements.size();
        for (Component* c : child->Components()) {
            if (auto* i = ComponentCast<ILayoutIgnorer>(c); i && Live(c) && i->IgnoreLayout()) ignore = true;
            // Elements are stored even when not live; ChildSizes tests that when it reads them, so
            // a component switched on or off between passes is still treated correctly.
            if (auto* e = ComponentCast<ILayoutElement>(c)) _childElements.push_back({e, c});
        }
        if (ignore) {
            // The ignored child's elements are already in the list and have to go, or they would
            // be counted as the next child's.
            _childElements.resize(mark);
            continue;
        }
        _children.push_back(rt);
        _elementStart.push_back(static_cast<std::uint32_t>(_childElements.size()));
    }
}

LayoutUtility::Sizes LayoutGroup::ChildSizes(std::size_t i, int axis) const {
    // Without a stored range for this child its components are searched afresh.
    if (i + 1 >= _elementStart.size()) return LayoutUtility::GetSizes(*_children[i], axis);
    return SizesOf(_childElements.data() + _elementStart[i], _elementStart[i + 1] - _elementStart[i], axis,
                   [](const ChildElement& e) { return Live(e.component); });
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = Rect()->GetRect().Size()[axis];
    const float surplus = available - required;
    // With 300 available, padding of 10 on both sides and 100 required, the surplus is 180: the
    // start is 10 at the left, 100 centred and 190 at the right, where the content ends at 290.
    // Content that is too large makes the surplus negative, and any alignment but the first shifts
    // it back beyond the padding.
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale) {
    // Positions only: the size stays the child's own.
    if (!child) return;
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax();
    // Both anchors meet on one edge, the left or the top, so the size delta on this axis is the
    // size itself and doesn't follow the parent.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    const float size = child->SizeDelta()[axis];
    Vector2 ap = child->AnchoredPosition();
    // The anchored position is that of the pivot, so the distance from the child's edge to its
    // pivot is added. For pos 10, size 100 and pivot 0.25 at scale 1, x becomes 10 + 25 = 35 and y
    // becomes -10 - 75 = -85.
    ap[axis] = axis == 0 ? pos + size * child->Pivot()[axis] * scale : -pos - size * (1 - child->Pivot()[axis]) * scale;
    child->SetLayoutPlacement(amin, amax, child->SizeDelta(), ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) {
    if (!child) return;
    // Children hang from the group's top-left corner: x grows right, y grows down.
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax();
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    Vector2 sd = child->SizeDelta();
    // Only this axis of the size changes; the other keeps what the child has, since each pass
    // handles one axis.
    sd[axis] = size;
    Vector2 ap = child->AnchoredPosition();
    ap[axis] = axis == 0 ? pos + size * child->Pivot()[axis] * scale : -pos - size * (1 - child->Pivot()[axis]) * scale;
    child->SetLayoutPlacement(amin, amax, sd, ap);
}

// ---- Horizontal / vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(std::size_t index, int axis, bool controlSize, bool forceExpand,
                                                     float& min, float& preferred, float& flexible) const {
    // A child whose size isn't controlled reports its current size as both minimum and preferred,
    // so interpolating between them always gives that size back.
    if (!controlSize) {
        min = Children()[index]->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const LayoutUtility::Sizes sizes = ChildSizes(index, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // Each child gets a share of at least 1; one that asks for 3 keeps its 3 and takes three times
    // as much of the surplus.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Computes the group's own sizes on one axis from its children's: sums along the direction of the
// row, maxima across it. The totals are stored for the parent and for SetChildrenAlongAxis.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True on the axis across the row: the horizontal axis of a vertical group, or the vertical
    // axis of a horizontal one.
    const bool alongOther = isVertical ^ (axis == 1);
    for (std::size_t i = 0; i < Children().size(); ++i) {
        RectTransform* child = Children()[i];
        float min, preferred, flexible;
        GetChildSizes(i, axis, _control[axis], _forceExpand[axis], min, preferred, flexible);
        if (_scale[axis]) {
            const float s = child->LocalScale()[axis];
            min *= s; preferred *= s; flexible *= s;
        }
        if (alongOther) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child adds a spacing, one too many in the end. Padding 20, spacing 5 and
            // minimums of 30 and 40 sum to 100, and the correction after the loop makes it 95.
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group has added no spacing, so nothing is taken off and its total stays the
    // padding.
    if (!alongOther && !Children().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps the preferred total from falling below the minimum, so the difference
    // SetChildrenAlongAxis divides by is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children on one axis from the totals CalcAlongAxis stored, so that must have run for
// the same axis and the same children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Rect()->GetRect().Size()[axis];
    const bool alongOther = isVertical ^ (axis == 1);
    const auto& kids = Children();
    const int n = static_cast<int>(kids.size());
    // Reversal maps slots to children: with three children slot 0 takes child 2. The sizes are
    // looked up through the same mapping, so each child keeps its own.
    auto indexAt = [&](int i) { return static_cast<std::size_t>(_reverse ? n - 1 - i : i); };
    auto childAt = [&](int i) { return kids[indexAt(i)]; };
    if (alongOther) {
        const float inner = size - (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(indexAt(i), axis, _control[axis], _forceExpand[axis], min, preferred, flexible);
            const float s = _scale[axis] ? child->LocalScale()[axis] : 1.0f;
            // With 200 inside the padding, a minimum of 50 and a preferred size of 120, the child
            // gets 120, or all 200 if it is flexible. When less than the minimum is left it still
            // gets the minimum. The inner max keeps the upper bound from dropping below the lower
            // one, which std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required * s);
            if (_control[axis]) SetChildAlongAxis(child, axis, start, required, s);
            else SetChildAlongAxis(child, axis, start + (required - child->SizeDelta()[axis]) * AlignmentOnAxis(axis), s);
        }
        return;
    }
    float pos = axis == 0 ? _padding.left : _padding.top;
    float flexMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With no flexible child to take up the surplus, the whole row is shifted by the
        // alignment. The padding is subtracted because GetStartOffset adds it again.
        if (TotalFlexible(axis) == 0)
            pos = GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? _padding.Horizontal() : _padding.Vertical()));
        else if (TotalFlexible(axis) > 0)
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    // Says how far all children move from minimum to preferred size: totals of 100 and 300 with
    // 200 available give 0.5. When the totals are equal it stays 0, which avoids dividing by zero.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(indexAt(i), axis, _control[axis], _forceExpand[axis], min, preferred, flexible);
        const float s = _scale[axis] ? child->LocalScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (_control[axis]) SetChildAlongAxis(child, axis, pos, childSize, s);
        else SetChildAlongAxis(child, axis, pos + (childSize - child->SizeDelta()[axis]) * AlignmentOnAxis(axis), s);
        // The next child starts after this one's scaled size, matching the totals, which were also
        // summed from scaled sizes.
        pos += childSize * s + _spacing;
    }
}

// The base call comes first because it gathers the children that CalcAlongAxis then sums; the
// vertical counterpart reuses that list.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// Same order as in the horizontal group; only the direction flag differs.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ----

namespace {
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

// Reports the width for the smallest and the preferred number of columns, before the actual width
// is known.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(Children().size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // The small subtraction stops a quotient barely above a whole number from adding a column:
        // 6 children in 3 rows give 2, while 7 in 3 still round up to 3.
        minColumns = preferredColumns = CeilToInt(count / static_cast<float>(_constraintCount) - 0.001f);
    } else {
        // A flexible grid can shrink to one column and prefers to be about square: 10 children
        // have a root of about 3.16 and prefer 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float h = static_cast<float>(_padding.Horizontal());
    // Each column brings a spacing and the last one is taken off: 3 columns of 100 with spacing 10
    // and padding 20 need 20 + 330 - 10 = 340. The flexible size of -1 counts as unset.
    SetLayoutInputForAxis(h + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          h + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(Children().size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(count / static_cast<float>(_constraintCount) - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Reads the width that the horizontal placement has just settled; run earlier, this would
        // count columns for the old width.
        const float width = Rect()->GetRect().width;
        // Adding one spacing makes up for the last column having none after it: a width of 320
        // without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns. The
        // 0.001 keeps rounding from turning that into 2.
        const int cellCountX = std::max(1, FloorToInt((width - _padding.Horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(count / static_cast<float>(cellCountX));
    }
    const float space = _padding.Vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& kids = Children();
    const int count = static_cast<int>(kids.size());
    if (axis == 0) {
        // The horizontal pass sets only anchors and cell size, on both axes. Positions wait for
        // the vertical pass, when both the width and the height are settled.
        for (auto* child : kids) child->SetLayoutPlacement(Vector2(0, 1), Vector2(0, 1), _cellSize, child->AnchoredPosition());
        return;
    }
    if (count == 0) return;
    const Engine::Rect r = Rect()->GetRect();
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        // Rounds the division up: 7 children in 3 columns need 2 full rows and 1 more.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellCountY = _constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less can't be divided by, so the axis counts as unlimited; the clamps
        // below bring it down to what the children need.
        cellCountX = _cellSize.x + _spacing.x <= 0 ? INT_MAX
            : std::max(1, FloorToInt((r.width - _padding.Horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
        cellCountY = _cellSize.y + _spacing.y <= 0 ? INT_MAX
            : std::max(1, FloorToInt((r.height - _padding.Vertical() + _spacing.y + 0.001f) / (_cellSize.y + _spacing.y)));
    }
    // The corner's number holds both directions: LowerRight is 3, so 3 % 2 = 1 starts from the
    // right and 3 / 2 = 1 from the bottom.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        // The count per line fixes where lines wrap, while the actual counts cover only occupied
        // cells, so the alignment works on the visible block. With room for 5 columns, 3 children
        // occupy 3. As count is at least 1 here, the upper bounds don't fall below 1.
        perMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilToInt(count / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilToInt(count / static_cast<float>(perMainAxis)));
    }
    const Vector2 required(actualX * _cellSize.x + (actualX - 1) * _spacing.x, actualY * _cellSize.y + (actualY - 1) * _spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per row, child 7 lands in column 1 of row 2; a vertical start axis swaps
        // the two results.
        if (_startAxis == Axis::Horizontal) { px = i % perMainAxis; py = i / perMainAxis; }
        else { px = i / perMainAxis; py = i % perMainAxis; }
        // Mirrors within the occupied block: of 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[i], 0, start.x + (_cellSize.x + _spacing.x) * px, _cellSize.x, 1);
        SetChildAlongAxis(kids[i], 1, start.y + (_cellSize.y + _spacing.y) * py, _cellSize.y, 1);
    }
}

// ---- Fitters ----

void ContentSizeFitter::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Ensure(GameObject())); }

// Reads the object's own reported sizes, so the input pass for this axis must have run first.
// Otherwise a group on the same object would still report its previous total.
void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = _fit[axis];
    if (fit == FitMode::Unconstrained) return;
    auto* rt = RectTransform::Ensure(GameObject());
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    // The cast relies on the rectangle's axis enum numbering its values like the index here,
    // horizontal 0 and vertical 1.
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void AspectRatioFitter::SetAspectRatio(float r) {
    // The lower bound also keeps the divisions by the ratio away from zero.
    _ratio = std::clamp(r, 0.001f, 1000.0f);
    UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
    // Resizing the rectangle can raise OnRectTransformDimensionsChange, which calls this method
    // again; the flag ends that inner call.
    if (_updating || !GameObject() || !IsActiveAndEnabled()) return;
    _updating = true;
    auto* rt = RectTransform::Ensure(GameObject());
    const Engine::Rect r = rt->GetRect();
    auto parentSize = [&] {
        auto* p = rt->ParentRect();
        // Without a parent rectangle the size counts as zero.
        return p ? p->GetRect().Size() : Vector2();
    };
    switch (_mode) {
    case AspectMode::None: break;
    case AspectMode::HeightControlsWidth:
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * _ratio);
        break;
    case AspectMode::WidthControlsHeight:
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / _ratio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const Vector2 ps = parentSize();
        // The comparison asks whether the parent is wider than the ratio, and the mode flips the
        // answer. For a 400 by 200 parent and ratio 1, fitting sets x to 200 - 400 = -200, a 200
        // by 200 square; enveloping sets y to 400 - 200 = 200, a 400 by 400 one.
        Vector2 sd;
        // Anchors stretch over the parent, so the size delta is what the parent's size lacks.
        if ((ps.y * _ratio < ps.x) ^ (_mode == AspectMode::FitInParent)) sd.y = ps.x / _ratio - ps.y;
        else sd.x = ps.y * _ratio - ps.x;
        // Anchors and position are written before SetSizeDelta, so the stretch that the delta is
        // measured against is already in place when it runs.
        rt->_anchorMin = Vector2(0, 0);
        rt->_anchorMax = Vector2(1, 1);
        rt->_anchoredPosition = Vector2(0, 0);
        rt->SetSizeDelta(sd);
        break;
    }
    }
    // Each case breaks out to this line; returning from inside the switch would leave the flag set
    // and block all later updates.
    _updating = false;
}

}  // namespace Engine

// Type descriptions of Layout.h.
namespace Engine {
// All six types register Component as their base, so the group classes between them and Component
// don't appear in these descriptions.
LEXORA_TYPE(LayoutElement, "Engine.LayoutElement") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(VerticalLayoutGroup, "Engine.VerticalLayoutGroup") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(GridLayoutGroup, "Engine.GridLayoutGroup") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(ContentSizeFitter, "Engine.ContentSizeFitter") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(AspectRatioFitter, "Engine.AspectRatioFitter") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
