#pragma once
// Coastal files in a case folder for the tests that start from them: the best track an
// earlier coastal sheet of the user wrote (by the program's own writer, as the sheet writes
// it), and the wave and coastal-sediment results the models write (by the result generators).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "datastore/field_set.h"
#include "parameters/parameter_record.h"
#include "parameters/series_columns.h"
#include "platform/number_format.h"
#include "tests/support/result_files.h"

namespace orva::test {

// A best track of three points in the case folder, for the case files named `stem`.
inline void WriteBestTrack(const std::string& caseFolder, const std::wstring& stem)
{
    CFFOrva2d_parameters record;
    record.m_caseFolder = orva::Widen(caseFolder);
    record.m_fileStem = stem;
    record.m_trackMethod = 1;
    record.m_trackPointCount = 3;
    const double values[][3] = {{0, 3600, 7200}, {10, 20, 30}, {5, 6, 7}, {1000, 990, 980}, {50, 60, 70}};
    const wchar_t* names[] = {L"TRACKTIME", L"TRACK_X", L"TRACK_Y", L"TRACK_P", L"TRACK_R"};
    for (int c = 0; c < 5; ++c) {
        CWHScalarField* series = parameter_io::RecreateSeries(*record.m_trackSeries, names[c], 3);
        for (int i = 0; i < 3; ++i)
            parameter_io::SetSeriesValue(*series, i, values[c][i]);
    }
    ASSERT_NE(record.WriteStormFiles(), 0);
}

// The wave (".wave_mdw") and coastal-sediment (".sed_mdw") intermediate results of a mesh
// with node types `nodes`, at the case files' path without extension `caseStem`: direction
// components that vary along I and J.
inline void WriteWaveAndSedimentResults(const results::NodeTypes& nodes, const std::string& caseStem)
{
    results::ComponentResults r;
    r.nodes = nodes;
    r.values = [](int f, int i, int j) {
        results::ComponentValues v;
        v.x = 0.5f + 0.01f * float(f + i);
        v.y = 0.1f * float(j % 3);
        v.third = 2.0f;
        return v;
    };
    for (const char* extension : {".wave_mdw", ".sed_mdw"}) {
        std::ofstream out(caseStem + extension, std::ios::binary);
        out << r.ResultText();
        ASSERT_TRUE(out.good()) << caseStem << extension;
    }
}

}  // namespace orva::test
