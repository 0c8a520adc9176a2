/*
 * Gives input tests a small scene and scripts that write down the pointer events they receive. A
 * test builds a Stage, puts boxes on its canvas, attaches recorders that share one Journal, then
 * injects input and steps frames. The journal afterwards holds the events in the order they
 * arrived, across all recorders that share it. The recorders differ in the handler interfaces they
 * implement, which decides what events their object can take.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Graphics.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace InputTest {

// One journal entry. The object's name is stored as a string of its own, so an entry stays
// readable after the object is gone.
struct Received {
    std::string kind;
    std::string object;
    Platform::Vec2 position;
    Platform::Vec2 delta;
    // Frame count of the runtime at the time of the event, which lets a test tell events of one
    // frame from those of the next.
    long long frame;
};

using Journal = std::vector<Received>;

// Records every pointer event it is sent, in a journal shared by the test.
class Recorder : public Platform::Script,
                 public Platform::IPointerDownHandler,
                 public Platform::IPointerUpHandler,
                 public Platform::IPointerClickHandler,
                 public Platform::IBeginDragHandler,
                 public Platform::IDragHandler,
                 public Platform::IEndDragHandler {
  public:
    // The journal is borrowed, not owned: it must outlive the recorder.
    explicit Recorder(Journal* journal) : m_journal(journal) {}
    void OnPointerDown(const Platform::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const Platform::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const Platform::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const Platform::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const Platform::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const Platform::PointerEventData& d) override { Note("end", d); }

  private:
    void Note(const char* kind, const Platform::PointerEventData& d);
    Journal* m_journal;
};

// Only clicks, downs and ups: a button.
class ButtonRecorder : public Platform::Script,
                       public Platform::IPointerDownHandler,
                       public Platform::IPointerUpHandler,
                       public Platform::IPointerClickHandler {
  public:
    // Takes the same journal as other recorders when a test needs the order of events between
    // objects.
    explicit ButtonRecorder(Journal* journal) : m_journal(journal) {}
    void OnPointerDown(const Platform::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const Platform::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const Platform::PointerEventData& d) override { Note("click", d); }

  private:
    void Note(const char* kind, const Platform::PointerEventData& d);
    Journal* m_journal;
};

// Only drags: a scrolling strip.
class DragRecorder : public Platform::Script,
                     public Platform::IBeginDragHandler,
                     public Platform::IDragHandler,
                     public Platform::IEndDragHandler {
  public:
    // As with the other recorders, the journal must stay alive for as long as events can arrive.
    explicit DragRecorder(Journal* journal) : m_journal(journal) {}
    void OnBeginDrag(const Platform::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const Platform::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const Platform::PointerEventData& d) override { Note("end", d); }

  private:
    void Note(const char* kind, const Platform::PointerEventData& d);
    Journal* m_journal;
};

// A screen canvas (scale 1, 1280 x 720) in a fresh runtime.
class Stage {
  public:
    explicit Stage(std::string assets = "assets");
    // The reference is good only while the stage lives, since the stage owns the runtime.
    Platform::Runtime& Rt() { return *m_runtime; }
    Platform::SceneObject* Canvas() { return m_canvas; }
    // An image of the given size whose centre is at a screen point.
    Platform::SceneObject* Box(const std::string& name, Platform::Vec2 center, Platform::Vec2 size,
                               Platform::SceneObject* parent = nullptr);
    // Advances by a sixtieth of a second, so 60 calls pass about one second of game time.
    void Frame() { m_runtime->Step(1.0f / 60.0f); }
    // Zero or a negative count steps nothing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A whole tap (press one frame, release the next).
    void Tap(Platform::Vec2 p);

  private:
    // Sole owner of the runtime, which therefore ends with the stage.
    std::unique_ptr<Platform::Runtime> m_runtime;
    // Plain pointer that the stage does not delete; it also serves as the default parent for Box.
    Platform::SceneObject* m_canvas = nullptr;
};

// "kind:object" of every entry, for compact comparisons.
std::vector<std::string> Kinds(const Journal& j);

} // namespace InputTest
