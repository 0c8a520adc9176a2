#pragma once
#include <optional>

namespace Talvero {

class SaveObjectData;

// IDataProvider<> marks a component that can answer questions about loaded records;
// IDataProvider<T> answers with a T, or nothing.
template <class T = void> class IDataProvider;

template <> class IDataProvider<void> {
  public:
    virtual ~IDataProvider() = default;
};

template <class T> class IDataProvider : public virtual IDataProvider<void> {
  public:
    virtual std::optional<T> ProvideData(const SaveObjectData& data) = 0;
};

} // namespace Talvero
