/*
 * Turns the positions of one pointer into handler calls on scene objects. Each hit test sorts the
 * top objects into drawing order, then walks their branches from the last drawn to the first, and
 * the first graphic hit wins. A press looks up its targets once and keeps them as plain pointers
 * in the members, which moves and the release then use, so Forget has to drop them before the
 * objects go away. Handlers run in the middle of these methods and may change that state, which is
 * why several steps check it again after a send.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Trace.h"
#include "platform/UiRect.h"

namespace Platform {

namespace {
// An object without a Canvas sorts as order 0, level with a canvas whose order is 0.
int SortingOrderOf(const SceneObject& obj) {
    auto* c = obj.GetComponent<Canvas>();
    return c ? c->SortingOrder() : 0;
}

// Targets are remembered between events, so one may have been destroyed or switched off since the
// press. Null is accepted, and Send relies on that for presses without a target.
bool Usable(const SceneObject* obj) {
    return obj && !obj->IsDestroyed() && !obj->IsPendingDestroy() && obj->ActiveInHierarchy();
}

const char* KindName(PointerEventKind kind) {
    switch (kind) {
    case PointerEventKind::PointerDown:
        return "pointer-down";
    case PointerEventKind::PointerUp:
        return "pointer-up";
    case PointerEventKind::PointerClick:
        return "click";
    case PointerEventKind::BeginDrag:
        return "begin-drag";
    case PointerEventKind::Drag:
        return "drag";
    case PointerEventKind::EndDrag:
        return "end-drag";
    }
    return "?";
}

// Calls fn on the script as the handler interface of that kind, when it is one.
template <class F> bool AsHandler(Script* s, PointerEventKind kind, F&& fn) {
    // fn receives a callable that makes the matching interface call once it is given the event
    // data. HasHandler ignores the callable and only learns that the cast worked, while Send runs
    // it, so both use the same mapping from kind to interface.
    switch (kind) {
    case PointerEventKind::PointerDown:
        if (auto* h = dynamic_cast<IPointerDownHandler*>(s)) return fn([h](auto& d) { h->OnPointerDown(d); });
        break;
    case PointerEventKind::PointerUp:
        if (auto* h = dynamic_cast<IPointerUpHandler*>(s)) return fn([h](auto& d) { h->OnPointerUp(d); });
        break;
    case PointerEventKind::PointerClick:
        if (auto* h = dynamic_cast<IPointerClickHandler*>(s))
            return fn([h](auto& d) { h->OnPointerClick(d); });
        break;
    case PointerEventKind::BeginDrag:
        if (auto* h = dynamic_cast<IBeginDragHandler*>(s)) return fn([h](auto& d) { h->OnBeginDrag(d); });
        break;
    case PointerEventKind::Drag:
        if (auto* h = dynamic_cast<IDragHandler*>(s)) return fn([h](auto& d) { h->OnDrag(d); });
        break;
    case PointerEventKind::EndDrag:
        if (auto* h = dynamic_cast<IEndDragHandler*>(s)) return fn([h](auto& d) { h->OnEndDrag(d); });
        break;
    }
    return false;
}

// A rectangle scaled to nothing contains no point (its inverse would be meaningless).
bool Contains(const UiRect& rect, Vec2 p) {
    // The point is taken back into the rectangle's own space, so the test also holds when the
    // object is scaled or turned. With a scale of 0 on one axis the determinant is 0 and nothing
    // is hit.
    Affine w = rect.WorldMatrix();
    float det = w.a * w.d - w.b * w.c;
    if (std::abs(det) < 1e-12f) return false;
    return rect.LocalRect().Contains(w.Inverse().Apply(p));
}
} // namespace

void TopObjectsInDrawOrder(Runtime& runtime, std::vector<SceneObject*>& out) {
    out.clear();
    for (SceneObject* root : {&runtime.SceneRoot(), &runtime.KeptRoot()})
        for (size_t i = 0; i < root->ChildCount(); ++i)
            out.push_back(root->Child(i));
    // A stable insertion sort: there are few top objects, and stable_sort would allocate.
    for (size_t i = 1; i < out.size(); ++i) {
        // Only strictly greater orders are shifted, so equal ones keep their sequence. With orders
        // 0, 5, 0 the third object moves before the 5 but stays behind the first 0.
        SceneObject* o = out[i];
        int order = SortingOrderOf(*o);
        size_t k = i;
        for (; k > 0 && SortingOrderOf(*out[k - 1]) > order; --k)
            out[k] = out[k - 1];
        out[k] = o;
    }
}

EventSystem::EventSystem() {
    m_tops.reserve(32);
}

bool EventSystem::HasHandler(const SceneObject& obj, PointerEventKind kind) {
    for (size_t i = 0; i < obj.ScriptCount(); ++i) {
        Script* s = obj.ScriptAt(i);
        // Disabled scripts do not count, so the search in FindHandler goes on to the parent when
        // the only handler here is switched off.
        if (!s->Enabled()) continue;
        if (AsHandler(s, kind, [](auto&&) { return true; })) return true;
    }
    return false;
}

SceneObject* EventSystem::FindHandler(SceneObject* obj, PointerEventKind kind) {
    for (SceneObject* o = obj; o; o = o->Parent()) {
        // The scene root ends the search and is never a target itself. A null obj, meaning the
        // pointer hit nothing, skips the loop and gives null.
        if (o->IsSceneRoot()) break;
        if (HasHandler(*o, kind)) return o;
    }
    return nullptr;
}

void EventSystem::Send(SceneObject* obj, PointerEventKind kind) {
    if (!Usable(obj)) return;
    bool delivered = false;
    // By index: a handler may add scripts to the object.
    for (size_t i = 0; i < obj->ScriptCount(); ++i) {
        Script* s = obj->ScriptAt(i);
        // Checked again for each script, because the handler before it may have disabled this
        // script or destroyed or deactivated the object.
        if (!s->Enabled() || !Usable(obj)) continue;
        // Handlers get m_data itself, not a copy, so a handler that causes Forget sees its data
        // reset.
        delivered |= AsHandler(s, kind, [this](auto&& call) {
            call(m_data);
            return true;
        });
    }
    // Reported once per send, however many scripts took the event, and not at all when none did.
    if (delivered && Trace::HasPointerHooks()) Trace::PointerDelivered(KindName(kind), *obj);
}

SceneObject* EventSystem::RaycastBranch(SceneObject& obj, Vec2 position) {
    // ActiveSelf is enough here: the walk comes down from the top objects, so an inactive parent
    // has already cut off its whole branch.
    if (!obj.ActiveSelf() || obj.IsDestroyed()) return nullptr;
    // A mask clips its children's input as well as their drawing.
    if (auto* mask = obj.GetComponent<Mask>(); mask && mask->Enabled() && !Contains(obj.Rect(), position))
        return nullptr;
    // Children are drawn after their parent, the last child last: they are above it.
    for (size_t i = obj.ChildCount(); i-- > 0;)
        if (SceneObject* hit = RaycastBranch(*obj.Child(i), position)) return hit;
    // Reached only when no child was hit. Children are tried before this object's own rectangle,
    // so without a mask a child that sticks out of its parent can still be hit.
    for (size_t i = obj.ScriptCount(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(obj.ScriptAt(i));
        if (!g || !g->Enabled() || !g->RaycastTarget()) continue;
        if (!Contains(obj.Rect(), position)) continue;
        // A graphic refused here does not block the pointer: the walk goes on to whatever lies
        // beneath it.
        if (!FadeGroup::AllowsRaycasts(&obj)) continue;
        return &obj;
    }
    return nullptr;
}

SceneObject* EventSystem::Raycast(Vec2 position) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    TopObjectsInDrawOrder(*rt, m_tops);
    for (size_t i = m_tops.size(); i-- > 0;)
        if (SceneObject* hit = RaycastBranch(*m_tops[i], position)) return hit;
    return nullptr;
}

void EventSystem::PointerDown(Vec2 position) {
    // A second press without a release first ends the old one at its last known position, so its
    // targets still get their pointer up and end drag.
    if (m_pressed) PointerUp(m_data.position);
    SceneObject* hit = Raycast(position);
    m_pressed = true;
    m_lastPosition = position;
    m_data = {};
    m_data.position = position;
    m_data.pressPosition = position;
    m_data.pressRaycast = hit;
    m_data.currentRaycast = hit;
    // Each kind is looked up on its own, so a child may take the pointer down while its parent
    // takes the click.
    m_downTarget = FindHandler(hit, PointerEventKind::PointerDown);
    m_upTarget = FindHandler(hit, PointerEventKind::PointerUp);
    m_clickTarget = FindHandler(hit, PointerEventKind::PointerClick);
    m_clickEligible = m_clickTarget != nullptr;
    // The nearest object handling any of the three drag kinds takes the whole drag, even if it
    // handles only one of them. Sends of the other kinds then reach no script there.
    SceneObject* drag = nullptr;
    for (SceneObject* o = hit; o && !o->IsSceneRoot() && !drag; o = o->Parent())
        for (auto k : {PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag})
            if (HasHandler(*o, k)) {
                drag = o;
                break;
            }
    m_data.dragTarget = drag;
    // Sent last, so that the handler finds the press fully set up.
    Send(m_downTarget, PointerEventKind::PointerDown);
}

void EventSystem::PointerMove(Vec2 position) {
    if (!m_pressed) {
        m_data.position = position;
        return;
    }
    m_data.delta = position - m_lastPosition;
    m_data.position = position;
    // Updated below the threshold too, so the first drag event carries only the last step. Pressed
    // at x 100 and moved to 106 and then 112, the drag begins at 112 with a delta of 6, not 12.
    m_lastPosition = position;
    if (m_data.delta == Vec2{0, 0}) return;
    if (!m_data.dragTarget) return;
    if (!m_data.dragging) {
        // With the default threshold of 10, a press at (100, 100) moved to (104, 103) is 5 away
        // and stays a press; at (106, 108) it is exactly 10 away and the drag begins.
        if (Vec2::Distance(position, m_data.pressPosition) < m_dragThreshold) return;
        m_data.currentRaycast = Raycast(position);
        m_data.dragging = true;
        Send(m_data.dragTarget, PointerEventKind::BeginDrag);
        // Read after the begin-drag handlers have run. If they caused Forget, both targets are
        // null and the block below is skipped.
        SceneObject* pressTarget = m_downTarget ? m_downTarget : m_clickTarget;
        if (pressTarget && pressTarget != m_data.dragTarget) {
            Send(m_upTarget, PointerEventKind::PointerUp);
            // Cleared so that the release does not send a second pointer up. When the pressed
            // object is also the drag target this block is skipped, and a release over it still
            // clicks.
            m_upTarget = nullptr;
            m_clickEligible = false;
        }
    } else {
        m_data.currentRaycast = Raycast(position);
    }
    // The move that begins a drag also sends its first drag event, unless a begin-drag handler
    // ended the press.
    if (m_pressed && m_data.dragging) Send(m_data.dragTarget, PointerEventKind::Drag);
}

void EventSystem::PointerUp(Vec2 position) {
    if (!m_pressed) return;
    m_data.delta = position - m_lastPosition;
    m_data.position = position;
    m_lastPosition = position;
    m_data.currentRaycast = Raycast(position);
    // Cleared before anything is sent, so a handler that calls PointerUp again returns at the
    // check above.
    m_pressed = false;
    Send(m_upTarget, PointerEventKind::PointerUp);
    // The click handler is looked up again from the release point. Going down on a button's label
    // and up on its background therefore still clicks, as both lead to the same handler.
    if (m_clickEligible && m_clickTarget &&
        FindHandler(m_data.currentRaycast, PointerEventKind::PointerClick) == m_clickTarget)
        Send(m_clickTarget, PointerEventKind::PointerClick);
    if (m_data.dragging) Send(m_data.dragTarget, PointerEventKind::EndDrag);
    // The position outlives the reset, because Position() also answers between presses.
    Vec2 last = m_data.position;
    m_data = {};
    m_data.position = last;
    m_downTarget = m_upTarget = m_clickTarget = nullptr;
    m_clickEligible = false;
}

void EventSystem::Forget() {
    Vec2 last = m_data.position;
    m_data = {};
    m_data.position = last;
    m_pressed = false;
    m_clickEligible = false;
    m_downTarget = m_upTarget = m_clickTarget = nullptr;
    // The list holds plain object pointers from the last hit test; Raycast fills it again.
    m_tops.clear();
}

} // namespace Platform
