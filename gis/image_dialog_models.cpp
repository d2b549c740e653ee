#include "gis/image_dialog_models.h"

#include "platform/data_exchange.h"

void CTrans2DModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kScalingStep, m_scalingStep, 0.0, 49.0);
    dx.Double(kRotateStep, m_rotateStep);
    dx.Double(kTranslationStep, m_translationStep);
}

bool CTrans2DModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

const std::vector<std::wstring>& CTransformImgModel::CornerEntries()
{
    static const std::vector<std::wstring> entries = {L"Any place", L"Left Top", L"Right Bottom", L"Left Bottom",
                                                      L"Right Top"};
    return entries;
}

void CTransformImgModel::OnInitDialog(orva::IDialogControls& controls)
{
    controls.SetItems(kCorner, CornerEntries());
    controls.SetState(kCorner, 0);
    controls.SetText(kPointLabel, m_pointIndex == 0 ? L"First Reference Point" : L"Second Reference Point");
    orva::LoadControls(*this, controls);
}

void CTransformImgModel::OnSelchangeCorner(orva::IDialogControls& controls)
{
    const int selection = controls.GetState(kCorner);
    if (selection >= 0 && selection < static_cast<int>(CornerEntries().size()))
        m_corner = selection;
}

void CTransformImgModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(kWorldX, m_worldX);
    dx.Double(kWorldY, m_worldY);
}

bool CTransformImgModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}

const std::vector<std::wstring>& CMappingModel::MappingEntries()
{
    static const std::vector<std::wstring> entries = {L"No Mapping", L"X0--->J0 and Y0--->IMax",
                                                      L"X0--->I0 and Y0--->J0", L"X0--->JMax and Y0--->I0",
                                                      L"X0--->IMax and Y0--->JMax"};
    return entries;
}

void CMappingModel::OnInitDialog(orva::IDialogControls& controls)
{
    controls.SetItems(kMapping, MappingEntries());
    const int count = static_cast<int>(MappingEntries().size());
    controls.SetState(kMapping, m_mapping >= 0 && m_mapping < count ? m_mapping : -1);
    orva::LoadControls(*this, controls);
}

void CMappingModel::OnSelchangeMapping(orva::IDialogControls& controls)
{
    const int selection = controls.GetState(kMapping);
    if (selection >= 0 && selection < static_cast<int>(MappingEntries().size()))
        m_mapping = selection;
}

void CMappingModel::OnUseGeographicInfo()
{
    m_useGeographicInfo = m_useGeographicInfo != 0 ? 0 : 1;
}

void CMappingModel::Exchange(orva::DataExchange& dx)
{
    dx.Check(kUseGeographic, m_useGeographicInfo);
    dx.Double(kTopLeftX, m_topLeftX);
    dx.Double(kTopLeftY, m_topLeftY);
    dx.Double(kMeterPerPixel, m_meterPerPixel);
}

bool CMappingModel::OnOK(orva::IDialogControls& controls)
{
    return orva::FetchControls(*this, controls);
}
