#pragma once
#include <string>

#include "tween/CTweenBase.h"
#include "tween/TweenData.h"

namespace Talvero {

// Counts a number from one value to another; it never reads the property.
class CTweenNumber : public CTweenBase<TweenNumberData> {
  public:
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data);
    CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data,
                 LoopData loop);

    void Play() override;
    const NumberData& Data() const { return m_data; }

  private:
    NumberData m_data;
};

} // namespace Talvero
