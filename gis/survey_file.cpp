/*
 * Picks the kind of a survey file from its path alone, without opening it, and calls the manager's
 * matching reader.
 */
#include "gis/survey_file.h"

#include "datastore/case_data.h"
#include "platform/number_format.h"
#include "platform/paths.h"

namespace gis {

bool IsMeasuredSectionFile(const std::wstring& path)
{
    // The whole path is searched, case included, so a folder name containing the mark counts too.
    return path.find(L"_mcs") != std::wstring::npos;
}

bool IsDemFile(const std::wstring& path)
{
    return orva::EndsWithNoCase(orva::Narrow(path), ".asc");
}

SurveyKind SurveyKindOf(const std::wstring& path)
{
    // The extension is tested first: "river_mcs.asc" is a DEM.
    if (IsDemFile(path))
        return SurveyKind::Dem;
    return IsMeasuredSectionFile(path) ? SurveyKind::MeasuredSections : SurveyKind::ScatterPoints;
}

SurveyKind ReadSurveyFile(CFFOrva2d_eem& manager, const std::wstring& path)
{
    const SurveyKind kind = SurveyKindOf(path);
    switch (kind) {
    case SurveyKind::Dem: manager.ReadDemGrid(path); break;
    case SurveyKind::MeasuredSections: manager.ReadMeasuredCrossSections(path); break;
    case SurveyKind::ScatterPoints: manager.ReadScatterPoints(path); break;
    }
    return kind;
}

}
