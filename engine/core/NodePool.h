#pragma once
// NodePool: recycles the single-object allocations of node-based containers (map and list
// nodes) through one free list per size, so a container whose entries come and go every frame
// stops allocating once it has grown. Requests of more than one object (bucket arrays) go to
// the heap as usual. Not thread-safe; the pool must outlive the containers using it.
//
//   NodePool pool;
//   std::unordered_map<K, V, std::hash<K>, std::equal_to<K>, NodePoolAllocator<std::pair<const K, V>>>
//       map{0, {}, {}, NodePoolAllocator<std::pair<const K, V>>(pool)};

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() {
        for (auto& list : lists_)
            while (Free* f = list.head) {
                list.head = f->next;
                ::operator delete(f, std::align_val_t(list.align));
            }
    }

    void* Allocate(size_t bytes, size_t align) {
        List& list = ListFor(bytes, align);
        if (Free* f = list.head) {
            list.head = f->next;
            return f;
        }
        return ::operator new(list.bytes, std::align_val_t(list.align));
    }
    void Deallocate(void* p, size_t bytes, size_t align) {
        List& list = ListFor(bytes, align);
        auto* f = static_cast<Free*>(p);
        f->next = list.head;
        list.head = f;
    }

private:
    struct Free {
        Free* next;
    };
    struct List {
        size_t bytes, align;
        Free* head;
    };
    List& ListFor(size_t bytes, size_t align) {
        if (bytes < sizeof(Free)) bytes = sizeof(Free);
        if (align < alignof(Free)) align = alignof(Free);
        for (List& l : lists_)
            if (l.bytes == bytes && l.align == align) return l;
        return lists_.push_back({bytes, align, nullptr}), lists_.back();
    }
    std::vector<List> lists_;  // a container uses one or two sizes: a short list beats a map
};

template <class T>
class NodePoolAllocator {
public:
    using value_type = T;
    explicit NodePoolAllocator(NodePool& pool) noexcept : pool_(&pool) {}
    template <class U>
    NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(size_t n) {
        if (n == 1) return static_cast<T*>(pool_->Allocate(sizeof(T), alignof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n == 1) pool_->Deallocate(p, sizeof(T), alignof(T));
        else ::operator delete(p, std::align_val_t(alignof(T)));
    }
    NodePool* pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const NodePoolAllocator<U>& other) const noexcept { return pool_ == other.pool(); }

private:
    NodePool* pool_;
};

}  // namespace engine
