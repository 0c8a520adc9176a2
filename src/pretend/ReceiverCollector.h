#pragma once
#include <vector>

#include "platform/FieldVisitor.h"
#include "pretend/ReceiverGeneration.h"

namespace Talvero {

class BaseReceiverEv;

// Walks a script's editor fields and keeps the receivers among them, changing nothing: every
// receiver announces itself from its own Fields, so components need no list of their own.
class ReceiverCollector final : public Platform::FieldVisitor {
  public:
    // The receivers found, in field order; filled again on every Collect.
    const std::vector<const BaseReceiverEv*>& Collect(Platform::Script& script);

    // Called by every receiver's Fields: keeps it when v is the collector at work.
    static void Offer(Platform::FieldVisitor& v, const BaseReceiverEv& receiver) {
        if (&v == s_active) s_active->m_found.push_back(&receiver);
    }

    bool IsReading() const override { return false; }
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, long long&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Platform::Vec2&) override {}
    void Value(std::string_view, Platform::Vec3&) override {}
    void Value(std::string_view, Platform::Color&) override {}
    void Value(std::string_view, Platform::Rect&) override {}
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, size_t&) override { return true; }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}
    void ObjectRef(std::string_view, Platform::SceneObject*, std::function<void(Platform::SceneObject*)>) override {}
    bool ResourcePath(std::string_view, std::string&) override { return false; }

  private:
    static inline ReceiverCollector* s_active = nullptr;
    std::vector<const BaseReceiverEv*> m_found;
};

} // namespace Talvero
