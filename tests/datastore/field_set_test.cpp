/*
 * Pins down how a field set finds, orders, copies and resizes its scalar and vector fields. New
 * fields go to the head of a list, and a successful lookup by name or id moves its field there
 * too, so the order of calls in a test decides the expected order. A separate position index keeps
 * the order of the last add or remove and is rebuilt only when next used. The helpers below write
 * both orders as name/id so that they can be compared.
 */
#include "datastore/field_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;
constexpr double kEmptyMin = CWHScalarField::kEmptyMin;
constexpr double kEmptyMax = CWHScalarField::kEmptyMax;

// Walks the list itself from head to tail and moves nothing, so it can be called between lookups
// without disturbing the order under test.
Names ScalarOrder(const CWHFieldSet& set)
{
    Names names;
    for (const CWHScalarField& f : set.Scalars())
        names.push_back(f.GetName() + L"/" + std::to_wstring(f.GetId()));
    return names;
}

// Reading ScalarIndex counts as a use of the index, so this call rebuilds it when an add or remove
// is pending.
Names IndexOrder(const CWHFieldSet& set)
{
    Names names;
    for (const CWHScalarField* f : set.ScalarIndex())
        names.push_back(f->GetName() + L"/" + std::to_wstring(f->GetId()));
    return names;
}

TEST(FieldSet, ReAddingAFieldOfTheSameNameAndIdEmptiesItsRanges)
{
    CWHFieldSet set;
    set.Setup(L"river", 0, 2, 2, 1);
    CWHScalarField* ws = set.AddScalarField(L"Water Surface", 5, 2, 2, 1);
    set.AddScalarField(L"Bed", 6, 2, 2, 1);
    ws->SetValue(0, 3.0);
    ws->SetValue(1, 4.0);

    // Name and id both match, so the existing field is returned and moved to the head. Its data
    // and display ranges are emptied, while its values and the cumulative range of 3 to 4 survive.
    CWHScalarField* again = set.AddScalarField(L"Water Surface", 5, 2, 2, 1);
    EXPECT_EQ(again, ws);
    EXPECT_EQ(set.GetScalarCount(), 2);
    EXPECT_EQ(ScalarOrder(set), (Names{L"Water Surface/5", L"Bed/6"}));
    EXPECT_EQ(ws->m_dataMin, kEmptyMin);
    EXPECT_EQ(ws->m_dataMax, kEmptyMax);
    EXPECT_EQ(ws->m_displayMin, kEmptyMin);
    EXPECT_EQ(ws->m_cumulativeMin, 3.0);
    EXPECT_EQ(ws->m_cumulativeMax, 4.0);
    EXPECT_EQ(ws->GetValue(1), 4.0);
    // The index was not rebuilt: it still shows the order of the last add.
    EXPECT_EQ(IndexOrder(set), (Names{L"Bed/6", L"Water Surface/5"}));
}

TEST(FieldSet, SameNameWithANewIdIsASecondField)
{
    CWHFieldSet set;
    CWHScalarField* old = set.AddScalarField(L"Water Surface", 7, 3, 1, 1);
    CWHScalarField* added = set.AddScalarField(L"Water Surface", 5, 3, 1, 1);
    EXPECT_NE(added, old);
    EXPECT_EQ(set.GetScalarCount(), 2);
    // With two fields of one name, the one nearer the head wins. The lookup by id 7 then moves the
    // old field to the front, so the same name gives a different field two lines later.
    EXPECT_EQ(set.GetScalarField(L"Water Surface"), added);
    EXPECT_EQ(set.GetScalarFieldById(7), old);
    EXPECT_EQ(set.GetScalarField(L"Water Surface"), old);

    // Name and id both present, on different fields: the field of that name is taken.
    set.AddScalarField(L"Bed", 1, 3, 1, 1);
    CWHScalarField* taken = set.AddScalarField(L"Water Surface", 1, 3, 1, 1);
    // Before this add the list runs Bed/1, then the fields with ids 7 and 5. The name search meets
    // id 7 first, so that field is reused and the count stays 3.
    EXPECT_EQ(taken, old);
    EXPECT_EQ(set.GetScalarCount(), 3);
    EXPECT_EQ(set.Scalars().Head(), old);
}

TEST(FieldSet, LookupsAreExactAndMoveToTheHead)
{
    CWHFieldSet set;
    set.AddScalarField(L"Water Surface", 0, 1, 1, 1);
    set.AddScalarField(L"Velocity Magnitude", 1, 1, 1, 1);
    set.AddScalarField(L"Initial Bed Elevation", 2, 1, 1, 1);
    EXPECT_EQ(set.GetScalarField(L"water surface"), nullptr);
    EXPECT_EQ(set.GetScalarField(L"Water Surface "), nullptr);
    EXPECT_EQ(set.FindScalarFieldById(3), 0);
    // The result is a found flag, 1 or 0, and not a position: the field was third in the list when
    // it was found.
    EXPECT_EQ(set.FindScalarField(L"Water Surface"), 1);
    EXPECT_EQ(ScalarOrder(set), (Names{L"Water Surface/0", L"Initial Bed Elevation/2", L"Velocity Magnitude/1"}));
    EXPECT_EQ(IndexOrder(set), (Names{L"Initial Bed Elevation/2", L"Velocity Magnitude/1", L"Water Surface/0"}));
    // Positions come from the index, not the live list. Water Surface is at the head by now but
    // still has position 2, as it had after the last add.
    EXPECT_EQ(set.GetScalarFieldAt(2)->GetName(), L"Water Surface");
    EXPECT_EQ(set.GetScalarFieldAt(3), nullptr);
    EXPECT_EQ(set.GetScalarFieldAt(-1), nullptr);

    set.RemoveScalarFieldById(1);
    set.RemoveScalarField(L"missing");
    EXPECT_EQ(set.GetScalarCount(), 2);
    // The removal makes the index out of date, so it now takes over the current list order,
    // including the earlier move of Water Surface.
    EXPECT_EQ(IndexOrder(set), (Names{L"Water Surface/0", L"Initial Bed Elevation/2"}));
}

TEST(FieldSet, RenamingAListedFieldIsFoundUnderTheNewName)
{
    CWHFieldSet set;
    CWHScalarField* f = set.AddScalarField(L"Depth", 0, 1, 1, 1);
    set.AddScalarField(L"Other", 1, 1, 1, 1);
    // The name is changed through the field pointer, without telling the set. Lookups must
    // therefore compare each field's current name and id; a map filled at add time would go stale
    // here.
    f->SetName(L"Water Depth");
    EXPECT_EQ(set.GetScalarField(L"Depth"), nullptr);
    EXPECT_EQ(set.GetScalarField(L"Water Depth"), f);
    f->SetupSeries(L"TRACKTIME", 8, 3);
    EXPECT_EQ(set.GetScalarFieldById(8), f);
    EXPECT_EQ(set.GetScalarField(L"TRACKTIME"), f);
}

TEST(FieldSet, DimensionsFollowTheLastAdd)
{
    CWHFieldSet set;
    set.Setup(L"mesh", 0, 4, 3, 1);
    EXPECT_EQ(set.GetValueCount(), 12);
    set.AddScalarField(L"A", 0, 5, 2, 2);
    EXPECT_EQ(set.GetI(), 5);
    EXPECT_EQ(set.GetValueCount(), 20);
    set.AddScalarSeries(L"TIME", 1, 7);
    EXPECT_EQ(set.GetI(), 5);
    EXPECT_EQ(set.GetValueCount(), 7);
    EXPECT_EQ(set.GetScalarField(L"TIME")->GetValueCount(), 7);

    // A vector add without components changes nothing, not even the dimensions.
    EXPECT_EQ(set.AddVectorField(L"V", 0, 0, 9, 9, 9), nullptr);
    EXPECT_EQ(set.AddVectorSeries(L"V", 0, 0, 9), nullptr);
    EXPECT_EQ(set.GetI(), 5);
    EXPECT_EQ(set.GetValueCount(), 7);
    EXPECT_EQ(set.GetVectorCount(), 0);
}

TEST(FieldSet, VectorAddsFollowTheListRules)
{
    CWHFieldSet set;
    CWHVectorField* v = set.AddVectorField(L"Velocity", 0, 2, 3, 2, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(set.GetValueCount(), 6);
    // Unlike a scalar add, a repeated vector add returns null instead of the existing field, which
    // keeps its 2 components although 3 were asked for.
    EXPECT_EQ(set.AddVectorField(L"Velocity", 0, 3, 3, 2, 1), nullptr);
    EXPECT_EQ(set.GetVectorCount(), 1);
    EXPECT_EQ(v->GetComponentCount(), 2);
    CWHVectorField* s = set.AddVectorSeries(L"WQ", 1, 3, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(set.GetValueCount(), 4);
    // The second vector was added last and so has position 0. The set's value count is now its
    // series length, 4, and no longer 3 * 2 * 1 = 6.
    EXPECT_EQ(set.GetVectorFieldAt(0), s);
    EXPECT_EQ(set.GetVectorField(L"Velocity"), v);
    EXPECT_EQ(set.FindVectorFieldById(1), 1);
    set.RemoveVectorField(L"WQ");
    EXPECT_EQ(set.GetVectorCount(), 1);
    EXPECT_EQ(set.GetVectorFieldAt(1), nullptr);
    set.RemoveVectorFieldById(0);
    EXPECT_EQ(set.GetVectorCount(), 0);
}

TEST(FieldSet, CopyFromReversesTheListsAndIsDeep)
{
    CWHFieldSet source;
    source.AddScalarField(L"A", 0, 2, 1, 1)->SetValue(1, 2.5);
    source.AddScalarField(L"B", 1, 2, 1, 1);
    source.AddScalarSeries(L"TIME", 2, 3);
    CWHVectorField* v = source.AddVectorField(L"V", 0, 2, 2, 1, 1);
    v->GetComponentAt(1)->SetName(L"Layer 2");

    CWHFieldSet copy;
    copy.Setup(L"copy", 42, 1, 1, 1);
    copy.AddScalarField(L"Old", 0, 1, 1, 1);
    copy.CopyFrom(source);
    // Only the fields are taken over. The target keeps its own name and id, and its field "Old" is
    // gone afterwards.
    EXPECT_EQ(copy.GetName(), L"copy");
    EXPECT_EQ(copy.GetId(), 42);
    // From the head, the source holds TIME, B, A. Putting each at the head of the copy in turn
    // gives A, B, TIME.
    EXPECT_EQ(ScalarOrder(copy), (Names{L"A/0", L"B/1", L"TIME/2"}));
    EXPECT_EQ(copy.GetScalarField(L"TIME")->GetValueCount(), 3);
    CWHScalarField* a = copy.GetScalarField(L"A");
    EXPECT_EQ(a->GetValue(1), 2.5);
    a->SetValue(1, 0.0);
    EXPECT_EQ(source.GetScalarField(L"A")->GetValue(1), 2.5);
    ASSERT_NE(copy.GetVectorField(L"V"), nullptr);
    EXPECT_EQ(copy.GetVectorField(L"V")->GetComponent(L"Layer 2"),
              copy.GetVectorField(L"V")->GetComponentAt(1));

    // An empty source leaves a filled set as it was.
    CWHFieldSet empty;
    // CopyFrom cannot be used to empty a set: with nothing in the source, the target's three
    // scalars and one vector stay.
    copy.CopyFrom(empty);
    EXPECT_EQ(copy.GetScalarCount(), 3);
    EXPECT_EQ(copy.GetVectorCount(), 1);
}

TEST(FieldSet, LineOperationsReachEveryFieldButNotTheSetDimensions)
{
    CWHFieldSet set;
    set.Setup(L"mesh", 0, 3, 1, 1);
    CWHScalarField* a = set.AddScalarField(L"A", 0, 3, 1, 1);
    for (int i = 0; i < 3; ++i)
        a->SetValue(i, 10.0 * (i + 1));
    CWHVectorField* v = set.AddVectorField(L"V", 0, 2, 3, 1, 1);
    set.InsertILine(0, 0.25);
    EXPECT_EQ(a->Values(), (std::vector<double>{10, 12.5, 20, 30}));
    EXPECT_EQ(v->GetComponentAt(1)->GetI(), 4);
    EXPECT_EQ(set.GetI(), 3);
    set.ExtendUpstream(2);
    // J grows from 1 to 3, the two lines asked for being added to the existing one.
    EXPECT_EQ(a->GetJ(), 3);
    set.Clear();
    EXPECT_EQ(set.GetScalarCount(), 0);
    EXPECT_EQ(set.GetVectorCount(), 0);
    EXPECT_TRUE(set.ScalarIndex().empty());
    EXPECT_EQ(set.GetScalarFieldAt(0), nullptr);
}

TEST(FieldSet, ThePositionIndexIsRebuiltOnceAtItsNextUseInTheOrderOfTheLastAddOrRemove)
{
    CWHFieldSet set;
    for (int k = 0; k < 2000; ++k)
        set.AddScalarField(L"F" + std::to_wstring(k), k, 1, 1, 1);
    // Adds only mark the index as out of date. Rebuilding at each add would walk the growing list
    // 2000 times here.
    EXPECT_EQ(set.IndexRebuildCount(), 0);

    // Lookups interleaved with adds and removes: at each use the index holds the list as
    // it was at the last add or remove before it, whatever moved since.
    const struct {
        std::vector<std::wstring> before;  // looked up before the change
        bool remove;                       // else an add
        std::wstring changed;
        std::vector<std::wstring> after;  // looked up after it
    } steps[] = {
        {{}, false, L"New", {L"F3", L"F1500", L"F3"}},
        {{L"F10", L"F0"}, false, L"Other", {L"F20"}},
        {{L"F7"}, true, L"F1500", {L"F11", L"New", L"F12"}},
        {{}, true, L"F13", {L"F14"}},
    };
    long long rebuilds = 0;
    for (const auto& step : steps) {
        // These lookups move fields before the change, and the index must include those moves.
        for (const auto& name : step.before)
            ASSERT_NE(set.GetScalarField(name), nullptr);
        // Ids for added fields start at 5000, above the 0 to 1999 already in use, so an add cannot
        // match an existing id.
        if (step.remove)
            set.RemoveScalarField(step.changed);
        else
            set.AddScalarField(step.changed, 5000 + static_cast<int>(rebuilds), 1, 1, 1);
        // Must be taken between the change and the lookups after it: this is the order the index
        // has to show, even though it is first read later.
        const Names listThen = ScalarOrder(set);
        for (const auto& name : step.after)
            ASSERT_NE(set.GetScalarField(name), nullptr);
        // Makes sure the lookups really moved something; otherwise the index check below would
        // pass even if it followed the live list.
        EXPECT_NE(ScalarOrder(set), listThen);
        EXPECT_EQ(IndexOrder(set), listThen);
        EXPECT_EQ(set.GetScalarFieldAt(0)->GetName() + L"/" + std::to_wstring(set.GetScalarFieldAt(0)->GetId()),
                  listThen.front());
        // The index was read several times in this step, but only the first read after the change
        // may rebuild it.
        EXPECT_EQ(set.IndexRebuildCount(), ++rebuilds);
    }
    // Lookups alone leave the index as it is, without a rebuild.
    set.GetScalarField(L"F99");
    IndexOrder(set);
    EXPECT_EQ(set.IndexRebuildCount(), rebuilds);

    // The vector index keeps the same rule.
    CWHVectorField* a = set.AddVectorField(L"A", 0, 1, 1, 1, 1);
    CWHVectorField* b = set.AddVectorField(L"B", 1, 1, 1, 1, 1);
    set.GetVectorField(L"A");
    // The lookup has put A at the head of the live list, yet the index still shows B first, as
    // after the last add.
    EXPECT_EQ(set.VectorIndex(), (std::vector<CWHVectorField*>{b, a}));
    set.RemoveVectorField(L"B");
    EXPECT_EQ(set.GetVectorFieldAt(0), a);
    EXPECT_EQ(set.GetVectorFieldAt(1), nullptr);
}

} // namespace
