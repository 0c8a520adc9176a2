#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class Script;
class UiRect;

// An object of the scene hierarchy. Parents own their children; every object carries a UI
// rectangle as its first script.
class SceneObject {
  public:
    explicit SceneObject(std::string name = "SceneObject");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Creates an object under parent, or at the top of the current scene when parent is null.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::string ToString() const { return m_name + " (SceneObject)"; }

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // The parent object; null for the top objects of a scene.
    SceneObject* Parent() const;
    // The top object of this object's hierarchy (itself when it has no parent).
    SceneObject* Root();
    // Moves this object under parent (null: to the top of the scene). keepWorld keeps the
    // world placement; otherwise the local placement stays.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    bool IsChildOf(const SceneObject* ancestor) const;

    size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(size_t index) const {
        return index < m_children.size() ? m_children[index].get() : nullptr;
    }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a descendant by a path of names separated by '/'.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    // Path of names from the top of the scene, e.g. "Canvas/Shelf/Apple".
    std::string Path() const;

    UiRect& Rect() const { return *m_rect; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddScript(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Script& AddScript(std::unique_ptr<Script> script);

    template <class T> T* GetComponent() const {
        for (const auto& s : m_scripts)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& s : m_scripts)
            if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, parent before children, siblings in order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& c : m_children)
            c->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& c : m_children)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    size_t ScriptCount() const { return m_scripts.size(); }
    Script* ScriptAt(size_t index) const {
        return index < m_scripts.size() ? m_scripts[index].get() : nullptr;
    }

    bool IsDestroyed() const { return m_destroyed; }
    bool IsPendingDestroy() const { return m_pendingDestroy; }

    // Internal: a hidden object that owns the top objects of a scene.
    bool IsSceneRoot() const { return m_isSceneRoot; }
    static std::unique_ptr<SceneObject> MakeSceneRoot(std::string name);

    // Counts changes of which scripts sit where in an active hierarchy (children added, removed
    // or reordered, scripts added or removed, objects switched on or off), so the runtime knows
    // when its list of updating scripts is stale.
    static unsigned long long HierarchyVersion() { return s_hierarchyVersion; }
    static void NoteHierarchyChanged() { ++s_hierarchyVersion; }
    // True once the object takes part in the running game (its scripts get Awake).
    bool IsLive() const { return m_live; }

  private:
    static inline unsigned long long s_hierarchyVersion = 0;
    friend class Runtime;
    friend class Script;
    friend class ObjectLoader;

    std::unique_ptr<SceneObject> Detach();
    void Attach(std::unique_ptr<SceneObject> child, int index = -1);
    // Awakes and enables the scripts of an active hierarchy; called when it becomes active or live.
    void Activate();
    void Deactivate();
    void MarkLive();
    size_t NextChildIndex(size_t i, const SceneObject* visited) const;

    std::string m_name;
    bool m_active = true;
    bool m_live = false;
    bool m_isSceneRoot = false;
    bool m_destroyed = false;
    bool m_pendingDestroy = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Script>> m_scripts;
    UiRect* m_rect = nullptr;
};

} // namespace Platform

#include "platform/Script.h"
#include "platform/UiRect.h"
