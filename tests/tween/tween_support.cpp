/*
 * Starts a runtime, then creates the Root object that Make uses as parent when given none.
 */
#include "tween_support.h"

namespace TweenTest {

Scene::Scene() : m_rt(Platform::RuntimeOptions{}), m_root(Platform::SceneObject::Create("Root")) {}

Platform::SceneObject* Scene::Make(const std::string& name, Platform::SceneObject* parent) {
    return Platform::SceneObject::Create(name, parent ? parent : m_root);
}

} // namespace TweenTest
