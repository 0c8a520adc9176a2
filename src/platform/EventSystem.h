#pragma once
#include <vector>

#include "platform/Math.h"

namespace Platform {

class Runtime;
class SceneObject;
class Script;

// What a pointer event handler is told. Positions and deltas are screen pixels, origin
// bottom-left, y up.
struct PointerEventData {
    Vec2 position;
    // Movement since the previous pointer event of this press.
    Vec2 delta;
    Vec2 pressPosition;
    // The object whose graphic was hit when the pointer went down.
    SceneObject* pressRaycast = nullptr;
    // The object whose graphic is under the pointer now (null over nothing).
    SceneObject* currentRaycast = nullptr;
    // The object that receives the drag events of this press (null when none handles drags).
    SceneObject* dragTarget = nullptr;
    bool dragging = false;
};

// Handler interfaces; a script implementing one receives that kind of event when it is the
// first object up the parent chain (from the graphic hit) with a handler for it.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

enum class PointerEventKind { PointerDown = 0, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// The top objects of the current runtime in drawing order: by canvas sorting order, the scene's
// objects before those kept across loads, siblings in order. Clears out first.
void TopObjectsInDrawOrder(Runtime& runtime, std::vector<SceneObject*>& out);

// Turns one pointer (the mouse, the first finger) into UI events for the current runtime.
// The graphic hit is the topmost active raycast target under the pointer (the last drawn) whose
// fade groups let raycasts through and whose masks contain the point. A press remembers its
// down, click and drag targets; a drag begins once the pointer is DragThreshold pixels from
// where it went down. A release sends pointer up, then click (released over the press's click
// target and not cancelled), then end drag. When a drag begins on another object than the one
// pressed, the press ends there (pointer up, no click), so a button inside a scrolling strip
// does not fire when the strip is dragged.
class EventSystem {
  public:
    EventSystem();

    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    // Forgets the press without sending anything (the objects are going away).
    void Forget();

    bool IsPressed() const { return m_pressed; }
    bool IsDragging() const { return m_data.dragging; }
    Vec2 Position() const { return m_data.position; }

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // The object of the topmost graphic that takes the pointer at a screen point, or null.
    SceneObject* Raycast(Vec2 position);
    // The first object from obj up the parent chain with an active handler of that kind.
    static SceneObject* FindHandler(SceneObject* obj, PointerEventKind kind);
    static bool HasHandler(const SceneObject& obj, PointerEventKind kind);

  private:
    SceneObject* RaycastBranch(SceneObject& obj, Vec2 position);
    // Sends the event to every active handler of that kind on the object.
    void Send(SceneObject* obj, PointerEventKind kind);

    bool m_pressed = false;
    bool m_clickEligible = false;
    float m_dragThreshold = 10.0f;
    Vec2 m_lastPosition;
    SceneObject* m_downTarget = nullptr;
    SceneObject* m_upTarget = nullptr;
    SceneObject* m_clickTarget = nullptr;
    PointerEventData m_data;
    std::vector<SceneObject*> m_tops;
};

} // namespace Platform
