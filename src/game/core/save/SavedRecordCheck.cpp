/*
 * Turns stored save text into a record and notes what had to be changed on the way. Read replaces
 * bytes that are not UTF-8, checks limits and parses; a failure there, or a missing zoo part, ends
 * the read with an error. TypeCheck then walks the nodes along the record's Fields and collects
 * the paths of broken list elements, the JSON reader fills the record, and DropBad removes those
 * elements by path. Repair comes last, because it compares loaded values with the config tables
 * and may reorder the lists.
 */
#include "game/core/save/SavedRecordCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include "config/animalupConfig.h"
#include "config/buffConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/itemConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonUtility.h"
#include "engine/localization/CultureInfo.h"
#include "framework/BigInteger.h"
#include "game/core/data/GlobalDataManager.h"

namespace {

using engine::json_detail::Node;
using Type = Node::Type;

// U+FFFD in UTF-8. ReplaceInvalidUtf8 writes it for a broken byte, and later checks search for it
// as the sign of damaged text; a string that held the character from the start is treated the same
// way.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Integer:
        case Type::Unsigned:
            return "an integer";
        case Type::Float:
            return "a number";
        case Type::String:
            return "text";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "an object";
    }
    return "?";
}

// Words for what a field of type T accepts, picked at compile time from the type alone, to
// complete the message in Wrong.
template <class T>
const char* Expected() {
    using engine::json_detail::IsVector;
    using engine::json_detail::kIsIntegerField;
    if constexpr (std::is_same_v<T, bool>)
        return "a boolean";
    else if constexpr (std::is_enum_v<T> || kIsIntegerField<T>)
        return "an integer in range";
    else if constexpr (std::is_floating_point_v<T>)
        return "a finite number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "valid text";
    else if constexpr (IsVector<T>::value)
        return "a list";
    else
        return "an object";
}

// Walks the parsed text along a record's fields and notes every field that is missing or whose
// value the reader would not take; `bad` collects the paths of list elements with such a field.
struct TypeCheck {
    const Node& object;
    // Dotted path of `object`, for example playerZoo.parkingCenterData; nested checks extend it.
    std::string path;
    std::vector<std::string>& repairs;
    // Shared with the nested checks. DropBad looks paths up as plain text, so both sides must
    // spell an element the same way, list path plus [index].
    std::set<std::string>& bad;
    std::string element;  // the innermost list element being checked, if any

    // Called by a record's Fields for a field, with its saved name and the member itself.
    template <class U>
    void operator()(std::string_view name, U& field) {
        const std::string at = path.empty() ? std::string(name) : path + "." + std::string(name);
        const Node* node = object.Find(name);
        if (node == nullptr) {
            repairs.push_back(at + " missing: the default is used");
            // A field missing inside a list element marks the whole element, so a gate without its
            // level is dropped rather than kept with level 0.
            if (!element.empty()) bad.insert(element);
            return;
        }
        Check(*node, field, at);
    }

    // Compares a node with the type of `field` and goes down into records and lists. `field`
    // supplies only the type and a starting value; nothing is stored in it, as the JSON reader
    // fills the record afterwards.
    template <class T>
    void Check(const Node& node, T& field, const std::string& at) {
        using engine::json_detail::IsVector;
        if constexpr (engine::JsonRecord<T>) {
            if (node.type != Type::Object) return Wrong<T>(node, at);
            // `element` is handed on, so a wrong field in a record nested inside a list entry
            // still marks that entry.
            TypeCheck inner{node, at, repairs, bad, element};
            field.Fields(inner);
        } else if constexpr (IsVector<T>::value) {
            if (node.type != Type::Array) return Wrong<T>(node, at);
            for (size_t i = 0; i < node.items.size(); ++i) {
                // The record's own list has not been filled from the text yet, so a default item
                // is used to walk the fields.
                typename T::value_type item{};
                const std::string itemAt = at + "[" + std::to_string(i) + "]";
                TypeCheck inner{node, at, repairs, bad, itemAt};
                inner.Check(node.items[i], item, itemAt);
            }
        } else {
            // The trial read goes into a copy, which leaves the record's default untouched.
            T value = field;
            bool ok = engine::json_detail::ReadValue(node, value);
            // A value that reads as infinity or NaN is refused even though the read itself
            // succeeded.
            if constexpr (std::is_floating_point_v<T>) ok = ok && std::isfinite(value);
            if constexpr (std::is_same_v<T, std::string>)
                ok = ok && value.find(kReplacement) == std::string::npos;
            if (!ok) Wrong<T>(node, at);
        }
    }

    template <class T>
    void Wrong(const Node& node, const std::string& at) {
        repairs.push_back(fmt::format("{}: {} where {} belongs; the default is used", at, TypeName(node.type),
                                      Expected<T>()));
        // Outside a list the field's own path goes in. Such a path does not end in [index], so
        // DropBad matches nothing with it.
        bad.insert(element.empty() ? at : element);
    }
};

// Drops the elements whose path is in `bad`.
template <class T>
void DropBad(std::vector<T>& list, const std::string& at, const std::set<std::string>& bad,
             std::vector<std::string>& repairs) {
    std::vector<T> kept;
    // The paths carry the indexes of the parsed text, so this has to run before anything else
    // removes or reorders entries. With only playerZoo.entryGateList[1] in `bad`, entry 0 stays
    // and entry 2 moves up to index 1.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string itemAt = at + "[" + std::to_string(i) + "]";
        if (bad.count(itemAt) != 0)
            repairs.push_back(itemAt + " dropped: not a complete entry");
        else
            kept.push_back(std::move(list[i]));
    }
    list = std::move(kept);
}

// Forces `level` into low..high, notes a change and returns whether there was one. std::clamp
// needs low <= high, hence the line that raises `high`. Callers without an upper limit pass the
// value itself as `high`: -5 with low 0 gets high 0 and becomes 0, while 7 has high 7 and stays.
bool Clamp(int& level, int low, int high, const std::string& what, std::vector<std::string>& repairs) {
    if (high < low) high = low;
    const int was = level;
    level = std::clamp(level, low, high);
    if (level == was) return false;
    repairs.push_back(fmt::format("{} {} set to {}", what, was, level));
    return true;
}

// Boosts the table does not know, of a type the game does not have, or with counts that are not
// finite numbers are dropped: the boost module could not run them.
void CheckBuffs(std::vector<Buff>& buffs, const char* list, std::vector<std::string>& repairs) {
    const auto& table = Config::buffConfig::getInstace();
    std::vector<Buff> kept;
    for (size_t i = 0; i < buffs.size(); ++i) {
        Buff& b = buffs[i];
        const Config::buffCell* row = table.getCell(b.buffID);
        // The type is a number from the text and may match no enumerator, so its range is tested
        // as an int.
        const int type = static_cast<int>(b.buffType);
        std::string why;
        if (row == nullptr)
            why = fmt::format("unknown boost {}", b.buffID);
        else if (type < static_cast<int>(BuffType::RatioCoinInComeAdd) ||
                 type > static_cast<int>(BuffType::RatioCoinInComeMul))
            why = fmt::format("boost {} of unknown type {}", b.buffID, type);
        else if (!std::isfinite(b.CD.org) || !std::isfinite(b.CD.cd) || !std::isfinite(b.buffVal) ||
                 b.CD.org < 0.0)
            why = fmt::format("boost {} with times {} / {}", b.buffID, b.CD.org, b.CD.cd);
        if (!why.empty()) {
            repairs.push_back(fmt::format("{}[{}] dropped: {}", list, i, why));
            continue;
        }
        // Both times are finite by now, so the comparison can be relied on; with NaN it would be
        // false. 90 s left of 60 becomes 60, 40 of 60 stays.
        if (b.CD.cd > b.CD.org) {
            repairs.push_back(
                fmt::format("{}[{}]: {} s left of {} s, cut to the full time", list, i, b.CD.cd, b.CD.org));
            b.CD.cd = b.CD.org;
        }
        kept.push_back(b);
    }
    buffs = std::move(kept);
}

void CheckGates(PlayerZoo& zoo, std::vector<std::string>& repairs) {
    const auto& tickets = Config::ticketConfig::getInstace();
    std::set<int> seen;
    std::vector<EntryGateData> kept;
    for (EntryGateData& gate : zoo.entryGateList) {
        const Config::ticketCell* row = tickets.getCell(gate.entryID);
        if (row == nullptr) {
            repairs.push_back(fmt::format("unknown entry gate {} dropped", gate.entryID));
            continue;
        }
        // insert reports false for an id already seen, so the first gate of an id is kept and
        // later ones go.
        if (!seen.insert(gate.entryID).second) {
            repairs.push_back(fmt::format("second entry gate {} dropped", gate.entryID));
            continue;
        }
        Clamp(gate.level, 0, row->speedmaxlv, fmt::format("entry gate {} level", gate.entryID), repairs);
        kept.push_back(gate);
    }
    zoo.entryGateList = std::move(kept);
    // Row 1 supplies the cap of the ticket price level. Without that row the level is its own cap,
    // and only a negative value is changed.
    if (const Config::ticketCell* price = tickets.getCell(1))
        Clamp(zoo.entryTicketsLevel, 0, price->lvmax, "ticket price level", repairs);
    else
        Clamp(zoo.entryTicketsLevel, 0, zoo.entryTicketsLevel, "ticket price level", repairs);
}

// The enclosures of every group the record reaches, in the groups' order: unknown and repeated ids
// go, enclosures missing from a reached group come back unopened, and the first one is open.
void CheckEnclosures(PlayerZoo& zoo, std::vector<std::string>& repairs) {
    const auto& table = Config::buildupConfig::getInstace();
    // The first entry of an id wins, because emplace leaves an existing key alone.
    std::map<int, LittleZooModuleData> byID;
    for (const LittleZooModuleData& data : zoo.littleZooModuleDatas) {
        if (table.getCell(data.littleZooID) == nullptr) {
            repairs.push_back(fmt::format("unknown enclosure {} dropped", data.littleZooID));
        } else if (!byID.emplace(data.littleZooID, data).second) {
            repairs.push_back(fmt::format("second enclosure {} dropped", data.littleZooID));
        }
    }
    // With no known enclosure there is nothing to rebuild from: the list becomes empty, and the
    // steps below that add enclosures and open the first one are skipped.
    if (byID.empty()) {
        zoo.littleZooModuleDatas.clear();
        return;
    }
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    const LogicTableGroup& groups = *hub->logicTableGroup;
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    // Starts from the groups a new game loads, the same sum as in
    // PlayerZoo::SetDefaultlittleZooData, and grows to the last group holding an enclosure of the
    // record. With a sum of 2 and an enclosure in the fifth group it becomes 5, so the third and
    // fourth groups are filled as well.
    size_t reached = static_cast<size_t>(std::max(0, global.DefaultOpenGroup + global.ExtendLoadGroup));
    for (size_t g = 0; g < groups.sortedGroupID.size(); ++g) {
        auto it = groups.sortedLittleZooIDs.find(groups.sortedGroupID[g]);
        if (it == groups.sortedLittleZooIDs.end()) continue;
        for (int id : it->second)
            if (byID.count(id) != 0) reached = std::max(reached, g + 1);
    }
    // The config sum may exceed the number of groups, and the loop below indexes sortedGroupID up
    // to `reached`.
    reached = std::min(reached, groups.sortedGroupID.size());
    std::vector<LittleZooModuleData> rebuilt;
    std::set<int> placed;
    for (size_t g = 0; g < reached; ++g) {
        auto it = groups.sortedLittleZooIDs.find(groups.sortedGroupID[g]);
        if (it == groups.sortedLittleZooIDs.end()) continue;
        for (int id : it->second) {
            // An id listed under two groups is placed once, in the earlier one.
            if (!placed.insert(id).second) continue;
            auto found = byID.find(id);
            if (found == byID.end()) {
                repairs.push_back(fmt::format("enclosure {} of a reached group added, not opened", id));
                rebuilt.push_back(LittleZooModuleData{id, 0, 0, 0});
            } else {
                rebuilt.push_back(found->second);
            }
        }
    }
    // A group holding an enclosure of the record is reached by the search above, so what is left
    // here belongs to no group of the table.
    for (const auto& [id, data] : byID)
        if (placed.count(id) == 0)
            repairs.push_back(fmt::format("enclosure {} of no reached group dropped", id));
    // `after` is the record's own order without unknown and repeated ids; `order` is the rebuilt
    // order without the enclosures added above. A record of 3, 1, 3 and a group listing 1, 2, 3
    // give 3, 1 against 1, 3, so the note is made.
    std::vector<int> after;
    for (const LittleZooModuleData& data : zoo.littleZooModuleDatas)
        if (byID.count(data.littleZooID) != 0 &&
            std::find(after.begin(), after.end(), data.littleZooID) == after.end())
            after.push_back(data.littleZooID);
    std::vector<int> order;
    for (const LittleZooModuleData& data : rebuilt)
        if (byID.count(data.littleZooID) != 0) order.push_back(data.littleZooID);
    if (order != after) repairs.push_back("enclosures put back in the order of their groups");

    for (LittleZooModuleData& data : rebuilt) {
        const Config::buildupCell& row = *table.getCell(data.littleZooID);
        const std::string what = fmt::format("enclosure {} ", data.littleZooID);
        Clamp(data.littleZooTicketsLevel, 0, row.lvmax, what + "ticket level", repairs);
        Clamp(data.littleZooVisitorSeatLevel, 0, row.watchmaxlv, what + "seat level", repairs);
        Clamp(data.littleZooEnterVisitorSpawnLevel, 0, row.itemmaxlv, what + "visitor flow level", repairs);
    }
    // Comes after the clamping, which can itself bring a level to 0: a ticket level of -3 becomes
    // 0 there and 1 here. Seat and visitor flow levels are only raised to 1 where they are lower,
    // so higher saved ones survive.
    if (!rebuilt.empty() && rebuilt.front().littleZooTicketsLevel == 0) {
        LittleZooModuleData& first = rebuilt.front();
        repairs.push_back(fmt::format("the first enclosure {} opened", first.littleZooID));
        first.littleZooTicketsLevel = 1;
        first.littleZooVisitorSeatLevel = std::max(first.littleZooVisitorSeatLevel, 1);
        first.littleZooEnterVisitorSpawnLevel = std::max(first.littleZooEnterVisitorSpawnLevel, 1);
    }
    zoo.littleZooModuleDatas = std::move(rebuilt);
}

// One entry per animal of the table, in the table's order; what the record says of each animal it
// knows is kept (the first entry of an id that occurs twice).
void CheckAnimals(PlayerAnimal& animals, std::vector<std::string>& repairs) {
    const auto& table = Config::animalupConfig::getInstace();
    std::map<std::string, LittleAnimal, std::less<>> byID;
    // The ids and entries are parallel lists joined by index, so only their common length can be
    // paired: of 5 ids and 4 entries, the fifth id is ignored.
    const size_t pairs = std::min(animals.animalID.size(), animals.littleAnimalList.size());
    if (animals.animalID.size() != animals.littleAnimalList.size())
        repairs.push_back(fmt::format("animal lists of {} ids and {} entries", animals.animalID.size(),
                                      animals.littleAnimalList.size()));
    for (size_t i = 0; i < pairs; ++i) {
        const std::string& id = animals.animalID[i];
        if (table.getCell(id) == nullptr) {
            repairs.push_back(fmt::format("unknown animal \"{}\" dropped", id));
        } else if (!byID.emplace(id, animals.littleAnimalList[i]).second) {
            repairs.push_back(fmt::format("second animal {} dropped", id));
        }
    }
    // The loop below relies on a new PlayerAnimal already holding the table's ids with an entry
    // for each. Its two totals start from 0 because they are counted afresh instead of being taken
    // from the record.
    PlayerAnimal rebuilt;
    rebuilt.playerAnimalsNumber = 0;
    rebuilt.playerAllAnimalsLevel = 0;
    // Becomes true when the record's pairs differ from the table in number or at some position. It
    // only decides whether the note is made, as the lists are rebuilt either way.
    bool moved = pairs != static_cast<size_t>(table.AllData.Count());
    for (size_t i = 0; i < rebuilt.animalID.size(); ++i) {
        const std::string& id = rebuilt.animalID[i];
        LittleAnimal& cell = rebuilt.littleAnimalList[i];
        // The index test must come first, because the record's id list can be shorter than the
        // table.
        if (i >= pairs || animals.animalID[i] != id) moved = true;
        auto found = byID.find(id);
        if (found != byID.end()) cell = found->second;
        const int state = static_cast<int>(cell.animalState);
        if (state < static_cast<int>(AnimalState::NoneOwn) ||
            state > static_cast<int>(AnimalState::AlreadyOpen)) {
            repairs.push_back(fmt::format("animal {} state {} set to not owned", id, state));
            cell.animalState = AnimalState::NoneOwn;
        }
        Clamp(cell.animalLevel, 0, table.getCell(id)->lvmax, fmt::format("animal {} level", id), repairs);
        // Only animals above level 0 count. Levels 0, 2 and 3 give a playerAnimalsNumber of 2 and
        // a playerAllAnimalsLevel of 5.
        if (cell.animalLevel > 0) {
            ++rebuilt.playerAnimalsNumber;
            rebuilt.playerAllAnimalsLevel += cell.animalLevel;
        }
    }
    if (moved) repairs.push_back("animal lists completed to the animal table");
    if (animals.playerAnimalsNumber != rebuilt.playerAnimalsNumber)
        repairs.push_back(fmt::format("playerAnimalsNumber {} set to {}", animals.playerAnimalsNumber,
                                      rebuilt.playerAnimalsNumber));
    if (animals.playerAllAnimalsLevel != rebuilt.playerAllAnimalsLevel)
        repairs.push_back(fmt::format("playerAllAnimalsLevel {} set to {}", animals.playerAllAnimalsLevel,
                                      rebuilt.playerAllAnimalsLevel));
    animals = std::move(rebuilt);
}

}  // namespace

// Copies well-formed UTF-8 sequences unchanged and puts U+FFFD in place of each byte that belongs
// to none. `replaced` is set to the number of such bytes, so 0 means the result equals the input.
std::string SavedRecordCheck::ReplaceInvalidUtf8(std::string_view text, size_t& replaced) {
    replaced = 0;
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        size_t len = 0;
        // Range allowed for the second byte. Some lead bytes narrow it: after E0 and F0 a lower
        // value would be an overlong form of a shorter sequence. Lead bytes that match no branch,
        // such as a stray 80 or C0, leave len at 0.
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80)
            len = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c == 0xE0)
            len = 3, low = 0xA0;
        else if (c >= 0xE1 && c <= 0xEC)
            len = 3;
        else if (c == 0xED)
            len = 3, high = 0x9F;  // no surrogates
        else if (c >= 0xEE && c <= 0xEF)
            len = 3;
        else if (c == 0xF0)
            len = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3)
            len = 4;
        else if (c == 0xF4)
            len = 4, high = 0x8F;  // nothing beyond U+10FFFF
        // The length test keeps the loop below from reading past the end when the text stops in
        // the middle of a sequence.
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            ok = p[i + k] >= lo && p[i + k] <= hi;
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // Only one byte is skipped, so valid text right after the damage is kept. E2 82 41
            // becomes two replacement characters and then the letter A, with `replaced` at 2.
            out += kReplacement;
            ++replaced;
            ++i;
        }
    }
    return out;
}

SavedRecordCheck::Result SavedRecordCheck::Read(std::string_view stored) {
    Result result;
    size_t replaced = 0;
    const std::string text = ReplaceInvalidUtf8(stored, replaced);
    if (replaced > 0) result.repairs.push_back(fmt::format("{} bytes that are not UTF-8 replaced", replaced));

    Node root;
    // The limits are checked on the plain text, before Parse builds a tree of nodes from it.
    if (!engine::JsonReader::CheckLimits(text, engine::JsonLimits::Record(), result.error)) return result;
    if (!engine::json_detail::Parse(text, root, result.error)) return result;
    if (root.type != Type::Object) {
        result.error = "the text is not a JSON object";
        return result;
    }
    // The zoo part is required, and its absence ends the read. A missing playerLittleGame, in
    // contrast, only adds a note further down.
    const Node* zooNode = root.Find("playerZoo");
    if (zooNode == nullptr || zooNode->type != Type::Object) {
        result.error = zooNode == nullptr ? "the record has no zoo part"
                                          : fmt::format("the zoo part is {}", TypeName(zooNode->type));
        return result;
    }

    std::set<std::string> bad;
    // Runs while the record still holds its defaults and only takes notes; what it finds about
    // list elements is applied by DropBad after the load.
    TypeCheck check{root, "", result.repairs, bad, ""};
    check.Check(*zooNode, result.record.playerZoo, "playerZoo");
    if (const Node* little = root.Find("playerLittleGame"); little != nullptr)
        check.Check(*little, result.record.playerLittleGame, "playerLittleGame");
    else
        result.repairs.push_back("playerLittleGame missing: the default is used");
    // isFirst is set by the load whatever the text holds.

    if (!engine::JsonUtility::FromJsonOverwrite(text, result.record, &result.error)) return result;
    // Set only once the reader has accepted the text; the returns above leave it as it was
    // initialised.
    result.usable = true;

    PlayerZoo& zoo = result.record.playerZoo;
    // These four lists lose their marked elements before Repair, which would otherwise judge
    // entries partly made of defaults and shift the indexes that `bad` refers to.
    DropBad(zoo.entryGateList, "playerZoo.entryGateList", bad, result.repairs);
    DropBad(zoo.littleZooModuleDatas, "playerZoo.littleZooModuleDatas", bad, result.repairs);
    DropBad(zoo.buffList, "playerZoo.buffList", bad, result.repairs);
    DropBad(zoo.offlineBuffList, "playerZoo.offlineBuffList", bad, result.repairs);
    Repair(zoo, result.repairs);
    return result;
}

// Brings a loaded zoo part within what the config tables allow, in place, adding a line to
// `repairs` for what it corrects. The tables and GlobalDataManager's groups must be loaded, since
// ids and levels are looked up there.
void SavedRecordCheck::Repair(PlayerZoo& zoo, std::vector<std::string>& repairs) {
    // Text that is no whole number gives an empty optional, so both "abc" and "-5" end up as "0".
    // A valid amount keeps its text as it is.
    std::optional<BigInteger> coin = BigInteger::TryParse(zoo.coin);
    if (!coin || *coin < 0) {
        repairs.push_back(fmt::format("coin \"{}\" set to 0", zoo.coin));
        zoo.coin = "0";
    }
    // Text that was not UTF-8 names no language; the device's is the one a new game takes.
    if (zoo.localeId.find(kReplacement) != std::string::npos) {
        zoo.localeId = engine::CultureInfo::CurrentUICulture().Name();
        repairs.push_back("localeId set to the device's language " + zoo.localeId);
    }
    // No table limits these two, so each is its own upper bound and only a negative amount
    // changes, to 0.
    Clamp(zoo.diamond, 0, zoo.diamond, "diamonds", repairs);
    Clamp(zoo.star, 0, zoo.star, "stars", repairs);

    const auto& items = Config::itemConfig::getInstace();
    const size_t held = zoo.itemList.size();
    // Repeated ids stay, unlike with gates and enclosures, because the list has one entry per item
    // held.
    std::erase_if(zoo.itemList, [&](int id) { return items.getCell(id) == nullptr; });
    if (zoo.itemList.size() != held)
        repairs.push_back(fmt::format("{} unknown items dropped", held - zoo.itemList.size()));

    CheckAnimals(zoo.playerAnimal, repairs);
    CheckEnclosures(zoo, repairs);
    CheckGates(zoo, repairs);
    Clamp(zoo.exitGateLevel, 0, zoo.exitGateLevel, "exit gate level", repairs);
    Clamp(zoo.littleGameLevel, 0, zoo.littleGameLevel, "mini-game level", repairs);

    // Row 1 holds the caps of the car park. If it is absent, each level serves as its own cap and
    // only negative levels are corrected.
    const Config::parkingCell* parking = Config::parkingConfig::getInstace().getCell(1);
    ParkingCenterData& car = zoo.parkingCenterData;
    Clamp(car.parkingProfitLevel, 0, parking ? parking->lvmax : car.parkingProfitLevel,
          "car park profit level", repairs);
    Clamp(car.parkingSpaceLevel, 0, parking ? parking->spacemaxlv : car.parkingSpaceLevel,
          "car park space level", repairs);
    Clamp(car.parkingEnterCarSpawnLevel, 0, parking ? parking->touristmaxlv : car.parkingEnterCarSpawnLevel,
          "car park arrival level", repairs);

    CheckBuffs(zoo.buffList, "buffList", repairs);
    CheckBuffs(zoo.offlineBuffList, "offlineBuffList", repairs);

    PlayerNumberOfVideosWatched& v = zoo.playerNumberOfVideosWatched;
    // Pointers let one loop correct the counters in place; a negative count becomes 0 and other
    // values stay.
    for (int* count : {&v.playerLockOfflineAdsVideoCount, &v.playerLockGainDoubleAdsVideoCount,
                       &v.playerLockVisitorNumberAdsVideoCount, &v.playerLockVisitorExpediteAdsVideoCount,
                       &v.playerLockEntryExpediteAdsVideoCount, &v.playerLockFreeMoneyAdsVideoCount,
                       &v.playerFreeItemAdsVideoCount})
        Clamp(*count, 0, *count, "an ad view count", repairs);
    // The day of the last daily clear, counted from the first day of year 1 (an older record's day of
    // the month reads as a long-past day and clears once); nothing lies beyond year 9999.
    constexpr int kLastDay = 3'652'059;
    // A stamp out of range goes to 0, not to the nearest bound: 4000000 becomes 0, not kLastDay.
    if (zoo.LastLogingDate_Day < 0 || zoo.LastLogingDate_Day > kLastDay) {
        repairs.push_back(fmt::format("LastLogingDate_Day {} set to 0", zoo.LastLogingDate_Day));
        zoo.LastLogingDate_Day = 0;
    }
}
