#pragma once
#include "platform/FieldVisitor.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"

namespace Platform {
class Sprite;
}

namespace Larkmoor {

// The answer of the shop to a dropped good; "right" or "wrong" and the good's name are appended
// to its event id when it is sent.
class CheckResultEv : public Talvero::BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
    CheckResultEv() = default;
    explicit CheckResultEv(const Talvero::BaseSenderEv& other) : BaseSenderEv(other) {}
};

// A drop to check: the receiver's event id is a prefix, the rest of the received id names the good.
class CheckListEvent : public Talvero::BaseReceiverEv {
  public:
    CheckResultEv m_onCheckResultEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_onCheckResultEv", m_onCheckResultEv);
    }
};

// Adds one picture to the good being put together; with m_createItemAfterAdd it also closes it.
class AddImageEv : public Talvero::BaseReceiverEv {
  public:
    Platform::Sprite* m_imageToSave = nullptr;
    bool m_createItemAfterAdd = false;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_imageToSave", m_imageToSave);
        v.Field("m_createItemAfterAdd", m_createItemAfterAdd);
    }
};

} // namespace Larkmoor
