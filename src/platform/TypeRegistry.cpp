/*
 * Reads JSON values from content into typed component fields and copies whole object trees. Each
 * codec checks one value and returns an empty string on success, a complaint otherwise. References
 * cannot be resolved while objects are still being built, so they are queued on the load context
 * and assigned later. Copying follows the same type descriptions: a first pass clones nodes and
 * fields, and a second points references inside the tree at the copies.
 */
#include "TypeRegistry.h"

#include <cmath>
#include <limits>

#include "ContentLoader.h"

namespace pd {

TypeRegistry& Types() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
    for (auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

// create() only constructs the object; the link to its description is set here. Cloning and
// binding lookup go by typeInfo(), so a component built without this step is passed over by both.
std::unique_ptr<Component> TypeInfo::New() const {
    std::unique_ptr<Component> c = create();
    c->type_ = this;
    return c;
}

// Members that are not described keep what the constructor gave them. References are copied as
// they are and still lead to the source's targets until a remap pass runs.
std::unique_ptr<Component> TypeInfo::Clone(const Component& source) const {
    std::unique_ptr<Component> c = New();
    for (auto& f : fields) f.copy(source, *c);
    return c;
}

// Does nothing while the target is null. The method is not checked because Parse stores it before
// the target can be assigned.
void Binding::Invoke() const {
    if (Component* c = target.get()) method->invoke(*c, args);
}

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// ---- Scalars --------------------------------------------------------------------------------

std::string FieldCodec<int32_t>::Parse(int32_t& out, const Json& j, LoadContext&) {
    if (j.is_number_integer()) {
        // An unsigned value above the int64_t range would wrap when read as int64_t:
        // 18446744073709551615 would become -1 and pass. Capping it at the int64_t maximum makes
        // the range check below refuse it.
        const int64_t v = j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return "expected a 32-bit integer, got " + DescribeJson(j);
        out = static_cast<int32_t>(v);
        return "";
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole floats are accepted, so 3.0 gives 3 while 3.5 is refused. The range is tested
        // before the cast because converting an out-of-range double to an integer is undefined.
        if (std::floor(d) == d && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(d);
            return "";
        }
    }
    return "expected an integer, got " + DescribeJson(j);
}

std::string FieldCodec<float>::Parse(float& out, const Json& j, LoadContext&) {
    if (!j.is_number()) return "expected a number, got " + DescribeJson(j);
    const double d = j.get<double>();
    // The 1e30 limit lies well under the largest float, about 3.4e38, so the narrowing below
    // cannot overflow to infinity.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return "expected a number, got " + DescribeJson(j);
    out = static_cast<float>(d);
    return "";
}

std::string FieldCodec<bool>::Parse(bool& out, const Json& j, LoadContext&) {
    if (!j.is_boolean()) return "expected true or false, got " + DescribeJson(j);
    out = j.get<bool>();
    return "";
}

std::string FieldCodec<std::string>::Parse(std::string& out, const Json& j, LoadContext&) {
    if (!j.is_string()) return "expected a string, got " + DescribeJson(j);
    out = j.get<std::string>();
    return "";
}

namespace {
// out must have room for maxCount floats. Entries the array leaves out keep the caller's defaults.
// A bad element can leave earlier ones already written, so callers pass a local array and use it
// only on success.
std::string ParseFloats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return std::string("expected ") + what + ", got " + DescribeJson(j);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::string("expected ") + what + ", got " + DescribeJson(j);
        out[i] = j[i].get<float>();
    }
    return "";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FieldCodec<Color>::Parse(Color& out, const Json& j, LoadContext&) {
    const char* what = "a colour [r, g, b, a] from 0 to 1 or \"#rrggbb\"";
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float v[4] = {1, 1, 1, 1};
            // Each step reads the digits at i + 1 and i + 2, and i / 2 picks the channel.
            // "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0, with alpha left at 1; nine
            // characters add a fourth step for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) return std::string("expected ") + what + ", got " + DescribeJson(j);
                v[i / 2] = float(hi * 16 + lo) / 255.0f;
            }
            out = {v[0], v[1], v[2], v[3]};
            return "";
        }
        return std::string("expected ") + what + ", got " + DescribeJson(j);
    }
    float v[4] = {1, 1, 1, 1};
    std::string e = ParseFloats(j, v, 3, 4, what);
    if (!e.empty()) return e;
    out = {v[0], v[1], v[2], v[3]};
    return "";
}

std::string FieldCodec<Vector2>::Parse(Vector2& out, const Json& j, LoadContext&) {
    float v[2] = {0, 0};
    std::string e = ParseFloats(j, v, 2, 2, "a pair [x, y]");
    if (e.empty()) out = {v[0], v[1]};
    return e;
}

std::string FieldCodec<Vector3>::Parse(Vector3& out, const Json& j, LoadContext&) {
    // With only two numbers z stays 0, so [4, 5] becomes (4, 5, 0).
    float v[3] = {0, 0, 0};
    std::string e = ParseFloats(j, v, 2, 3, "a position [x, y] or [x, y, z]");
    if (e.empty()) out = {v[0], v[1], v[2]};
    return e;
}

std::string FieldCodec<Key>::Parse(Key& out, const Json& j, LoadContext&) {
    if (!j.is_string() || !IsKnownKeyName(j.get<std::string>())) return "expected a key name such as \"A\" or \"Space\", got " + DescribeJson(j);
    out.name = j.get<std::string>();
    return "";
}

// ---- Files ----------------------------------------------------------------------------------

std::string FieldCodec<Sprite>::Parse(Sprite& out, const Json& j, LoadContext& ctx) {
    // Null clears the field; otherwise the loader's own result is passed on. The three codecs
    // after this one work the same way.
    if (j.is_null()) {
        out = {};
        return "";
    }
    if (!j.is_string()) return "expected a sprite file, got " + DescribeJson(j);
    return ctx.assets.LoadSprite(j.get<std::string>(), out);
}

std::string FieldCodec<SoundClip>::Parse(SoundClip& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return "";
    }
    if (!j.is_string()) return "expected a sound file, got " + DescribeJson(j);
    return ctx.assets.LoadSound(j.get<std::string>(), out);
}

std::string FieldCodec<Template>::Parse(Template& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return "";
    }
    if (!j.is_string()) return "expected a template file, got " + DescribeJson(j);
    return ctx.assets.LoadTemplate(j.get<std::string>(), out);
}

std::string FieldCodec<AnimationRef>::Parse(AnimationRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return "";
    }
    if (!j.is_string()) return "expected an animation file, got " + DescribeJson(j);
    return ctx.assets.LoadAnimation(j.get<std::string>(), out);
}

// ---- References -----------------------------------------------------------------------------

std::string DeferObjectRef(const Json& j, LoadContext& ctx, std::function<std::string(SceneObject*)> assign) {
    if (!j.is_string()) return "expected a path to an object, got " + DescribeJson(j);
    // Success here means only that the path is a string, not that the object exists. The place is
    // taken now, during parsing; assign runs later and may return a complaint of its own.
    ctx.pending.push_back({j.get<std::string>(), ctx.Where(), std::move(assign)});
    return "";
}

// Checks what can be known without the target, namely the type, the method and the arguments, then
// queues the target itself.
std::string FieldCodec<Binding>::Parse(Binding& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return "expected a binding {\"target\", \"script\", \"method\", \"arg\"}, got " + DescribeJson(j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "script" && it.key() != "method" && it.key() != "arg" && it.key() != "args")
            return "unknown key \"" + it.key() + "\" in a binding";
    if (!j.contains("target") || !j["target"].is_string()) return "a binding needs \"target\": the path of an object";
    if (!j.contains("script") || !j["script"].is_string()) return "a binding needs \"script\": the type on the target";
    if (!j.contains("method") || !j["method"].is_string()) return "a binding needs \"method\"";
    const std::string typeName = j["script"].get<std::string>();
    const TypeInfo* type = Types().Find(typeName);
    if (!type) return "unknown type \"" + typeName + "\" in a binding";
    const std::string methodName = j["method"].get<std::string>();
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) return typeName + " has no method \"" + methodName + "\" that a button can call";
    Json args = Json::array();
    // A single "arg" comes first, followed by the elements of "args": "arg" 5 with "args" [true]
    // gives [5, true]. Having neither gives an empty list, which suits a method without
    // parameters.
    if (j.contains("arg")) args.push_back(j["arg"]);
    if (j.contains("args")) {
        if (!j["args"].is_array()) return "\"args\" must be an array";
        for (auto& a : j["args"]) args.push_back(a);
    }
    if (args.size() != method->args.size())
        return typeName + "." + methodName + " takes " + std::to_string(method->args.size()) + " argument(s), the binding gives " + std::to_string(args.size());
    out.method = method;
    out.args.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const Json& a = args[i];
        // Each value is stored as the exact variant alternative the method expects, since
        // BindingArgAs does no conversion later. An integer is accepted for a Float argument, but
        // 2.0 is refused for an Int.
        switch (method->args[i]) {
            case MethodInfo::Arg::Int:
                if (!a.is_number_integer()) return methodName + ": expected an integer argument, got " + DescribeJson(a);
                out.args.emplace_back(static_cast<int32_t>(a.get<int64_t>()));
                break;
            case MethodInfo::Arg::Float:
                if (!a.is_number()) return methodName + ": expected a number argument, got " + DescribeJson(a);
                out.args.emplace_back(a.get<float>());
                break;
            case MethodInfo::Arg::Bool:
                if (!a.is_boolean()) return methodName + ": expected true or false, got " + DescribeJson(a);
                out.args.emplace_back(a.get<bool>());
                break;
            case MethodInfo::Arg::String:
                if (!a.is_string()) return methodName + ": expected a string argument, got " + DescribeJson(a);
                out.args.emplace_back(a.get<std::string>());
                break;
        }
    }
    // The callback writes through a reference to out, so the binding must stay at the same address
    // until queued references are resolved. Types are compared by pointer, so a component of a
    // derived type does not match.
    return DeferObjectRef(j["target"], ctx, [&out, type, typeName](SceneObject* target) -> std::string {
        for (auto& c : target->components())
            if (c->typeInfo() == type) {
                out.target = c.get();
                return "";
            }
        return "the object " + target->Path() + " has no " + typeName;
    });
}

void FieldCodec<Binding>::Remap(Binding& b, const RemapTable& table) {
    Component* current = b.target.get();
    if (!current) return;
    // A target missing from the table lies outside the copied tree and is kept. Method and
    // arguments need no change because the copy has the same type.
    auto it = table.find(static_cast<const Object*>(current));
    if (it != table.end()) b.target = dynamic_cast<Component*>(it->second);
}

// ---- Copies ---------------------------------------------------------------------------------

namespace {
// Copies one node and, by recursion, its children, entering each original with its copy in the
// table.
std::unique_ptr<SceneObject> CloneNode(const SceneObject& source, RemapTable& table) {
    auto copy = std::make_unique<SceneObject>(source.name);
    copy->tag = source.tag;
    copy->localPosition = source.localPosition;
    copy->localRotation = source.localRotation;
    copy->localScale = source.localScale;
    copy->rect = source.rect;
    copy->SetActive(source.activeSelf());
    table[&source] = copy.get();
    for (auto& c : source.components()) {
        const TypeInfo* type = c->typeInfo();
        if (!type) continue;  // made in code without a description: not copied
        std::unique_ptr<Component> cc = type->Clone(*c);
        // Recorded before the move below; the pointer stays valid because only ownership changes
        // hands, not the object's address.
        table[c.get()] = cc.get();
        copy->AddComponentInstance(std::move(cc));
    }
    for (auto& child : source.children()) copy->AdoptChild(CloneNode(*child, table));
    return copy;
}

void RemapNode(SceneObject& o, const RemapTable& table) {
    for (auto& c : o.components())
        if (const TypeInfo* type = c->typeInfo())
            for (auto& f : type->fields)
                if (f.remap) f.remap(*c, table);
    for (auto& child : o.children()) RemapNode(*child, table);
}
}  // namespace

std::unique_ptr<SceneObject> CloneObjectTree(const SceneObject& source) {
    // Remapping waits until the whole tree is copied, because a field may refer to something
    // cloned later, such as a parent's button bound to a script on its last child. The caller owns
    // the result and has to give it a place in the scene.
    RemapTable table;
    std::unique_ptr<SceneObject> copy = CloneNode(source, table);
    RemapNode(*copy, table);
    return copy;
}

}  // namespace pd
