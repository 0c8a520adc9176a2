#pragma once
#include <string>
#include <vector>

#include "pretend/BaseReceiverEv.h"
#include "pretend/BaseSenderEv.h"

namespace Talvero {

// Settings of the tracker components: which record they watch. Plain records, not receivers.
class TrackerEv {
  public:
    std::string m_recordId;
    bool m_isTemporary = false;

    virtual ~TrackerEv() = default;
    virtual void Fields(Platform::FieldVisitor& v) {
        v.Field("m_recordId", m_recordId);
        v.Field("m_isTemporary", m_isTemporary);
    }
};

class TrackNumberEv : public TrackerEv {
  public:
    int m_threshold = 0;
    bool m_isRepeatable = false;
    BaseSenderEv m_onDoneEv;

    void Fields(Platform::FieldVisitor& v) override {
        TrackerEv::Fields(v);
        v.Field("m_threshold", m_threshold);
        v.Field("m_isRepeatable", m_isRepeatable);
        v.Field("m_onDoneEv", m_onDoneEv);
    }
};

// Of the recorder component: the records to write when it matches.
class RecordEv : public BaseReceiverEv {
  public:
    std::vector<std::string> m_recordIds;
    bool m_isTemporary = false;
    BaseSenderEv m_onRecordedEv;

    void Fields(Platform::FieldVisitor& v) override {
        BaseReceiverEv::Fields(v);
        v.Field("m_recordIds", m_recordIds);
        v.Field("m_isTemporary", m_isTemporary);
        v.Field("m_onRecordedEv", m_onRecordedEv);
    }
};

} // namespace Talvero
