// Descriptions of every component and script type the content may name: how to make one, its
// fields (by name, with the rules to read them from content, copy them and point them at the
// copies), and its methods that buttons may call. Each subsystem folder registers its types
// explicitly at start-up.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets.h"
#include "Component.h"
#include "Math.h"
#include "Ref.h"
#include "SceneObject.h"

namespace pd {

class LoadContext;
using Json = nlohmann::json;
using RemapTable = std::unordered_map<const Object*, Object*>;

// A keyboard key named in content ("A", "Space", "Escape").
struct Key {
    std::string name;
    friend bool operator==(const Key& a, const Key& b) { return a.name == b.name; }
};
bool IsKnownKeyName(const std::string& name);

using BindingValue = std::variant<std::monostate, int32_t, float, bool, std::string>;

// A method that a binding may call, with its C++ types erased. invoke casts the component without
// a check, so it must be given a component of the type this entry belongs to, with arguments in
// the order and kinds listed in args.
struct MethodInfo {
    enum class Arg { Int, Float, Bool, String };
    std::string name;
    std::vector<Arg> args;
    std::function<void(Component&, const std::vector<BindingValue>&)> invoke;
};

// A button's call of a method on a script or component, set in content.
struct Binding {
    Ref<Component> target;
    // Points into the methods of a registered TypeInfo and is not owned. A type's methods must all
    // be registered before content binds to them, as a later push_back could move the entry.
    const MethodInfo* method = nullptr;
    std::vector<BindingValue> args;
    void Invoke() const;
};

// One described field, reached through functions so that code without the C++ type can handle it.
// They cast unchecked, so the components given to them must be of the type that registered the
// field.
struct FieldInfo {
    std::string name;
    std::function<std::string(Component&, const Json&, LoadContext&)> parse;  // "" or the complaint
    std::function<void(const Component&, Component&)> copy;
    // Empty when the field's codec has no Remap, so callers test it before calling.
    std::function<void(Component&, const RemapTable&)> remap;
};

class TypeInfo {
public:
    std::string name;
    bool isScript = false;
    // Makes a bare object without its link to this description; New() adds that, so call New()
    // instead.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    std::unique_ptr<Component> New() const;
    // A fresh component of this type with the described fields copied from `source`.
    std::unique_ptr<Component> Clone(const Component& source) const;
};

// ---- Field codecs: how each field type reads from content, copies and remaps ----------------

std::string DescribeJson(const Json& value);  // the offending value, shortened, for messages

// Declared but not defined: describing a field of a type without a codec fails to compile instead
// of failing at load.
template <class F, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int32_t> {
    static std::string Parse(int32_t& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<float> {
    static std::string Parse(float& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<bool> {
    static std::string Parse(bool& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<std::string> {
    static std::string Parse(std::string& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Color> {
    static std::string Parse(Color& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Vector2> {
    static std::string Parse(Vector2& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Vector3> {
    static std::string Parse(Vector3& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Key> {
    static std::string Parse(Key& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Sprite> {
    static std::string Parse(Sprite& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<SoundClip> {
    static std::string Parse(SoundClip& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Template> {
    static std::string Parse(Template& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<AnimationRef> {
    static std::string Parse(AnimationRef& out, const Json& j, LoadContext&);
};
template <>
struct FieldCodec<Binding> {
    static std::string Parse(Binding& out, const Json& j, LoadContext&);
    static void Remap(Binding& b, const RemapTable& table);
};

// References to objects and components are resolved after the whole file is built.
std::string DeferObjectRef(const Json& j, LoadContext& ctx, std::function<std::string(SceneObject*)> assign);

template <class T>
struct FieldCodec<Ref<T>> {
    // Null clears the reference at once; a path is queued, and the lambda writes through out
    // later. The field must therefore not move or be destroyed before the queued references are
    // resolved.
    static std::string Parse(Ref<T>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return "";
        }
        return DeferObjectRef(j, ctx, [&out](SceneObject* target) -> std::string {
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = target;
                return "";
            } else {
                T* found = target->GetComponent<T>();
                if (!found) return "the object " + target->Path() + " has no component of the expected type";
                out = found;
                return "";
            }
        });
    }
    // An object missing from the table lies outside the copied tree, so the reference to it is
    // kept. The lookup goes through Object* because the table is keyed by that base, and
    // dynamic_cast leads back to T.
    static void Remap(Ref<T>& r, const RemapTable& table) {
        T* current = r.get();
        if (!current) return;
        auto it = table.find(static_cast<const Object*>(current));
        if (it != table.end()) r = dynamic_cast<T*>(it->second);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Parse(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return "expected an array, got " + DescribeJson(j);
        out.clear();
        // Sized once before parsing, because elements may queue callbacks that hold the address of
        // out[i]; growing the vector during the loop could move them.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string e = FieldCodec<T>::Parse(out[i], j[i], ctx);
            if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
        }
        return "";
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        if constexpr (requires(T& t) { FieldCodec<T>::Remap(t, table); })
            for (auto& e : v) FieldCodec<T>::Remap(e, table);
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static std::string Parse(std::map<std::string, T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) return "expected an object, got " + DescribeJson(j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // out[it.key()] creates the entry and parses in place. Later insertions do not move
            // std::map entries, so addresses held by queued callbacks stay good.
            std::string e = FieldCodec<T>::Parse(out[it.key()], it.value(), ctx);
            if (!e.empty()) return "entry \"" + it.key() + "\": " + e;
        }
        return "";
    }
    static void Remap(std::map<std::string, T>& m, const RemapTable& table) {
        if constexpr (requires(T& t) { FieldCodec<T>::Remap(t, table); })
            for (auto& [k, v] : m) FieldCodec<T>::Remap(v, table);
    }
};

// ---- Registration ---------------------------------------------------------------------------

template <class A>
constexpr MethodInfo::Arg ArgKindOf() {
    using D = std::decay_t<A>;
    // The decayed type is compared, so a const std::string& parameter counts as a String.
    if constexpr (std::is_same_v<D, int32_t>) return MethodInfo::Arg::Int;
    else if constexpr (std::is_same_v<D, float>) return MethodInfo::Arg::Float;
    else if constexpr (std::is_same_v<D, bool>) return MethodInfo::Arg::Bool;
    else {
        static_assert(std::is_same_v<D, std::string>, "bindable arguments are int32_t, float, bool or std::string");
        return MethodInfo::Arg::String;
    }
}

template <class A>
std::decay_t<A> BindingArgAs(const BindingValue& v) {
    using D = std::decay_t<A>;
    // No conversion is made: a value of another kind, or an absent one, gives a default, such as 0
    // for an int32_t. The binding parser avoids this by storing the kind the method expects.
    if (auto* p = std::get_if<D>(&v)) return *p;
    return D{};
}

// Fills in a TypeInfo for T and returns itself from each call so that descriptions can be chained.
// It holds only a reference, so the TypeInfo must outlive it.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.parse = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<F>::Parse(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](const Component& src, Component& dst) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        // The container codecs offer Remap for every element type and decide inside it whether
        // there is work; plain types such as float offer none, so remap stays empty.
        if constexpr (requires(F& v, const RemapTable& t) { FieldCodec<F>::Remap(v, t); }) {
            f.remap = [member](Component& c, const RemapTable& table) {
                FieldCodec<F>::Remap(static_cast<T&>(c).*member, table);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class... A>
    TypeBuilder& Method(const char* name, void (T::*method)(A...)) {
        MethodInfo m;
        m.name = name;
        m.args = {ArgKindOf<A>()...};
        m.invoke = [method](Component& c, const std::vector<BindingValue>& args) {
            Invoke(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    // The index sequence pairs each parameter with the argument at the same position. Where the
    // list is too short, an empty value stands in and becomes that parameter's default.
    template <class... A, size_t... I>
    static void Invoke(T& target, void (T::*method)(A...), const std::vector<BindingValue>& args,
                       std::index_sequence<I...>) {
        (target.*method)(BindingArgAs<A>(I < args.size() ? args[I] : BindingValue{})...);
    }
    TypeInfo& info_;
};

// Owns the descriptions by name and also finds them by C++ type. Components, bindings and byType_
// hold plain pointers to them, so entries must stay in place once content is in use.
class TypeRegistry {
public:
    template <class T>
    TypeBuilder<T> Add(const std::string& name) {
        auto& slot = types_[name];
        // A second Add under the same name destroys the earlier description, so register a name
        // once, before components of it exist.
        slot = std::make_unique<TypeInfo>();
        slot->name = name;
        slot->isScript = std::is_base_of_v<Script, T>;
        slot->create = [] { return std::unique_ptr<Component>(new T()); };
        byType_[std::type_index(typeid(T))] = slot.get();
        TypeBuilder<T> builder(*slot);
        // A type with a static Describe lists its own fields and methods here; the caller can add
        // more through the returned builder.
        if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) T::Describe(builder);
        return builder;
    }
    const TypeInfo* Find(const std::string& name) const;
    // Matches exactly T, not its bases or derived types, and returns null when T was not added.
    template <class T>
    const TypeInfo* Of() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : it->second;
    }
    bool empty() const { return types_.empty(); }

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

// The one registry of the running program.
TypeRegistry& Types();

// A new component of type T, described by the registry when T is registered (so it can be copied).
template <class T>
std::unique_ptr<T> MakeComponent() {
    // New() runs the create function registered for T, so the object is a T and the static_cast
    // holds. An unregistered T is constructed without a description, and CloneObjectTree leaves it
    // out.
    if (const TypeInfo* type = Types().Of<T>()) return std::unique_ptr<T>(static_cast<T*>(type->New().release()));
    return std::make_unique<T>();
}

}  // namespace pd
