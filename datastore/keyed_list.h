#pragma once

// The keyed list shared by every container of the data model and the renderer.
//
// Items are kept most-recently-used first: an add links the item at the head, and every
// lookup by name or by id moves the first match (counted from the head) to the head and
// returns it. The list owns its items.
//
// Requirements on T:
//   std::wstring GetName() const   (or anything convertible to std::wstring)
//   int GetId() const
// Optional: const std::wstring& Name() const, used to compare names without a copy.
//
// Names are compared exactly and case-sensitively.
//
// Lookup kinds:
//  - Indexed: beside the list the container keeps a hash index by name and by id, so a
//    lookup costs the same whatever the length of the list; the observable order is still
//    the one the move-to-front rule gives. The index records each item's name and id as
//    they were when it was added: code that renames an item, or changes its id, while it
//    is listed calls Rekey(item) afterwards. (A lookup that lands on an item whose key no
//    longer matches rebuilds the index, so a stale entry never returns a wrong item; only
//    a lookup of the new key needs the Rekey.)
//  - Linear: lookups walk the list and read the items' current names and ids, so items
//    may be renamed freely. For short lists whose items others can rename.

#include <concepts>
#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

enum class KeyedAddPolicy {
    // Refused when some item bears the name and some item bears the id (not necessarily the
    // same item). An add into an empty list is never refused.
    NameAndId,
    // Refused when some item bears the name.
    NameOnly,
    // Never refused.
    Always,
};

enum class KeyedLookup { Indexed, Linear };

template <class T, KeyedAddPolicy Policy = KeyedAddPolicy::NameAndId, KeyedLookup Lookup = KeyedLookup::Indexed>
class KeyedList {
    struct Entry;
    using Entries = std::list<Entry>;
    using EntryIt = typename Entries::iterator;
    // Entries of one name (or one id) in list order.
    using Bucket = std::list<EntryIt>;

    struct Entry {
        std::unique_ptr<T> item;
        const T* address = nullptr;
        std::wstring name;
        int id = -1;
        typename Bucket::iterator inNames;
        typename Bucket::iterator inIds;
        // The entry's buckets (a map's values stay where they are when it rehashes), so
        // that a move to the head hashes no name.
        Bucket* names = nullptr;
        Bucket* ids = nullptr;
    };

public:
    template <class Base, class Ptr>
    class Iter {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::remove_const_t<Ptr>;
        using difference_type = std::ptrdiff_t;
        using pointer = Ptr*;
        using reference = Ptr&;

        Iter() = default;
        explicit Iter(Base it) : m_it(it) {}
        reference operator*() const { return *m_it->item; }
        pointer operator->() const { return m_it->item.get(); }
        Iter& operator++() { ++m_it; return *this; }
        Iter operator++(int) { Iter old = *this; ++m_it; return old; }
        Iter& operator--() { --m_it; return *this; }
        Iter operator--(int) { Iter old = *this; --m_it; return old; }
        bool operator==(const Iter& other) const { return m_it == other.m_it; }

    private:
        Base m_it{};
    };
    using iterator = Iter<typename Entries::iterator, T>;
    using const_iterator = Iter<typename Entries::const_iterator, const T>;

    KeyedList() = default;
    KeyedList(const KeyedList&) = delete;
    KeyedList& operator=(const KeyedList&) = delete;
    KeyedList(KeyedList&&) noexcept = default;
    KeyedList& operator=(KeyedList&&) noexcept = default;
    ~KeyedList() { Clear(); }

    // Whether an item of this name and id would be refused by the list's policy.
    bool Refuses(const std::wstring& name, int id) const
    {
        switch (Policy) {
        case KeyedAddPolicy::NameAndId: return HasName(name) && HasId(id);
        case KeyedAddPolicy::NameOnly: return HasName(name);
        case KeyedAddPolicy::Always: return false;
        }
        return false;
    }

    // Links the item at the head unless the policy refuses it; a refused item is destroyed.
    // Returns the item, or nullptr when refused (or when item is null).
    T* Add(std::unique_ptr<T> item)
    {
        if (!item)
            return nullptr;
        std::wstring name(item->GetName());
        const int id = item->GetId();
        if (Refuses(name, id))
            return nullptr;
        return Link(std::move(item), std::move(name), id);
    }

    bool HasName(const std::wstring& name) const
    {
        if constexpr (kLinear)
            return LinearFind(name) != m_entries.end();
        auto it = m_names.find(name);
        return it != m_names.end() && !it->second.empty();
    }
    bool HasId(int id) const
    {
        if constexpr (kLinear)
            return LinearFind(id) != m_entries.end();
        auto it = m_ids.find(id);
        return it != m_ids.end() && !it->second.empty();
    }

    // The first item of that name (or id) from the head, moved to the head; nullptr if none.
    T* Find(const std::wstring& name) { return FindIn(m_names, name); }
    T* FindById(int id) { return FindIn(m_ids, id); }

    // The first match from the head without changing the order.
    const T* Peek(const std::wstring& name) const { return PeekIn(m_names, name); }
    const T* PeekById(int id) const { return PeekIn(m_ids, id); }

    // Moves a listed item to the head; false when the item is not in this list.
    bool MoveToFront(const T* item)
    {
        auto it = m_byAddress.find(item);
        if (it == m_byAddress.end())
            return false;
        ToFront(it->second);
        return true;
    }

    // Remove the first match from the head; false when nothing matched.
    bool Remove(const std::wstring& name) { return RemoveEntry(Find(name)); }
    bool RemoveById(int id) { return RemoveEntry(FindById(id)); }
    bool Remove(const T* item) { return RemoveEntry(item); }

    // Unlinks the item and hands it to the caller; nullptr when it is not in this list.
    std::unique_ptr<T> Release(const T* item)
    {
        auto it = m_byAddress.find(item);
        if (it == m_byAddress.end())
            return nullptr;
        std::unique_ptr<T> owned = std::move(it->second->item);
        Unlink(it->second);
        return owned;
    }

    // Re-reads the name and id of a listed item after it was renamed or given a new id.
    // Its place in the list does not change.
    void Rekey(const T* item)
    {
        if constexpr (kLinear)
            return;
        auto it = m_byAddress.find(item);
        if (it == m_byAddress.end())
            return;
        Entry& e = *it->second;
        std::wstring name(e.item->GetName());
        const int id = e.item->GetId();
        if (name == e.name && id == e.id)
            return;
        // Keep each bucket in list order: rebuilding is simplest and renames are rare.
        RebuildIndex();
    }

    // Rebuilds the whole index from the items' current names and ids.
    void RebuildIndex()
    {
        if constexpr (kLinear)
            return;
        m_names.clear();
        m_ids.clear();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            it->name = std::wstring(it->item->GetName());
            it->id = it->item->GetId();
            Bucket& nb = m_names[it->name];
            it->inNames = nb.insert(nb.end(), it);
            it->names = &nb;
            Bucket& ib = m_ids[it->id];
            it->inIds = ib.insert(ib.end(), it);
            it->ids = &ib;
        }
    }

    // Deletes every item, from the head on.
    void Clear()
    {
        while (!m_entries.empty()) {
            std::unique_ptr<T> doomed = std::move(m_entries.front().item);
            Unlink(m_entries.begin());
            doomed.reset();
        }
    }

    T* Head() { return m_entries.empty() ? nullptr : m_entries.front().item.get(); }
    const T* Head() const { return m_entries.empty() ? nullptr : m_entries.front().item.get(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Empty() const { return m_entries.empty(); }
    bool Contains(const T* item) const { return m_byAddress.count(item) != 0; }

    // The item at a position from the head; nullptr when out of range. Linear.
    T* At(int position)
    {
        if (position < 0 || position >= Count())
            return nullptr;
        auto it = m_entries.begin();
        std::advance(it, position);
        return it->item.get();
    }

    iterator begin() { return iterator(m_entries.begin()); }
    iterator end() { return iterator(m_entries.end()); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    static constexpr bool kLinear = Lookup == KeyedLookup::Linear;

    template <class Key>
    typename Entries::const_iterator LinearFind(const Key& key) const
    {
        auto it = m_entries.cbegin();
        while (it != m_entries.cend() && !Matches(*it, key))
            ++it;
        return it;
    }

    template <class Map, class Key>
    T* FindIn(Map& map, const Key& key)
    {
        if constexpr (kLinear) {
            auto found = LinearFind(key);
            if (found == m_entries.cend())
                return nullptr;
            EntryIt e = m_entries.erase(found, found); // const_iterator to iterator
            ToFront(e);
            return e->item.get();
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto it = map.find(key);
            if (it == map.end() || it->second.empty())
                return nullptr;
            EntryIt e = it->second.front();
            if (Matches(*e, key)) {
                ToFront(e);
                return e->item.get();
            }
            RebuildIndex();
        }
        return nullptr;
    }

    template <class Map, class Key>
    const T* PeekIn(const Map& map, const Key& key) const
    {
        if constexpr (kLinear) {
            auto found = LinearFind(key);
            return found == m_entries.cend() ? nullptr : found->item.get();
        }
        auto it = map.find(key);
        if (it == map.end() || it->second.empty())
            return nullptr;
        return it->second.front()->item.get();
    }

    static bool Matches(const Entry& e, const std::wstring& name)
    {
        // Compare without a copy when the item can lend its name.
        if constexpr (requires(const T& t) { { t.Name() } -> std::same_as<const std::wstring&>; })
            return e.item->Name() == name;
        else
            return e.item->GetName() == name;
    }
    static bool Matches(const Entry& e, int id) { return e.item->GetId() == id; }

    T* Link(std::unique_ptr<T> item, std::wstring name, int id)
    {
        T* raw = item.get();
        m_entries.push_front(Entry{std::move(item), raw, std::move(name), id, {}, {}, nullptr, nullptr});
        EntryIt e = m_entries.begin();
        m_byAddress.emplace(raw, e);
        if constexpr (kLinear)
            return raw;
        Bucket& nb = m_names[e->name];
        nb.push_front(e);
        e->inNames = nb.begin();
        e->names = &nb;
        Bucket& ib = m_ids[e->id];
        ib.push_front(e);
        e->inIds = ib.begin();
        e->ids = &ib;
        return raw;
    }

    // Moving an item to the head keeps the order of every other item, so within each bucket
    // only that item moves, to the front.
    void ToFront(EntryIt e)
    {
        if (e == m_entries.begin())
            return;
        m_entries.splice(m_entries.begin(), m_entries, e);
        if constexpr (kLinear)
            return;
        e->names->splice(e->names->begin(), *e->names, e->inNames);
        e->ids->splice(e->ids->begin(), *e->ids, e->inIds);
    }

    bool RemoveEntry(const T* item)
    {
        if (!item)
            return false;
        auto it = m_byAddress.find(item);
        if (it == m_byAddress.end())
            return false;
        // Unlink first, so that the item's destructor never sees itself listed.
        std::unique_ptr<T> doomed = std::move(it->second->item);
        Unlink(it->second);
        return true;
    }

    void Unlink(EntryIt e)
    {
        if constexpr (!kLinear) {
            EraseFromBucket(m_names, e->name, e->inNames);
            EraseFromBucket(m_ids, e->id, e->inIds);
        }
        m_byAddress.erase(e->address);
        m_entries.erase(e);
    }
    template <class Map, class Key>
    static void EraseFromBucket(Map& map, const Key& key, typename Bucket::iterator pos)
    {
        auto it = map.find(key);
        if (it == map.end())
            return;
        it->second.erase(pos);
        if (it->second.empty())
            map.erase(it);
    }

    Entries m_entries;
    std::unordered_map<std::wstring, Bucket> m_names;
    std::unordered_map<int, Bucket> m_ids;
    std::unordered_map<const T*, EntryIt> m_byAddress;
};
