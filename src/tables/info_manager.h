#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/shared.h"
#include "core/singleton.h"
#include "tables/info_base.h"
#include "tables/info_table.h"
#include "tables/row_arena.h"
#include "tables/row_index.h"

namespace zqd::VRL {

// The base of a table's manager: its rows in load order, by number and by name. Every lookup gives
// an empty handle on a miss.
//
// A failed load is undone by assigning a copy of the manager, so what a manager keeps beside its rows
// must be copyable, and a load replaces a `Shared` member instead of changing what it points at.
template <class ValueType, class ManagerType>
class InfoManager : public InfoTable, public Singleton<ManagerType> {
public:
    // The data id of the table in force; empty before the first load.
    static inline std::string DATA_XML_ID;
    // The text key of a row: TextKey("Name", "Aldric") is "TBL_Card_Name_Aldric".
    static std::string TextKey(std::string_view kind, std::string_view id) {
        return JoinTextKey(DATA_XML_ID, kind, id);
    }
    // The same into a text of any allocator, such as a row's own.
    template <class Text>
    static void TextKey(std::string_view kind, std::string_view id, Text& key) {
        JoinTextKey(key, DATA_XML_ID, kind, id);
    }

    void Regist(TableFlags flags) { Register(*this, flags); }

    const List<Shared<ValueType>>& Values() const { return mRows.m_Infos; }
    int Count() const { return Values().Count(); }

    Shared<ValueType> GetInfoByIntKey(int key) const { return Find(mRows.m_InfosByIntKey, key); }
    // The place in `Values` of the row with the key, or -1: a lookup that takes no handle.
    int PlaceOfIntKey(int key) const {
        const int* place = mRows.m_InfosByIntKey.Find(key);
        return place ? *place : -1;
    }
    Shared<ValueType> GetInfoByStrKey(const std::string& key) const {
        return Find(mRows.m_InfosByStrKey, std::string_view(key));
    }
    Shared<ValueType> GetInfoByIndex(int index) const { return Values().AtOr(index); }
    bool Contains(int index) const { return Values().HasIndex(index); }
    bool ContainsIntKey(int key) const { return mRows.m_InfosByIntKey.Contains(key); }
    bool ContainsStrKey(const std::string& key) const { return mRows.m_InfosByStrKey.Contains(std::string_view(key)); }

protected:
    InfoManager() = default;
    InfoManager(const InfoManager& other) : InfoTable(other), Singleton<ManagerType>(), mRows(other.mRows) {}
    InfoManager& operator=(const InfoManager& other) {
        InfoTable::operator=(other);
        mRows = other.mRows;
        return *this;
    }

    // A key that is taken fails the load. An empty `str_key` is no key.
    void AddInfo(Shared<ValueType> info, int int_key, const std::string& str_key = {}) {
        AddInfo(std::move(info), int_key, str_key, StrKeyIndex::Tag(std::string_view(str_key)));
    }

    // Makes a row, loads it and adds it.
    void AddRow(const XmlSelector& row, int int_key, const std::string& str_key = {}) {
        AddRowLoadedBy(int_key, str_key, [&](ValueType& info) { info.Load(row); });
    }
    // The same, but `load` loads the new row, for a row class that reads it with what the manager has read of it.
    template <class Load>
    void AddRowLoadedBy(int int_key, const std::string& str_key, Load load) {
        // The keys' slots lie anywhere in tables larger than the cache; they arrive while the row loads.
        mRows.m_InfosByIntKey.Prefetch(int_key);
        const uint32_t str_tag = StrKeyIndex::Tag(std::string_view(str_key));
        if (!str_key.empty()) mRows.m_InfosByStrKey.PrefetchTag(str_tag);
        Shared<ValueType> info = MakeRow();
        load(*info);
        AddInfo(std::move(info), int_key, str_key, str_tag);
    }

    // The same, but a row whose `int_key` is taken is merged into the one that has it.
    void AddOrAppendRow(const XmlSelector& row, int int_key, const std::string& str_key = {}) {
        if (const auto known = GetInfoByIntKey(int_key)) return known->LoadAppend(row);
        AddRow(row, int_key, str_key);
    }

    // 0 when there is none above it.
    int HighestIntKey() const {
        int highest = 0;
        for (const auto& [key, place] : mRows.m_InfosByIntKey.Entries()) highest = std::max(highest, key);
        return highest;
    }

private:
    using StrKeyIndex = RowIndex<std::string>;

    void AddInfo(Shared<ValueType> info, int int_key, const std::string& str_key, uint32_t str_tag) {
        if (!mRows.m_InfosByIntKey.Add(int_key, Count()) ||
            (!str_key.empty() && !mRows.m_InfosByStrKey.Add(std::string_view(str_key), Count(), str_tag))) {
            ThrowDuplicateKey(int_key, str_key);
        }
        mRows.m_Infos.Add(std::move(info));
    }

    struct Rows {
        List<Shared<ValueType>> m_Infos;
        // The rows of the load that made these; none before its first row.
        std::shared_ptr<LoadRows<ValueType>> made;
        // Places in `m_Infos`.
        RowIndex<int> m_InfosByIntKey;
        StrKeyIndex m_InfosByStrKey;
    };

    template <class Key, class Probe>
    Shared<ValueType> Find(const RowIndex<Key>& places, const Probe& key) const {
        const int* place = places.Find(key);
        return place ? Values()[*place] : nullptr;
    }

    Shared<ValueType> MakeRow() {
        if constexpr (alignof(ValueType) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            return MakeShared<ValueType>();
        } else {
            if (!mRows.made) mRows.made = std::make_shared<LoadRows<ValueType>>();
            LoadRows<ValueType>& made = *mRows.made;
            void* memory = made.Arena().Allocate(sizeof(ValueType), alignof(ValueType));
            ValueType* row;
            if constexpr (std::is_constructible_v<ValueType, RowMemory>) {
                row = new (memory) ValueType(RowMemory{&made.Arena()});
            } else {
                row = new (memory) ValueType();
            }
            try {
                made.Adopt(row);
            } catch (...) {
                row->~ValueType();
                throw;
            }
            return std::shared_ptr<ValueType>(mRows.made, row);
        }
    }

    void ReserveRows(int count) override {
        mRows.m_Infos.Reserve(count);
        mRows.m_InfosByIntKey.Reserve(static_cast<size_t>(count));
        mRows.m_InfosByStrKey.Reserve(static_cast<size_t>(count));
        if constexpr (alignof(ValueType) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            if (count <= 0) return;
            if (!mRows.made) mRows.made = std::make_shared<LoadRows<ValueType>>();
            mRows.made->Reserve(static_cast<size_t>(count));
        }
    }

    void ReplaceRows(const std::function<void()>& read) override {
        ManagerType& self = static_cast<ManagerType&>(*this);
        Rows previous_rows = std::exchange(mRows, {});
        const ManagerType previous = self;
        DATA_XML_ID = DATA_ID();
        try {
            read();
        } catch (...) {
            self = previous;
            mRows = std::move(previous_rows);
            throw;
        }
    }

    Rows mRows;
};

}  // namespace zqd::VRL
