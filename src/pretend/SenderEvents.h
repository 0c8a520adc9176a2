#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "pretend/BaseSenderEv.h"

namespace Talvero {

// One state of a tappable's cycle, with the sounds played on reaching it.
class TapSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
    std::vector<SfxData> m_sfxs;

    void Fields(Platform::FieldVisitor& v) override {
        BaseSenderEv::Fields(v);
        v.Field("m_sfxs", m_sfxs);
    }
};

class PoolableSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
};

class PuzzleableEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
};

class TweenSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
};

class StickableSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
};

// Sent by the random number component with a number drawn from [m_minNumber, m_maxNumber], both
// ends included, appended to the event id.
class RandomNumberSenderEv : public BaseSenderEv {
  public:
    using BaseSenderEv::BaseSenderEv;
    int m_minNumber = 0;
    int m_maxNumber = 0;

    void Fields(Platform::FieldVisitor& v) override {
        BaseSenderEv::Fields(v);
        v.Field("m_minNumber", m_minNumber);
        v.Field("m_maxNumber", m_maxNumber);
    }
};

} // namespace Talvero
