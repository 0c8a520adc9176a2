#pragma once
#include <string>
#include <string_view>

#include "platform/AndroidBridge.h"

namespace Platform {

// The app-side screenshot saver on the desktop, called across the bridge as
// com.corvanta.orbis.camera.CorvaCamera.SaveScreenshot(activity, PNG as Base64, file name).
// It writes the picture into the user's pictures folder, in "Larkmoor Supermarket".
class DesktopCamera {
  public:
    static constexpr std::string_view ClassName = "com.corvanta.orbis.camera.CorvaCamera";
    static constexpr std::string_view MethodName = "SaveScreenshot";
    static constexpr std::string_view FolderName = "Larkmoor Supermarket";

    // The full path written, or an empty text when the picture was refused or could not be
    // written (each with a warning).
    static std::string SaveScreenshot(const AndroidObject& activity, std::string_view pngBase64,
                                      std::string_view fileName);

    // $XDG_PICTURES_DIR from the user's user-dirs.dirs, else ~/Pictures; empty without a home.
    static std::string PicturesFolder();
    // A name without folders: no separators, no "." or "..", no control characters.
    static bool IsPlainFileName(std::string_view name);
};

} // namespace Platform
