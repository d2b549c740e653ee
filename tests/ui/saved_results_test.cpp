// What "Save Changes to a New Run" writes of every result family it saves, through the real
// frame: the model's files (from the generators, with a value of its own for every node,
// layer, class and record) loaded as the case loads them, then a value edit or an inserted
// I line, then the commit into a new case. The new case's files, read by the generators'
// own reader, hold every record of every node as it was loaded, the inserted line's nodes
// as the insertion makes them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <functional>
#include <string>
#include <vector>

#include "boundary/input_value_model.h"
#include "platform/dialog_seam.h"
#include "tests/ui/example_view.h"

// Named: the ui tests are compiled in batches, where another file's names are beside these.
namespace saved_results {

namespace r = orva::test::results;

constexpr int kAddILine = 32888, kSaveChangesToNewRun = 32899, kCaseLoad = 32975, kWholeDomain = 33036;

// A value made of the node and a place in its record, with few digits, so that
// every writer's number format holds it exactly.
double Distinct(int i, int j, int place)
{
    return 0.25 * place + 0.001 * i + 0.01 * (j % 50);
}

// One family: what the model leaves in the case, how the case loads it, where the commit
// writes it and how its text reads. `resolution` is that of the writer's number format:
// fixed with 8 decimals, or 6 significant digits.
struct Family {
    const char* name;
    std::function<void(const r::NodeTypes&, const std::function<void(const std::string&, const std::string&)>&)> write;
    std::string file;  // written by the model, and saved under the same name in the new case
    std::function<void(CORVA_GUIView&, const std::wstring& path)> load;
    std::function<bool(const std::string&, const r::NodeTypes&, r::ResultRecords&, std::string&)> read;
    bool relative;     // the format keeps 6 significant digits, else 8 decimals
};

r::Sediment SedimentLayout(const r::NodeTypes& nodes, int mode)
{
    r::Sediment s;
    s.nodes = nodes;
    s.window = r::Window::Whole(nodes);
    s.mode = mode;
    s.layers = 3;
    s.classes = 2;
    s.time = [](int f) { return 3600.0 * f; };
    s.values = [](int, int i, int j) {
        auto d = [&](int place) { return Distinct(i, j, place); };
        r::SedimentValues v;
        v.layerThickness = {d(1), d(2), d(3)};
        v.composition = {0.6 + d(0), 0.4 - d(0)};
        v.otherLayers = {{0.5 + d(4), 0.5 - d(4)}, {0.5 + d(5), 0.5 - d(5)}};
        v.d50 = d(6);
        v.bedChange = d(7);
        v.fractionalChanges = {0.003 + d(8), -0.001 - d(8)};
        v.bedLoad = d(9);
        v.bedLoadFractions = {d(10), d(11)};
        v.bedLoadSecond = {d(12), d(13), d(14)};
        v.suspended = d(15);
        v.suspendedFractions = {d(16), d(17)};
        v.suspendedSecond = {d(18), d(19), d(20)};
        return v;
    };
    return s;
}

Family SedimentFamily(const char* name, int mode)
{
    return {name,
            [mode](const r::NodeTypes& nodes, const auto& write) {
                write(".bed", r::BedFileText(nodes, 2, 3, {0.5, 0.5}));
                write("_Run-1(0).sdm", SedimentLayout(nodes, mode).ResultText());
            },
            "_Run-1(0).sdm",
            [](CORVA_GUIView&, const std::wstring&) {},
            r::ReadSedimentResultText,
            false};
}

std::vector<Family> Families()
{
    std::vector<Family> families = {
        {"2D flow",
         [](const r::NodeTypes& nodes, const auto& write) {
             write("_Run-1(0).flw", r::FlowResultText(nodes, {3600, 0.5, 7}, [](int, int i, int j) {
                       auto d = [&](int place) { return static_cast<float>(Distinct(i, j, place)); };
                       return r::FlowValues{d(1), d(2), d(3), 10 + d(4), d(5), d(6), d(7), d(8)};
                   }));
         },
         "_Run-1(0).flw", [](CORVA_GUIView&, const std::wstring&) {}, r::ReadFlowResultText, false},
        SedimentFamily("2D sediment, total load", 3),
        SedimentFamily("2D sediment, bed load only", 1),
        SedimentFamily("2D sediment, suspended load only", 2),
        {"water quality",
         [](const r::NodeTypes& nodes, const auto& write) {
             r::WaterQuality wq;
             wq.nodes = nodes;
             wq.values = [](int, int i, int j, int c) { return Distinct(i, j, c); };
             write(".wq_mdw", wq.ResultText());
         },
         ".wq_mdw", [](CORVA_GUIView&, const std::wstring&) {}, r::ReadWaterQualityResultText, true},
        {"chemical",
         [](const r::NodeTypes& nodes, const auto& write) {
             // Two bed layers, as the case's chemical samples give them.
             write(".ch_sp", "0\t2\n0\n");
             r::Chemical ch;
             ch.nodes = nodes;
             ch.values = [&nodes](int, int i, int j) {
                 auto d = [&](int place) { return Distinct(i, j, place); };
                 r::ChemicalNode n;
                 n.number = i + j * nodes.ni;
                 n.concentration = d(1);
                 n.dissolved = d(2);
                 n.particulate = d(3);
                 n.source = d(4);
                 n.layers = {{d(5), d(6), d(7), d(8), d(9)}, {d(10), d(11), d(12), d(13), d(14)}};
                 return n;
             };
             write(".ch_mdw", ch.ResultText());
         },
         ".ch_mdw", [](CORVA_GUIView&, const std::wstring&) {},
         [](const std::string& text, const r::NodeTypes& nodes, r::ResultRecords& out, std::string& error) {
             return r::ReadChemicalResultText(text, nodes, 2, out, error);
         },
         true},
        {"cohesive sediment",
         [](const r::NodeTypes& nodes, const auto& write) {
             // Two bed layers, as the case's cohesive samples give them.
             write(".cs_sample", "2\n");
             r::Cohesive cs;
             cs.nodes = nodes;
             cs.values = [](int, int i, int j) {
                 auto d = [&](int place) { return Distinct(i, j, place); };
                 r::CohesiveNode n;
                 n.total = d(1);
                 n.classes = {d(2), d(3)};
                 n.second = {d(4), d(5)};
                 n.layers = {{d(6), 1000 + d(7), d(8), {d(9), d(10)}}, {d(11), 1200 + d(12), d(13), {d(14), d(15)}}};
                 return n;
             };
             write(".cs_mdw", cs.ResultText());
         },
         ".cs_mdw",
         [](CORVA_GUIView& view, const std::wstring& path) { view.LoadDataFile(6, path, 1); },
         [](const std::string& text, const r::NodeTypes& nodes, r::ResultRecords& out, std::string& error) {
             return r::ReadCohesiveResultText(text, nodes, 2, out, error);
         },
         true},
    };
    return families;
}

enum class Edit { Values, InsertedILine };

class SavedResultsTest : public ExampleViewTest, public testing::WithParamInterface<std::tuple<std::size_t, Edit>> {
protected:
    std::string NewCaseFile(const std::string& extension) const
    {
        return folder / ("river_reach/river_reach_Case-2/river_reach" + extension);
    }
    const CWHStructuredMesh& Mesh() { return *view->CaseManager()->m_mesh; }

    // The family's files written and loaded as the case loads them; the text loaded.
    std::string Load(const Family& family, const r::NodeTypes& nodes)
    {
        family.write(nodes, [&](const std::string& extension, const std::string& text) { Write(CaseFile(extension), text); });
        Command(kCaseLoad);
        family.load(*view, orva::Widen(CaseFile(family.file)));
        EXPECT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        seams.messageBox.Clear();
        return Read(family.file);
    }
    // "Save Changes to a New Run", answered Yes; the new case's text of the family.
    std::string SaveToANewRun(const Family& family)
    {
        seams.messageBox.QueueAnswer(orva::kAnswerYes);
        Command(kSaveChangesToNewRun);
        for (const auto& call : seams.messageBox.Calls())
            EXPECT_EQ(call.text.find(L"Fail to write"), std::wstring::npos) << orva::Narrow(call.text);
        seams.messageBox.Clear();
        std::ifstream in(NewCaseFile(family.file), std::ios::binary);
        EXPECT_TRUE(in.good()) << NewCaseFile(family.file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Within the resolution of the writer's number format.
    static void ExpectNear(double saved, double expected, bool relative, const std::string& where)
    {
        const double resolution = relative ? 5e-6 * std::abs(expected) + 1e-12 : 5.1e-9;
        EXPECT_NEAR(saved, expected, resolution) << where;
    }
};

std::string Where(int i, int j, std::size_t place)
{
    return "node (" + std::to_string(i) + ", " + std::to_string(j) + "), number " + std::to_string(place);
}

}

using saved_results::Edit;
using saved_results::Families;
using saved_results::SavedResultsTest;

TEST_P(SavedResultsTest, EveryRecordOfEveryNodeIsSavedAsLoaded)
{
    const auto [index, edit] = GetParam();
    const saved_results::Family family = Families()[index];
    const orva::test::results::NodeTypes nodes = MeshNodeTypes();
    const std::string loaded = Load(family, nodes);
    const int I = nodes.ni, J = nodes.nj;
    // The line the I-line tool inserts in cell (I / 2, J / 2) and its place between its
    // neighbours, from the mesh it made.
    const int line = I / 2 + 1;
    std::vector<double> ratio(static_cast<std::size_t>(J), 0.0);
    if (edit == Edit::Values) {
        // The whole domain's bed roughness doubled.
        ShowVariable(L"Bed Roughness");
        orva::ScriptedDialog<CInputValueModel> user([](CInputValueModel& m) {
            m.m_operator = 2;
            m.m_value = 2;
            return orva::kDialogOk;
        });
        Command(saved_results::kWholeDomain);
        ASSERT_EQ(user.Runs(), 1);
    } else {
        Command(saved_results::kAddILine);
        ClickCell(I / 2, J / 2);
        ASSERT_EQ(Mesh().GetI(), I + 1);
        for (int j = 0; j < J; ++j) {
            const CWHMeshNode &a = *Mesh().GetNode(line - 1, j), &m = *Mesh().GetNode(line, j),
                              &b = *Mesh().GetNode(line + 1, j);
            ratio[static_cast<std::size_t>(j)] = std::hypot(m.m_x - a.m_x, m.m_y - a.m_y) / std::hypot(b.m_x - a.m_x, b.m_y - a.m_y);
            ASSERT_GT(ratio[static_cast<std::size_t>(j)], 0.0);
            ASSERT_LT(ratio[static_cast<std::size_t>(j)], 1.0);
        }
    }
    ASSERT_GT(view->m_editRecordCount, 0);
    const orva::test::results::NodeTypes edited = MeshNodeTypes();
    const std::string saved = SaveToANewRun(family);

    orva::test::results::ResultRecords before, after;
    std::string error;
    ASSERT_TRUE(family.read(loaded, nodes, before, error)) << error;
    ASSERT_TRUE(family.read(saved, edited, after, error)) << error;
    ASSERT_EQ(after.header.size(), before.header.size());
    for (std::size_t h = 0; h < before.header.size(); ++h)
        ExpectNear(after.header[h], before.header[h], family.relative, "header number " + std::to_string(h));
    // The records loaded by node, and the saved ones walked over the edited mesh.
    std::vector<const std::vector<double>*> at(static_cast<std::size_t>(I * J), nullptr);
    std::size_t record = 0;
    for (int j = 0; j < J; ++j)
        for (int i = 0; i < I; ++i)
            if (nodes.IsRecord(i, j))
                at[static_cast<std::size_t>(i + j * I)] = &before.nodes[record++];
    record = 0;
    for (int j = 0; j < edited.nj; ++j)
        for (int i = 0; i < edited.ni; ++i) {
            if (!edited.IsRecord(i, j))
                continue;
            const std::vector<double>& got = after.nodes[record++];
            const bool inserted = edit == Edit::InsertedILine && i == line;
            const int from = edit == Edit::InsertedILine && i > line ? i - 1 : i;
            const std::vector<double>* a = at[static_cast<std::size_t>((inserted ? line - 1 : from) + j * I)];
            const std::vector<double>* b = inserted ? at[static_cast<std::size_t>(line + j * I)] : a;
            ASSERT_TRUE(a && b) << "node (" << i << ", " << j << ") had no record";
            ASSERT_EQ(got.size(), a->size());
            const double t = inserted ? ratio[static_cast<std::size_t>(j)] : 0.0;
            for (std::size_t v = 0; v < got.size(); ++v)
                ExpectNear(got[v], (*a)[v] + t * ((*b)[v] - (*a)[v]), family.relative, saved_results::Where(i, j, v));
            if (HasFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Families, SavedResultsTest,
                         testing::Combine(testing::Range<std::size_t>(0, Families().size()),
                                          testing::Values(Edit::Values, Edit::InsertedILine)),
                         [](const testing::TestParamInfo<std::tuple<std::size_t, Edit>>& info) {
                             std::string name = Families()[std::get<0>(info.param)].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(info.param) == Edit::Values ? "_ValueEdit" : "_InsertedILine");
                         });
