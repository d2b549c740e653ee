#pragma once
// The project tree's open requests without a window: what a request kind and a case file's
// sub-kind ask for, the case each request targets, the question that offers to change to
// that case, and the history files a request opens with their fit tests and messages.
#include <string>

// What the tree's request kind asks the view to do.
enum class OpenRequestAction {
    ShowVariable,      // 0: contour labels removed, then the variable shown
    RebuildRoot,       // 2: the project tree rebuilt when something is shown
    ShowShapeLayer,    // 101
    HideShapeLayer,    // 102
    ShowImage,         // 111
    HideImage,         // 112
    ShowScatterPoints, // 121, 131, 141: measured sections and grids are drawn as scatter points
    HideScatterPoints, // 122, 132, 142
    CaseFile,          // 1: by sub-kind
    DisplayOnly,       // any other kind, and check-box codes other than show or hide
};

// Check-box codes from base + 1 to base + 9 belong to that base; only 1 (show) and 2 (hide)
// act.
OpenRequestAction OpenRequestActionOf(int requestKind);

// What a case file's sub-kind opens.
enum class CaseFileAction {
    Geometry,        // 0
    NodeStrings,     // 1
    Parameters,      // 2, 6, 13, 16
    Command,         // 3, 7, 14, 17, 20, 22: the Visualization command of the case's results
    FlowRun,         // 4
    SedimentRun,     // 8
    History,         // 5, 9, 12, 15, 18
    ShowImage,       // 10
    ShowScatterPoints,  // 11
    Nothing,         // 19 to 21 (cohesive files) and any other value
};

CaseFileAction CaseFileActionOf(int subKind);

// "Case-" and the index of the case the clicked item belongs to.
std::wstring TargetCaseName(int caseIndex);

// The question asked when the clicked item belongs to another case than the current one.
std::wstring CaseChangeQuestion(const std::wstring& currentCase, const std::wstring& targetCase);
inline constexpr const wchar_t* kQuestionCaption = L"ORVA-GUI-Question";

// The history a request opens.
enum class HistoryFitTest { None, Flow, Sediment, Bank };

struct HistoryRequest {
    int subKind;
    int historyKind;   // the player's kind: 0 flow, 1 sediment, 2 bank erosion, 3 water quality, 4 chemical, 5 cohesive
    int family;        // of the load hub
    int loadSubKind;
    HistoryFitTest fitTest;
    const wchar_t* failureMessage;  // shown when the fit test fails or edit records are unsaved
};

// Null for a sub-kind that opens no history.
const HistoryRequest* FindHistoryRequest(int subKind);
inline constexpr const wchar_t* kFileErrorCaption = L"ORVA_GUI-File Error";
