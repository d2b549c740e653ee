/*
 * Prepares the launch of a simulation run: the run types on offer, the earlier results to start
 * from, the control text, the record of the run, the copies of its parameter files and the command
 * words. The option code of the chosen run type ties the parts together, as it picks the run
 * label, goes into the control text and is stored with the run. Run labels such as "3(1)" link
 * runs to files: RunLabel forms them, MakeRunCopies puts them into file names and ListResults
 * reads them back from such names. The functions keep no state between calls; RecordRun changes
 * the run set it is given.
 */
#include "project/run_launch.h"

#include <cstdlib>

#include "datastore/run_table.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text_reader.h"

namespace run_launch {

namespace {

// A result file's time is its first number; this much of the head always holds it.
constexpr std::size_t kResultHeadBytes = 256;

const wchar_t* const kNoFlowResults = L"No Flow Results are available !\n Please run a flow simulation from rest first!";

}

// Run 3 started from run 1 gives "3(1)".
std::wstring RunLabel(int run, int source)
{
    return std::to_wstring(run) + L"(" + std::to_wstring(source) + L")";
}

// Stops at the first character that is not a digit, so "12)" gives 12 and text without a leading
// digit gives 0.
int LeadingNumber(const std::wstring& text)
{
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        // Capping inside the loop keeps a long row of digits from overflowing; the result always
        // fits an int.
        if (value > 1000000000)
            return 1000000000;
    }
    return static_cast<int>(value);
}

// Option codes are not unique in this table: 5 and 24 both appear twice, with different needs. A
// row therefore has to be told by its position or text, not by its code. The returned lists are
// static, so references to them stay valid.
const std::vector<RunType>& RunTypes(int modelKind)
{
    static const std::vector<RunType> all = {
        {L"Start Flow Simulation from Rest", 1, FlowList::Off, false, Needs::Nothing, true},
        {L"Continue Flow Simulation from a Selected Flow Field", 2, FlowList::Listed2D, false, Needs::FlowResult, false},
        {L"Start Sediment Transport Simulation from a Selected Flow Field", 5, FlowList::Listed2D, false, Needs::FlowResult, false},
        {L"Start Sediment Transport Simulation from a Flow History Result", 5, FlowList::Off, false, Needs::FlowHistory, true},
        {L"Continue Sediment Transport Simulation from a Selected Sediment Result", 4, FlowList::Off, true, Needs::SedimentResult, false},
        {L"Start Bank Erosion Simulation from a Selected Flow Field", 10, FlowList::Listed2D, false, Needs::FlowResult, false},
        {L"Start Water Quality Simulation from Flow History Result", 8, FlowList::Off, false, Needs::FlowHistoryOnly, true},
        {L"Start Chemical Transport Simulation from Flow Result", 12, FlowList::Listed2D, false, Needs::FlowResult, false},
        {L"Start Levee Closure Simulation from Flow Result", 15, FlowList::Listed2D, false, Needs::FlowResult, false},
        {L"Start 3D Flow Simulation from 2D Flow Result", 21, FlowList::Relisted2D, false, Needs::FlowResult, false},
        {L"Continue 3D Flow Simulation from 3D Flow Result", 22, FlowList::Listed3D, false, Needs::Flow3DResult, false},
        {L"Continue 3D Sediment Simulation from 3D Flow Result", 24, FlowList::Listed3D, false, Needs::Flow3DResult, false},
        {L"Start 3D Flow Simulation from Flow History", 20, FlowList::Off, false, Needs::RestartHistory, true},
        {L"Start 3D Sediment Simulation from Flow History", 24, FlowList::Off, false, Needs::RestartOrSedimentHistory, true},
        {L"Start 3D Chemical Transport from Flow Result", 0, FlowList::Off, false, Needs::Unavailable, true},
    };
    // The first nine rows are the ones offered for model kinds other than 6. A row added among
    // them pushes the ninth out of this list unless the 9 is changed too.
    static const std::vector<RunType> plain(all.begin(), all.begin() + 9);
    return modelKind == 6 ? all : plain;
}

std::wstring MissingMessage(Needs needs)
{
    switch (needs) {
    case Needs::Nothing:
        return {};
    case Needs::SedimentResult:
        return L"No Sediment Results are available !\n Please run a sediment transport simulation from flow results "
               L"first!";
    case Needs::RestartHistory:
        return L"No Flow History Results are available !";
    case Needs::RestartOrSedimentHistory:
        return L"No Flow History and Sediment History Results are available !";
    case Needs::Unavailable:
        return L"This run type is not available yet.";
    // Takes the needs for a flow result, a 3D flow result and both plain flow history kinds.
    default:
        return kNoFlowResults;
    }
}

// Code 5 is stored as 3 and other codes unchanged. CaseControlText writes the code as it is, so
// the run record and the control text differ for 5.
int StoredOption(int optionCode)
{
    return optionCode == 5 ? 3 : optionCode;
}

// False means that the file could not be opened. A file that opens but does not begin with a
// number gives true with a time of 0, so ListResults still lists it.
bool ReadResultTime(const std::string& path, double& time)
{
    time = 0.0;
    orva::RegularFileInput in(path);
    if (!in)
        return false;
    char head[kResultHeadBytes];
    in.read(head, sizeof head);
    // The view covers just the bytes that were read: a file may be shorter than the buffer, and
    // the rest of the buffer is uninitialised.
    orva::TokenScanner scanner(std::string_view(head, static_cast<std::size_t>(in.gcount())));
    double value = 0.0;
    if (scanner.ReadDouble(value))
        time = value;
    return true;
}

int ReadSizeClassCount(const std::string& sgpPath, bool& opened)
{
    // Tells the two zero results apart: opened is false when the file cannot be read, and true
    // when it holds no leading number or a count of 0.
    opened = false;
    orva::RegularFileInput in(sgpPath);
    opened = static_cast<bool>(in);
    if (!opened)
        return 0;
    char head[64];
    in.read(head, sizeof head);
    orva::TokenScanner scanner(std::string_view(head, static_cast<std::size_t>(in.gcount())));
    int value = 0;
    return scanner.ReadInt(value) ? value : 0;
}

ResultListing ListResults(const std::string& caseFolder, const std::wstring& projectName, const std::string& extension)
{
    ResultListing listing;
    const std::string prefix = orva::Narrow(projectName) + "_Run";
    for (const std::string& name : orva::ListFolder(caseFolder, prefix, extension, orva::ListKind::Files)) {
        // For project "dam" the prefix is "dam_Run", 7 characters, so the cut at 4 leaves
        // "Run-3(1)" and the extension. Dropping the project name first keeps a "Run-" inside that
        // name from being found instead.
        const std::wstring wide = orva::Widen(name.substr(prefix.size() - 3));
        const std::size_t run = wide.find(L"Run-");
        if (run == std::wstring::npos)
            continue;
        // From "3(1)" and the extension, the text before the bracket gives run 3 and the text
        // after it gives source 1. Names without a bracket are skipped.
        const std::wstring label = wide.substr(run + 4);
        const std::size_t open = label.find(L'(');
        if (open == std::wstring::npos)
            continue;
        ResultEntry entry;
        entry.run = LeadingNumber(label.substr(0, open));
        entry.source = LeadingNumber(label.substr(open + 1));
        entry.path = orva::JoinPath(caseFolder, name);
        // Counted before the file is opened, so a result that cannot be read still holds its run
        // number although it is left out of the entries.
        if (entry.run >= listing.highestRun)
            listing.highestRun = entry.run;
        if (!ReadResultTime(entry.path, entry.time))
            continue;
        entry.text = orva::Widen(orva::FormatDefault(entry.time)) + L"s (Run-" + std::to_wstring(entry.run) + L")";
        listing.entries.push_back(std::move(entry));
    }
    return listing;
}

// Matters for text written line by line, as in CaseControlText, where a line break inside a name
// would shift the lines after it. Tabs count as well; empty text has none.
bool HasControlCharacter(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// Returns a reference into labels, which must outlive its use.
const std::wstring& LaunchRunLabel(int optionCode, const RunLabels& labels)
{
    return optionCode == 4 ? labels.runFromSediment : labels.runFromFlow;
}

// The order of the five lines is the format: project name, option code, source, run label, model
// kind. Option 4 takes source and label from the sediment side, other codes from the flow side.
std::string CaseControlText(const std::wstring& projectName, int optionCode, const RunLabels& labels, int modelKind)
{
    const bool sediment = optionCode == 4;
    // Both tests look at the original kind, so 11 becomes 8 and is not then turned into 0 as an 8
    // would be.
    const int kind = modelKind == 8 ? 0 : modelKind == 11 ? 8 : modelKind;
    std::string out;
    out += orva::Narrow(projectName) + "\n";
    out += std::to_string(optionCode) + "\n";
    out += orva::Narrow(sediment ? labels.sedimentSource : labels.flowSource) + "\n";
    out += orva::Narrow(LaunchRunLabel(optionCode, labels)) + "\n";
    out += std::to_string(kind) + "\n";
    return out;
}

CRMRun* RecordRun(CRMRunSet& runs, int runNumber, int optionCode, const std::wstring& sourceNumber)
{
    const std::wstring name = L"Run-" + std::to_wstring(runNumber);
    // A run recorded before under this number is reused and its option and source are overwritten.
    // A new one is looked up again after adding, and null is returned if it is still not found.
    CRMRun* run = runs.FindRunByName(name);
    if (!run) {
        runs.AddRun(runNumber, name);
        run = runs.FindRunByName(name);
    }
    if (!run)
        return nullptr;
    // The case-info file holds runs 1 to the run count by number.
    if (runs.m_runCount < runNumber)
        runs.m_runCount = runNumber;
    // Takes the number before the bracket, so a source of "3(1)" is stored as 3.
    const int source = LeadingNumber(sourceNumber);
    run->SetOption(StoredOption(optionCode));
    run->SetFromFlow(source);
    // A run from a sediment result stores the same source number for flow and for sediment.
    if (optionCode == 4)
        run->SetFromSediment(source);
    return run;
}

// With the stem "dam" and the label "3(1)", "dam.nsg" is copied to "dam_Run-3(1).nsg". Files the
// case does not have are skipped, so a count below five need not mean a failure.
int MakeRunCopies(const std::string& caseStem, const std::wstring& runLabel)
{
    static const char* const kCopied[] = {".nsg", ".ldk", ".bank", ".flw_pmt", ".sed_pmt"};
    const std::string runStem = caseStem + "_Run-" + orva::Narrow(runLabel);
    int copied = 0;
    for (const char* extension : kCopied)
        if (orva::IsRegularFile(caseStem + extension) && orva::CopyFileOrTell(caseStem + extension, runStem + extension))
            ++copied;
    return copied;
}

std::string ProgramSuffix(int modelKind, bool onGpu)
{
    switch (modelKind) {
    case 7:
        return "_hyd";
    case 8:
        return "_coast";
    case 4:
        // The GPU choice has an effect for model kind 4 alone.
        return onGpu ? "_cuda" : "";
    default:
        return "";
    }
}

// The script comes first and the program it is given second: "run" with "_hyd" gives "run_hyd.sh"
// and "run_hyd".
std::vector<std::string> LaunchArguments(const std::string& prefix, const std::string& suffix)
{
    return {prefix + suffix + ".sh", prefix + suffix};
}

// Splits the setting into words and resolves the first to an executable file, keeping the others
// as arguments: "xterm -e" becomes "/usr/bin/xterm" and "-e" when it is found there. The result is
// empty for a blank setting or a program that is not found.
std::vector<std::string> TerminalPrefix(const std::string& setting)
{
    std::vector<std::string> words;
    orva::TokenScanner scanner(setting);
    std::string_view word;
    while (scanner.ReadToken(word))
        words.emplace_back(word);
    if (words.empty())
        return words;
    // As in a shell, a name with a slash is taken as a path and PATH is not searched.
    if (words[0].find('/') != std::string::npos)
        return orva::IsExecutableFile(words[0]) ? words : std::vector<std::string>{};
    const char* path = std::getenv("PATH");
    // getenv gives null when PATH is not set, and a string must not be built from null.
    std::string folders = path ? path : "";
    std::size_t start = 0;
    // The last folder has no colon after it, so its end is the end of the text; start then passes
    // the size and the loop stops.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        // Empty PATH entries, which a shell reads as the current folder, are skipped.
        if (!folder.empty() && orva::IsExecutableFile(orva::JoinPath(folder, words[0]))) {
            words[0] = orva::JoinPath(folder, words[0]);
            return words;
        }
        start = end + 1;
    }
    return {};
}

}
