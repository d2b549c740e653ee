#pragma once
// The files the Visualization menu's module commands open from the current case, without a
// window: each history and editor command's extension, load family and player kind, and
// the sub-domain histories found by listing the case folder.
#include <string>

class CGlobalData;

struct ModuleHistoryCommand {
    int historyId;   // "... History File"
    int editorId;    // "... History File Editor..."
    const wchar_t* extension;
    int family;      // of the load hub, 0 for a history the hub does not load (bank erosion loads itself)
    int loadSubKind;
    int CGlobalData::*state;  // the module's result state
    int stateValue;  // while its history is loaded
    int historyKind;
};

// By the command id of either the history or its editor; null for another id.
const ModuleHistoryCommand* FindModuleHistoryCommand(int id);
// The table, for binding its commands.
const ModuleHistoryCommand* ModuleHistoryCommandsBegin();
const ModuleHistoryCommand* ModuleHistoryCommandsEnd();

// The case folder's files named <projectName>.subdomain_<anything><suffix>, compared without
// regard to case (".his" flow, ".sed" sediment).
int CountSubdomainHistories(const std::wstring& caseFolder, const std::wstring& projectName, const wchar_t* suffix);

inline constexpr const wchar_t* kHistoryMissing = L"The history file doesn't exist!";
inline constexpr const wchar_t* kIntermediateMissing = L"The intermediate file doesn't exist!";
inline constexpr const wchar_t* kFileMissing = L"The file doesn't exist!";
inline constexpr const wchar_t* kConcentration3DHistoryMissing =
    L"The 3D Concentration History Results File cannot be found!";
inline constexpr const wchar_t* kBankHistoryUnfit =
    L"The Bank Erosion history results file is not compatiable with the current mesh.";
inline constexpr const wchar_t* kFlow3DHistoryMissing = L"The 3D Flow History Results File cannot be found!";
inline constexpr const wchar_t* kSediment3DHistoryUnfit =
    L"The 3D Sediment history results file is not available or not compatiable with the current mesh.";

// A 3D flow history and the 3D suspended-load history beside it are loaded together, each
// the other's companion: the companion first, then the history the user looks at and its
// player. The kind of the one a shown variable (scalar and vector display names) belongs
// to: the suspended load's for the variables its tree group lists, else the flow's.
int ShownOf3DHistoryPair(const std::wstring& scalar, const std::wstring& vector);
