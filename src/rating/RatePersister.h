#pragma once
#include <string>

#include "core/IPersister.h"
#include "platform/FieldVisitor.h"

namespace Talvero {

// The content of "ratedata.txt".
struct RatePersisterData {
    // Answered yes or no: never ask again.
    bool m_stopRateGame = false;
    // Counted moments since the prompt was last shown.
    int m_counter = 0;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("m_stopRateGame", m_stopRateGame);
        v.Field("m_counter", m_counter);
    }
};

// Keeps the rate prompt's count and its stop flag across runs; saved with all persisters.
class RatePersister : public CPersister<RatePersisterData> {
  public:
    static std::string GetPath() { return PersisterPath("ratedata.txt"); }

    int RateGameCount() const { return m_data ? m_data->m_counter : 0; }
    void SetRateGameCount(int count) { Record().m_counter = count; }
    bool StopRateGame() const { return m_data && m_data->m_stopRateGame; }
    void SetStopRateGame(bool stop) { Record().m_stopRateGame = stop; }
    // Back to asking from a count of 0.
    void FlushSaveObjects();

  protected:
    std::string FilePath() const override { return GetPath(); }

  private:
    // The record; a default one when Init has not run (a persister used outside the engine).
    RatePersisterData& Record();
};

} // namespace Talvero
