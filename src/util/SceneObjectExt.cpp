/*
 * Walks an object tree by recursion, with the caller's predicate both seeing each child and
 * deciding the descent.
 */
#include "util/SceneObjectExt.h"

namespace Talvero {

void SceneObjectExt::IterateChildren(Platform::SceneObject& obj, const ShouldRecursive& shouldRecursive) {
    // Calling an empty std::function would throw.
    if (!shouldRecursive) return;
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
        Platform::SceneObject* child = obj.Child(i);
        if (child && shouldRecursive(*child)) IterateChildren(*child, shouldRecursive);
    }
}

} // namespace Talvero
