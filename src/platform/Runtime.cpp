/*
 * Owns two object trees, one replaced with each scene and one kept across loads, and drives both
 * one frame at a time. Step starts new scripts, updates them, resumes waiting routines, draws,
 * resumes end-of-frame routines, carries out queued destroys and last swaps in a requested scene.
 * Destroy, StopRoutine and the named LoadScene only leave a mark or a request, so script code can
 * call them in the middle of a walk without pulling objects from under it. Objects and scripts
 * taken out by a flush go to graveyards, which are emptied when a scene is replaced or the runtime
 * ends.
 */
#include "platform/Runtime.h"

#include <algorithm>
#include <cassert>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ObjectLoader.h"
#include "platform/Script.h"
#include "platform/Threads.h"
#include "platform/UiRect.h"

namespace Platform {

namespace {
Runtime* g_current = nullptr;
} // namespace

// Works from the parent down, scripts before children. A script that never woke gets no OnDestroy.
// Routines are only flagged here, because one of them may be the caller, and a running coroutine's
// frame must not be destroyed.
void Runtime::CallOnDestroy(SceneObject& obj, Runtime& rt) {
    for (size_t i = 0; i < obj.ScriptCount(); ++i) {
        Script* s = obj.ScriptAt(i);
        rt.StopRoutinesOf(s);
        s->NotifyDisable();
        if (s->IsAwake()) s->OnDestroy();
    }
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        CallOnDestroy(*obj.Child(i), rt);
}

// The order of the fields matters. The parse reads text through a pointer, and destroying a future
// from std::async waits for its thread; doc is declared last and so destroyed first, which keeps
// text alive until the parse ends.
struct Runtime::SceneRead {
    std::string name;
    std::optional<std::string> text;
    std::future<nlohmann::json> doc;
};

Runtime::Runtime(RuntimeOptions options)
    : m_options(std::move(options)), m_resources(m_options.assetsDir), m_screenSize(m_options.screenSize) {
    // Runtimes nest: the destructor makes the previous one current again, so they must be
    // destroyed in the reverse order of their creation.
    m_previous = g_current;
    g_current = this;
    m_keptRoot = SceneObject::MakeSceneRoot("KeptAcrossLoads");
    m_keptRoot->m_live = true;
    m_sceneRoot = SceneObject::MakeSceneRoot("Scene");
    m_sceneRoot->m_live = true;
    m_destroyQueue.reserve(64);
    m_scriptDestroyQueue.reserve(16);
    m_routines.reserve(64);
    Input::Reset();
}

Runtime::~Runtime() {
    for (auto* root : {m_sceneRoot.get(), m_keptRoot.get()})
        for (size_t i = 0; i < root->ChildCount(); ++i)
            CallOnDestroy(*root->Child(i), *this);
    // Coroutine frames go before the trees, since their local variables may still refer to scripts
    // and objects.
    for (auto& r : m_routines)
        DestroyRoutine(r);
    m_routines.clear();
    m_sceneRoot.reset();
    m_keptRoot.reset();
    m_graveyard.clear();
    m_scriptGraveyard.clear();
    g_current = m_previous;
    Input::Reset();
}

Runtime& Runtime::Current() {
    assert(g_current && "no Platform::Runtime exists");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
    return g_current;
}

Vec2 Runtime::CurrentScreenSize() {
    return g_current ? g_current->ScreenSize() : RuntimeOptions{}.screenSize;
}

// --- scenes

bool Runtime::LoadBuildList() {
    std::string file = m_options.assetsDir + "/scenes/build.json";
    auto text = Files::ReadAllText(file);
    if (!text) {
        Log::Error(file + ": the build list is missing");
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested below.
    // Both a bare list and an object with a "scenes" list are accepted.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* list = &j;
    if (j.is_object() && j.contains("scenes")) list = &j["scenes"];
    if (j.is_discarded() || !list->is_array()) {
        Log::Error(file + ": the build list must be a list of scene names");
        return false;
    }
    // The old list is dropped only once the new one has the right shape, so the failures above
    // leave it as it was.
    m_buildList.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        // A skipped entry takes no index: ["A", 5, "B"] gives A index 0 and B index 1.
        if ((*list)[i].is_string())
            m_buildList.push_back((*list)[i].get<std::string>());
        else
            Log::Error(file + ": entry " + std::to_string(i) + " is not a scene name");
    }
    return !m_buildList.empty();
}

// The first match wins when a name is listed twice; -1 means the scene is not in the build list,
// which does not stop it from being loaded by name.
int Runtime::BuildIndexOf(std::string_view sceneName) const {
    for (size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == sceneName) return static_cast<int>(i);
    return -1;
}

// Only the last request in a frame counts, as each one overwrites the name. The swap happens at
// the end of Step.
void Runtime::LoadScene(std::string_view name) {
    m_pendingScene = std::string(name);
    StartReadingScene(m_pendingScene);
}

void Runtime::StartReadingScene(const std::string& name) {
    // Read now and parsed beside the rest of the frame (the lobby's file takes a millisecond or
    // more), to be taken at the frame's end; on the spot there where no thread can start.
    if (m_sceneRead && m_sceneRead->name == name) return;
    auto read = std::make_unique<SceneRead>();
    read->name = name;
    read->text = Files::ReadAllText(m_options.assetsDir + "/scenes/" + name + ".json");
    if (read->text) {
        // The pointer stays good when the unique_ptr is moved, because the SceneRead itself stays
        // in place on the heap.
        const std::string* text = &*read->text;
        read->doc = std::async(CanStartThreads() ? std::launch::async : std::launch::deferred,
                               [text] { return nlohmann::json::parse(*text, nullptr, false); });
    }
    // Dropping an earlier read for another scene waits here for its parse if that runs on a
    // thread.
    m_sceneRead = std::move(read);
}

void Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(m_buildList[buildIndex]);
}

bool Runtime::LoadSceneNow(std::string_view name) {
    return ReplaceSceneNow(std::string(name));
}

void Runtime::ReplaceScene(const std::string& name) {
    ReplaceSceneNow(name);
}

bool Runtime::ReplaceSceneNow(const std::string& name) {
    std::string file = m_options.assetsDir + "/scenes/" + name + ".json";
    // Does nothing when LoadScene has already begun reading this scene; otherwise the file is read
    // now. A missing or invalid file returns before the old scene is touched, so that scene
    // carries on.
    StartReadingScene(name);
    std::unique_ptr<SceneRead> read = std::move(m_sceneRead);
    if (!read->text) {
        Log::Error("scene '" + name + "' not found (" + file + ")");
        return false;
    }
    // Waits for the parsing thread, or parses right here if the work was deferred.
    nlohmann::json doc = read->doc.get();
    if (doc.is_discarded()) {
        Log::Error(file + ": the scene file is not valid JSON");
        return false;
    }

    // The old scene goes first: its scripts see OnDestroy before the new scene wakes.
    Input::ForgetObjects();
    for (size_t i = 0; i < m_sceneRoot->ChildCount(); ++i)
        CallOnDestroy(*m_sceneRoot->Child(i), *this);
    // CallOnDestroy has just flagged the routines of the old scene's scripts. Routines without an
    // owner, or owned by kept scripts, go on into the new scene.
    std::erase_if(m_routines, [this](RunningRoutine& r) {
        if (r.stopped) DestroyRoutine(r);
        return r.stopped;
    });
    m_destroyQueue.clear();
    m_scriptDestroyQueue.clear();
    m_sceneRoot.reset();
    m_graveyard.clear();
    m_scriptGraveyard.clear();

    m_sceneRoot = SceneObject::MakeSceneRoot("Scene");
    ObjectLoader loader(m_resources, file);
    // The tree is filled and its references resolved before it is marked live and activated, so
    // scripts that wake can already use their references.
    loader.LoadScene(doc, *m_sceneRoot);
    loader.ResolveReferences();
    m_activeScene = {name, BuildIndexOf(name)};
    m_sceneRoot->MarkLive();
    m_sceneRoot->Activate();
    // The new scripts get Start in a later start pass, after the scene-loaded listeners have run.
    m_pendingStarts = true;
    for (size_t i = 0; i < m_sceneLoaded.size(); ++i)
        m_sceneLoaded[i].fn(m_activeScene);
    return true;
}

int Runtime::AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener) {
    int id = m_nextListener++;
    m_sceneLoaded.push_back({id, std::move(listener)});
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_sceneLoaded, [id](const Listener& l) { return l.id == id; });
}

// Given a child, it moves the whole top object above it, with a warning. An object already in the
// kept tree is left alone.
void Runtime::KeepAcrossLoads(SceneObject* obj) {
    if (!obj) return;
    SceneObject* top = obj->Root();
    if (top->IsChildOf(m_keptRoot.get())) return;
    if (top != obj) Log::Warning("only top objects are kept across loads; keeping " + top->Name());
    top->SetParent(m_keptRoot.get(), true);
}

namespace {
// Depth first: a child is tested, then everything below it, then its next sibling. With A holding
// X, and a second X beside A, the X inside A is found.
SceneObject* FindNamedBelow(SceneObject& obj, std::string_view name) {
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
        SceneObject* child = obj.Child(i);
        if (child->Name() == name) return child;
        if (SceneObject* found = FindNamedBelow(*child, name)) return found;
    }
    return nullptr;
}
} // namespace

// Kept objects win over scene objects of the same name; FindObject looks in the opposite order.
SceneObject* Runtime::FindObjectNamed(std::string_view name) {
    if (SceneObject* kept = FindNamedBelow(*m_keptRoot, name)) return kept;
    return FindNamedBelow(*m_sceneRoot, name);
}

SceneObject* Runtime::FindObject(std::string_view path) {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    if (auto* o = m_sceneRoot->FindChild(path)) return o;
    return m_keptRoot->FindChild(path);
}

void Runtime::Destroy(SceneObject* obj) {
    // The pending flag keeps an object from being queued twice. Scene roots are refused.
    if (!obj || obj->m_pendingDestroy || obj->m_destroyed || obj->m_isSceneRoot) return;
    obj->m_pendingDestroy = true;
    m_destroyQueue.push_back(obj);
}

void Runtime::Destroy(Script* script) {
    if (!script || script->m_destroyed) return;
    // An object's rectangle is itself a script, recognised here by its address.
    if (script->Owner() && &script->Owner()->Rect() == static_cast<void*>(script)) {
        Log::Error("the rectangle of an object cannot be destroyed on its own");
        return;
    }
    script->m_destroyed = true;
    m_scriptDestroyQueue.push_back(script);
}

void Runtime::MarkDestroyed(SceneObject& obj) {
    obj.m_destroyed = true;
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        MarkDestroyed(*obj.Child(i));
}

// Scripts go first, then whole objects. Both loops read the queue's size afresh each turn, so an
// object destroyed from an OnDestroy is handled in the same flush.
void Runtime::FlushDestroys() {
    for (size_t i = 0; i < m_scriptDestroyQueue.size(); ++i) {
        Script* s = m_scriptDestroyQueue[i];
        SceneObject* o = s->Owner();
        StopRoutinesOf(s);
        if (s->IsAwake()) {
            s->NotifyDisable();
            s->OnDestroy();
        }
        if (!o) continue;
        for (size_t k = 0; k < o->m_scripts.size(); ++k) {
            if (o->m_scripts[k].get() == s) {
                // Moved out rather than freed, so plain pointers to the script stay valid until
                // the graveyard is emptied.
                m_scriptGraveyard.push_back(std::move(o->m_scripts[k]));
                o->m_scripts.erase(o->m_scripts.begin() + static_cast<long>(k));
                break;
            }
        }
    }
    m_scriptDestroyQueue.clear();
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        SceneObject* o = m_destroyQueue[i];
        // A child queued after its parent was already marked by MarkDestroyed with the rest of the
        // branch, so it does not get OnDestroy again.
        if (o->m_destroyed) continue;
        CallOnDestroy(*o, *this);
        MarkDestroyed(*o);
        if (auto owned = o->Detach()) m_graveyard.push_back(std::move(owned));
    }
    m_destroyQueue.clear();
}

// --- frame loop

void Runtime::StartPass(SceneObject& obj) {
    // An inactive object ends the walk for its whole branch.
    if (!obj.m_active || obj.m_destroyed) return;
    for (size_t i = 0; i < obj.m_scripts.size(); ++i) {
        Script* s = obj.m_scripts[i].get();
        if (s->m_awake && s->m_enabled && !s->m_started && !s->m_destroyed) {
            s->m_started = true;
            // The update list holds only started scripts, so it has to be rebuilt to take this one
            // in.
            SceneObject::NoteHierarchyChanged();
            s->Start();
            // Start may have switched its own object off; the remaining scripts and children then
            // stay unstarted.
            if (!obj.m_active) return;
        }
    }
    for (size_t i = 0; i < obj.m_children.size();) {
        SceneObject* c = obj.m_children[i].get();
        StartPass(*c);
        // Asked for after the child's pass, since a Start may have added, moved or removed
        // siblings.
        i = obj.NextChildIndex(i, c);
    }
}

void Runtime::CollectUpdating(SceneObject& obj, bool active, unsigned& order) {
    active = active && obj.m_active && !obj.m_destroyed;
    for (auto& script : obj.m_scripts) {
        Script* s = script.get();
        // Every script gets a number, even one that is not listed, so UpdateScripts can find its
        // place again after a script has switched itself off. Numbers begin at 1, leaving 0 to
        // mean before all of them.
        s->m_updateOrder = ++order;
        if (active && s->m_updates && s->m_started && !s->m_destroyed) m_updateList.push_back(s);
    }
    for (auto& c : obj.m_children)
        CollectUpdating(*c, active, order);
}

void Runtime::RebuildUpdateList() {
    m_updateList.clear();
    unsigned order = 0;
    CollectUpdating(*m_keptRoot, true, order);
    CollectUpdating(*m_sceneRoot, true, order);
    m_updateListVersion = SceneObject::HierarchyVersion();
    m_updateListStale = false;
}

// Updates the listed scripts in hierarchy order. When an update changes the hierarchy, the list is
// rebuilt and the frame carries on after the script that changed it, skipping any script already
// updated this frame, as a walk over the live tree would.
void Runtime::UpdateScripts(float dt) {
    if (m_updateListStale || m_updateListVersion != SceneObject::HierarchyVersion()) RebuildUpdateList();
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        Script* s = m_updateList[i];
        if (!s->m_enabled || s->m_destroyed || !s->m_updates || s->m_updatedFrame == m_frame) continue;
        s->m_updatedFrame = m_frame;
        s->Update(dt);
        // The script stays in the list for now and drops out at the next rebuild.
        if (!s->m_updates) m_updateListStale = true;
        if (m_updateListVersion == SceneObject::HierarchyVersion()) continue;
        unsigned order = s->m_updateOrder;
        RebuildUpdateList();
        // Still in the tree: its new place; gone from it: from the start (updated ones are skipped).
        const SceneObject* top = s->m_owner;
        while (top && top->m_parent)
            top = top->m_parent;
        bool inTree = top && (top == m_sceneRoot.get() || top == m_keptRoot.get());
        order = inTree ? s->m_updateOrder : 0;
        auto next = std::upper_bound(m_updateList.begin(), m_updateList.end(), order,
                                     [](unsigned o, const Script* x) { return o < x->m_updateOrder; });
        // The loop's ++i then lands on next. With listed orders 2, 5, 9 and order 5, next is index
        // 2 and i becomes 1. With order 0, next is index 0 and i wraps round to the largest
        // size_t, which ++i brings back to 0.
        i = static_cast<size_t>(next - m_updateList.begin()) - 1;
    }
}

static void UseLayoutInBranch(SceneObject& obj, ScreenLayout layout) {
    obj.Rect().UseLayout(layout);
    for (size_t i = 0; i < obj.ChildCount(); ++i)
        UseLayoutInBranch(*obj.Child(i), layout);
}

void Runtime::TellLayoutInBranch(SceneObject& obj, ScreenLayout layout) {
    if (obj.m_destroyed) return;
    for (size_t i = 0; i < obj.m_scripts.size(); ++i) {
        Script* s = obj.m_scripts[i].get();
        if (!s->m_destroyed) s->OnScreenLayoutChanged(layout);
    }
    for (size_t i = 0; i < obj.m_children.size(); ++i)
        TellLayoutInBranch(*obj.m_children[i], layout);
}

void Runtime::SetScreenSize(Vec2 size) {
    const ScreenLayout before = LayoutFor(m_screenSize);
    m_screenSize = size;
    const ScreenLayout now = LayoutFor(size);
    // A resize within the same layout only stores the new size.
    if (now == before) return;
    // Every rectangle in both trees switches before any script is told, so a handler never sees a
    // mixture of old and new layouts.
    UseLayoutInBranch(*m_keptRoot, now);
    UseLayoutInBranch(*m_sceneRoot, now);
    TellLayoutInBranch(*m_keptRoot, now);
    TellLayoutInBranch(*m_sceneRoot, now);
}

void Runtime::Step(float dt) {
    ++m_frame;
    m_deltaTime = dt;
    m_time += dt;
    if (m_beforeUpdate) m_beforeUpdate();
    Input::BeginFrame();
    if (m_pendingStarts) {
        // Cleared before the passes, so a request raised by a Start is kept for the next frame.
        m_pendingStarts = false;
        StartPass(*m_keptRoot);
        StartPass(*m_sceneRoot);
    }
    UpdateScripts(dt);
    ResumeRoutines(false, dt);
    if (m_render) m_render();
    ResumeRoutines(true, dt);
    // Comes after drawing and both routine passes, so objects destroyed during the frame are still
    // in their tree for those.
    FlushDestroys();
    if (!m_pendingScene.empty()) {
        std::string name;
        // Emptying the member first lets the new scene's own scripts or listeners request another
        // scene, which is then taken at the end of the next frame.
        name.swap(m_pendingScene);
        ReplaceScene(name);
    }
}

void Runtime::Run(int frames) {
    for (int i = 0; i < frames; ++i)
        Step(m_options.fixedDeltaTime);
}

// --- frame routines

RoutineId Runtime::StartRoutine(Routine routine, Script* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    RunningRoutine r{m_nextRoutine++, owner, h, h};
    if (!Advance(r)) {
        DestroyRoutine(r);
        return r.id;
    }
    m_routines.push_back(r);
    return r.id;
}

// Runs the innermost coroutine until something really waits (true) or the outermost one ends
// (false). handle is the outermost and current the innermost; the loop moves current down into
// awaited children and back up, without recursion.
bool Runtime::Advance(RunningRoutine& r) {
    for (;;) {
        r.current.resume();
        auto& p = r.current.promise();
        if (r.current.done()) {
            if (r.current == r.handle) return false;
            // Read before destroy, because the promise lives inside the frame being freed.
            Routine::Handle parent = p.parent;
            r.current.destroy();
            r.current = parent;
            parent.promise().wait = Routine::Wait::None;
            parent.promise().child = {};
            continue;
        }
        if (p.wait == Routine::Wait::Child) {
            Routine::Handle child = p.child;
            // Awaiting an empty Routine is no wait at all: the parent is resumed at once.
            if (!child) {
                p.wait = Routine::Wait::None;
                continue;
            }
            child.promise().parent = r.current;
            r.current = child;
            continue;
        }
        // These stamps tell ResumeRoutines when the wait began. A wait of 0.5 seconds begun at
        // time 2.0 sets resumeAt to 2.5.
        p.waitFrame = m_frame;
        p.waitAtEndOfFrame = m_inEndOfFrame;
        if (p.wait == Routine::Wait::Seconds) p.resumeAt = m_time + p.seconds;
        return true;
    }
}

void Runtime::ResumeRoutines(bool endOfFrame, float) {
    m_inEndOfFrame = endOfFrame;
    // The count is taken once, so routines started during this pass, which have already run to
    // their first wait, are not looked at until the next pass.
    size_t n = m_routines.size();
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        if (m_routines[i].stopped) {
            anyDone = true;
            continue;
        }
        auto& p = m_routines[i].current.promise();
        bool ready = false;
        switch (p.wait) {
        case Routine::Wait::NextFrame:
            ready = !endOfFrame && p.waitFrame < m_frame;
            break;
        case Routine::Wait::EndOfFrame:
            // A wait begun during the updates of frame 7 ends at the end of frame 7; one begun in
            // that end-of-frame pass ends in frame 8.
            ready = endOfFrame && (p.waitFrame < m_frame || !p.waitAtEndOfFrame);
            break;
        case Routine::Wait::Seconds:
            // The small margin absorbs rounding in the summed frame times. There is no frame test,
            // so a wait of zero seconds begun in an Update ends in the same frame.
            ready = !endOfFrame && m_time + 1e-6 >= p.resumeAt;
            break;
        case Routine::Wait::Until:
            // The condition is not asked in the frame the wait began, and a missing one counts as
            // met.
            ready = !endOfFrame && p.waitFrame < m_frame && (!p.until || p.until());
            break;
        default:
            ready = !endOfFrame;
            break;
        }
        if (!ready) continue;
        p.wait = Routine::Wait::None;
        // Advance works on a copy because a routine it starts can make the vector grow and move
        // its entries.
        RunningRoutine copy = m_routines[i];
        bool running = Advance(copy);
        // Advance may have started routines (the vector may have grown) or stopped this one.
        bool stoppedMeanwhile = m_routines[i].stopped;
        m_routines[i] = copy;
        if (!running || stoppedMeanwhile) {
            m_routines[i].stopped = true;
            anyDone = true;
        }
    }
    m_inEndOfFrame = false;
    if (anyDone) {
        // Removal waits until the loop is over, so the indexes above hold and no frame is
        // destroyed while it runs.
        std::erase_if(m_routines, [this](RunningRoutine& r) {
            if (r.stopped) DestroyRoutine(r);
            return r.stopped;
        });
    }
}

// Frees the chain from the innermost coroutine outwards: if outer awaits inner, inner goes first,
// then outer, where the walk ends. The entry holds plain handles, so it must be dropped afterwards
// without a second destroy.
void Runtime::DestroyRoutine(RunningRoutine& r) {
    Routine::Handle h = r.current;
    while (h) {
        Routine::Handle parent = (h == r.handle) ? Routine::Handle{} : h.promise().parent;
        h.destroy();
        h = parent;
    }
    r.handle = {};
    r.current = {};
}

// Only flags the routine; its frame is freed by a later ResumeRoutines, by a scene replacement or
// with the runtime. An unknown or finished id matches nothing.
void Runtime::StopRoutine(RoutineId id) {
    for (auto& r : m_routines)
        if (r.id == id) r.stopped = true;
}

void Runtime::StopRoutinesOf(const Script* owner) {
    if (!owner) return;
    for (auto& r : m_routines)
        if (r.owner == owner) r.stopped = true;
}

} // namespace Platform
