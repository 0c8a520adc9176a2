#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Platform {

class Script;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

struct RuntimeOptions {
    std::string assetsDir = "assets";
    Vec2 screenSize{1280, 720};
    // Frame time used by Run() when headless.
    float fixedDeltaTime = 1.0f / 60.0f;
};

// The engine stand-in: owns the current scene and the objects kept across scene loads, runs the
// frame loop (Start, Update, frame routines, drawing, end-of-frame routines, destroys, scene
// change) and knows the time, the screen and the resources. One runtime is current at a time.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();
    // The current runtime's screen, or the default screen when no runtime is running (objects
    // laid out before one starts).
    static Vec2 CurrentScreenSize();

    Resources& GetResources() { return m_resources; }
    const RuntimeOptions& Options() const { return m_options; }

    // --- scenes
    // Reads scenes/build.json: the scene names in build order. False (logged) when it is unusable.
    bool LoadBuildList();
    void SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& BuildList() const { return m_buildList; }
    int BuildIndexOf(std::string_view sceneName) const;
    // Replaces the scene at the end of the current frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Replaces the scene at once (start-up, tests). False when the scene file is missing or unusable.
    bool LoadSceneNow(std::string_view name);
    const SceneInfo& ActiveScene() const { return m_activeScene; }
    bool HasPendingSceneLoad() const { return !m_pendingScene.empty(); }

    // Called after each scene load, after the new objects' Awake and before their Start.
    int AddSceneLoadedListener(std::function<void(const SceneInfo&)> listener);
    void RemoveSceneLoadedListener(int id);

    SceneObject& SceneRoot() { return *m_sceneRoot; }
    SceneObject& KeptRoot() { return *m_keptRoot; }
    // Keeps a top object (and its branch) when scenes are replaced.
    void KeepAcrossLoads(SceneObject* obj);
    // Finds an object by path from the top ("Canvas/Shelf/Apple"), in the scene, then among kept objects.
    SceneObject* FindObject(std::string_view path);
    // The first object of that name anywhere, depth first, among kept objects, then in the scene.
    SceneObject* FindObjectNamed(std::string_view name);

    // Deferred to the end of the frame.
    void Destroy(SceneObject* obj);
    void Destroy(Script* script);

    // --- time and screen
    float DeltaTime() const { return m_deltaTime; }
    double Time() const { return m_time; }
    long long FrameCount() const { return m_frame; }
    Vec2 ScreenSize() const { return m_screenSize; }
    // A new size that turns the screen (landscape to portrait or back) swaps the placements of
    // every rectangle that has a portrait one.
    void SetScreenSize(Vec2 size);

    // --- frame loop
    // One frame with the given frame time.
    void Step(float dt);
    // n frames with the fixed frame time.
    void Run(int frames);
    // Hooks the frame loop calls: before the updates (input), and after the routines (drawing).
    // Injected input (Input) is taken in right after the before-update hook.
    void SetBeforeUpdate(std::function<void()> hook) { m_beforeUpdate = std::move(hook); }
    void SetRender(std::function<void()> hook) { m_render = std::move(hook); }

    // --- frame routines
    RoutineId StartRoutine(Routine routine, Script* owner = nullptr);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Script* owner);
    size_t RoutineCount() const { return m_routines.size(); }

    // Internal bookkeeping for scripts and objects.
    void NoteNeedsStart() { m_pendingStarts = true; }
    void ScheduleDestroyedObjects();

  private:
    struct RunningRoutine {
        RoutineId id;
        Script* owner;
        Routine::Handle handle;  // the outermost routine
        Routine::Handle current; // the innermost routine being awaited
        bool stopped = false;
    };
    void StartPass(SceneObject& obj);
    void TellLayoutInBranch(SceneObject& obj, ScreenLayout layout);
    void UpdateScripts(float dt);
    void RebuildUpdateList();
    void CollectUpdating(SceneObject& obj, bool active, unsigned& order);
    // Runs the routine until it waits; false when it has finished.
    bool Advance(RunningRoutine& r);
    void ResumeRoutines(bool endOfFrame, float dt);
    void DestroyRoutine(RunningRoutine& r);
    void FlushDestroys();
    static void MarkDestroyed(SceneObject& obj);
    static void CallOnDestroy(SceneObject& obj, Runtime& rt);
    void ReplaceScene(const std::string& name);
    bool ReplaceSceneNow(const std::string& name);

    RuntimeOptions m_options;
    Resources m_resources;
    std::unique_ptr<SceneObject> m_keptRoot;
    std::unique_ptr<SceneObject> m_sceneRoot;
    // Destroyed objects are kept until the next scene load so that stale links stay harmless.
    std::vector<std::unique_ptr<SceneObject>> m_graveyard;
    std::vector<std::unique_ptr<Script>> m_scriptGraveyard;
    std::vector<SceneObject*> m_destroyQueue;
    std::vector<Script*> m_scriptDestroyQueue;

    std::vector<std::string> m_buildList;
    SceneInfo m_activeScene;
    std::string m_pendingScene;
    // The file of the scene asked for, parsed on a thread of its own while its frame goes on.
    struct SceneRead;
    std::unique_ptr<SceneRead> m_sceneRead;
    void StartReadingScene(const std::string& name);
    struct Listener {
        int id;
        std::function<void(const SceneInfo&)> fn;
    };
    std::vector<Listener> m_sceneLoaded;
    int m_nextListener = 1;

    // The scripts that update, in hierarchy order; rebuilt when the hierarchy changed.
    std::vector<Script*> m_updateList;
    unsigned long long m_updateListVersion = ~0ull;
    bool m_updateListStale = true;

    std::vector<RunningRoutine> m_routines;
    RoutineId m_nextRoutine = 1;
    bool m_pendingStarts = false;
    bool m_inEndOfFrame = false;

    float m_deltaTime = 0;
    double m_time = 0;
    long long m_frame = 0;
    Vec2 m_screenSize;
    std::function<void()> m_beforeUpdate;
    std::function<void()> m_render;
    Runtime* m_previous = nullptr;
};

} // namespace Platform
