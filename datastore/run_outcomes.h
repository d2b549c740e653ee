#pragma once
// The statuses of a case's runs from what is on disk now: a run with a result file
// succeeded; a run still listed as running whose launch by this program has ended without
// one failed, which its case-info file keeps from then on.
#include <string>

class CFFOrva2d_eem;
class CRMRunSet;

void MarkRunOutcomes(CRMRunSet& table, const std::wstring& caseFolder, const std::wstring& stem);
// The same for the run table of case `caseNumber` of the manager's project.
void RefreshRunStatuses(CFFOrva2d_eem& manager, int caseNumber);
