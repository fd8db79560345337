#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace game {

// A small map that keeps insertion order: the save document writes its maps in that order, and
// the handful of keys (currencies, booster kinds) makes a linear search the fastest choice.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& [k, v] : items) (*this)[k] = v;
    }

    // The value of `key`, inserted (value-initialised, at the end) when absent.
    V& operator[](const K& key) {
        if (auto* v = Find(key)) return *v;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    V* Find(const K& key) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const value_type& e) { return e.first == key; });
        return it == items_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

private:
    std::vector<value_type> items_;
};

}  // namespace game
