#pragma once
// RegistrationList: the objects a system keeps track of (renderers, lights, sounds...), in the
// order they were added. Adding and removing cost O(1) on average whatever the count: a
// removal only marks its slot, and the marked slots are dropped in one pass before the list is
// next read (or once they are half of it), so objects that come and go every frame never shift
// the whole list each.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename T>
class RegistrationList {
public:
    /// Appends `item`; false (and no change) for nullptr or one already listed.
    bool Add(T* item) {
        if (!item) return false;
        if (!index_.try_emplace(item, next_).second) return false;
        items_.push_back(item);
        seqs_.push_back(next_++);
        return true;
    }

    /// Takes `item` out; false when it is not listed. The others keep their order.
    bool Remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) return false;
        // Slots stay in add order, so the item's slot is found by its number.
        const size_t slot = static_cast<size_t>(std::lower_bound(seqs_.begin(), seqs_.end(), it->second) - seqs_.begin());
        items_[slot] = nullptr;
        index_.erase(it);
        if (++holes_ * 2 > items_.size()) Compact();
        return true;
    }

    bool Contains(T* item) const { return index_.count(item) > 0; }
    size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    /// The listed items in add order (no gaps). The reference holds until the next Add or
    /// Remove; removing while iterating it is not allowed.
    const std::vector<T*>& items() const {
        if (holes_) Compact();
        return items_;
    }

private:
    void Compact() const {
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[kept] = items_[i];
            seqs_[kept] = seqs_[i];
            ++kept;
        }
        items_.resize(kept);
        seqs_.resize(kept);
        holes_ = 0;
    }

    mutable std::vector<T*> items_;        ///< nullptr: a removed item's slot, not yet dropped
    mutable std::vector<uint64_t> seqs_;   ///< each slot's add number, rising
    mutable size_t holes_ = 0;
    std::unordered_map<T*, uint64_t> index_;  ///< listed item -> its add number
    uint64_t next_ = 0;
};

}  // namespace engine
