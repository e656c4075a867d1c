#pragma once
// Field reflection: the settings of a component (or of a plain struct) declared once, used to
// load them from scene JSON, to copy them when cloning and to dump them for debugging.
//
// This header only declares: it names the JSON type but does not include the JSON library, so
// every component that lists its fields stays light to compile. The codecs that read and write
// JSON live in the data layer's FieldCodecs.cpp; a .cpp that writes a codec of its own (see
// FieldCodec below) includes <nlohmann/json.hpp> itself.
//
// Supported field types (FieldCodec<T>): bool, every integer type, float, double, std::string,
// enums (by name with OVERTAKE_ENUM_NAMES, or by number), Vector2, Vector3, Quaternion (Euler degrees),
// Color, Rect, std::vector<T>, Ref<SceneObject>/Ref<Transform>/Ref<Component type> (an object
// path inside the same file), Ref<Asset type> (an asset name), TemplateRef (a resource
// path), and structs with `static void Reflect(StructBuilder<S>&)`. A number the field's
// type cannot hold (out of its range, a fraction for an integer, not a named enum value) is a
// load error, never wrapped or cast.

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/data/Asset.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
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

/// How one field type is read from scene JSON, written back (into out) and copied on cloning.
/// Specialise it for a type of your own with
///   static void Read(const Json& j, T& value, LoadContext& ctx);  // ctx.Fail on bad data
///   static void Write(const T& value, Json& out);
///   static void Copy(const T& src, T& dst, CloneContext& ctx);    // optional: else dst = src
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
void ReadField(const Json& j, T& out, LoadContext& ctx) { FieldCodec<T>::Read(j, out, ctx); }
template <typename T>
void WriteField(const T& v, Json& out) { FieldCodec<T>::Write(v, out); }
template <typename T>
void CopyField(const T& src, T& dst, CloneContext& ctx) {
    if constexpr (requires { FieldCodec<T>::Copy(src, dst, ctx); })
        FieldCodec<T>::Copy(src, dst, ctx);
    else
        dst = src;
}

/// The codecs of single values, defined in FieldCodecs.cpp.
#define OVERTAKE_VALUE_CODEC(T, ARG)                                  \
    template <>                                                       \
    struct FieldCodec<T> {                                            \
        static void Read(const Json& j, T& v, LoadContext& ctx);      \
        static void Write(ARG v, Json& out);                          \
    };
OVERTAKE_VALUE_CODEC(bool, bool)
OVERTAKE_VALUE_CODEC(float, float)
OVERTAKE_VALUE_CODEC(double, double)
OVERTAKE_VALUE_CODEC(std::string, const std::string&)
OVERTAKE_VALUE_CODEC(Vector2, Vector2)
OVERTAKE_VALUE_CODEC(Vector3, Vector3)
/// Rotations are written as Euler degrees [x, y, z].
OVERTAKE_VALUE_CODEC(Quaternion, Quaternion)
/// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
OVERTAKE_VALUE_CODEC(Color, Color)
OVERTAKE_VALUE_CODEC(Rect, Rect)
/// A resource path, or null.
OVERTAKE_VALUE_CODEC(TemplateRef, const TemplateRef&)
#undef OVERTAKE_VALUE_CODEC

/// The JSON side of the codec families below (FieldCodecs.cpp); the templates only adapt them
/// to the field's C++ type.
namespace codec_detail {
using Names = std::vector<std::pair<std::string, int>>;
/// An enum by name (one of names) or by number: one of the names' values (any int when the
/// enum has no names, as flag sets do).
int ReadEnum(const Json& j, const Names& names, LoadContext& ctx);
/// A whole number in [lo, hi] (a JSON float without a fraction counts); anything else, or a
/// number out of the range, is a load error giving the range.
long long ReadWholeNumber(const Json& j, long long lo, long long hi, LoadContext& ctx);
void WriteWholeNumber(long long v, Json& out);
void WriteWholeNumber(unsigned long long v, Json& out);
void WriteEnum(int value, const Names& names, Json& out);
/// A list: resize(n) once, then readAt(i, element) for each element (error paths name [i]).
void ReadList(const Json& j, LoadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<void(size_t, const Json&)>& readAt);
void WriteList(size_t count, const std::function<void(size_t, Json&)>& writeAt, Json& out);
/// An object path in the same file (bound once the file is built), or null (bind not called).
void ReadObjectPath(const Json& j, LoadContext& ctx, std::function<void(SceneObject&, LoadContext&)> bind);
void WriteObjectPath(const SceneObject* target, Json& out);
/// An asset name; false for null.
bool ReadAssetName(const Json& j, LoadContext& ctx, std::string& name);
[[noreturn]] void FailNoAsset(const Json& j, LoadContext& ctx, const char* kind);
void WriteAssetName(const std::string* name, Json& out);
/// An object of the struct's fields.
void ReadStruct(const Json& j, void* s, const std::vector<StructFieldInfo>& fields, LoadContext& ctx);
void WriteStruct(const void* s, const std::vector<StructFieldInfo>& fields, Json& out);
}  // namespace codec_detail

/// Every integer type but bool, range-checked against the field's own type so that an
/// out-of-range number is refused instead of wrapping or overflowing.
template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const Json& j, I& v, LoadContext& ctx) {
        using Limits = std::numeric_limits<I>;
        constexpr long long kLongMax = std::numeric_limits<long long>::max();
        constexpr long long hi = Limits::max() > static_cast<unsigned long long>(kLongMax) ? kLongMax : static_cast<long long>(Limits::max());
        v = static_cast<I>(codec_detail::ReadWholeNumber(j, static_cast<long long>(Limits::min()), hi, ctx));
    }
    static void Write(I v, Json& out) {
        if constexpr (std::is_signed_v<I>)
            codec_detail::WriteWholeNumber(static_cast<long long>(v), out);
        else
            codec_detail::WriteWholeNumber(static_cast<unsigned long long>(v), out);
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, LoadContext& ctx) { v = static_cast<E>(codec_detail::ReadEnum(j, EnumNames<E>::Get(), ctx)); }
    static void Write(E v, Json& out) { codec_detail::WriteEnum(static_cast<int>(v), EnumNames<E>::Get(), out); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        codec_detail::ReadList(
            j, ctx,
            [&v](size_t n) {
                v.clear();
                v.resize(n);
            },
            [&v, &ctx](size_t i, const Json& e) { ReadField(e, v[i], ctx); });
    }
    static void Write(const std::vector<T>& v, Json& out) {
        codec_detail::WriteList(v.size(), [&v](size_t i, Json& e) { WriteField(v[i], e); }, out);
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
        Ref<T>* target = &r;
        codec_detail::ReadObjectPath(j, ctx, [target](SceneObject& o, LoadContext& c) {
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
    static void Write(const Ref<T>& r, Json& out) {
        const SceneObject* object = nullptr;
        if (const T* t = r.Get()) {
            if constexpr (std::is_same_v<T, SceneObject>) object = t;
            else object = &t->sceneObject();
        }
        codec_detail::WriteObjectPath(object, out);
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, CloneContext& ctx) { dst = ctx.Remap(src.Get()); }
};

/// References to assets (clips, sprites, materials, ...) by name.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, Ref<T>& r, LoadContext& ctx) {
        r = nullptr;
        std::string name;
        if (!codec_detail::ReadAssetName(j, ctx, name)) return;
        T* asset = Assets::Find<T>(name);
        if (!asset) codec_detail::FailNoAsset(j, ctx, T::AssetKind());
        r = asset;
    }
    static void Write(const Ref<T>& r, Json& out) { codec_detail::WriteAssetName(r ? &r->name() : nullptr, out); }
};

template <typename S>
struct FieldCodec<S, std::enable_if_t<HasStructReflect<S>::value>> {
    static const std::vector<StructFieldInfo>& Fields();
    static void Read(const Json& j, S& s, LoadContext& ctx) { codec_detail::ReadStruct(j, &s, Fields(), ctx); }
    static void Write(const S& s, Json& out) { codec_detail::WriteStruct(&s, Fields(), out); }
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
                           [member](const void* o, Json& out) { WriteField(static_cast<const S*>(o)->*member, out); },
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
             [member](const Component* o, Json& out) { WriteField(static_cast<const T*>(o)->*member, out); },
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
    // A callback still named by Component is not overridden anywhere on the way to T.
    using Callback = void (Component::*)();
    type->phases = (std::is_same_v<decltype(&T::FixedUpdate), Callback> ? 0u : kFixedUpdatePhase) |
                   (std::is_same_v<decltype(&T::Update), Callback> ? 0u : kUpdatePhase) |
                   (std::is_same_v<decltype(&T::LateUpdate), Callback> ? 0u : kLateUpdatePhase) |
                   (std::is_same_v<decltype(&T::OnGUI), Callback> ? 0u : kOnGUIPhase);
    TypeBuilder<T> builder(*type);
    T::Reflect(builder);
    TypeRegistry::Get().Add(type);
    return type;
}

}  // namespace engine
