// Every box of the parameter sheets whose value is stored as a whole number, through the
// real sheet opened by its command: a number an int cannot hold, typed and OK pressed, is
// refused in the range words, the sheet stays open and no file of the project changes;
// the box that takes any number and stores it truncated takes 2.5 as 2.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "parameters/parameter_sheet_logic.h"
#include "parameters/parameter_sheet_request.h"
#include "parameters/ui/ps_set_parameters.h"
#include "platform/data_exchange.h"
#include "platform/dialog_seam.h"
#include "tests/support/folder_hashes.h"
#include "tests/ui/dialog_controls.h"
#include "tests/ui/example_view.h"

// Named: the ui tests are compiled in batches, where another file's names are beside these.
namespace whole_number_boxes {

constexpr int kSetFlowParameters = 32903, kSetSedimentParameters = 32910, kSetWaterQualityParameters = 33017,
              kSetCoastalParameters = 33125;

enum class Kind { Integer, RangedInteger, Truncated };

struct Box {
    const char* name;
    int command;
    ParameterPage page;
    int id;
    Kind kind;
    int minimum = 0, maximum = 0;  // a ranged box's range
    // What the user sets first on the page so that the box takes input: a check box ticked
    // or a radio button chosen (state 1), or a choice's position; 0: nothing.
    int firstControl = 0, firstState = 0;
};

// Left out: the boxes no user can type into (shown, always disabled): the chemical history
// interval (1320), the cohesive bed layers (1344), the tidal check node (1677, 1678) and the
// 3D base and fixed levels (1416, 1417); and those that take input only after another
// page's settings: the boundary table's data sets and classes (1100, 1099, after the size
// classes) and the water-quality profile and sediment ordinates (1289, 1290, after the
// simulation options).


const Box kBoxes[] = {
    {"Intermediate Results", kSetFlowParameters, ParameterPage::SimulationParameters, 1133, Kind::Integer},
    {"Screen Output", kSetFlowParameters, ParameterPage::SimulationParameters, 1134, Kind::Integer},
    {"Monitor Points", kSetFlowParameters, ParameterPage::SimulationParameters, 1135, Kind::Integer},
    {"Quasi-Steady Steps", kSetFlowParameters, ParameterPage::SimulationParameters, 1344, Kind::Integer, 0, 0, 1343, 1},
    {"History File", kSetFlowParameters, ParameterPage::SimulationParameters, 1791, Kind::Truncated},
    {"Wind ordinates", kSetFlowParameters, ParameterPage::WindAndRain, 1337, Kind::RangedInteger, 0, 1000000, 1330, 1},
    {"Rain ordinates", kSetFlowParameters, ParameterPage::WindAndRain, 1976, Kind::RangedInteger, 0, 1000000},
    {"Bed layers", kSetSedimentParameters, ParameterPage::SedimentSizeClasses, 1622, Kind::Integer},
    {"Time adjustment", kSetSedimentParameters, ParameterPage::Sediment, 1161, Kind::Integer, 0, 0, 1491, 1},
    {"Bank history interval", kSetSedimentParameters, ParameterPage::BankErosion, 1240, Kind::Integer},
    {"Water-quality frames", kSetWaterQualityParameters, ParameterPage::WqSimulationOptions, 1402, Kind::Integer},
    {"Constants ordinates", kSetWaterQualityParameters, ParameterPage::WqConstants, 1261, Kind::RangedInteger, 0,
     1000000},
    {"Climate ordinates", kSetWaterQualityParameters, ParameterPage::WqClimateTemperature, 1284, Kind::RangedInteger, 0,
     1000000},
    {"Temperature ordinates", kSetWaterQualityParameters, ParameterPage::WqClimateTemperature, 1289,
     Kind::RangedInteger, 0, 1000000},
    {"Bed ordinates", kSetWaterQualityParameters, ParameterPage::WqProfiles, 1291, Kind::RangedInteger, 0, 1000000},
    {"Current start line", kSetCoastalParameters, ParameterPage::CoastTidal, 1654, Kind::Integer},
    {"Tidal iterations", kSetCoastalParameters, ParameterPage::CoastTidal, 1657, Kind::Integer},
    {"Tidal constituents", kSetCoastalParameters, ParameterPage::CoastTidal, 1664, Kind::RangedInteger, 1, 20, 1646, 0},
    {"Last period interval", kSetCoastalParameters, ParameterPage::CoastTidal, 1671, Kind::Integer},
    {"Onshore line", kSetCoastalParameters, ParameterPage::CoastWave, 1690, Kind::Integer},
    {"Direction bins", kSetCoastalParameters, ParameterPage::CoastWave, 1691, Kind::Integer},
    {"Frequency bins", kSetCoastalParameters, ParameterPage::CoastWave, 1692, Kind::Integer},
    {"Structure types", kSetCoastalParameters, ParameterPage::CoastWave, 1702, Kind::RangedInteger, 1, 8},
};

// The 3D kind's flow sheet, with its own page.
const Box kThreeDBoxes[] = {
    {"3D iterations", kSetFlowParameters, ParameterPage::ThreeDParameters, 1412, Kind::Integer},
    {"History File (3D)", kSetFlowParameters, ParameterPage::SimulationParameters, 1791, Kind::Truncated},
};

std::wstring Refusal(const Box& box)
{
    switch (box.kind) {
    case Kind::RangedInteger: return orva::IntegerRangeMessage(box.minimum, box.maximum);
    case Kind::Integer: return orva::IntegerRangeMessage(INT_MIN, INT_MAX);
    case Kind::Truncated: break;
    }
    return orva::NumberRangeMessage(INT_MIN, INT_MAX);
}

class WholeNumberBoxesTest : public ExampleViewTest {
protected:
    static void PressOk(wxWindow& sheet)
    {
        orva::test::Press(&sheet, wxID_OK);
        orva::test::PumpEvents(2);
    }
    // A check box, radio button or choice of the page set as the user sets it, with its event.
    static void SetFirst(wxWindow& page, int id, int state)
    {
        wxWindow* control = page.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event;
        if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
            check->SetValue(state != 0);
            event.SetEventType(wxEVT_CHECKBOX);
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
            radio->SetValue(true);
            event.SetEventType(wxEVT_RADIOBUTTON);
        } else if (auto* choice = dynamic_cast<wxChoice*>(control)) {
            choice->SetSelection(state);
            event.SetEventType(wxEVT_CHOICE);
        } else {
            FAIL() << id << " is no check box, radio button or choice";
        }
        event.SetId(id);
        event.SetEventObject(control);
        event.SetInt(state);
        control->ProcessWindowEvent(event);
        orva::test::PumpEvents(1);
    }
    bool Messaged(const std::wstring& text) const
    {
        for (const auto& call : seams.messageBox.Calls())
            if (call.text == text)
                return true;
        return false;
    }
    // The box's sheet opened by its command; each number an int cannot hold typed and OK
    // pressed: refused, the sheet open, no file changed. Then `last` typed and OK pressed
    // (empty: the sheet cancelled).
    void RefuseWhatNoIntHolds(const Box& box, const char* last = nullptr)
    {
        SCOPED_TRACE(box.name);
        const orva::test::FileHashes before = orva::test::HashFilesUnder(folder / "river_reach");
        int runs = 0;
        orva::ScriptedDialog<ParameterSheetRequest> user([&](ParameterSheetRequest& request) {
            ++runs;
            int mode = request.mode, kind = request.modelKind;
            auto* sheet = new CPSSetParameters(request.caption, request.caseName, &mode, request.record, &kind);
            sheet->Show();
            orva::test::PumpEvents();
            const int index = sheet->Logic().IndexOf(box.page);
            EXPECT_GE(index, 0);
            EXPECT_TRUE(sheet->SetActivePage(index));
            orva::test::PumpEvents(1);
            wxWindow* page = sheet->Page(index);
            if (box.firstControl)
                SetFirst(*page, box.firstControl, box.firstState);
            auto* edit = dynamic_cast<wxTextCtrl*>(page->FindWindow(box.id));
            EXPECT_NE(edit, nullptr);
            int result = orva::kDialogCancel;
            if (edit) {
                EXPECT_TRUE(edit->IsEnabled()) << "a box the user can type into";
                for (const char* text : {"3000000000", "-3000000000", "2147483648", "1e10", "1e308"}) {
                    seams.messageBox.Clear();
                    edit->SetValue(text);
                    orva::test::PumpEvents(1);
                    PressOk(*sheet);
                    EXPECT_TRUE(sheet->IsShown()) << text;
                    EXPECT_TRUE(Messaged(Refusal(box))) << text << ": "
                                                        << (seams.messageBox.Calls().empty()
                                                                ? std::string("no message")
                                                                : orva::Narrow(seams.messageBox.Calls().back().text));
                    EXPECT_TRUE(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")).empty())
                        << text;
                }
                if (last) {
                    seams.messageBox.Clear();
                    edit->SetValue(last);
                    PressOk(*sheet);
                    EXPECT_FALSE(sheet->IsShown()) << last;
                    result = sheet->GetReturnCode() == wxID_OK ? orva::kDialogOk : orva::kDialogCancel;
                }
            }
            sheet->Destroy();
            orva::test::PumpEvents(1);
            return result;
        });
        Command(box.command);
        EXPECT_EQ(runs, 1) << "the command opens the sheet";
        if (!last) {
            EXPECT_EQ(orva::test::ChangedFiles(before, orva::test::HashFilesUnder(folder / "river_reach")),
                      std::vector<std::string>{});
        }
    }
    // Line `n` (1-based) of a file of the case.
    std::string Line(const std::string& extension, int n)
    {
        std::ifstream in(CaseFile(extension));
        std::string line;
        for (int k = 0; k < n && std::getline(in, line); ++k) {
        }
        return line;
    }
};

}

using whole_number_boxes::WholeNumberBoxesTest;

TEST_F(WholeNumberBoxesTest, EveryWholeNumberBoxRefusesWhatAnIntCannotHold)
{
    // The water-quality sheet wants the flow history it is run on.
    std::ofstream(CaseFile(".his"), std::ios::binary) << "short";
    for (const whole_number_boxes::Box& box : whole_number_boxes::kBoxes)
        RefuseWhatNoIntHolds(box);

    // "History File" takes a fraction as its whole part.
    RefuseWhatNoIntHolds(whole_number_boxes::kBoxes[4], "2.5");
    const std::string line = Line(".flw_pmt", 10);
    EXPECT_EQ(line.substr(0, line.find('\t')), "2") << line;

    MakeThreeDimensional();
    for (const whole_number_boxes::Box& box : whole_number_boxes::kThreeDBoxes)
        RefuseWhatNoIntHolds(box);
}
