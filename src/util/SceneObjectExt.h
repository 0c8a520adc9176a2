#pragma once
#include <functional>

#include "platform/SceneObject.h"

namespace Talvero {

struct SceneObjectExt {
    // Asked for each visited child: true to visit that child's children too.
    using ShouldRecursive = std::function<bool(Platform::SceneObject& child)>;

    // Visits the direct children in sibling order; where the predicate returns true, that child's
    // children are visited the same way before the next sibling (depth-first).
    static void IterateChildren(Platform::SceneObject& obj, const ShouldRecursive& shouldRecursive);
};

} // namespace Talvero
