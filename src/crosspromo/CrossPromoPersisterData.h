#pragma once
#include <string>
#include <vector>

#include "platform/FieldVisitor.h"

namespace Talvero {

// One promoted app: its icon's address and the store link its press opens.
struct IconData {
    std::string img;
    std::string url;

    bool operator==(const IconData&) const = default;
    void Fields(Platform::FieldVisitor& v) {
        v.Field("img", img);
        v.Field("url", url);
    }
};

// The feed and its stored copy ("crosspromo.txt") in the same form.
struct CrossPromoPersisterData {
    std::vector<IconData> banners;
    std::vector<IconData> popups;

    void Fields(Platform::FieldVisitor& v) {
        v.Field("banners", banners);
        v.Field("popups", popups);
    }
};

} // namespace Talvero
