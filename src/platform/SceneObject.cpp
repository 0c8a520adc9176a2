/*
 * Implements the object tree: each parent owns its children through unique pointers, and hidden
 * scene roots sit at the top. Attach and Detach move ownership, while MarkLive, Activate and
 * Deactivate turn changes in the tree into script callbacks. An object wakes only when it is live,
 * meaning it is part of a running tree, and it and all its ancestors are active. Changes of
 * structure or of the active flag raise the hierarchy version, which tells Runtime to rebuild its
 * update list. Script callbacks may change the tree during a walk, so loops look up their position
 * again after each child.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <charconv>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/UiRect.h"

namespace Platform {

// The rectangle is placed directly as the first script, without AddScript, so its OnAttach is not
// called here.
SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {
    auto rect = std::make_unique<UiRect>();
    m_rect = rect.get();
    rect->m_owner = this;
    m_scripts.push_back(std::move(rect));
}

SceneObject::~SceneObject() = default;

// The flag hides the root from Parent() and Path(), and makes SetParent and Runtime::Destroy
// refuse it.
std::unique_ptr<SceneObject> SceneObject::MakeSceneRoot(std::string name) {
    auto root = std::make_unique<SceneObject>(std::move(name));
    root->m_isSceneRoot = true;
    return root;
}

// The object is attached before it wakes, so its scripts see their parent in Awake. Below a parent
// that is not live it is only attached, and wakes when that branch is activated. The returned
// pointer does not own it.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject* target = parent ? parent : &Runtime::Current().SceneRoot();
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    target->Attach(std::move(obj));
    if (target->m_live) {
        raw->MarkLive();
        if (raw->ActiveInHierarchy()) raw->Activate();
    }
    return raw;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (!o->m_active) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_active == active) return;
    // Compares the effective state before and after. Under an inactive parent both are false, so
    // only the flag changes and no callbacks run.
    bool was = ActiveInHierarchy();
    m_active = active;
    NoteHierarchyChanged();
    bool now = ActiveInHierarchy();
    if (!m_live || was == now) return;
    if (now)
        Activate();
    else
        Deactivate();
}

// A top object reports no parent although m_parent points at its scene root; code that needs the
// root must use m_parent.
SceneObject* SceneObject::Parent() const {
    return (m_parent && !m_parent->m_isSceneRoot) ? m_parent : nullptr;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->Parent())
        o = o->Parent();
    return o;
}

// Follows m_parent, so scene roots count as ancestors. KeepAcrossLoads depends on this to
// recognise kept objects.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = m_parent; o; o = o->m_parent)
        if (o == ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (m_isSceneRoot) return;
    // A cycle would make objects own each other and cut them off from the tree.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("cannot make " + m_name + " a child of itself or of its own child");
        return;
    }
    SceneObject* target = parent;
    if (!target) {
        // To the top of the scene this object belongs to.
        target = m_parent;
        while (target && !target->m_isSceneRoot)
            target = target->m_parent;
        if (!target) target = &Runtime::Current().SceneRoot();
    }
    // Asking for the top when already there changes nothing. Naming the current parent explicitly
    // does go on, and moves the object to the end of its siblings.
    if (target == m_parent && parent == nullptr && !Parent()) return;

    // Both are read before Detach, because they depend on the old ancestors.
    Affine world = m_rect->WorldMatrix();
    bool was = ActiveInHierarchy();
    std::unique_ptr<SceneObject> self = m_parent ? Detach() : nullptr;
    if (!self) {
        Log::Error("SetParent on an object that has no owner: " + m_name);
        return;
    }
    target->Attach(std::move(self));

    if (keepWorld) {
        Affine parentWorld = Parent() ? Parent()->Rect().WorldMatrix() : Affine{};
        // Expresses the old world placement in the new parent's space: with an unrotated, unscaled
        // parent at (100, 0), an object at world (130, 0) gets local position (30, 0). Only
        // rotation, scale and translation are carried over, and the z scale stays as it was.
        Affine local = parentWorld.Inverse() * world;
        Vec2 s = local.LossyScale();
        m_rect->SetRotationZ(local.RotationDegrees());
        m_rect->SetLocalScale({s.x, s.y, m_rect->LocalScale().z});
        m_rect->SetLocalPosition(local.Translation());
    }

    // First entry into a running tree: the branch wakes here, and the return keeps the check below
    // from activating it a second time.
    if (target->m_live && !m_live) {
        MarkLive();
        if (ActiveInHierarchy()) Activate();
        return;
    }
    bool now = ActiveInHierarchy();
    if (m_live && was != now) {
        if (now)
            Activate();
        else
            Deactivate();
    }
}

// Returns 0 for an object without a parent as well as for a first child.
int SceneObject::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& c = m_parent->m_children;
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    int cur = SiblingIndex();
    int n = static_cast<int>(c.size());
    // Out-of-range values go to the nearest end: among three children, -5 becomes 0 and 99 becomes
    // 2. The index is the final position, since the object is removed before it is inserted: A
    // moved to 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, n - 1);
    if (index == cur) return;
    auto self = std::move(c[cur]);
    c.erase(c.begin() + cur);
    c.insert(c.begin() + index, std::move(self));
    NoteHierarchyChanged();
}

void SceneObject::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

// Walks one path part at a time. Empty parts and "." are skipped, so "a//b" equals "a/b" and an
// empty path returns this object. "#2" picks the third child by position, while a lone "#" is an
// ordinary name. Among equal names the first child not yet destroyed wins.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const SceneObject* next = nullptr;
        if (part[0] == '#' && part.size() > 1 &&
            std::all_of(part.begin() + 1, part.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
            // An index too large for a number names no child.
            size_t idx = 0;
            auto [end, error] = std::from_chars(part.data() + 1, part.data() + part.size(), idx);
            if (error == std::errc() && end == part.data() + part.size()) next = cur->Child(idx);
        } else {
            for (const auto& c : cur->m_children)
                if (c->m_name == part && !c->m_destroyed) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

// Leaves out the scene root, so the result has the form Runtime::FindObject takes, though siblings
// with equal names share one path.
std::string SceneObject::Path() const {
    if (m_isSceneRoot) return {};
    std::string p = m_name;
    for (const SceneObject* o = Parent(); o; o = o->Parent())
        p = o->m_name + "/" + p;
    return p;
}

// The script must not be null. On a live, active object it wakes before this returns, but Start
// waits for the next start pass; otherwise Activate wakes it later.
Script& SceneObject::AddScript(std::unique_ptr<Script> script) {
    Script* raw = script.get();
    raw->m_owner = this;
    m_scripts.push_back(std::move(script));
    NoteHierarchyChanged();
    raw->OnAttach();
    if (m_live && ActiveInHierarchy()) {
        raw->m_awake = true;
        raw->Awake();
        raw->NotifyEnable();
        if (auto* rt = Runtime::CurrentOrNull()) rt->NoteNeedsStart();
    }
    return *raw;
}

// Hands ownership to the caller, so dropping the result deletes the object and its branch. Null
// means it had no parent to leave.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!m_parent) return nullptr;
    auto& c = m_parent->m_children;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i].get() == this) {
            auto self = std::move(c[i]);
            c.erase(c.begin() + static_cast<long>(i));
            m_parent = nullptr;
            NoteHierarchyChanged();
            return self;
        }
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<SceneObject> child, int index) {
    child->m_parent = this;
    NoteHierarchyChanged();
    // A negative index or one past the last child appends.
    if (index < 0 || index >= static_cast<int>(m_children.size()))
        m_children.push_back(std::move(child));
    else
        m_children.insert(m_children.begin() + index, std::move(child));
}

// Marks the whole branch without running callbacks, so each object in it is already live when the
// first Awake runs.
void SceneObject::MarkLive() {
    m_live = true;
    for (auto& c : m_children)
        c->MarkLive();
}

// Wakes an object's own scripts before its children. m_awake is never reset here, so Awake runs
// once, and later activations only call NotifyEnable.
void SceneObject::Activate() {
    if (m_destroyed) return;
    auto* rt = Runtime::CurrentOrNull();
    for (size_t i = 0; i < m_scripts.size(); ++i) {
        Script* s = m_scripts[i].get();
        if (s->m_destroyed) continue;
        if (!s->m_awake) {
            s->m_awake = true;
            s->Awake();
        }
        // Awake may have switched the object off again.
        if (!m_active) return;
        s->NotifyEnable();
        if (!s->m_started && rt) rt->NoteNeedsStart();
    }
    for (size_t i = 0; i < m_children.size();) {
        SceneObject* c = m_children[i].get();
        // A child switched off by its own flag stays asleep, along with its branch, until its own
        // SetActive.
        if (c->m_active) c->Activate();
        i = NextChildIndex(i, c);
    }
}

size_t SceneObject::NextChildIndex(size_t i, const SceneObject* visited) const {
    // The visited child may have left or moved while it ran (reparented in Awake, say); carry on
    // after it, or at the same index when it is gone, so no sibling is skipped.
    if (i < m_children.size() && m_children[i].get() == visited) return i + 1;
    for (size_t k = 0; k < m_children.size(); ++k)
        if (m_children[k].get() == visited) return k + 1;
    return i;
}

// Routines are stopped for good, not paused, so reactivation does not bring them back. Scripts
// that never woke are passed over, as are children already switched off, which had their callbacks
// earlier.
void SceneObject::Deactivate() {
    auto* rt = Runtime::CurrentOrNull();
    for (size_t i = 0; i < m_scripts.size(); ++i) {
        Script* s = m_scripts[i].get();
        if (!s->m_awake || s->m_destroyed) continue;
        if (rt) rt->StopRoutinesOf(s);
        s->NotifyDisable();
    }
    for (size_t i = 0; i < m_children.size();) {
        SceneObject* c = m_children[i].get();
        if (c->m_active) c->Deactivate();
        i = NextChildIndex(i, c);
    }
}

} // namespace Platform
