#pragma once

namespace Talvero {

// IObserver<> is the marker every observer is registered as; IObserver<T> adds the reaction to
// messages of type T. An observer may implement IObserver<T> for several T: the marker base is
// virtual, so it is still one observer and is registered once.
template <class T = void> class IObserver;

template <> class IObserver<void> {
  public:
    virtual ~IObserver() = default;
};

template <class T> class IObserver : public virtual IObserver<void> {
  public:
    virtual void ReceiveMessage(const T& ev) = 0;
};

} // namespace Talvero
