#pragma once
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

// A dictionary kept in a data asset: serialised as two parallel lists, used as a map.
template <class TKey, class TValue>
class AssetDictionary {
  public:
    using Map = std::map<TKey, TValue>;

    // The serialised form.
    std::vector<TKey> keys;
    std::vector<TValue> values;

    const Map& Target() const { return target; }
    void SetTarget(Map map) {
        target = std::move(map);
        RebuildLists();
    }

    void OnBeforeSerialize() { RebuildLists(); }

    // Pairs beyond the shorter list are dropped; of repeated keys the first one wins.
    void OnAfterDeserialize() {
        std::size_t n = std::min(keys.size(), values.size());
        target.clear();
        for (std::size_t i = 0; i < n; ++i)
            target.emplace(keys[i], values[i]);
    }

  private:
    void RebuildLists() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    Map target;  // the live form
};
