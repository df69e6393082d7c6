/*
 * Builds object trees from JSON, for whole scenes and for single templates. Both loaders read the
 * file, let BuildObject create the objects recursively, and only then connect the references by
 * path that were left in the LoadContext, because a target may come later in the file than the
 * object that names it. The context also tracks the current file, object and member, from which
 * Where makes the prefix of error messages. Loading stops at the first error, and unknown keys are
 * errors, so a misspelled key is reported rather than ignored.
 */
#include "ContentLoader.h"

#include <set>

#include "Assets.h"

namespace pd {

// Gives for example "content/a.json: Canvas/Play: UIButton.onClick"; the last part is left out
// while no field is being read.
std::string LoadContext::Where() const {
    std::string w = file + ": " + (objectPath.empty() ? "(root)" : objectPath);
    if (!member.empty()) w += ": " + member;
    return w;
}

// Sets shown to the full path before anything can fail, so it can be used in messages whatever the
// result.
std::string ContentLoader::ReadJsonFile(const std::string& relative, Json& out, std::string& shown) {
    shown = assets_.FullPath(relative);
    std::string text;
    if (!ReadTextFile(shown, text)) return shown + ": cannot read the file";
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        // Say where the JSON breaks: parse again with the error reporting parser.
        std::string detail = "not valid JSON";
        try {
            Json strict = Json::parse(text);
            (void)strict;
        } catch (const Json::parse_error& e) {
            detail = "not valid JSON (byte " + std::to_string(e.byte) + ")";
        }
        return shown + ": " + detail;
    }
    return "";
}

namespace {

std::string ReadVector(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return "expected a pair [x, y], got " + DescribeJson(j);
    out = {j[0].get<float>(), j[1].get<float>()};
    return "";
}

// Keys that are absent leave the object's values alone, so a template instance keeps the
// template's position if only its scale is given.
std::string ReadTransform(const Json& t, SceneObject& o) {
    if (!t.is_object()) return "transform: expected an object";
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "position") {
            if (!v.is_array() || v.size() < 2 || v.size() > 3) return "transform.position: expected [x, y] or [x, y, z], got " + DescribeJson(v);
            for (auto& e : v)
                if (!e.is_number()) return "transform.position: expected numbers, got " + DescribeJson(v);
            // A missing z becomes 0 here and 1 for the scale below. It is written either way, so
            // [x, y] also replaces a z that came from a template.
            o.localPosition = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
        } else if (k == "rotation") {
            if (!v.is_number()) return "transform.rotation: expected degrees, got " + DescribeJson(v);
            o.localRotation = v.get<float>();
        } else if (k == "scale") {
            if (v.is_number()) {
                // A single number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1).
                o.localScale = {v.get<float>(), v.get<float>(), 1};
            } else {
                if (!v.is_array() || v.size() < 2 || v.size() > 3) return "transform.scale: expected a number or [x, y], got " + DescribeJson(v);
                for (auto& e : v)
                    if (!e.is_number()) return "transform.scale: expected numbers, got " + DescribeJson(v);
                o.localScale = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 1.0f};
            }
        } else {
            return "transform: unknown key \"" + k + "\"";
        }
    }
    return "";
}

std::string ReadRect(const Json& r, SceneObject& o) {
    if (!r.is_object()) return "rect: expected an object";
    // Starts from the rect the object already has, so a template instance overrides only the keys
    // it names. An object without one starts from the defaults.
    RectTransform rect = o.rect.value_or(RectTransform{});
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string& k = it.key();
        Vector2 v;
        std::string e = ReadVector(it.value(), v);
        if (!e.empty()) return "rect." + k + ": " + e;
        if (k == "anchor") rect.anchorMin = rect.anchorMax = v;
        else if (k == "anchorMin") rect.anchorMin = v;
        else if (k == "anchorMax") rect.anchorMax = v;
        else if (k == "pivot") rect.pivot = v;
        else if (k == "pos") rect.pos = v;
        else if (k == "size") rect.size = v;
        else return "rect: unknown key \"" + k + "\"";
    }
    // Stored only after every key has passed, so an error leaves the object's rect as it was.
    o.rect = rect;
    return "";
}

}  // namespace

// Builds one object and its subtree into out. After an error out may hold a partly built object,
// which callers must not use.
std::string ContentLoader::BuildObject(const Json& j, const std::string& parentPath, LoadContext& ctx,
                                       std::unique_ptr<SceneObject>& out) {
    ctx.member.clear();
    // The name is not known yet, so messages up to that point show "?" in its place, as in
    // "Canvas/?".
    ctx.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
    if (!j.is_object()) return ctx.Where() + ": expected an object, got " + DescribeJson(j);
    static const std::set<std::string> keys = {"name", "tag", "active", "transform", "rect", "components", "children", "template"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) return ctx.Where() + ": unknown key \"" + it.key() + "\"";

    if (j.contains("template")) {
        Template t;
        if (!j["template"].is_string()) return ctx.Where() + ": template: expected a template file";
        // The nested template is loaded in full by its own loader and context, so its references
        // are resolved within its own file before it is copied here.
        std::string e = assets_.LoadTemplate(j["template"].get<std::string>(), t);
        if (!e.empty()) return ctx.Where() + ": " + e;
        // The cached tree is shared by all users of the template, so the instance gets its own
        // copy and the keys below change only that.
        out = CloneObjectTree(*t.get());
    } else {
        out = std::make_unique<SceneObject>();
    }
    SceneObject& o = *out;
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) return ctx.Where() + ": name: expected a non-empty string";
        o.name = j["name"].get<std::string>();
    } else if (!j.contains("template")) {
        // A template instance may omit the name because the copy already carries one.
        return ctx.Where() + ": every object needs a \"name\"";
    }
    ctx.objectPath = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    // "/" separates the names in reference paths, so a name containing it could not be found by
    // path.
    if (o.name.find('/') != std::string::npos) return ctx.Where() + ": name: an object name cannot contain \"/\"";
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return ctx.Where() + ": tag: expected a string";
        o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return ctx.Where() + ": active: expected true or false";
        o.SetActive(j["active"].get<bool>());
    }
    if (j.contains("transform")) {
        std::string e = ReadTransform(j["transform"], o);
        if (!e.empty()) return ctx.Where() + ": " + e;
    }
    if (j.contains("rect")) {
        std::string e = ReadRect(j["rect"], o);
        if (!e.empty()) return ctx.Where() + ": " + e;
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return ctx.Where() + ": components: expected an array";
        // Components are added to those a template instance already has; they do not replace them.
        for (auto& cj : j["components"]) {
            ctx.member.clear();
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return ctx.Where() + ": a component needs a \"type\"";
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = Types().Find(typeName);
            if (!type) return ctx.Where() + ": unknown component type \"" + typeName + "\"";
            std::unique_ptr<Component> c = type->New();
            for (auto it = cj.begin(); it != cj.end(); ++it) {
                if (it.key() == "type") continue;
                // Set before the lookup so that an unknown field is named in the message as well,
                // for example "UIText.fontsize".
                ctx.member = typeName + "." + it.key();
                const FieldInfo* field = type->FindField(it.key());
                if (!field) return ctx.Where() + ": no such field";
                std::string e = field->parse(*c, it.value(), ctx);
                if (!e.empty()) return ctx.Where() + ": " + e;
            }
            // Cleared so that later errors on this object or its children do not name this field.
            ctx.member.clear();
            o.AddComponentInstance(std::move(c));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return ctx.Where() + ": children: expected an array";
        // A copy is needed because each child overwrites ctx.objectPath. Without it, the second
        // child of "Canvas" would be reported under the first, as "Canvas/First/Second".
        const std::string myPath = ctx.objectPath;
        for (auto& cj : j["children"]) {
            std::unique_ptr<SceneObject> child;
            std::string e = BuildObject(cj, myPath, ctx, child);
            // Passed on unchanged, since the inner call has already put the file and object path
            // in front.
            if (!e.empty()) return e;
            o.AdoptChild(std::move(child));
        }
    }
    return "";
}

// Must run after the whole tree is built. Messages use the place stored with each entry, because
// the context has moved on by then. The list is cleared only when every entry has found its target
// and been accepted by it.
std::string ContentLoader::ResolvePending(LoadContext& ctx, const std::function<SceneObject*(const std::string&)>& find) {
    for (auto& p : ctx.pending) {
        SceneObject* target = find(p.path);
        if (!target) return p.where + ": no object at \"" + p.path + "\"";
        std::string e = p.assign(target);
        if (!e.empty()) return p.where + ": " + e;
    }
    ctx.pending.clear();
    return "";
}

std::string ContentLoader::LoadScene(const std::string& relative, std::vector<std::unique_ptr<SceneObject>>& roots) {
    Json j;
    std::string shown;
    std::string e = ReadJsonFile(relative, j, shown);
    if (!e.empty()) return e;
    LoadContext ctx(assets_, shown);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) return shown + ": expected {\"objects\": [...]}";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects") return shown + ": unknown key \"" + it.key() + "\"";
    // The caller's roots are kept if the file cannot be read or has the wrong outer shape. A later
    // error leaves in the list the roots built so far.
    roots.clear();
    for (auto& oj : j["objects"]) {
        std::unique_ptr<SceneObject> root;
        // One context serves all the roots, so an object can refer to something under another
        // root, even one further down the file.
        e = BuildObject(oj, "", ctx, root);
        if (!e.empty()) return e;
        roots.push_back(std::move(root));
    }
    // The first name picks the root and the rest is searched below it: "Canvas/Panel/Title" looks
    // for "Panel/Title" in "Canvas". If several roots share the name, they are tried in order
    // until one contains the path.
    return ResolvePending(ctx, [&roots](const std::string& path) -> SceneObject* {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (auto& r : roots)
            if (r->name == first)
                if (SceneObject* o = r->FindChild(rest)) return o;
        return nullptr;
    });
}

// Reads the file anew on each call; the caching and the check for cycles are in
// Assets::LoadTemplate. References are looked up only inside the template, so it cannot point at
// objects of the scene it is copied into.
std::string ContentLoader::LoadTemplate(const std::string& relative, std::unique_ptr<SceneObject>& root) {
    Json j;
    std::string shown;
    std::string e = ReadJsonFile(relative, j, shown);
    if (!e.empty()) return e;
    LoadContext ctx(assets_, shown);
    e = BuildObject(j, "", ctx, root);
    if (!e.empty()) return e;
    // Paths in a template start at its root: "EffectSpawnPoint", or "." for the root itself.
    SceneObject* top = root.get();
    e = ResolvePending(ctx, [top](const std::string& path) { return top->FindChild(path); });
    return e;
}

}  // namespace pd
