#pragma once

namespace Talvero {

class PtdObject;
class PtdScrollable;

// One pretend object inside a scroll strip: a drag that starts on it scrolls the strip while it
// still belongs to the parent it had when the cell was made.
class ScrollableCell {
  public:
    // Listener ids, shared by the strip's own handler: a listener is the container plus one of these.
    enum Method { kBeginScroll = 1, kScroll, kEndScroll };

    ScrollableCell(PtdScrollable& container, PtdObject& object);
    ScrollableCell(const ScrollableCell&) = delete;
    ScrollableCell& operator=(const ScrollableCell&) = delete;

    // Detaches from the strip when the object has another parent now, attaches again when it is back.
    void UpdateCell();

    bool IsListenerAdded() const { return m_isListenerAdded; }
    PtdObject* Object() const { return m_object; }

  private:
    void AddListeners();
    void RemoveListeners();

    PtdScrollable* m_container;
    PtdObject* m_object;
    PtdObject* m_parent;
    bool m_isListenerAdded = false;
};

} // namespace Talvero
