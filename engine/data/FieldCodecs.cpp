// The JSON side of field reflection (Reflect.h): every codec that reads or writes JSON.

#include "engine/data/Reflect.h"

#include "engine/data/Resources.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

/// A number within the finite range of F: a larger one would be undefined to convert.
template <typename F>
F ReadFinite(const Json& j, LoadContext& ctx) {
    // Fail throws and never returns, so the code after a check like this sees only values that
    // passed it.
    if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
    const double d = j.get<double>();
    // Written as a negated <= so that NaN is refused too. For float, 1e39 exceeds the maximum of
    // about 3.4e38 and fails; as a double it passes.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max()))) ctx.Fail("number out of range: " + j.dump());
    return static_cast<F>(d);
}

/// Reads a JSON array of N numbers.
template <size_t N>
std::array<float, N> ReadNumbers(const Json& j, LoadContext& ctx, const char* what) {
    std::array<float, N> out{};
    // The length must match exactly: [1, 2] is refused where three numbers are expected, not
    // padded with zero.
    if (!j.is_array() || j.size() != N) ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
    for (size_t i = 0; i < N; ++i) {
        // Checked here although ReadFinite checks as well, so that the message names the expected
        // shape and shows the whole array, not just the bad element.
        if (!j[i].is_number()) ctx.Fail(std::string("expected ") + what + ", got " + j.dump());
        out[i] = ReadFinite<float>(j[i], ctx);
    }
    return out;
}

template <typename F>
void ReadFloating(const Json& j, F& v, LoadContext& ctx) { v = ReadFinite<F>(j, ctx); }

}  // namespace

// [SECTION] single values

void FieldCodec<bool>::Read(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
    v = j.get<bool>();
}
void FieldCodec<bool>::Write(bool v, Json& out) { out = v; }

void FieldCodec<float>::Read(const Json& j, float& v, LoadContext& ctx) { ReadFloating(j, v, ctx); }
void FieldCodec<float>::Write(float v, Json& out) { out = v; }
void FieldCodec<double>::Read(const Json& j, double& v, LoadContext& ctx) { ReadFloating(j, v, ctx); }
void FieldCodec<double>::Write(double v, Json& out) { out = v; }

void FieldCodec<std::string>::Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
    v = j.get<std::string>();
}
void FieldCodec<std::string>::Write(const std::string& v, Json& out) { out = v; }

void FieldCodec<Vector2>::Read(const Json& j, Vector2& v, LoadContext& ctx) {
    auto n = ReadNumbers<2>(j, ctx, "[x, y]");
    v = {n[0], n[1]};
}
void FieldCodec<Vector2>::Write(Vector2 v, Json& out) { out = Json::array({v.x, v.y}); }

void FieldCodec<Vector3>::Read(const Json& j, Vector3& v, LoadContext& ctx) {
    auto n = ReadNumbers<3>(j, ctx, "[x, y, z]");
    v = {n[0], n[1], n[2]};
}
void FieldCodec<Vector3>::Write(Vector3 v, Json& out) { out = Json::array({v.x, v.y, v.z}); }

void FieldCodec<Quaternion>::Read(const Json& j, Quaternion& q, LoadContext& ctx) {
    auto n = ReadNumbers<3>(j, ctx, "Euler degrees [x, y, z]");
    // Files hold rotations as three angles in degrees rather than as quaternion components; Write
    // converts back the same way.
    q = Quaternion::Euler(n[0], n[1], n[2]);
}
void FieldCodec<Quaternion>::Write(Quaternion q, Json& out) { FieldCodec<Vector3>::Write(q.EulerAngles(), out); }

void FieldCodec<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length is tested first, so s[0] and the two-digit slices below stay inside the
        // string.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        auto channel = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        // Each channel is two hex digits at a fixed offset: "#ff8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0, with alpha 1 because there is no fourth pair.
        c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        auto n = ReadNumbers<3>(j, ctx, "[r, g, b]");
        c = {n[0], n[1], n[2], 1.0f};
        return;
    }
    // Anything that is neither a string nor a three-element array ends up here, so a wrong type is
    // reported as a malformed [r, g, b, a]. Array channels are taken as they are, without clamping
    // to [0, 1].
    auto n = ReadNumbers<4>(j, ctx, "a colour [r, g, b, a]");
    c = {n[0], n[1], n[2], n[3]};
}

// The output is an array of four numbers even for a colour that was read from a hex string.
void FieldCodec<Color>::Write(Color c, Json& out) { out = Json::array({c.r, c.g, c.b, c.a}); }

void FieldCodec<Rect>::Read(const Json& j, Rect& r, LoadContext& ctx) {
    auto n = ReadNumbers<4>(j, ctx, "[x, y, width, height]");
    r = {n[0], n[1], n[2], n[3]};
}
void FieldCodec<Rect>::Write(Rect r, Json& out) { out = Json::array({r.x, r.y, r.width, r.height}); }

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& t, LoadContext& ctx) {
    // Cleared first, so null in the file removes a template set earlier.
    t = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a template path or null, got " + j.dump());
    std::string error;
    SceneObject* root = Resources::LoadTemplate(j.get<std::string>(), &error);
    if (!root) ctx.Fail(error);
    // The path is kept beside the root because Write saves the path and does not look at root.
    t.path = j.get<std::string>();
    t.root = root;
}

void FieldCodec<TemplateRef>::Write(const TemplateRef& t, Json& out) { out = t.path.empty() ? Json(nullptr) : Json(t.path); }

// [SECTION] families

namespace codec_detail {

// Accepts an enum by name or by number. An empty names table means that no names are known, so any
// number that fits an int is accepted; otherwise the number must belong to a listed name.
int ReadEnum(const Json& j, const Names& names, LoadContext& ctx) {
    auto known = [&] {
        std::string list;
        for (auto& [name, value] : names) list += (list.empty() ? "" : ", ") + name;
        return list.empty() ? std::string() : " (one of: " + list + ")";
    };
    if (j.is_number()) {
        // Going through ReadWholeNumber means 2.0 is accepted as 2, while 2.5 is refused.
        const int value = static_cast<int>(ReadWholeNumber(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx));
        if (names.empty()) return value;
        for (auto& [name, named] : names)
            if (named == value) return value;
        ctx.Fail("no value " + j.dump() + known());
    }
    if (j.is_string()) {
        for (auto& [name, value] : names)
            if (name == j.get<std::string>()) return value;
        ctx.Fail("unknown value " + j.dump() + known());
    }
    ctx.Fail("expected an enum name or number, got " + j.dump());
}

long long ReadWholeNumber(const Json& j, long long lo, long long hi, LoadContext& ctx) {
    auto refuse = [&]() -> long long {
        // The lambda declares a long long result so that it fits the conditional expressions
        // below, but Fail throws before anything is returned.
        ctx.Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + j.dump());
    };
    // Must come before the is_number_integer test, which is also true for unsigned values: reading
    // 18446744073709551615 as a long long would turn it into -1.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        // hi is tested for being non-negative before the cast, since a negative hi would become a
        // huge unsigned limit.
        return hi >= 0 && u <= static_cast<unsigned long long>(hi) ? static_cast<long long>(u) : refuse();
    }
    if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        return i >= lo && i <= hi ? i : refuse();
    }
    if (j.is_number_float()) {
        // Checked as a double first: converting one outside the long long range is undefined.
        const double d = j.get<double>();
        // -2^63 is a valid long long but 2^63 is one past the largest, hence >= on one side and <
        // on the other. The negation also refuses NaN, and the trunc comparison lets 3.0 through
        // but not 3.5.
        if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d)) return refuse();
        const auto i = static_cast<long long>(d);
        return i >= lo && i <= hi ? i : refuse();
    }
    return refuse();
}

void WriteWholeNumber(long long v, Json& out) { out = v; }
void WriteWholeNumber(unsigned long long v, Json& out) { out = v; }

void WriteEnum(int v, const Names& names, Json& out) {
    // When two names share a value, the first one listed is written.
    for (auto& [name, value] : names)
        if (value == v) {
            out = name;
            return;
        }
    out = v;
}

void ReadList(const Json& j, LoadContext& ctx, const std::function<void(size_t)>& resize,
              const std::function<void(size_t, const Json&)>& readAt) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
    // The list gets its final size before any element is read, so readAt can store by index. An
    // empty array therefore empties the list.
    resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Adds "[i]" to the field path while this element is read, so an error points at the exact
        // entry.
        LoadContext::IndexScope scope(ctx, i);
        readAt(i, j[i]);
    }
}

void WriteList(size_t count, const std::function<void(size_t, Json&)>& writeAt, Json& out) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i) {
        // A fresh Json is null, so an element for which writeAt sets nothing is stored as null and
        // later elements keep their positions.
        Json element;
        writeAt(i, element);
        out.push_back(std::move(element));
    }
}

void ReadObjectPath(const Json& j, LoadContext& ctx, std::function<void(SceneObject&, LoadContext&)> bind) {
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path or null, got " + j.dump());
    // The named object may come later in the file, so bind runs from ResolveReferences, not here.
    // For null, bind is never called and the field keeps what it had.
    ctx.DeferReference(j.get<std::string>(), std::move(bind));
}

void WriteObjectPath(const SceneObject* target, Json& out) { out = target ? Json(target->Path()) : Json(nullptr); }

bool ReadAssetName(const Json& j, LoadContext& ctx, std::string& name) {
    // False means null was given and name is untouched, which lets the caller tell "no asset" from
    // an asset name.
    if (j.is_null()) return false;
    if (!j.is_string()) ctx.Fail("expected an asset name or null, got " + j.dump());
    name = j.get<std::string>();
    return true;
}

void FailNoAsset(const Json& j, LoadContext& ctx, const char* kind) { ctx.Fail("no " + std::string(kind) + " asset named " + j.dump()); }

void WriteAssetName(const std::string* name, Json& out) { out = name ? Json(*name) : Json(nullptr); }

void ReadStruct(const Json& j, void* s, const std::vector<StructFieldInfo>& fields, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of fields, got " + j.dump());
    // Walks the keys in the file, not the registered fields, so a field the file leaves out keeps
    // its current value and a misspelt key is an error.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const StructFieldInfo* field = nullptr;
        for (auto& f : fields)
            if (f.name == it.key()) field = &f;
        if (!field) ctx.Fail("unknown field " + it.key());
        // Opened only after the field is known; the failure above names the key in its own text,
        // so the path does not repeat it.
        LoadContext::FieldScope scope(ctx, it.key());
        field->read(s, it.value(), ctx);
    }
}

void WriteStruct(const void* s, const std::vector<StructFieldInfo>& fields, Json& out) {
    out = Json::object();
    // out[f.name] creates the entry as null and write fills it in place.
    for (auto& f : fields) f.write(s, out[f.name]);
}

}  // namespace codec_detail

}  // namespace engine
