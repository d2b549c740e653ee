// The road of edit and undo, on a copy of the example with its model input saved (the
// reach's ends boundary lines, an inlet and an outlet string) and a flow result of its run:
// an I line inserted and another deleted with the mesh tools through the view's mouse, both
// undone, and every node, field and node string compared with its value before; the
// changes saved to the current run, the case loaded again from its files and compared once
// more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "boundary/boundary_sheet_request.h"
#include "boundary/input_value_model.h"
#include "boundary/ui/dlg_input_value.h"
#include "datastore/data_set.h"
#include "datastore/field_set.h"
#include "datastore/node_string.h"
#include "datastore/scalar_field.h"
#include "datastore/vector_field.h"
#include "datastore/warehouse.h"
#include "playback/result_chooser_model.h"
#include "render/plot_legend.h"
#include "render/renderer.h"
#include "tests/support/result_files.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/roads/road_screen.h"
#include "tests/ui/roads/road_view.h"

namespace {

constexpr int kAddNodeString = 32904, kAddILine = 32888, kDeleteILine = 32889, kUndo = 32897,
              kSaveChangesToCurrentRun = 32898, kSaveProject = 57603, kCaseLoad = 32975;

// What the comparison covers: the mesh's nodes, every scalar field and every component of
// every vector field of the case by name, and every node-string set by name with each
// string's range and condition.
struct CaseState {
    int ni = 0, nj = 0;
    std::vector<CWHMeshNode> nodes;
    std::map<std::wstring, std::vector<double>> fields;
    std::map<std::wstring, std::vector<std::vector<double>>> strings;
};

// `readBack`: the case was read from its files, which keep the boundary strings of set 0
// (in reverse order) but not the other sets as they were in memory.
void ExpectSame(const CaseState& before, const CaseState& now, const std::wstring& boundarySet, bool readBack)
{
    ASSERT_EQ(now.ni, before.ni);
    ASSERT_EQ(now.nj, before.nj);
    ASSERT_EQ(now.nodes.size(), before.nodes.size());
    int differentNodes = 0;
    for (std::size_t k = 0; k < before.nodes.size(); ++k) {
        const CWHMeshNode& a = before.nodes[k];
        const CWHMeshNode& b = now.nodes[k];
        if (a.m_x != b.m_x || a.m_y != b.m_y || a.m_z != b.m_z || a.m_type != b.m_type) {
            if (++differentNodes <= 3)
                ADD_FAILURE() << "node " << k << ": (" << a.m_x << ", " << a.m_y << ", " << a.m_z << ", " << a.m_type
                              << ") became (" << b.m_x << ", " << b.m_y << ", " << b.m_z << ", " << b.m_type << ")";
        }
    }
    EXPECT_EQ(differentNodes, 0);
    for (const auto& [name, values] : before.fields) {
        // A case loaded again shows its run's result too, whose bed becomes the working bed.
        if (readBack && name == L"IniBed")
            continue;
        const auto found = now.fields.find(name);
        if (found == now.fields.end()) {
            ADD_FAILURE() << "field " << orva::Narrow(name) << " is gone";
            continue;
        }
        EXPECT_EQ(found->second, values) << "field " << orva::Narrow(name);
    }
    if (!readBack) {
        for (const auto& [name, values] : now.fields)
            EXPECT_EQ(before.fields.count(name), 1u) << "new field " << orva::Narrow(name);
    }
    if (!readBack) {
        EXPECT_EQ(now.strings, before.strings);
        return;
    }
    auto sorted = [&](const CaseState& s) {
        auto found = s.strings.find(boundarySet);
        auto rows = found == s.strings.end() ? std::vector<std::vector<double>>() : found->second;
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    EXPECT_EQ(sorted(now), sorted(before));
}

class EditUndoRoad : public RoadViewTest {
protected:
    CWHDataSet& Data() { return *view->m_wareHouse->GetDataSet(0); }
    CWHFieldSet& Fields() { return *Data().GetFieldSet(view->Global().m_projectKey); }
    std::wstring BoundarySet() { return view->CaseManager()->m_boundaryStrings->GetName(); }

    CaseState State()
    {
        CaseState s;
        CWHStructuredMesh& mesh = Mesh();
        s.ni = mesh.GetI();
        s.nj = mesh.GetJ();
        for (int k = 0; k < mesh.GetNodeCount(); ++k)
            s.nodes.push_back(*mesh.GetNode(k));
        for (const CWHScalarField& f : Fields().Scalars())
            s.fields[f.GetName()] = f.Values();
        for (CWHVectorField& v : const_cast<CWHFieldSet::VectorList&>(Fields().Vectors()))
            for (int c = 0; c < v.GetComponentCount(); ++c)
                if (const CWHScalarField* f = v.GetComponentAt(c))
                    s.fields[v.GetName() + L"/" + std::to_wstring(c + 1)] = f->Values();
        for (const CWHBndNodeStringSet& set : Data().NodeStringSets()) {
            if (set.GetName().rfind(L"Edit_", 0) == 0)
                continue;  // the edit history's snapshots
            std::vector<std::vector<double>>& rows = s.strings[set.GetName()];
            for (const auto& p : set.GetStrings())
                rows.push_back({double(p->m_i1), double(p->m_j1), double(p->m_i2), double(p->m_j2), double(p->m_kind),
                                double(p->m_flowType), p->m_value});
        }
        return s;
    }

    // The model input of the other road, its dialogs answered by the user on the string:
    // the ends made boundary lines, an inlet of 150 m3/s and an outlet at 98.5 m, saved.
    void GiveTheModelInput()
    {
        MarkTheEndsAsBoundary();
        seams.messageBox.QueueAnswer(orva::kAnswerYes);  // the boundary lines saved before the strings
        const int I = Mesh().GetI(), top = Mesh().GetJ() - 1;
        for (int side : {1, 2}) {
            orva::ScriptedDialog<CSelectBoundaryKindModel> kind([side](CSelectBoundaryKindModel& m) {
                m.OnRadio(side == 1 ? CSelectBoundaryKindModel::kInletRadio : CSelectBoundaryKindModel::kOutletRadio);
                return orva::kDialogOk;
            });
            orva::ScriptedDialog<BoundarySheetRequest> sheet([side](BoundarySheetRequest& r) {
                r.string->SetKind(side);
                r.string->SetFlowType(side == 1 ? 2 : 1);
                r.string->SetValue(side == 1 ? 150.0 : 98.5);
                return orva::kDialogOk;
            });
            Command(kAddNodeString);
            Click(0, side == 1 ? 0 : top);
            Click(I - 1, side == 1 ? 0 : top);
            ASSERT_EQ(sheet.Runs(), 1);
        }
        ASSERT_EQ(view->CaseManager()->m_boundaryStrings->GetStringCount(), 2);
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveProject);
        ASSERT_EQ(view->m_editRecordCount, 0);
        seams.messageBox.Clear();
        Command(kPan);
    }
};

}

TEST_F(EditUndoRoad, InsertAndDeleteAnILineUndoBothSaveAndReload)
{
    CaseState before;
    wxImage shownBefore;
    int I = 0, J = 0;
    // The view shows the scene as it now is, without being asked to draw: `now` is what a
    // draw made anew shows.
    auto expectShownAsDrawnAnew = [&](const wxImage& now, const char* what) {
        view->DrawScene();
        EXPECT_EQ(orva::test::PixelsUnlike(orva::test::ClientOnScreen(*view), now), 0) << what;
    };
    const std::string result = CaseFile("_Run-1(0).flw");

    Step("model input and a result", [&] {
        GiveTheModelInput();
        I = Mesh().GetI();
        J = Mesh().GetJ();
        const orva::test::results::NodeTypes nodes = MeshNodeTypes();
        folder.WriteFile("river_reach/river_reach_Case-1/river_reach_Run-1(0).flw",
                         orva::test::results::FlowResultText(nodes, {3600, 0, nodes.RecordCount()},
                                                             [](int, int i, int j) {
                                                                 orva::test::results::FlowValues v;
                                                                 v.surface = 99.0f + 0.01f * i;
                                                                 v.bed = 97.0f - 0.001f * j;
                                                                 return v;
                                                             }));
        before = State();
        ASSERT_FALSE(before.fields.empty());
        ASSERT_EQ(before.strings[BoundarySet()].size(), 2u)
            << "the case's boundary strings";
        shownBefore = orva::test::ClientOnScreen(*view);
        ASSERT_TRUE(shownBefore.IsOk());
    });

    Step("insert an I line", [&] {
        Command(kAddILine);
        ASSERT_EQ(view->m_interactionMode, 11);
        ClickCell(I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        EXPECT_EQ(view->m_editRecordCount, 1);
        for (const CWHScalarField& f : Fields().Scalars())
            if (f.GetValueCount() >= I * J) {
                EXPECT_EQ(f.GetValueCount(), (I + 1) * J) << orva::Narrow(f.GetName());
            }
        // The strings across the reach's ends take the new line.
        for (const auto& s : view->CaseManager()->m_boundaryStrings->GetStrings())
            EXPECT_EQ(s->m_i2, I) << s->m_kind;
        // The view shows the mesh with the new line, outline and all, right away.
        const wxImage edited = orva::test::ClientOnScreen(*view);
        EXPECT_GT(orva::test::PixelsUnlike(edited, shownBefore), 0) << "the view still shows the mesh before the edit";
        expectShownAsDrawnAnew(edited, "the view shows a picture other than the edited mesh's");
    });

    Step("delete another I line", [&] {
        Command(kDeleteILine);
        ASSERT_EQ(view->m_interactionMode, 14);
        ClickCell(3, J / 4);
        ASSERT_EQ(Mesh().GetI(), I);
        EXPECT_EQ(view->m_editRecordCount, 2);
        EXPECT_NE(Mesh().GetNode(4, J / 4)->m_x, before.nodes[static_cast<std::size_t>(4 + I * (J / 4))].m_x)
            << "the mesh has moved under the two edits";
    });

    Step("undo both", [&] {
        ASSERT_TRUE(Enabled(kUndo));
        Command(kUndo);
        EXPECT_EQ(Mesh().GetI(), I + 1);
        ASSERT_TRUE(Enabled(kUndo));
        Command(kUndo);
        EXPECT_FALSE(Enabled(kUndo));
        ExpectSame(before, State(), BoundarySet(), false);
        // The mesh as it was, so the picture it had, to the pixel.
        EXPECT_EQ(orva::test::PixelsUnlike(orva::test::ClientOnScreen(*view), shownBefore), 0)
            << "the view does not show the mesh the undo restored";
    });

    Step("save changes to the current run", [&] {
        ASSERT_TRUE(Enabled(kSaveChangesToCurrentRun));
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToCurrentRun);
        ASSERT_FALSE(seams.messageBox.Calls().empty());
        EXPECT_EQ(seams.messageBox.Calls()[0].text, L"Do you want to save the changes to Case-1 ?")
            << "both edits were undone: the mesh has its saved size";
        EXPECT_EQ(view->m_editRecordCount, 0);
        EXPECT_TRUE(std::filesystem::exists(result)) << "the run's result fits the mesh and stays";
    });

    Step("load the case again", [&] {
        CMyTree& tree = frame->FileViewBar()->Tree();
        const orva::TreeItem caseItem = orva::test::FindTreeItem(tree.Control(), L"Case-1");
        ASSERT_NE(caseItem, orva::kTreeNone);
        tree.RightClickLabel(orva::WxTreeControl::Id(caseItem));
        Command(kCaseLoad);
        ASSERT_EQ(view->Global().m_geometryLoaded, 1);
        ExpectSame(before, State(), BoundarySet(), true);
        // The run's result, kept by the save, is shown on the mesh it was made for.
        CWHScalarField* surface = Fields().GetScalarField(L"Water Surface");
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->GetValueCount(), I * J);
        for (const auto& [i, j] : {std::pair{0, 0}, std::pair{I / 2, J / 2}, std::pair{I - 1, J - 1}})
            EXPECT_NEAR(surface->GetValue(i + I * j), 99.0 + 0.01 * i, 1e-4) << i << " " << j;
    });
}

// A block of the initial bed raised to 500 with the "Define Rectangle" value tool, its value
// typed in the real "Input Value" dialog; then Undo, Restore Previous Undo and Undo again:
// the legend always spans the values the view shows, the edited block's or the bed's own.
TEST_F(EditUndoRoad, TheLegendSpansTheBedShownOverAValueEditItsUndoAndItsRestore)
{
    constexpr int kDefineRectangle = 32954, kRestore = 32925;
    const wchar_t* const bed = L"Initial Bed Elevation";
    // The legend spans the bed's values, which hold `top` when given.
    auto expectLegendOfTheBed = [&](const char* when, double top) {
        SCOPED_TRACE(when);
        const CWHScalarField* field = Fields().GetScalarField(bed);
        ASSERT_NE(field, nullptr);
        const std::vector<double> values = field->Values();
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        if (top > 0) {
            EXPECT_EQ(*hi, top);
        } else {
            EXPECT_LT(*hi, 500.0);
        }
        const CGLPlotLegend* legend = view->m_renderer->Legend();
        ASSERT_NE(legend, nullptr);
        EXPECT_DOUBLE_EQ(legend->m_minimum, *lo);
        EXPECT_DOUBLE_EQ(legend->m_maximum, *hi);
        EXPECT_EQ(Title(0).rfind(bed, 0), 0u) << orva::Narrow(Title(0));
    };
    Step("the initial bed shown", [&] {
        ShowVariable(bed);
        expectLegendOfTheBed("shown", 0);
    });
    Step("a block raised to 500 with Define Rectangle", [&] {
        orva::ScriptedDialog<CInputValueModel> value([](CInputValueModel& model) {
            return Shown<CDLGInputValue>(new CDLGInputValue(nullptr, model), [](CDLGInputValue& dialog) {
                orva::test::Type(&dialog, CInputValueModel::kInputBox, "500");
                Press(dialog, wxID_OK);
            });
        });
        Command(kDefineRectangle);
        PickRectangle(3, 20, 8, 30);
        Command(kPan);
        ASSERT_EQ(value.Runs(), 1);
        expectLegendOfTheBed("edited", 500);
    });
    Step("undone", [&] {
        Command(kUndo);
        expectLegendOfTheBed("undone", 0);
    });
    Step("restored", [&] {
        ASSERT_TRUE(Enabled(kRestore));
        Command(kRestore);
        expectLegendOfTheBed("restored", 500);
    });
    Step("undone again", [&] {
        Command(kUndo);
        expectLegendOfTheBed("undone again", 0);
    });
}
