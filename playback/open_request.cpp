/*
 * Turns the numeric kinds of an open request into actions, texts and load settings.
 * OpenRequestActionOf sorts the request kind; for a CaseFile request the sub-kind goes through
 * CaseFileActionOf, and the sub-kinds it calls History have their load settings in
 * FindHistoryRequest. The functions share no state, so the two lists of history sub-kinds (5, 9,
 * 12, 15, 18, 21) must be kept in step by hand.
 */
#include "playback/open_request.h"

#include "datastore/history_channel.h"

OpenRequestAction OpenRequestActionOf(int requestKind)
{
    switch (requestKind) {
    case 0:
        return OpenRequestAction::ShowVariable;
    case 1:
        return OpenRequestAction::CaseFile;
    case 2:
        return OpenRequestAction::RebuildRoot;
    default:
        break;
    }
    // The tens pick the layer and the last digit the direction, 1 to show and 2 to hide: 112 gives
    // base 110 and distance 2, which is HideImage.
    const int base = requestKind / 10 * 10;
    const int distance = requestKind - base;
    if (requestKind < 101 || requestKind > 149 || distance < 1 || distance > 2)
        return OpenRequestAction::DisplayOnly;
    const bool show = distance == 1;
    switch (base) {
    case 100:
        return show ? OpenRequestAction::ShowShapeLayer : OpenRequestAction::HideShapeLayer;
    case 110:
        return show ? OpenRequestAction::ShowImage : OpenRequestAction::HideImage;
    // Bases 120, 130 and 140 all land here, so 141 shows scatter points just as 121 does.
    default:
        return show ? OpenRequestAction::ShowScatterPoints : OpenRequestAction::HideScatterPoints;
    }
}

CaseFileAction CaseFileActionOf(int subKind)
{
    switch (subKind) {
    case 0:
        return CaseFileAction::Geometry;
    case 1:
        return CaseFileAction::NodeStrings;
    case 2:
    case 6:
    case 13:
    case 16:
        return CaseFileAction::Parameters;
    case 3:
    case 7:
    case 14:
    case 17:
    case 20:
    case 22:
        return CaseFileAction::Command;
    case 4:
        return CaseFileAction::FlowRun;
    case 8:
        return CaseFileAction::SedimentRun;
    case 5:
    case 9:
    case 12:
    case 15:
    case 18:
    case 21:
        return CaseFileAction::History;
    case 10:
        return CaseFileAction::ShowImage;
    case 11:
        return CaseFileAction::ShowScatterPoints;
    default:
        return CaseFileAction::Nothing;
    }
}

std::wstring TargetCaseName(int caseIndex)
{
    return L"Case-" + std::to_wstring(caseIndex);
}

std::wstring CaseChangeQuestion(const std::wstring& currentCase, const std::wstring& targetCase)
{
    return L"Now you are in " + currentCase + L"! \nDo you want to go to " + targetCase + L"?";
}

const HistoryRequest* FindHistoryRequest(int subKind)
{
    // Static, so the returned pointer stays valid after the call.
    static constexpr HistoryRequest kRequests[] = {
        {5, kFlowHistory, 2, 4, HistoryFitTest::Flow, L"Failed to load flow history file !"},
        {9, kSedimentHistory, 3, 3, HistoryFitTest::Sediment, L"Failed to the sediment history file !"},
        {12, kBankHistory, 3, 4, HistoryFitTest::Bank, L"Failed to load the Bank Erosion history file !"},
        {15, kWaterQualityHistory, 4, 3, HistoryFitTest::None, L""},
        {18, kChemicalHistory, 5, 3, HistoryFitTest::None, L""},
        {21, kCohesiveHistory, 6, 3, HistoryFitTest::None, L""},
    };
    for (const HistoryRequest& r : kRequests)
        if (r.subKind == subKind)
            return &r;
    return nullptr;
}
