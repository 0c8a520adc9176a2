#pragma once

namespace Talvero {

// Something a puzzle watches: solved while it rests in the state the puzzle wants.
class IPuzzleSolveCondition {
  public:
    virtual ~IPuzzleSolveCondition() = default;
    virtual bool HasSolved() const = 0;
};

} // namespace Talvero
