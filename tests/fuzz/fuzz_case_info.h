#pragma once
// The seed of the targets that read a case-info file (".cif"): a table of three runs of a
// 21 x 161 node case, the second started from the first, written by the table's own writer.
#include <cstdlib>
#include <string>

#include "datastore/run_table.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace orva::fuzz {

inline std::string CaseInfoSeed()
{
    CRMRunSet table;
    table.m_caseIndex = 1;
    table.m_caseName = L"Case-1";
    table.m_imax = 21;
    table.m_jmax = 161;
    table.m_notes = L"first case";
    table.AddRun(1, L"Run-1");
    table.AddRun(2, L"Run-2");
    table.AddRun(3, L"Run-3");
    if (CRMRun* run = table.FindRunById(2)) {
        run->SetFromFlow(1);
        run->SetOption(2);
        run->SetStatus(1);
    }
    const std::string path = InFolder("seed.cif");
    if (!table.WriteCaseInfo(Widen(path)))
        std::abort();
    return ReadFile(path);
}

}
