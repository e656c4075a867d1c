#pragma once
// PointerSet: a set of pointers for membership tests. Up to kInline of them live in the object
// itself and are found by a linear scan, so the few objects a frame usually destroys cost no
// allocation; past that the set moves into a hash set, so tearing down a huge scene stays
// linear in its size.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>

namespace engine {

template <typename T>
class PointerSet {
public:
    static constexpr size_t kInline = 16;

    PointerSet() = default;
    template <typename It>
    PointerSet(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

    /// Adds p; false when it was already there.
    bool insert(T p) {
        if (hash_) return hash_->insert(p).second;
        if (contains(p)) return false;
        if (count_ < kInline) {
            inline_[count_++] = p;
            return true;
        }
        hash_ = std::make_unique<std::unordered_set<T>>(inline_.begin(), inline_.end());
        return hash_->insert(p).second;
    }
    bool contains(T p) const {
        if (hash_) return hash_->count(p) > 0;
        return std::find(inline_.begin(), inline_.begin() + count_, p) != inline_.begin() + count_;
    }
    size_t size() const { return hash_ ? hash_->size() : count_; }
    /// Calls f for each pointer, in no set order.
    template <typename F>
    void ForEach(F f) const {
        if (hash_)
            for (T p : *hash_) f(p);
        else
            for (size_t i = 0; i < count_; ++i) f(inline_[i]);
    }

private:
    std::array<T, kInline> inline_{};
    size_t count_ = 0;
    std::unique_ptr<std::unordered_set<T>> hash_;
};

}  // namespace engine
