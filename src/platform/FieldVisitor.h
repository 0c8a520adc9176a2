#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"

namespace Platform {

class SceneObject;
class Script;
class Sprite;
class AudioClip;
class ObjectTemplate;
class FieldVisitor;

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
&&!std::is_pointer_v<T>;

template <class T>
concept ResourceType =
    std::same_as<T, Sprite> || std::same_as<T, AudioClip> || std::same_as<T, ObjectTemplate>;

// Walks the editor fields of a script or the members of a plain record. The same list of
// Field() calls loads scene files, copies objects, reads and writes save files.
// Readers leave a field untouched when the source does not mention it.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    // True while values flow into the fields (loading, copying), false while they are written out.
    virtual bool IsReading() const = 0;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, long long& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vec2& v) = 0;
    virtual void Value(std::string_view name, Vec3& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Value(std::string_view name, Rect& v) = 0;

    // Nested records and lists. Begin* returns false when the source has no such member.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // count: the list's size on writing; the source's size on reading.
    virtual bool BeginList(std::string_view name, size_t& count) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;

    // A reference to a scene object (or to a script on it). current is the referenced object on
    // writing; bind receives the resolved object on reading, possibly after the whole file is read.
    virtual void ObjectRef(std::string_view name, SceneObject* current,
                           std::function<void(SceneObject*)> bind) = 0;
    // A resource by path; returns true when a path was read into path.
    virtual bool ResourcePath(std::string_view name, std::string& path) = 0;

    template <class T> void Field(std::string_view name, T& value) { Dispatch(name, value); }

  private:
    template <class T> void Dispatch(std::string_view name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            int i = static_cast<int>(value);
            Value(name, i);
            value = static_cast<T>(i);
        } else if constexpr (std::is_same_v<T, long>) {
            long long l = value;
            Value(name, l);
            value = static_cast<long>(l);
        } else if constexpr (std::is_pointer_v<T>) {
            PointerField(name, value);
        } else if constexpr (FieldRecord<T>) {
            if (BeginRecord(name)) {
                value.Fields(*this);
                EndRecord();
            }
        } else {
            Value(name, value);
        }
    }

    template <class E> void Dispatch(std::string_view name, std::vector<E>& list) {
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> or a record for lists of flags");
        size_t n = list.size();
        if (!BeginList(name, n)) return;
        if (IsReading()) list.resize(n);
        for (size_t i = 0; i < list.size(); ++i) {
            BeginElement(i);
            Dispatch(std::string_view{}, list[i]);
            EndElement();
        }
        EndList();
    }

    template <class T> void PointerField(std::string_view name, T*& ptr);
};

SceneObject* OwnerOfScript(const Script* s);

template <class T> SceneObject* ObjectOf(T* ptr) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return ptr;
    } else {
        return ptr ? OwnerOfScript(dynamic_cast<const Script*>(ptr)) : nullptr;
    }
}

// Loading by path: defined in Resources.cpp.
Sprite* LoadSpriteResource(const std::string& path);
AudioClip* LoadAudioResource(const std::string& path);
ObjectTemplate* LoadTemplateResource(const std::string& path);
const std::string& ResourcePathOf(const Sprite* s);
const std::string& ResourcePathOf(const AudioClip* s);
const std::string& ResourcePathOf(const ObjectTemplate* s);

} // namespace Platform

#include "platform/SceneObject.h"

namespace Platform {

template <class T> void FieldVisitor::PointerField(std::string_view name, T*& ptr) {
    if constexpr (ResourceType<T>) {
        std::string path = ptr ? ResourcePathOf(ptr) : std::string();
        if (ResourcePath(name, path) && IsReading()) {
            if (path.empty())
                ptr = nullptr;
            else if constexpr (std::is_same_v<T, Sprite>)
                ptr = LoadSpriteResource(path);
            else if constexpr (std::is_same_v<T, AudioClip>)
                ptr = LoadAudioResource(path);
            else
                ptr = LoadTemplateResource(path);
        }
    } else {
        static_assert(std::is_same_v<T, SceneObject> || std::is_polymorphic_v<T>,
                      "object references point at scene objects or at scripts");
        T** slot = &ptr;
        ObjectRef(name, ObjectOf(ptr), [slot](SceneObject* o) {
            if constexpr (std::is_same_v<T, SceneObject>)
                *slot = o;
            else
                *slot = o ? o->GetComponent<T>() : nullptr;
        });
    }
}

} // namespace Platform
