#pragma once

namespace Talvero {

class CGestureHandler;
class ISwipeContainer;
class PtdObject;

// One pretend object inside a container (a scroll strip, a slide): a drag that starts on it is
// the container's while the object still belongs to the parent it had when the cell was made.
class ScrollableCell {
  public:
    // Listener ids, shared by the container's own handler: a listener is the container plus one of these.
    enum Method { kBeginScroll = 1, kScroll, kEndScroll };

    ScrollableCell(ISwipeContainer& container, PtdObject& object);
    ScrollableCell(const ScrollableCell&) = delete;
    ScrollableCell& operator=(const ScrollableCell&) = delete;

    // Detaches from the container when the object has another parent now, attaches again when it is back.
    void UpdateCell();

    bool IsListenerAdded() const { return m_isListenerAdded; }
    PtdObject* Object() const { return m_object; }

    // The container's three listeners on a handler: its own object's, or a cell's.
    static void AddListeners(CGestureHandler& handler, ISwipeContainer& container);

  private:
    void AddListeners();
    void RemoveListeners();

    ISwipeContainer* m_container;
    PtdObject* m_object;
    PtdObject* m_parent;
    bool m_isListenerAdded = false;
};

} // namespace Talvero
