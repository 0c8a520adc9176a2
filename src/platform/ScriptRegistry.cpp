/*
 * Keeps two tables, name to factory and C++ type to name, which Register fills together and which
 * are built on first use, because registration runs from static initialisers in other source
 * files, whose order is not fixed.
 */
#include "platform/ScriptRegistry.h"

#include <map>
#include <unordered_map>

#include "platform/Script.h"

namespace Platform {
namespace {
struct Tables {
    std::map<std::string, ScriptRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};
Tables& Get() {
    static Tables t;
    return t;
}
} // namespace

bool ScriptRegistry::Register(std::string name, std::type_index type, Factory factory) {
    auto& t = Get();
    // Copied before the next line moves name away.
    t.names[type] = name;
    t.byName[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<Script> ScriptRegistry::Create(std::string_view name) {
    auto& t = Get();
    auto it = t.byName.find(name);
    if (it == t.byName.end()) return nullptr;
    return it->second();
}

bool ScriptRegistry::Has(std::string_view name) {
    auto& t = Get();
    return t.byName.find(name) != t.byName.end();
}

std::string_view ScriptRegistry::NameOf(const Script& script) {
    auto& t = Get();
    // typeid on the reference gives the object's most derived class.
    auto it = t.names.find(typeid(script));
    if (it == t.names.end()) return {};
    return it->second;
}

} // namespace Platform
