#pragma once
// Shared shape of the compiled-in data tables: an insertion-ordered map from text key to row,
// and a lazily filled single instance per table.
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Config {

// Rows are shared, never copied: getCell hands out the stored row.
template <class Cell>
class OrderedTable {
  public:
    using Entry = std::pair<std::string, std::unique_ptr<Cell>>;

    // A repeated key is a fault in the table's data, caught on the table's first use.
    void Add(std::string key, std::unique_ptr<Cell> row) {
        if (!index_.emplace(key, entries_.size()).second)
            throw std::logic_error("duplicate table key " + key);
        entries_.emplace_back(std::move(key), std::move(row));
    }
    const Cell* Find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }
    bool ContainsKey(const std::string& key) const { return index_.count(key) != 0; }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& KeyAt(int i) const { return entries_[static_cast<size_t>(i)].first; }
    const Cell& RowAt(int i) const { return *entries_[static_cast<size_t>(i)].second; }
    // Enumeration in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

// Base of every XxxConfig table. Derived provides `void InitData()` that fills AllData, and sets
// RowNum in its constructor. getInstace stores the instance before InitData runs, as the tables
// have always done, with no re-entrant static initialisation.
template <class Derived, class Cell>
class ConfigTable {
  public:
    using CellType = Cell;

    static Derived& getInstace() {
        if (!_inst) {
            _inst = new Derived();  // lives for the whole run
            _inst->InitData();
        }
        return *_inst;
    }
    const Cell* getCell(const std::string& key) const { return AllData.Find(key); }
    const Cell* getCell(int key) const { return AllData.Find(std::to_string(key)); }

    OrderedTable<Cell> AllData;
    int RowNum = 0;

  protected:
    ConfigTable() = default;
    template <class... Args>
    void AddRow(std::string key, Args&&... args) {
        AllData.Add(std::move(key), std::make_unique<Cell>(std::forward<Args>(args)...));
    }

  private:
    static inline Derived* _inst = nullptr;
};

}  // namespace Config
