#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// An app-side object handed across the bridge, such as the player's current activity.
struct AndroidObject {
    std::string className;
};

// One argument of a bridge call.
using AndroidArg = std::variant<AndroidObject, std::string>;

// Calls static methods of app-side classes. On the desktop the app side is our own code: each
// class method is registered under its full class name.
class AndroidBridge {
  public:
    using StaticMethod = std::function<void(const std::vector<AndroidArg>& args)>;

    // The engine player's current activity.
    static AndroidObject CurrentActivity();
    // Nothing is returned; an unknown class or method is a warning.
    static void CallStatic(std::string_view className, std::string_view method,
                           const std::vector<AndroidArg>& args);
    static void Register(std::string className, std::string method, StaticMethod fn);
};

} // namespace Platform
