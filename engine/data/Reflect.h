#pragma once
// Field reflection: the settings of a component (or of a plain struct) declared once, used to
// load them from scene JSON, to copy them when cloning and to dump them for debugging.
//
// Supported field types (FieldCodec<T>): bool, int, float, double, std::string, enums (by
// name with OVERTAKE_ENUM_NAMES, or by number), Vector2, Vector3, Quaternion (Euler degrees),
// Color, Rect, std::vector<T>, Ref<SceneObject>/Ref<Transform>/Ref<Component type> (an object
// path inside the same file), Ref<Asset type> (an asset name), TemplateRef (a resource
// path), and structs with `static void Reflect(StructBuilder<S>&)`.

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/data/Asset.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// [SECTION] enum names

/// Specialise (with OVERTAKE_ENUM_NAMES) to load and dump an enum by its value names.
template <typename E>
struct EnumNames {
    static constexpr bool defined = false;
    static const std::vector<std::pair<std::string, int>>& Get() {
        static std::vector<std::pair<std::string, int>> none;
        return none;
    }
};

#define OVERTAKE_ENUM_NAMES(E, ...)                                                     \
    template <>                                                                         \
    struct engine::EnumNames<E> {                                                       \
        static constexpr bool defined = true;                                           \
        static const std::vector<std::pair<std::string, int>>& Get() {                  \
            static std::vector<std::pair<std::string, int>> names = __VA_ARGS__;        \
            return names;                                                               \
        }                                                                               \
    };

template <typename S>
class StructBuilder;

template <typename T, typename = void>
struct HasStructReflect : std::false_type {};
template <typename T>
struct HasStructReflect<T, std::void_t<decltype(T::Reflect(std::declval<StructBuilder<T>&>()))>> : std::true_type {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// [SECTION] codecs

template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
void ReadField(const Json& j, T& out, LoadContext& ctx) { FieldCodec<T>::Read(j, out, ctx); }
template <typename T>
Json WriteField(const T& v) { return FieldCodec<T>::Write(v); }
template <typename T>
void CopyField(const T& src, T& dst, CloneContext& ctx) {
    if constexpr (requires { FieldCodec<T>::Copy(src, dst, ctx); })
        FieldCodec<T>::Copy(src, dst, ctx);
    else
        dst = src;
}

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
        v = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
};

namespace codec_detail {
/// A whole number in [lo, hi] (a JSON float without a fraction counts); anything else, or a
/// number out of the range, is a load error giving the range.
long long ReadWholeNumber(const Json& j, long long lo, long long hi, LoadContext& ctx);
/// A number whose magnitude fits below limit (the largest finite value of the field's type).
double ReadFiniteNumber(const Json& j, double limit, LoadContext& ctx);
/// An enum value: a name of names, or a number that is one of their values (any int when the
/// enum has no names, as flag sets do).
int ReadEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names, LoadContext& ctx);
}  // namespace codec_detail

/// Every integer type but bool: range-checked against the field's own type, so an
/// out-of-range number is refused instead of wrapping or overflowing.
template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const Json& j, I& v, LoadContext& ctx) {
        constexpr long long lo = static_cast<long long>(std::numeric_limits<I>::min());
        constexpr long long hi = std::numeric_limits<I>::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                     ? std::numeric_limits<long long>::max()
                                     : static_cast<long long>(std::numeric_limits<I>::max());
        v = static_cast<I>(codec_detail::ReadWholeNumber(j, lo, hi, ctx));
    }
    static Json Write(I v) { return v; }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(const Json& j, F& v, LoadContext& ctx) {
        v = static_cast<F>(codec_detail::ReadFiniteNumber(j, static_cast<double>(std::numeric_limits<F>::max()), ctx));
    }
    static Json Write(F v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        v = static_cast<E>(codec_detail::ReadEnumValue(j, EnumNames<E>::Get(), ctx));
    }
    static Json Write(E v) {
        for (auto& [name, value] : EnumNames<E>::Get())
            if (value == static_cast<int>(v)) return name;
        return static_cast<int>(v);
    }
};

/// Reads a JSON array of N numbers.
template <size_t N>
std::array<float, N> ReadNumbers(const Json& j, LoadContext& ctx, const char* what) {
    std::array<float, N> out{};
    if (!j.is_array() || j.size() != N) ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
        out[i] = static_cast<float>(codec_detail::ReadFiniteNumber(j[i], std::numeric_limits<float>::max(), ctx));
    }
    return out;
}

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, LoadContext& ctx) {
        auto n = ReadNumbers<2>(j, ctx, "[x, y]");
        v = {n[0], n[1]};
    }
    static Json Write(Vector2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, LoadContext& ctx) {
        auto n = ReadNumbers<3>(j, ctx, "[x, y, z]");
        v = {n[0], n[1], n[2]};
    }
    static Json Write(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& q, LoadContext& ctx) {
        auto n = ReadNumbers<3>(j, ctx, "Euler degrees [x, y, z]");
        q = Quaternion::Euler(n[0], n[1], n[2]);
    }
    static Json Write(Quaternion q) { return FieldCodec<Vector3>::Write(q.EulerAngles()); }
};

/// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& c, LoadContext& ctx);
    static Json Write(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct FieldCodec<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext& ctx) {
        auto n = ReadNumbers<4>(j, ctx, "[x, y, width, height]");
        r = {n[0], n[1], n[2], n[3]};
    }
    static Json Write(Rect r) { return Json::array({r.x, r.y, r.width, r.height}); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::IndexScope scope(ctx, i);
            ReadField(j[i], v[i], ctx);
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(WriteField(e));
        return out;
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, CloneContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) CopyField(src[i], dst[i], ctx);
    }
};

/// References to scene objects, transforms and components: an object path in the same file
/// (its first part names a root object), or null. Cloning remaps targets inside the clone.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
        r = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected an object path or null, got " + j.dump());
        Ref<T>* target = &r;
        ctx.DeferReference(j.get<std::string>(), [target](SceneObject& o, LoadContext& c) {
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = &o;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &o.transform();
            } else {
                T* comp = o.GetComponent<T>();
                if (!comp) c.Fail("object " + o.Path() + " has no component of the type this field needs");
                *target = comp;
            }
        });
    }
    static Json Write(const Ref<T>& r) {
        T* t = r.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) return t->Path();
        else return t->sceneObject().Path();
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, CloneContext& ctx) { dst = ctx.Remap(src.Get()); }
};

/// References to assets (clips, sprites, materials, ...) by name.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
        r = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected an asset name or null, got " + j.dump());
        T* asset = Assets::Find<T>(j.get<std::string>());
        if (!asset) ctx.Fail("no " + std::string(T::AssetKind()) + " asset named " + j.dump());
        r = asset;
    }
    static Json Write(const Ref<T>& r) { return r ? Json(r->name()) : Json(nullptr); }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& j, TemplateRef& t, LoadContext& ctx);
    static Json Write(const TemplateRef& t) { return t.path.empty() ? Json(nullptr) : Json(t.path); }
};

template <typename S>
struct FieldCodec<S, std::enable_if_t<HasStructReflect<S>::value>> {
    static const std::vector<StructFieldInfo>& Fields();
    static void Read(const Json& j, S& s, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object of fields, got " + j.dump());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const StructFieldInfo* field = nullptr;
            for (auto& f : Fields())
                if (f.name == it.key()) field = &f;
            if (!field) ctx.Fail("unknown field " + it.key());
            LoadContext::FieldScope scope(ctx, it.key());
            field->read(&s, it.value(), ctx);
        }
    }
    static Json Write(const S& s) {
        Json out = Json::object();
        for (auto& f : Fields()) out[f.name] = f.write(&s);
        return out;
    }
    static void Copy(const S& src, S& dst, CloneContext& ctx) {
        for (auto& f : Fields()) f.copy(&src, &dst, ctx);
    }
};

// [SECTION] builders

/// Declares the fields of a plain struct (used inside component fields).
template <typename S>
class StructBuilder {
public:
    template <typename F>
    StructBuilder& Field(const char* name, F S::*member) {
        fields_.push_back({name,
                           [member](void* o, const Json& j, LoadContext& ctx) { ReadField(j, static_cast<S*>(o)->*member, ctx); },
                           [member](const void* o) { return WriteField(static_cast<const S*>(o)->*member); },
                           [member](const void* src, void* dst, CloneContext& ctx) {
                               CopyField(static_cast<const S*>(src)->*member, static_cast<S*>(dst)->*member, ctx);
                           }});
        return *this;
    }
    std::vector<StructFieldInfo> fields_;
};

template <typename S>
const std::vector<StructFieldInfo>& FieldCodec<S, std::enable_if_t<HasStructReflect<S>::value>>::Fields() {
    static std::vector<StructFieldInfo> fields = [] {
        StructBuilder<S> b;
        S::Reflect(b);
        return b.fields_;
    }();
    return fields;
}

/// Declares the settings, named messages and sequences of a component type.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    /// A setting loaded from scene data and copied on cloning.
    template <typename F, typename Owner>
    TypeBuilder& Field(const char* name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_.fields.push_back(
            {name,
             [member](Component* o, const Json& j, LoadContext& ctx) { ReadField(j, static_cast<T*>(o)->*member, ctx); },
             [member](const Component* o) { return WriteField(static_cast<const T*>(o)->*member); },
             [member](const Component* src, Component* dst, CloneContext& ctx) {
                 CopyField(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
             }});
        return *this;
    }

    /// A named message (or a method for Invoke / a button binding) with no or one argument.
    template <typename Owner>
    TypeBuilder& Message(const char* name, void (Owner::*method)()) {
        type_.messages[name] = {[method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }, false};
        return *this;
    }
    template <typename Owner, typename A>
    TypeBuilder& Message(const char* name, void (Owner::*method)(A)) {
        std::string n = name;
        type_.messages[name] = {[method, n](Component& c, const Value& v) {
                                    using D = std::decay_t<A>;
                                    auto arg = v.As<D>();
                                    if (!arg) {
                                        Log::Error("Message ", n, " to ", c.sceneObject().Path(), ": argument ", v.Describe(),
                                                   " does not fit the handler");
                                        return;
                                    }
                                    (static_cast<T&>(c).*method)(*arg);
                                },
                                true};
        return *this;
    }

    /// A timed sequence that can be started and stopped by name (and by a named message).
    template <typename Owner>
    TypeBuilder& Sequence(const char* name, engine::Sequence (Owner::*method)()) {
        type_.sequences[name] = {[method](Component& c, const Value&) { return (static_cast<T&>(c).*method)(); }, false};
        return *this;
    }
    template <typename Owner, typename A>
    TypeBuilder& Sequence(const char* name, engine::Sequence (Owner::*method)(A)) {
        std::string n = name;
        type_.sequences[name] = {[method, n](Component& c, const Value& v) -> engine::Sequence {
                                     auto arg = v.As<std::decay_t<A>>();
                                     if (!arg) {
                                         Log::Error("Sequence ", n, " on ", c.sceneObject().Path(), ": argument ",
                                                    v.Describe(), " does not fit");
                                         return {};
                                     }
                                     return (static_cast<T&>(c).*method)(*arg);
                                 },
                                 true};
        return *this;
    }

    /// Takes over the fields, messages and sequences of a base component type.
    template <typename Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const ComponentType& base = Base::StaticType();
        for (const FieldInfo& f : base.fields) type_.fields.push_back(f);
        for (auto& [n, m] : base.messages) type_.messages.emplace(n, m);
        for (auto& [n, s] : base.sequences) type_.sequences.emplace(n, s);
        type_.bases.push_back(&base);
        return *this;
    }

    /// Runs earlier (negative) or later (positive) than the default 0 in every phase.
    TypeBuilder& ExecutionOrder(int order) {
        type_.executionOrder = order;
        return *this;
    }

private:
    ComponentType& type_;
};

template <typename T>
ComponentType* BuildComponentType(const char* name) {
    auto* type = new ComponentType();  // lives for the program
    type->name = name;
    if constexpr (!std::is_abstract_v<T>) type->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*type);
    T::Reflect(builder);
    TypeRegistry::Get().Add(type);
    return type;
}

}  // namespace engine
