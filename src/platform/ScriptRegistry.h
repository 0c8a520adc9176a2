#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Platform {

class Script;

// Script types by name, so scene files can name the scripts they attach.
class ScriptRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Script>()>;

    static bool Register(std::string name, std::type_index type, Factory factory);
    template <class T> static bool Register(std::string name) {
        return Register(std::move(name), typeid(T), [] { return std::unique_ptr<Script>(new T()); });
    }
    // Null when the name is unknown.
    static std::unique_ptr<Script> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a script's class; empty when it was never registered.
    static std::string_view NameOf(const Script& script);
};

} // namespace Platform

// Registers a script class under its own (unqualified) name; use inside the class's namespace.
#define PLATFORM_REGISTER_SCRIPT(T)                                                                          \
    [[maybe_unused]] static const bool kRegistered_##T = ::Platform::ScriptRegistry::Register<T>(#T)
