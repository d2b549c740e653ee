#include "gis/shape_settings_model.h"

#include "platform/seams.h"

CShapeSettingsModel::CShapeSettingsModel(const CSHPObject& shape, const std::wstring& fileTitle)
    : m_style(gis::StyleOf(shape)), m_fileTitle(fileTitle)
{
}

int& CShapeSettingsModel::ColourRef(Colour which)
{
    switch (which) {
    case kPoint: return m_style.pointColour;
    case kLine: return m_style.lineColour;
    default: return m_style.fillColour;
    }
}

int CShapeSettingsModel::ColourOf(Colour which) const
{
    switch (which) {
    case kPoint: return m_style.pointColour;
    case kLine: return m_style.lineColour;
    default: return m_style.fillColour;
    }
}

bool CShapeSettingsModel::OnSetColour(Colour which)
{
    int chosen = 0;
    if (!orva::ColourChooserSeam().Choose(ColourRef(which), chosen))
        return false;
    ColourRef(which) = chosen;
    return true;
}

void CShapeSettingsModel::Exchange(orva::DataExchange& dx)
{
    dx.Check(kFilled, m_style.filled);
    dx.Check(kPullToTop, m_pullToTop);
    dx.Double(kPointScale, m_style.pointScale, 1e-4, 10);
    dx.Int(kLineWidth, m_style.lineWidth);
}
