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

// A script that writes the pointer events it is sent into a journal shared by the test.
class JournalScript : public Platform::Script {
  public:
    explicit JournalScript(Journal* journal) : m_journal(journal) {}
    void Note(const char* kind, const Platform::PointerEventData& d);

  private:
    Journal* m_journal;
};

// The handlers of a button (downs, ups and clicks), noted by the recorder Self.
template <class Self>
struct PressNotes : Platform::IPointerDownHandler,
                    Platform::IPointerUpHandler,
                    Platform::IPointerClickHandler {
    void OnPointerDown(const Platform::PointerEventData& d) override {
        static_cast<Self*>(this)->Note("down", d);
    }
    void OnPointerUp(const Platform::PointerEventData& d) override {
        static_cast<Self*>(this)->Note("up", d);
    }
    void OnPointerClick(const Platform::PointerEventData& d) override {
        static_cast<Self*>(this)->Note("click", d);
    }
};

// The handlers of a scrolling strip (the start, moves and end of drags), noted by the recorder Self.
template <class Self>
struct DragNotes : Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler {
    void OnBeginDrag(const Platform::PointerEventData& d) override {
        static_cast<Self*>(this)->Note("begin", d);
    }
    void OnDrag(const Platform::PointerEventData& d) override { static_cast<Self*>(this)->Note("drag", d); }
    void OnEndDrag(const Platform::PointerEventData& d) override { static_cast<Self*>(this)->Note("end", d); }
};

// Records every pointer event it is sent.
class Recorder : public JournalScript, public PressNotes<Recorder>, public DragNotes<Recorder> {
  public:
    using JournalScript::JournalScript;
};

// Only clicks, downs and ups: a button.
class ButtonRecorder : public JournalScript, public PressNotes<ButtonRecorder> {
  public:
    using JournalScript::JournalScript;
};

// Only drags: a scrolling strip.
class DragRecorder : public JournalScript, public DragNotes<DragRecorder> {
  public:
    using JournalScript::JournalScript;
};

// A screen canvas (scale 1, 1280 x 720) in a fresh runtime.
class Stage {
  public:
    explicit Stage(std::string assets = "assets");
    Platform::Runtime& Rt() { return *m_runtime; }
    Platform::SceneObject* Canvas() { return m_canvas; }
    // An image of the given size whose centre is at a screen point.
    Platform::SceneObject* Box(const std::string& name, Platform::Vec2 center, Platform::Vec2 size,
                               Platform::SceneObject* parent = nullptr);
    void Frame() { m_runtime->Step(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A whole tap (press one frame, release the next).
    void Tap(Platform::Vec2 p);
    // A press at from, a move to to and the release there, a frame each.
    void Drag(Platform::Vec2 from, Platform::Vec2 to);

  private:
    // Sole owner of the runtime, which therefore ends with the stage.
    std::unique_ptr<Platform::Runtime> m_runtime;
    // Plain pointer that the stage does not delete; it also serves as the default parent for Box.
    Platform::SceneObject* m_canvas = nullptr;
};

// "kind:object" of every entry, for compact comparisons.
std::vector<std::string> Kinds(const Journal& j);

} // namespace InputTest
