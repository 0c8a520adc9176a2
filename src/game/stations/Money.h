#pragma once
#include "platform/FieldVisitor.h"

namespace Platform {
class SceneObject;
}

namespace Larkmoor {

// One kind of note or coin: the scene object it is shown with (placed in the scene and normally
// hidden) and its value in cents. In the editor data the object is the field "template".
struct Money {
    Platform::SceneObject* templateObject = nullptr;
    int value = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("template", templateObject);
        v.Field("value", value);
    }
};

} // namespace Larkmoor
