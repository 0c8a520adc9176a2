/*
 * Builds trees of scene objects from JSON, and writes live objects back to JSON so that they can
 * be copied. Build expands a node's template, creates the object under its parent, fills its
 * rectangle and scripts and then recurses into the children. References between objects are only
 * queued on the way, because a target may not have been built yet, so ResolveReferences has to run
 * after LoadScene or LoadObject. Both Instantiate functions go through that whole sequence. Faults
 * in the data are logged with their place in the file, and loading goes on with what is left where
 * it can.
 */
#include "platform/ObjectLoader.h"

#include "platform/JsonFields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/ScriptRegistry.h"
#include "platform/UiRect.h"

namespace Platform {

using nlohmann::json;
using nlohmann::ordered_json;

ObjectLoader::ObjectLoader(Resources& resources, std::string file)
    : m_resources(resources), m_file(std::move(file)) {}

// Counts and logs a fault but stops nothing; the caller decides what is left out. With an empty
// place the line is just the file and the message.
void ObjectLoader::Report(const std::string& place, const std::string& message) {
    ++m_problems;
    Log::Error(m_file + ": " + (place.empty() ? std::string() : place + ": ") + message);
}

// A string member of a node, or empty when it is missing or not a string.
static std::string StringMember(const json& node, const char* key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Pairs scripts by type and by occurrence within that type, since an object may carry several of
// one type. With a base of Image, Text, Image, the second Image of the overrides changes the
// base's third entry, and a third Image is appended.
static void MergeScripts(json& base, const json& over) {
    if (!base.is_array()) base = json::array();
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& s : over) {
        // Without a usable type there is nothing to match by; the entry is kept as it stands so
        // that Build can report it.
        if (!s.is_object() || !s.contains("type") || !s["type"].is_string()) {
            base.push_back(s);
            continue;
        }
        std::string type = s["type"].get<std::string>();
        int occurrence = 0;
        // The stored number is the last occurrence handed out: the first script of a type gets 0
        // and is added to the list below, the next gets 1, and so on.
        for (auto& p : seen)
            if (p.first == type) occurrence = ++p.second;
        if (occurrence == 0) seen.push_back({type, 0});
        json* match = nullptr;
        int k = 0;
        for (auto& b : base) {
            // The counter only advances on entries of the same type, because the right side of &&
            // is skipped for the others.
            if (StringMember(b, "type") == type && k++ == occurrence) {
                match = &b;
                break;
            }
        }
        if (match)
            match->update(s);
        else
            base.push_back(s);
    }
}

// Pairs children by name. Each base child can be taken once, so two overrides of the same name go
// to the first and second base child of that name, and a third is added as a new child.
static void MergeChildren(json& base, const json& over, int depth) {
    if (!base.is_array()) base = json::array();
    std::vector<bool> used(base.size(), false);
    for (const auto& c : over) {
        json* match = nullptr;
        if (c.is_object() && c.contains("name") && c["name"].is_string()) {
            std::string name = c["name"].get<std::string>();
            for (size_t i = 0; i < base.size(); ++i) {
                if (!used[i] && StringMember(base[i], "name") == name) {
                    used[i] = true;
                    match = &base[i];
                    break;
                }
            }
        }
        if (match) {
            *match = MergeTemplateNode(*match, c, depth + 1);
        } else {
            // An added child is never the match of a later override.
            base.push_back(c);
            // Keeps the flags in step with base, which has just grown by one; the loop above
            // indexes both with the same i.
            used.push_back(true);
        }
    }
}

// Lays the overrides over a copy of base; neither input changes. Scripts and children are merged
// entry by entry, rect and portrait member by member, and any other member is replaced whole. At
// the depth limit a children list is replaced as well, which ends the recursion.
json MergeTemplateNode(const json& base, const json& overrides, int depth) {
    json result = base.is_object() ? base : json::object();
    if (!overrides.is_object()) return result;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        // The override's own template is dropped, while one in base stays. A matched child that is
        // itself a template instance thus keeps its template and is expanded when Build reaches
        // it, with these overrides on top.
        if (key == "template") continue;
        if (key == "scripts" && it->is_array())
            MergeScripts(result["scripts"], *it);
        else if (key == "children" && it->is_array() && depth < ObjectLoader::MaxDepth)
            MergeChildren(result["children"], *it, depth);
        else if ((key == "rect" || key == "portrait") && it->is_object() && result.contains(key) &&
                 result[key].is_object())
            result[key].update(*it);
        else
            result[key] = *it;
    }
    return result;
}

// Returns the node itself when it names no template, otherwise a merged node kept in m_merged, or
// null after reporting a fault. Build goes on using the result while its children add more merged
// nodes, so m_merged must be a container whose push_back leaves existing elements in place.
const json* ObjectLoader::Expand(const json& node, const std::string& place, int depth) {
    if (!node.is_object()) return &node;
    auto it = node.find("template");
    if (it == node.end()) return &node;
    if (!it->is_string()) {
        Report(place, "'template' must be a resource path");
        return &node;
    }
    // Depth counts templates whose root is again a template instance, not levels of objects.
    // Depths 0 to 16 may load one, so a chain of 17 passes and a template that contains itself at
    // its root ends here.
    if (depth > 16) {
        Report(place, "templates nest too deeply (a template that contains itself?)");
        return nullptr;
    }
    std::string path = it->get<std::string>();
    ObjectTemplate* tmpl = m_resources.LoadTemplate(path);
    if (!tmpl) {
        Report(place, "unknown template '" + path + "'");
        return nullptr;
    }
    // The template's root is expanded first, so the innermost template forms the base and each
    // outer level overrides it, with the node in the file last.
    const json* base = Expand(tmpl->Root(), place + " (template " + path + ")", depth + 1);
    if (!base) return nullptr;
    json merged = MergeTemplateNode(*base, node);
    if (!merged.contains("name")) merged["name"] = tmpl->Name();
    // The instance itself is a reference context, marked for Build.
    merged["template"] = path;
    m_merged.push_back(std::move(merged));
    return &m_merged.back();
}

// Creates one object and its branch. Null means that nothing was attached for this node; the loops
// that call it ignore that, so the siblings are still built. The place grows on the way down, as
// in "objects/0 (Menu)/children/2 (Title)".
SceneObject* ObjectLoader::Build(const json& rawNode, SceneObject& parent, SceneObject* context,
                                 const std::string& place, int depth) {
    if (!rawNode.is_object()) {
        Report(place, "an object must be a JSON object");
        return nullptr;
    }
    if (depth > MaxDepth) {
        Report(place,
               "objects nest deeper than " + std::to_string(MaxDepth) + " levels; this branch is left out");
        return nullptr;
    }
    const json* expanded = Expand(rawNode, place, 0);
    if (!expanded) return nullptr;
    const json& node = *expanded;

    std::string name = "SceneObject";
    if (auto n = node.find("name"); n != node.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            Report(place, "'name' must be a string");
    }
    std::string here = place + " (" + name + ")";
    auto owned = std::make_unique<SceneObject>(name);
    SceneObject* obj = owned.get();
    parent.Attach(std::move(owned));
    if (auto a = node.find("active"); a != node.end() && a->is_boolean()) obj->m_active = a->get<bool>();
    // Relative references start at the context. A template instance is its own, so paths inside a
    // template work wherever it is placed, and overrides written on the instance start there too.
    // The children inherit the context until the next instance.
    if (node.contains("template") || !context) context = obj;

    auto reporter = [this](const std::string& p, const std::string& m) { Report(p, m); };
    // The context is captured by value, as the queued entry is used long after this call has
    // returned.
    auto refs = [this, context](const json& value, std::function<void(SceneObject*)> bind,
                                const std::string& p) {
        m_refs.push_back({context, value, std::move(bind), p});
    };

    if (auto r = node.find("rect"); r != node.end()) {
        if (r->is_object()) {
            JsonFieldReader reader(*r, here + "/rect", reporter, refs, true);
            obj->Rect().Fields(reader);
            reader.Finish();
        } else {
            Report(here, "'rect' must be an object");
        }
    }
    // Must come after the rectangle is read, because the portrait placement takes the fields it
    // lacks from there.
    if (auto p = node.find("portrait"); p != node.end()) ReadPortrait(*p, obj->Rect(), here);

    if (auto s = node.find("scripts"); s != node.end()) {
        if (!s->is_array()) {
            Report(here, "'scripts' must be a list");
        } else {
            for (size_t i = 0; i < s->size(); ++i) {
                const json& sn = (*s)[i];
                std::string sp = here + "/scripts/" + std::to_string(i);
                if (!sn.is_object() || !sn.contains("type") || !sn["type"].is_string()) {
                    Report(sp, "a script needs a \"type\"");
                    continue;
                }
                std::string type = sn["type"].get<std::string>();
                if (type == "UiRect") {
                    Report(sp, "the rectangle goes in \"rect\", not in the script list");
                    continue;
                }
                auto script = ScriptRegistry::Create(type);
                if (!script) {
                    Report(sp, "unknown script type '" + type + "'");
                    continue;
                }
                Script& added = obj->AddScript(std::move(script));
                if (auto e = sn.find("enabled"); e != sn.end() && e->is_boolean())
                    added.m_enabled = e->get<bool>();
                JsonFieldReader reader(sn, sp + " (" + type + ")", reporter, refs, true);
                // These two members belong to the loader, not to the script. Asking the reader for
                // them marks them as known, so Finish does not report them, and an "enabled" of
                // the wrong type is reported here.
                std::string ignored;
                bool flag = true;
                reader.Value("type", ignored);
                reader.Value("enabled", flag);
                added.Fields(reader);
                reader.Finish();
            }
        }
    }

    if (auto c = node.find("children"); c != node.end()) {
        if (!c->is_array()) {
            Report(here, "'children' must be a list");
        } else {
            for (size_t i = 0; i < c->size(); ++i)
                Build((*c)[i], *obj, context, here + "/children/" + std::to_string(i), depth + 1);
        }
    }
    // Runs over the expanded node, so unknown members that came from a template are reported as
    // well.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "active" && k != "rect" && k != "portrait" && k != "scripts" &&
            k != "children" && k != "template")
            Report(here, "unknown member '" + k + "'");
    }
    return obj;
}

// Reads into a copy and hands it to the rectangle only when the reader had nothing to report. An
// unknown member counts as a fault too, so one misspelt name drops the whole portrait placement.
void ObjectLoader::ReadPortrait(const json& node, UiRect& rect, const std::string& here) {
    const std::string place = here + "/portrait";
    if (!node.is_object()) {
        Report(place, std::string(PortraitIgnored) + ": 'portrait' must be an object");
        return;
    }
    // Fields it does not give stay as the rectangle has them.
    UiPlacement portrait = rect.Placement();
    int problems = 0;
    auto reporter = [this, &problems](const std::string& p, const std::string& m) {
        ++problems;
        Report(p, m);
    };
    JsonFieldReader reader(node, place, reporter, {}, true);
    portrait.Fields(reader);
    reader.Finish();
    // Half a placement is worse than none: with any fault the object keeps its one placement.
    if (problems > 0) {
        Report(place, PortraitIgnored);
        return;
    }
    rect.SetPortraitPlacement(portrait, LayoutFor(Runtime::CurrentScreenSize()));
}

// False only when the document has no objects list. Faulty objects are reported and left out, and
// the result is still true.
bool ObjectLoader::LoadScene(const json& doc, SceneObject& sceneRoot) {
    m_fileRoot = &sceneRoot;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Report("", "a scene file is an object with an \"objects\" list");
        return false;
    }
    const json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        Build(objects[i], sceneRoot, &sceneRoot, "objects/" + std::to_string(i), 0);
    return true;
}

// Passing no context makes the object the start of its own relative references. The first object
// built also becomes the root for paths that begin with "/", unless a scene has set one.
SceneObject* ObjectLoader::LoadObject(const json& node, SceneObject& parent) {
    SceneObject* obj = Build(node, parent, nullptr, "root", 0);
    if (!m_fileRoot) m_fileRoot = obj;
    return obj;
}

// Binds each queued reference, to null when it cannot be resolved, and empties the queue. A
// reference is null, an {"ext": n} entry or a path: "/Panel/Title" is looked up as "Panel/Title"
// from the file's root, and "Panel/Title" from the context.
void ObjectLoader::ResolveReferences() {
    for (auto& r : m_refs) {
        SceneObject* target = nullptr;
        if (r.value.is_null()) {
            r.bind(nullptr);
            continue;
        }
        // The form SerializeObject writes for objects outside the copied branch; n is an index
        // into the list given to SetExternalObjects.
        if (r.value.is_object() && r.value.contains("ext") && r.value["ext"].is_number_unsigned()) {
            size_t idx = r.value["ext"].get<size_t>();
            target = idx < m_external.size() ? m_external[idx] : nullptr;
            if (!target) Report(r.place, "reference to an outside object that is gone");
            r.bind(target);
            continue;
        }
        if (!r.value.is_string()) {
            Report(r.place, "a reference must be a path string");
            r.bind(nullptr);
            continue;
        }
        std::string path = r.value.get<std::string>();
        SceneObject* from = r.context;
        std::string_view rel = path;
        if (!rel.empty() && rel[0] == '/') {
            from = m_fileRoot ? m_fileRoot : r.context;
            rel.remove_prefix(1);
        }
        target = from ? from->FindChild(rel) : nullptr;
        if (!target) Report(r.place, "reference '" + path + "' resolves to nothing");
        r.bind(target);
    }
    m_refs.clear();
}

SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent) {
    Runtime& rt = Runtime::Current();
    SceneObject& target = parent ? *parent : rt.SceneRoot();
    ObjectLoader loader(rt.GetResources(), tmpl.File());
    // Build under a holder that is not live, so nothing wakes before the references are bound.
    auto holder = std::make_unique<SceneObject>("holder");
    SceneObject* obj = loader.LoadObject(tmpl.Root(), *holder);
    if (!obj) return nullptr;
    loader.ResolveReferences();
    obj->SetName(obj->Name() + "(Clone)");
    // Moves the object out of the holder, which still owns it and would destroy it on return. If
    // building fails, the holder takes whatever was built with it.
    obj->SetParent(&target, false);
    return obj;
}

// Writes the branch in the form Build reads. References to objects outside it cannot be written as
// paths, so those objects are collected in external, which the caller has to hand to the loader
// that reads the result.
json SerializeObject(const SceneObject& root, std::vector<SceneObject*>& external) {
    auto namer = [&root, &external](SceneObject* o) -> ordered_json {
        // The root is "." and an object below it is a path of sibling indices, which tells
        // siblings of the same name apart: "#1/#0" is index 0 under index 1. The loop climbs from
        // the object to the root, so each step goes in front.
        if (o == &root) return ".";
        if (o->IsChildOf(&root)) {
            std::string path;
            for (const SceneObject* p = o; p != &root; p = p->Parent())
                path = "#" + std::to_string(p->SiblingIndex()) + (path.empty() ? "" : "/" + path);
            return path;
        }
        // An object referred to several times gets one entry and the same index each time.
        for (size_t i = 0; i < external.size(); ++i)
            if (external[i] == o) return ordered_json{{"ext", i}};
        external.push_back(o);
        return ordered_json{{"ext", external.size() - 1}};
    };
    // A std::function rather than a plain lambda, because it calls itself for the children.
    std::function<ordered_json(const SceneObject&)> write = [&](const SceneObject& o) {
        ordered_json node = ordered_json::object();
        node["name"] = o.Name();
        node["active"] = o.ActiveSelf();
        // The landscape placement is the rectangle's own; a portrait one goes beside it.
        auto placement = [&namer](UiPlacement p) {
            ordered_json written = ordered_json::object();
            JsonFieldWriter w(written, namer);
            p.Fields(w);
            return written;
        };
        node["rect"] = placement(o.Rect().PlacementFor(ScreenLayout::Landscape));
        if (o.Rect().HasPortraitPlacement())
            node["portrait"] = placement(o.Rect().PlacementFor(ScreenLayout::Portrait));
        ordered_json scripts = ordered_json::array();
        // Starts at 1 to pass over the rectangle, which is already written under "rect" and which
        // Build refuses in a script list.
        for (size_t i = 1; i < o.ScriptCount(); ++i) {
            Script* s = o.ScriptAt(i);
            std::string_view type = ScriptRegistry::NameOf(*s);
            if (type.empty()) {
                Log::Warning("cannot copy an unregistered script on " + o.Name());
                continue;
            }
            ordered_json sn = ordered_json::object();
            sn["type"] = std::string(type);
            sn["enabled"] = s->Enabled();
            JsonFieldWriter w(sn, namer);
            s->Fields(w);
            scripts.push_back(std::move(sn));
        }
        node["scripts"] = std::move(scripts);
        ordered_json children = ordered_json::array();
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (!o.Child(i)->IsDestroyed()) children.push_back(write(*o.Child(i)));
        node["children"] = std::move(children);
        return node;
    };
    // Going through text turns the ordered JSON into the type the loader takes. Indices of outside
    // objects are read back as unsigned numbers, which ResolveReferences insists on.
    return json::parse(write(root).dump());
}

// Copies through JSON, so only what Fields visits is carried over; other state of a script starts
// at its defaults. No template is written, so the copy's root is the context of every reference in
// it, which fits the paths SerializeObject makes.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    Runtime& rt = Runtime::Current();
    std::vector<SceneObject*> external;
    json node = SerializeObject(original, external);
    ObjectLoader loader(rt.GetResources(), "copy of " + original.Name());
    // Has to be set before ResolveReferences, or references to objects outside the branch would be
    // bound to null.
    loader.SetExternalObjects(external);
    auto holder = std::make_unique<SceneObject>("holder");
    SceneObject* obj = loader.LoadObject(node, *holder);
    if (!obj) return nullptr;
    loader.ResolveReferences();
    obj->SetName(original.Name() + "(Clone)");
    SceneObject& target = parent ? *parent : rt.SceneRoot();
    obj->SetParent(&target, false);
    return obj;
}

} // namespace Platform
