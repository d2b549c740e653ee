/*
 * Exercises KeyedList, an owning list whose items carry a name and an id, with the item last added
 * or looked up at the head. Items enter through Add, which can refuse and destroy them depending
 * on the KeyedAddPolicy; Find and FindById reorder the list, while Peek, PeekById and iteration do
 * not. Item reports its destruction through g_destroyed, so tests can check when and in what order
 * the list deletes. The last test runs random operations on a list and on a plain vector and
 * compares the two after each step, for both kinds of lookup.
 */
#include "datastore/keyed_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Receives the names logged by ~Item; null turns the logging off. It points at a vector local to a
// test, so the test must set it back to null before that vector goes out of scope, or a later
// destructor would write to a dead object.
std::vector<std::wstring>* g_destroyed = nullptr;

// The name and id stay writable while an item is in a list, which the rename tests use to put the
// item out of step with the keys it was added under.
struct Item {
    Item(std::wstring n, int i) : name(std::move(n)), id(i) {}
    ~Item()
    {
        if (g_destroyed)
            g_destroyed->push_back(name);
    }
    std::wstring GetName() const { return name; }
    int GetId() const { return id; }
    std::wstring name;
    int id;
};

// Returns the names from head to tail. Iterating moves nothing, so calling this between steps does
// not disturb the order under test.
template <KeyedAddPolicy P>
std::vector<std::wstring> Order(const KeyedList<Item, P>& list)
{
    std::vector<std::wstring> names;
    for (const Item& item : list)
        names.push_back(item.name);
    return names;
}

// Returns the address of the stored item, or null when the list refused it. The parameter type
// names no lookup kind, so it matches lists with the default one. Items added without an id share
// the id -1.
template <KeyedAddPolicy P>
Item* AddTo(KeyedList<Item, P>& list, const wchar_t* name, int id = -1)
{
    return list.Add(std::make_unique<Item>(name, id));
}

using Names = std::vector<std::wstring>;

struct AddCase {
    KeyedAddPolicy policy;
    const wchar_t* name;
    int id;
    bool accepted;
};

// The list holds ("A", 2) and ("B", 1) when each case is tried.
class KeyedListAdd : public ::testing::TestWithParam<AddCase> {};

// A refused add returns null, leaves the count at 2 and keeps B at the head. An accepted add
// becomes the new head and makes the count 3.
TEST_P(KeyedListAdd, RefusesByPolicy)
{
    const AddCase c = GetParam();
    // The lambda is generic because the policy is a template argument, which makes each list a
    // different type.
    auto tryAdd = [&](auto& list) {
        AddTo(list, L"A", 2);
        AddTo(list, L"B", 1);
        Item* added = AddTo(list, c.name, c.id);
        EXPECT_EQ(added != nullptr, c.accepted);
        EXPECT_EQ(list.Count(), c.accepted ? 3 : 2);
        if (c.accepted)
            EXPECT_EQ(list.Head(), added);
        else
            EXPECT_EQ(list.Head()->name, L"B");
    };
    // Turns the run-time policy value into one of three compile-time list types.
    switch (c.policy) {
    case KeyedAddPolicy::NameAndId: { KeyedList<Item, KeyedAddPolicy::NameAndId> l; tryAdd(l); break; }
    case KeyedAddPolicy::NameOnly: { KeyedList<Item, KeyedAddPolicy::NameOnly> l; tryAdd(l); break; }
    case KeyedAddPolicy::Always: { KeyedList<Item, KeyedAddPolicy::Always> l; tryAdd(l); break; }
    }
}

// NameAndId accepts ("A", 3) because the id is missing from the list and ("C", 1) because the name
// is. Names are compared with case, so "a" is not "A". NameOnly ignores the id, and Always takes
// even an exact duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyedListAdd,
    ::testing::Values(
        // Name and id both present, on different items: refused.
        AddCase{KeyedAddPolicy::NameAndId, L"A", 1, false},
        AddCase{KeyedAddPolicy::NameAndId, L"A", 2, false},
        AddCase{KeyedAddPolicy::NameAndId, L"A", 3, true},
        AddCase{KeyedAddPolicy::NameAndId, L"C", 1, true},
        AddCase{KeyedAddPolicy::NameAndId, L"a", 2, true},
        AddCase{KeyedAddPolicy::NameAndId, L"A", -1, true},
        AddCase{KeyedAddPolicy::NameOnly, L"A", 3, false},
        AddCase{KeyedAddPolicy::NameOnly, L"C", 1, true},
        AddCase{KeyedAddPolicy::NameOnly, L"a", 2, true},
        AddCase{KeyedAddPolicy::Always, L"A", 2, true},
        AddCase{KeyedAddPolicy::Always, L"B", 1, true}));

// The first two items have the same name and the default id -1, so the second is refused. The item
// "x" shares just the id and goes in. Adding a null pointer gives null.
TEST(KeyedList, EmptyListNeverRefusesAndDefaultIdsCollideAfterwards)
{
    KeyedList<Item> list;
    EXPECT_NE(AddTo(list, L""), nullptr);
    EXPECT_EQ(AddTo(list, L""), nullptr);
    EXPECT_NE(AddTo(list, L"x"), nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Add(nullptr), nullptr);
}

TEST(KeyedList, RefusedItemIsDestroyed)
{
    Names destroyed;
    g_destroyed = &destroyed;
    {
        KeyedList<Item> list;
        AddTo(list, L"A", 1);
        AddTo(list, L"A", 1);
        // Checked while the list is alive, so the single entry is the refused second item; the
        // first is still stored.
        EXPECT_EQ(destroyed, Names{L"A"});
    }
    g_destroyed = nullptr;
}

// A successful Find or FindById moves the item to the head and keeps the relative order of the
// others. A miss and the Peek calls change nothing.
TEST(KeyedList, LookupsMoveTheFirstMatchToTheHead)
{
    KeyedList<Item> list;
    AddTo(list, L"A", 1);
    AddTo(list, L"B", 2);
    AddTo(list, L"C", 3);
    EXPECT_EQ(Order(list), (Names{L"C", L"B", L"A"}));

    // C, B, A becomes A, C, B: the tail item jumps forward and the other two slide back one place.
    EXPECT_EQ(list.Find(L"A")->id, 1);
    EXPECT_EQ(Order(list), (Names{L"A", L"C", L"B"}));
    EXPECT_EQ(list.FindById(2)->name, L"B");
    EXPECT_EQ(Order(list), (Names{L"B", L"A", L"C"}));
    EXPECT_EQ(list.Find(L"B")->id, 2);
    EXPECT_EQ(Order(list), (Names{L"B", L"A", L"C"}));

    // Names must match exactly, including case and trailing spaces.
    EXPECT_EQ(list.Find(L"c"), nullptr);
    EXPECT_EQ(list.Find(L"C "), nullptr);
    EXPECT_EQ(list.FindById(9), nullptr);
    EXPECT_EQ(Order(list), (Names{L"B", L"A", L"C"}));

    EXPECT_EQ(list.Peek(L"C")->id, 3);
    EXPECT_EQ(list.PeekById(1)->name, L"A");
    EXPECT_EQ(Order(list), (Names{L"B", L"A", L"C"}));
}

// Among equal names the item nearer the head wins, so the older one is first reached through its
// id. That lookup moves it forward, and from then on it wins.
TEST(KeyedList, OnlyTheEqualNameNearerTheHeadIsFoundByName)
{
    KeyedList<Item> list;
    Item* older = AddTo(list, L"A", 1);
    Item* newer = AddTo(list, L"A", 2);
    AddTo(list, L"B", 3);
    EXPECT_EQ(list.Find(L"A"), newer);
    EXPECT_EQ(list.Find(L"A"), newer);
    // The order goes from newer, B, older to older, newer, B, which the At checks below confirm.
    EXPECT_EQ(list.FindById(1), older);
    EXPECT_EQ(list.Find(L"A"), older);
    EXPECT_EQ(list.At(0), older);
    EXPECT_EQ(list.At(1), newer);
    // Three items fill positions 0 to 2, so 3 and -1 are out of range and give null.
    EXPECT_EQ(list.At(3), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
}

TEST(KeyedList, RemoveDeletesAtOnceAndKeepsTheOrderOfTheRest)
{
    Names destroyed;
    g_destroyed = &destroyed;
    {
        KeyedList<Item> list;
        AddTo(list, L"A", 1);
        Item* b = AddTo(list, L"B", 2);
        AddTo(list, L"C", 3);
        AddTo(list, L"D", 4);

        EXPECT_TRUE(list.Remove(L"B"));
        EXPECT_EQ(destroyed, Names{L"B"});
        // b dangles after the removal, so the list may compare the address but must not read the
        // item behind it.
        EXPECT_FALSE(list.Contains(b));
        EXPECT_FALSE(list.Remove(L"B"));
        EXPECT_FALSE(list.RemoveById(2));
        EXPECT_EQ(Order(list), (Names{L"D", L"C", L"A"}));

        EXPECT_TRUE(list.RemoveById(1));
        EXPECT_EQ(Order(list), (Names{L"D", L"C"}));
        EXPECT_FALSE(list.HasName(L"A"));
        EXPECT_FALSE(list.HasId(1));
        // With A gone, an add of A with a listed id is no longer refused.
        EXPECT_NE(AddTo(list, L"A", 3), nullptr);

        // The order is A, D, C before this call and C, A, D after it.
        Item* c = list.Find(L"C");
        EXPECT_TRUE(list.Remove(c));
        EXPECT_FALSE(list.Remove(c));
        // Release takes the item out without deleting it and hands ownership to d.
        std::unique_ptr<Item> d = list.Release(list.Find(L"D"));
        ASSERT_TRUE(d);
        EXPECT_EQ(Order(list), (Names{L"A"}));
        EXPECT_EQ(list.Count(), 1);
        destroyed.clear();
    }
    // d was declared after the list, so it is destroyed first: D comes from the unique_ptr, then A
    // from the list's own destructor.
    EXPECT_EQ(destroyed, (Names{L"D", L"A"}));
    g_destroyed = nullptr;
}

TEST(KeyedList, ClearDeletesFromTheHeadOn)
{
    Names destroyed;
    g_destroyed = &destroyed;
    {
        KeyedList<Item, KeyedAddPolicy::Always> list;
        AddTo(list, L"A");
        AddTo(list, L"B");
        AddTo(list, L"C");
        // Brings A to the head, so the expected deletion order A, C, B differs from both the order
        // of adding and its reverse.
        list.Find(L"A");
        list.Clear();
        EXPECT_EQ(destroyed, (Names{L"A", L"C", L"B"}));
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(list.Head(), nullptr);
        EXPECT_FALSE(list.HasName(L"A"));
        // The list can be used again after Clear. E is deleted when the block ends, which makes it
        // the last name logged.
        AddTo(list, L"E");
    }
    EXPECT_EQ(destroyed.back(), L"E");
    g_destroyed = nullptr;
}

TEST(KeyedList, RekeyAfterRenameKeepsThePlace)
{
    KeyedList<Item> list;
    Item* a = AddTo(list, L"A", 1);
    AddTo(list, L"B", 2);
    a->name = L"Z";
    a->id = 7;
    // A stale entry never answers for the old key.
    EXPECT_EQ(list.Find(L"A"), nullptr);
    EXPECT_EQ(list.FindById(1), nullptr);
    // Rekey makes the list take up the item's current name and id. The item stays in second place,
    // behind B.
    list.Rekey(a);
    EXPECT_EQ(Order(list), (Names{L"B", L"Z"}));
    EXPECT_EQ(list.Find(L"Z"), a);
    EXPECT_EQ(list.FindById(7), a);
    // The name Z is on one item and the id 2 on the other, and that is enough for a refusal.
    EXPECT_TRUE(list.Refuses(L"Z", 2));
    EXPECT_FALSE(list.Refuses(L"A", 1));
}

// With KeyedLookup::Linear a search goes by the names and ids the items have at that moment, so a
// rename takes effect without Rekey.
TEST(KeyedList, LinearLookupSeesRenamesWithoutRekey)
{
    KeyedList<Item, KeyedAddPolicy::NameAndId, KeyedLookup::Linear> list;
    Item* a = list.Add(std::make_unique<Item>(L"A", 1));
    list.Add(std::make_unique<Item>(L"B", 2));
    a->name = L"Z";
    a->id = 7;
    EXPECT_EQ(list.Find(L"A"), nullptr);
    EXPECT_FALSE(list.HasId(1));
    EXPECT_EQ(list.FindById(7), a);
    EXPECT_EQ(list.Peek(L"B")->id, 2);
    EXPECT_EQ(list.Head(), a);
    EXPECT_TRUE(list.Refuses(L"Z", 2));
    EXPECT_TRUE(list.Remove(L"Z"));
    EXPECT_EQ(list.Count(), 1);
}

TEST(KeyedList, MoveToFrontByAddressAndMove)
{
    KeyedList<Item> list;
    Item* a = AddTo(list, L"A", 1);
    AddTo(list, L"B", 2);
    EXPECT_TRUE(list.MoveToFront(a));
    EXPECT_EQ(Order(list), (Names{L"A", L"B"}));
    // This item was not added to the list, so MoveToFront finds no such address and returns false.
    Item outside(L"X", 0);
    EXPECT_FALSE(list.MoveToFront(&outside));

    // Moving the list passes on the items themselves and not copies, so the pointer a stays valid
    // and Remove still accepts it at the end.
    KeyedList<Item> moved(std::move(list));
    EXPECT_EQ(moved.Find(L"B")->id, 2);
    EXPECT_EQ(Order(moved), (Names{L"B", L"A"}));
    EXPECT_TRUE(moved.Remove(a));
}

template <class L>
class KeyedListModel : public ::testing::Test {};
using BothLookups = ::testing::Types<KeyedList<Item, KeyedAddPolicy::NameAndId, KeyedLookup::Indexed>,
                                     KeyedList<Item, KeyedAddPolicy::NameAndId, KeyedLookup::Linear>>;
// Runs the model test once for each lookup kind. Both must give the same results, as no item is
// renamed there.
TYPED_TEST_SUITE(KeyedListModel, BothLookups);

// Random operations against a plain vector that applies the rules by linear search.
TYPED_TEST(KeyedListModel, AgreesWithALinearModel)
{
    TypeParam list;
    std::vector<std::pair<std::wstring, int>> model;
    // The fixed seed lets a failing step be reproduced with the same standard library.
    std::mt19937 rng(12345);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto nameOf = [](int k) { return std::wstring(1, static_cast<wchar_t>(L'a' + k)); };

    for (int step = 0; step < 20000; ++step) {
        // Eight names and six ids, from -1 to 4, are few enough for duplicates, refusals and hits
        // to come up often.
        const std::wstring name = nameOf(pick(8));
        const int id = pick(6) - 1;
        auto byName = [&](const auto& e) { return e.first == name; };
        auto byId = [&](const auto& e) { return e.second == id; };
        auto toFront = [&](auto it) {
            // Brings the element at it to the front and shifts those before it back by one, the
            // same move that a successful lookup makes in the list.
            std::rotate(model.begin(), it, it + 1);
        };
        switch (pick(5)) {
        case 0: {
            // Worked out before Add is called, from the model alone. The name and the id may be
            // found on different elements.
            const bool refuse = !model.empty() && std::any_of(model.begin(), model.end(), byName) &&
                                std::any_of(model.begin(), model.end(), byId);
            ASSERT_EQ(list.Add(std::make_unique<Item>(name, id)) == nullptr, refuse);
            if (!refuse)
                model.insert(model.begin(), {name, id});
            break;
        }
        case 1: {
            auto it = std::find_if(model.begin(), model.end(), byName);
            Item* found = list.Find(name);
            ASSERT_EQ(found != nullptr, it != model.end());
            if (found) {
                // Names can repeat, so comparing the id checks that the list chose the same one of
                // several equal names as the model, the first from the head.
                ASSERT_EQ(found->id, it->second);
                toFront(it);
            }
            break;
        }
        case 2: {
            auto it = std::find_if(model.begin(), model.end(), byId);
            Item* found = list.FindById(id);
            ASSERT_EQ(found != nullptr, it != model.end());
            if (found) {
                ASSERT_EQ(found->name, it->first);
                toFront(it);
            }
            break;
        }
        case 3: {
            auto it = std::find_if(model.begin(), model.end(), byName);
            // Removal takes the first match from the head and leaves the order of the rest, so a
            // plain erase keeps the model in step.
            ASSERT_EQ(list.Remove(name), it != model.end());
            if (it != model.end())
                model.erase(it);
            break;
        }
        case 4: {
            auto it = std::find_if(model.begin(), model.end(), byId);
            ASSERT_EQ(list.RemoveById(id), it != model.end());
            if (it != model.end())
                model.erase(it);
            break;
        }
        }
        // Comparing the whole order and both keys after each step makes a difference show at the
        // step that caused it.
        std::vector<std::pair<std::wstring, int>> listed;
        for (const Item& item : list)
            listed.emplace_back(item.name, item.id);
        ASSERT_EQ(listed, model) << "after step " << step;
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    }
}

} // namespace
