#pragma once
#include <string>
#include <vector>

#include "core/IPersister.h"
#include "crosspromo/CrossPromoPersisterData.h"

namespace Talvero {

// Keeps the stored feed and the one being downloaded. The stored copy is written only when a
// changed feed came in complete with its icons (OnLoadSuccess), never with the other persisters.
class CrossPromoPersister : public Platform::Script, public IPersister<CrossPromoPersisterData> {
  public:
    static std::string GetPath() { return PersisterPath("crosspromo.txt"); }

    void Init(IDataSerializer& serializer) override;
    void Save(IDataSerializer&) override {}
    void Reset(IDataSerializer&) override {}
    void StartPersister(GamePersisters&) override {}

    // Reads a downloaded feed; false (logged) when it does not parse.
    bool SetDownloadedData(const std::string& jsonString);
    const CrossPromoPersisterData& DownloadedData() const { return m_downloadedData; }
    const CrossPromoPersisterData& StoredData() const { return m_storedData; }
    // The downloaded copy becomes the stored one, through the file.
    void OnLoadSuccess();
    void OnLoadFailed() { m_lastTimeLoad = 0; }
    // With a valid iconIndex: the stored icon there equals the downloaded one; otherwise some
    // stored icon does.
    static bool IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon,
                               int iconIndex);
    static bool IsTotalDataSimilar(const std::vector<IconData>& storedIcon,
                                   const std::vector<IconData>& downloadedIcon) {
        return storedIcon.size() == downloadedIcon.size();
    }
    // False while fewer than interval seconds passed since the last accepted start; else notes
    // this second as the last start.
    bool IsIntervalValid(int interval);
    void CleanDownloadedData() { m_downloadedData = {}; }

    int LastTimeLoad() const { return m_lastTimeLoad; }

  private:
    CrossPromoPersisterData m_storedData;
    CrossPromoPersisterData m_downloadedData;
    IDataSerializer* m_serializer = nullptr;
    int m_lastTimeLoad = 0;
};

} // namespace Talvero
