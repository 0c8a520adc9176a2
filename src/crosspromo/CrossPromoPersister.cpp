/*
 * Holds two copies of the feed, the stored one that Init loads or creates and the downloaded one
 * that SetDownloadedData fills. OnLoadSuccess turns the second into the first through the
 * serializer, so it does nothing before Init. The time of the last accepted start is kept in
 * memory only.
 */
#include "crosspromo/CrossPromoPersister.h"

#include "crosspromo/CrossPromoUtils.h"
#include "platform/JsonSerializer.h"
#include "platform/Log.h"
#include "platform/ScriptRegistry.h"

namespace Talvero {

PLATFORM_REGISTER_SCRIPT(CrossPromoPersister);

void CrossPromoPersister::Init(IDataSerializer& serializer) {
    m_serializer = &serializer;
    m_downloadedData = {};
    if (auto stored = serializer.Load<CrossPromoPersisterData>(GetPath())) {
        m_storedData = std::move(*stored);
        return;
    }
    Platform::Log::Info("cross promo : cross promo doesnt exist, create new");
    m_storedData = {};
    serializer.Save(m_storedData, GetPath());
}

bool CrossPromoPersister::SetDownloadedData(const std::string& jsonString) {
    // Parsed into a local first, so a bad feed leaves the downloaded copy as it was.
    CrossPromoPersisterData data;
    if (!Platform::JsonSerializer::FromJson(jsonString, data)) {
        Platform::Log::Warning("cross promo : the feed is not a JSON object of banners and popups");
        return false;
    }
    m_downloadedData = std::move(data);
    return true;
}

void CrossPromoPersister::OnLoadSuccess() {
    if (!m_serializer) return;
    m_serializer->Save(m_downloadedData, GetPath());
    // If the file cannot be read back, the previous stored copy stays in use.
    if (auto stored = m_serializer->Load<CrossPromoPersisterData>(GetPath()))
        m_storedData = std::move(*stored);
}

bool CrossPromoPersister::IsInStoredData(const std::vector<IconData>& storedIcon,
                                         const IconData& downloadedIcon, int iconIndex) {
    // An index past the end, such as 2 with two stored icons, falls through to the search.
    if (iconIndex >= 0 && iconIndex < static_cast<int>(storedIcon.size()))
        return storedIcon[static_cast<size_t>(iconIndex)] == downloadedIcon;
    for (const IconData& icon : storedIcon)
        if (icon == downloadedIcon) return true;
    return false;
}

bool CrossPromoPersister::IsIntervalValid(int interval) {
    int now = CrossPromoUtils::GetCurrentSecond();
    // With interval 3600 and a last start at 1000, second 4000 is refused and 4600 accepted.
    if (now - m_lastTimeLoad < interval) return false;
    m_lastTimeLoad = now;
    return true;
}

} // namespace Talvero
