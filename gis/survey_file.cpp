#include "gis/survey_file.h"

#include "datastore/case_data.h"

namespace gis {

bool IsMeasuredSectionFile(const std::wstring& path)
{
    return path.find(L"_mcs") != std::wstring::npos;
}

bool ReadSurveyFile(CFFOrva2d_eem& manager, const std::wstring& path)
{
    if (IsMeasuredSectionFile(path)) {
        manager.ReadMeasuredCrossSections(path);
        return true;
    }
    manager.ReadScatterPoints(path);
    return false;
}

}
