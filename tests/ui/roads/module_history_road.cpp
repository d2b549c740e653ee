// The road of the modules' histories on a copy of the example through the real frame: a
// water-quality, a chemical, a wave, a coastal-sediment, a sediment and a bank-erosion
// history of the run, each a known function of node and frame, opened from the
// Visualization menu one after another while the player stays open, most while an initial
// condition or another module's variable is shown, which gives way to the history's own
// default at its first frame's time. After every open the variable tree highlights the
// variable drawn, the view draws the history's first frame at once, and the player's Min
// and Max span what the legend spans, that history's values and not the one's before; the
// bank-erosion history moves the mesh to its first frame's banks at open, as every later
// frame does. A history of another file refused changes nothing on the screen: the one
// open plays on. The open history's own file replaced by another mesh's is refused too,
// and then that history closes with its player, said with the file's name. No command or
// frame writes a file of the case folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "datastore/scalar_field.h"
#include "datastore/structured_mesh.h"
#include "playback/module_history_files.h"
#include "tests/ui/roads/road_run.h"
#include "tests/ui/roads/road_shown.h"

namespace r = orva::test::results;

namespace {

constexpr int kFrames = 3, kMinBox = 1329, kMaxBox = 1330, kWaterQualityHistoryFile = 33020, kChemicalHistoryFile = 33031,
              kWaveHistoryFile = 33128, kCoastSedimentHistoryFile = 33166, kBankHistoryFile = 33012,
              kSedimentHistoryFile = 32781, kFlowHistoryFile = 32777, kWaterQualityEditor = 33021, kChemicalEditor = 33030,
              kWaveEditor = 33129, kCoastSedimentEditor = 33169, kSedimentEditor = 32782;

class ModuleHistoryRoad : public ShownDataChecks<RoadRunTest> {
protected:
    // A menu command or a player's tool as the user gives it: opening, playing or refusing
    // a history writes no file of any case folder or run copy.
    void Command(int id)
    {
        const orva::test::FileHashes files = CaseFiles();
        ShownDataChecks::Command(id);
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "command " << id;
    }
    void Tool(int id)
    {
        const orva::test::FileHashes files = CaseFiles();
        ShownDataChecks::Tool(id);
        EXPECT_EQ(orva::test::ChangedFiles(files, CaseFiles()), std::vector<std::string>{}) << "tool " << id;
    }
    using Value = std::function<double(int frame, int i, int j)>;
    double BoxNumber(int id) { return std::atof(Box(id).c_str()); }

    // The range of value(frame, i, j) over the record nodes and every frame: the player's
    // "Global" range, which a new player starts in.
    std::pair<double, double> HistoryRange(const Value& value)
    {
        const r::NodeTypes nodes = MeshNodeTypes();
        double lo = 1e300, hi = -1e300;
        for (int f = 1; f <= kFrames; ++f)
            for (int j = 0; j < nodes.nj; ++j)
                for (int i = 0; i < nodes.ni; ++i)
                    if (nodes.IsRecord(i, j)) {
                        lo = std::min(lo, value(f, i, j));
                        hi = std::max(hi, value(f, i, j));
                    }
        return {lo, hi};
    }

    // The history command `command` opened on `frames` frames: the view draws the variable
    // the tree highlights, its values those of `value` at the record nodes (none given: not
    // checked), and the legend and the player's Min and Max span them.
    // `firstTime` (seconds): the time of the history's first frame, which the time text
    // shows.
    void ExpectOpened(int command, const std::wstring& variable, const Value& value, double firstTime,
                      bool fromZero = false)
    {
        Command(command);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        EXPECT_TRUE(view->HistoryPlayer()->IsShown());
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetMax(), kFrames);
        EXPECT_EQ(view->HistoryPlayer()->Slider()->GetValue(), 1);
        ExpectDrawn(variable, value, 1, fromZero);
        EXPECT_EQ(Title(1), TimeTitle(firstTime));
    }
    // The view draws `variable` at frame `frame`, highlighted, the legend and the player's
    // Min and Max spanning the history's range of it.
    void ExpectDrawn(const std::wstring& variable, const Value& value, int frame, bool fromZero = false)
    {
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, variable) << s;
        EXPECT_EQ(view->Global().m_scalarVariable, variable);
        EXPECT_EQ(s.title.rfind(variable, 0), 0u) << s;
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), variable);
        CGLStructuredMeshPlane* plane = view->m_renderer->CurrentPlane();
        ASSERT_NE(plane, nullptr);
        ASSERT_EQ(plane->m_values, view->m_displayedField->GetValues());
        const r::NodeTypes nodes = MeshNodeTypes();
        for (int j = 0; j < nodes.nj; j += 9)
            for (int i = 0; i < nodes.ni; i += 4) {
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(Shown(i, j), value(frame, i, j), 1e-5) << i << " " << j;
                }
            }
        auto [lo, hi] = HistoryRange(value);
        if (fromZero) {
            lo = std::min(lo, 0.0);
            hi = std::max(hi, 0.0);
        }
        EXPECT_NEAR(s.legendMin, lo, 1e-5) << s;
        EXPECT_NEAR(s.legendMax, hi, 1e-5) << s;
        EXPECT_NEAR(BoxNumber(kMinBox), lo, 1e-3 * std::max(1.0, std::abs(lo))) << Box(kMinBox);
        EXPECT_NEAR(BoxNumber(kMaxBox), hi, 1e-3 * std::max(1.0, std::abs(hi))) << Box(kMaxBox);
    }
    // The open history's own file replaced by `write`'s for another mesh and opened again
    // by `command`: refused (told `told`), and then that history closes with its player
    // (road_shown.h), its tree group `group` gone; its editor command (0: one always
    // offered) goes off.
    void ExpectOwnFileClosed(const std::string& path, int command, int editor, const std::wstring& group,
                             const std::function<void(const std::string&)>& write,
                             const std::wstring& told = L"holds no whole frame for the current mesh.")
    {
        ASSERT_TRUE(editor == 0 || Enabled(editor));
        ExpectOwnHistoryClosed(path, [&] { Command(command); }, write, group, told);
        if (editor != 0) {
            EXPECT_FALSE(Enabled(editor));
        }
    }
};

}

TEST_F(ModuleHistoryRoad, EveryModuleHistoryOpensOnItsFirstFrameWithItsOwnRange)
{
    const r::NodeTypes nodes = MeshNodeTypes();

    auto otherWaterQuality = [&](const std::string& path) {
        r::WaterQuality other;
        other.nodes = r::NodeTypes::Uniform(4, 5);
        other.values = [](int, int, int, int) { return 1.0; };
        r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
    };
    Step("a water-quality history made for another mesh, refused while the run's final water surface is shown", [&] {
        // The case's water-quality options simulate all eight constituents (the eutrophication
        // cycle, option 7), read when the project opens.
        std::ofstream(CaseFile(".wq_opt"), std::ios::binary) << "2\t1\t0\t0\t0\t7\t0\n1\n0\t0\t0\n";
        RestartAndOpen(wxSize(1200, 900), true);
        ShowVariable(L"Water Surface");
        // No flow history is open yet: the refused file opens none beside it.
        RefuseRewrittenHistory(CaseFile(".wq_his"), [&] { Command(kWaterQualityHistoryFile); }, otherWaterQuality);
        for (int j = 0; j < nodes.nj; j += 9)
            for (int i = 0; i < nodes.ni; i += 4)
                if (nodes.IsRecord(i, j)) {
                    ASSERT_NEAR(Shown(i, j), SurfaceAt(kRunFrames, i, j), 1e-4) << i << " " << j;
                }
    });
    r::WaterQuality wq;
    wq.nodes = nodes;
    wq.values = [](int f, int i, int, int c) { return 2.0 + c + 0.5 * f + 0.01 * i; };
    const Value ammonia = [](int f, int i, int) { return 2.0 + 1 + 0.5 * f + 0.01 * i; };
    Step("a water-quality history opened while the initial bed is shown: its first constituent", [&] {
        ShowVariable(L"Initial Bed Elevation");
        r::WriteFrames(CaseFile(".wq_his"), kFrames, [&](int f) { return wq.Frame(f); });
        ExpectOpened(kWaterQualityHistoryFile, L"Ammonia Nitrogen (NH3)", ammonia, wq.time(1));
    });
    Step("its next frame", [&] {
        Tool(kNext);
        ExpectDrawn(L"Ammonia Nitrogen (NH3)", ammonia, 2);
        EXPECT_EQ(Title(1), TimeTitle(wq.time(2)));
    });
    Step("the water-quality history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".wq_his"), kWaterQualityHistoryFile, kWaterQualityEditor,
                            L"Water Quality History Results", otherWaterQuality);
    });
    Step("the water-quality history written again and opened over the flow variable shown", [&] {
        r::WriteFrames(CaseFile(".wq_his"), kFrames, [&](int f) { return wq.Frame(f); });
        ExpectOpened(kWaterQualityHistoryFile, L"Ammonia Nitrogen (NH3)", ammonia, wq.time(1));
        Tool(kNext);
        ExpectDrawn(L"Ammonia Nitrogen (NH3)", ammonia, 2);
    });

    Step("the flow history emptied, from the menu: told, the water-quality history plays on", [&] {
        const Seen before = Now();
        const std::vector<unsigned char> picture = SettledPixels();
        std::ofstream(CaseFile(".his"), std::ios::binary | std::ios::trunc).flush();
        Command(kFlowHistoryFile);
        ExpectOneMessage(L"Flow history file is empty.");
        ExpectUnchanged(before, picture);
        WriteRunFiles();
    });

    r::Chemical ch;
    ch.nodes = nodes;
    ch.values = [](int f, int i, int) {
        r::ChemicalNode n;
        n.number = i;
        n.concentration = 6.0 + f + 0.01 * i;
        n.layers = {{1, 0.5, 0.5, 3, 0}};
        return n;
    };
    const Value concentration = [](int f, int i, int) { return 6.0 + f + 0.01 * i; };
    Step("a chemical history opened while the initial bed is shown: its concentration in the water", [&] {
        r::WriteFrames(CaseFile(".ch_his"), kFrames, [&](int f) { return ch.Frame(f); });
        ShowVariable(L"Initial Bed Elevation");
        // The chemical ranges start from 0, as the chemical reader gives every range.
        ExpectOpened(kChemicalHistoryFile, L"Concentration in mg/l (water)", concentration, ch.time(1), true);
        Tool(kNext);
        ExpectDrawn(L"Concentration in mg/l (water)", concentration, 2, true);
    });
    Step("the chemical history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".ch_his"), kChemicalHistoryFile, kChemicalEditor, L"Chemical History Results",
                            [&](const std::string& path) {
                                r::Chemical other = ch;
                                other.nodes = r::NodeTypes::Uniform(4, 5);
                                r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
                            },
                            L"does not fit the current mesh");
        r::WriteFrames(CaseFile(".ch_his"), kFrames, [&](int f) { return ch.Frame(f); });
        ExpectOpened(kChemicalHistoryFile, L"Concentration in mg/l (water)", concentration, ch.time(1), true);
    });

    r::ComponentResults waves;
    waves.nodes = nodes;
    waves.values = [](int f, int i, int) {
        r::ComponentValues v;
        v.x = 0.3f * float(f) + 0.01f * float(i);
        v.y = 0.4f * float(f);
        v.third = 5.0f + float(f);
        return v;
    };
    Step("a coastal-sediment history made for another mesh, refused before any wave is loaded", [&] {
        std::ofstream(CaseFile(".wave_mdw"), std::ios::binary) << waves.ResultText();
        ASSERT_EQ(view->Global().m_waveResultState, 0);
        RefuseRewrittenHistory(CaseFile(".sed_his"), [&] { Command(kCoastSedimentHistoryFile); },
                               [&](const std::string& path) {
                                   r::ComponentResults other = waves;
                                   other.nodes = r::NodeTypes::Uniform(4, 5);
                                   r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
                               });
        EXPECT_EQ(view->Global().m_waveResultState, 0);
    });
    const Value height = [](int f, int i, int) { return std::hypot(0.3 * f + 0.01 * i, 0.4 * f); };
    Step("a wave history opened while a water-quality constituent is shown: its wave height", [&] {
        r::WriteFrames(CaseFile(".wave_his"), kFrames, [&](int f) { return waves.Frame(f); });
        std::ofstream(CaseFile(".wave_mdw"), std::ios::binary) << waves.ResultText();
        ShowVariable(L"Ammonia Nitrogen (NH3)");
        ExpectOpened(kWaveHistoryFile, L"Significant Wave Height", height, waves.header(1).time);
        Tool(kNext);
        ExpectDrawn(L"Significant Wave Height", height, 2);
    });
    Step("the wave history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".wave_his"), kWaveHistoryFile, kWaveEditor, L"Wave History Results",
                            [&](const std::string& path) {
                                r::ComponentResults other = waves;
                                other.nodes = r::NodeTypes::Uniform(4, 5);
                                r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
                            });
        r::WriteFrames(CaseFile(".wave_his"), kFrames, [&](int f) { return waves.Frame(f); });
        ExpectOpened(kWaveHistoryFile, L"Significant Wave Height", height, waves.header(1).time);
    });

    r::ComponentResults coast = waves;
    coast.values = [](int f, int i, int) {
        r::ComponentValues v;
        v.x = 0.01f * float(f);
        v.y = 0.02f;
        v.third = -0.1f * float(f) + 0.001f * float(i);
        return v;
    };
    const Value bedChanges = [](int f, int i, int) { return -0.1 * f + 0.001 * i; };
    Step("a coastal-sediment history opened while the wave height is shown: its bed changes", [&] {
        r::WriteFrames(CaseFile(".sed_his"), kFrames, [&](int f) { return coast.Frame(f); });
        ShowVariable(L"Significant Wave Height");
        ExpectOpened(kCoastSedimentHistoryFile, L"Bed Changes", bedChanges, coast.header(1).time);
        Tool(kNext);
        ExpectDrawn(L"Bed Changes", bedChanges, 2);
    });
    Step("the coastal-sediment history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".sed_his"), kCoastSedimentHistoryFile, kCoastSedimentEditor,
                            L"Coast Sediment History Results", [&](const std::string& path) {
                                r::ComponentResults other = coast;
                                other.nodes = r::NodeTypes::Uniform(4, 5);
                                r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
                            });
        r::WriteFrames(CaseFile(".sed_his"), kFrames, [&](int f) { return coast.Frame(f); });
        ShowVariable(L"Initial Bed Elevation");
        ExpectOpened(kCoastSedimentHistoryFile, L"Bed Changes", bedChanges, coast.header(1).time);
    });

    // The run's sediment history (bed load and suspended load, the case's two size classes)
    // beside its flow history, whose frame times pair its frames.
    r::Sediment sediment;
    sediment.nodes = nodes;
    sediment.window = r::Window::Whole(nodes);
    sediment.time = [](int f) { return kFrameSeconds * f; };
    sediment.values = [](int f, int i, int) {
        r::SedimentValues v;
        v.composition = {0.4, 0.6};
        v.bedChange = -0.02 * f + 0.002 * i;
        v.suspended = 0.3 * f;
        return v;
    };
    const Value bedChange = [](int f, int i, int) { return -0.02 * f + 0.002 * i; };
    Step("a sediment history", [&] {
        std::ofstream(CaseFile(".bed"), std::ios::binary) << r::BedFileText(nodes, 2, 3, {0.5, 0.5});
        r::WriteFrames(CaseFile(".sed"), kFrames, [&](int f) { return sediment.Frame(f); });
        ShowVariable(L"Initial Bed Elevation");
        Command(kSedimentHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ASSERT_NE(view->HistoryPlayer(), nullptr);
        // The family's default, at the first frame's time.
        const Seen s = Now();
        EXPECT_EQ(s.highlighted, L"Bed Elevation") << s;
        EXPECT_EQ(s.title.rfind(L"Bed Elevation", 0), 0u) << s;
        EXPECT_EQ(Title(1), TimeTitle(sediment.time(1)));
        ShowVariable(L"Bed Change");
        ExpectDrawn(L"Bed Change", bedChange, 1);
        Tool(kNext);
        ExpectDrawn(L"Bed Change", bedChange, 2);
    });
    Step("the sediment history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".sed"), kSedimentHistoryFile, kSedimentEditor, L"Sediment History Results",
                            [&](const std::string& path) {
                                r::Sediment other = sediment;
                                other.nodes = r::NodeTypes::Uniform(4, 5);
                                other.window = r::Window::Whole(other.nodes);
                                r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
                            });
        r::WriteFrames(CaseFile(".sed"), kFrames, [&](int f) { return sediment.Frame(f); });
    });

    r::BankHistory bank;
    bank.nodes = nodes;
    bank.values = [](int f, int i, int) {
        return r::FlowValues{0.1f, 0, 0, 101.0f + float(f) + 0.01f * float(i), 100.0f, 0, 0, 0};
    };
    bank.moved = [this](int f, int i, int j) {
        return std::pair<float, float>{static_cast<float>(Node(i, j).m_x) + float(f), static_cast<float>(Node(i, j).m_y)};
    };
    const Value surface = [](int f, int i, int) { return 101.0 + f + 0.01 * i; };
    const double x0 = Node(5, 7).m_x;
    auto rewriteBank = [&](const std::string& path) {
        r::BankHistory other = bank;
        other.nodes = r::NodeTypes::Uniform(4, 5);
        r::WriteFrames(path, kFrames, [&](int f) { return other.Frame(f); });
    };
    Step("a bank-erosion history: the first frame's banks at once", [&] {
        r::WriteFrames(CaseFile(".geo_his"), kFrames, [&](int f) { return bank.Frame(f); });
        ExpectOpened(kBankHistoryFile, L"Water Surface", surface, bank.header(1).time);
        EXPECT_EQ(Title(0), L"Water Surface (m)");
        EXPECT_NEAR(Node(5, 7).m_x, x0 + 1, 1e-3) << "the mesh stands on the first frame's banks";
        Tool(kNext);
        EXPECT_NEAR(Node(5, 7).m_x, x0 + 2, 1e-3);
        ExpectDrawn(L"Water Surface", surface, 2);
    });
    Step("the bank-erosion history rewritten for another mesh: refused, it closes with its player", [&] {
        ExpectOwnFileClosed(CaseFile(".geo_his"), kBankHistoryFile, 0, L"Flow History Results", rewriteBank, kBankHistoryUnfit);
        // Its banks are drawn no more.
        EXPECT_EQ(view->m_renderer->m_showNegativePlanes, 0);
        EXPECT_NEAR(Node(5, 7).m_x, x0 + 2, 1e-3);
    });
    Step("the flow history, then a bank-erosion history refused: the flow frames leave the banks where they are", [&] {
        r::WriteFrames(CaseFile(".geo_his"), kFrames, [&](int f) { return bank.Frame(f); });
        Command(kFlowHistoryFile);
        ASSERT_TRUE(seams.messageBox.Calls().empty()) << orva::Narrow(seams.messageBox.Calls()[0].text);
        ShowVariable(L"Water Depth");
        RefuseRewrittenHistory(CaseFile(".geo_his"), [&] { Command(kBankHistoryFile); }, rewriteBank, kBankHistoryUnfit);
        Tool(kNext);
        EXPECT_NEAR(Node(5, 7).m_x, x0 + 2, 1e-3) << "a flow frame moved the mesh to a bank-erosion frame's banks";
        ASSERT_NE(view->m_displayedField, nullptr);
        EXPECT_EQ(view->m_displayedField->GetName(), L"Water Depth");
        EXPECT_EQ(Title(1), TimeTitle(2 * kFrameSeconds));
    });
}
