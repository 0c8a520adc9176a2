#pragma once
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Math.h"

namespace Platform {
class SceneObject;
}

namespace Larkmoor {

// One kind of note or coin: the scene object it is shown with (placed in the scene and normally
// hidden) and its value in cents. In the editor data the object is the field "template".
// "places", when given, are the spots of the first, second, ... piece of the kind (anchored
// positions beside the template), so pieces lie apart in their compartments.
struct Money {
    Platform::SceneObject* templateObject = nullptr;
    int value = 0;
    std::vector<Platform::Vec2> places;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("template", templateObject);
        v.Field("value", value);
        v.Field("places", places);
    }
};

} // namespace Larkmoor
