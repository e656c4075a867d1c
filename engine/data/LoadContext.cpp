#include "engine/data/LoadContext.h"

#include "engine/data/Asset.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

std::string LoadContext::Where() const {
    std::string where = file_;
    if (!objectPath_.empty()) {
        where += ": object ";
        for (size_t i = 0; i < objectPath_.size(); ++i) where += (i ? "/" : "") + objectPath_[i];
    }
    if (!fieldPath_.empty()) {
        where += ": field ";
        for (size_t i = 0; i < fieldPath_.size(); ++i) {
            bool index = !fieldPath_[i].empty() && fieldPath_[i][0] == '[';
            where += (i && !index ? "." : "") + fieldPath_[i];
        }
    }
    return where;
}

void LoadContext::Fail(const std::string& what) const { throw LoadError(Where() + ": " + what); }

void LoadContext::DeferReference(const std::string& path, Resolver resolver) {
    pending_.push_back({path, objectPath_, fieldPath_, std::move(resolver)});
}

SceneObject* LoadContext::Resolve(const std::string& path) const {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
}

void LoadContext::ResolveReferences() {
    for (Pending& p : pending_) {
        objectPath_ = p.objectPath;
        fieldPath_ = p.fieldPath;
        SceneObject* target = Resolve(p.path);
        if (!target) Fail("reference \"" + p.path + "\" names no object of this file");
        p.resolver(*target, *this);
    }
    objectPath_.clear();
    fieldPath_.clear();
    pending_.clear();
}

// [SECTION] assets

Asset* Assets::FindErased(std::type_index type, const std::string& name) {
    auto& cache = Cache();
    std::string key = Key(type, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) return nullptr;
    std::shared_ptr<Asset> made = loader->second(name);
    if (!made) return nullptr;
    Asset* raw = made.get();
    cache[key] = std::move(made);
    return raw;
}

std::unordered_map<std::type_index, Assets::Loader>& Assets::Loaders() {
    static std::unordered_map<std::type_index, Loader> loaders;
    return loaders;
}

std::unordered_map<std::string, std::shared_ptr<Asset>>& Assets::Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    return cache;
}

// [SECTION] codecs defined out of line

namespace codec_detail {

long long ReadWholeNumber(const Json& j, long long lo, long long hi, LoadContext& ctx) {
    auto refuse = [&]() -> long long {
        ctx.Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + j.dump());
    };
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        return hi >= 0 && u <= static_cast<unsigned long long>(hi) ? static_cast<long long>(u) : refuse();
    }
    if (j.is_number_integer()) {
        const auto i = j.get<long long>();
        return i >= lo && i <= hi ? i : refuse();
    }
    if (j.is_number_float()) {
        // Checked as a double first: converting one outside the long long range is undefined.
        const double d = j.get<double>();
        if (!(d >= -0x1p63 && d < 0x1p63) || d != std::trunc(d)) return refuse();
        const auto i = static_cast<long long>(d);
        return i >= lo && i <= hi ? i : refuse();
    }
    return refuse();
}

double ReadFiniteNumber(const Json& j, double limit, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
    const double d = j.get<double>();
    if (!(std::fabs(d) <= limit)) ctx.Fail("number out of range: " + j.dump());
    return d;
}

int ReadEnumValue(const Json& j, const std::vector<std::pair<std::string, int>>& names, LoadContext& ctx) {
    auto known = [&] {
        std::string list;
        for (auto& [name, value] : names) list += (list.empty() ? "" : ", ") + name;
        return list.empty() ? std::string() : " (one of: " + list + ")";
    };
    if (j.is_number()) {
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

}  // namespace codec_detail

void FieldCodec<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        auto channel = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
        c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        auto n = ReadNumbers<3>(j, ctx, "[r, g, b]");
        c = {n[0], n[1], n[2], 1.0f};
        return;
    }
    auto n = ReadNumbers<4>(j, ctx, "a colour [r, g, b, a]");
    c = {n[0], n[1], n[2], n[3]};
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& t, LoadContext& ctx) {
    t = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a template path or null, got " + j.dump());
    std::string error;
    SceneObject* root = Resources::LoadTemplate(j.get<std::string>(), &error);
    if (!root) ctx.Fail(error);
    t.path = j.get<std::string>();
    t.root = root;
}

}  // namespace engine
