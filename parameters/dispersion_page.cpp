/*
 * Runs two dispersion pages with one model. Each derived constructor hands the base a layout of
 * control ids and pointers to record members, and the base reads, shows and stores the values only
 * through that layout. A further page needs just another layout.
 */
#include "parameters/dispersion_page.h"

#include "parameters/parameter_record.h"

namespace {

using R = CFFOrva2d_parameters;

}

CDLGCHDifModel::CDLGCHDifModel(CFFOrva2d_parameters* record)
    : CDispersionPageModel(record, {kMethod, kRatio, kSchmidt, kMinimum, &R::m_chemicalDispersionMethod,
                                    &R::m_dispersionRatio, &R::m_chemicalSchmidtNumber, &R::m_minDispersionCoefficient})
{
}

CWQDLGDifModel::CWQDLGDifModel(CFFOrva2d_parameters* record)
    : CDispersionPageModel(record, {kMethod, kRatio, kSchmidt, kMinimum, &R::m_wqDispersionMethod,
                                    &R::m_wqDispersionRatio, &R::m_wqSchmidtNumber, &R::m_wqMinimumDispersion})
{
}

void CDispersionPageModel::Init(orva::IDialogControls& controls)
{
    // Without a record the controls are not filled at all.
    if (!m_record)
        return;
    m_method = m_record->*m_layout.methodMember;
    m_schmidt = m_record->*m_layout.schmidtMember;
    m_minimum = m_record->*m_layout.minimumMember;
    m_ratio = m_record->*m_layout.ratioMember;
    // The method is set directly because Exchange carries only the three numbers. State and record
    // value are the same number, with no offset.
    controls.SetState(m_layout.method, m_method);
    Load(controls);
}

void CDispersionPageModel::Exchange(orva::DataExchange& dx)
{
    dx.Double(m_layout.ratio, m_ratio);
    dx.Double(m_layout.schmidt, m_schmidt);
    dx.Double(m_layout.minimum, m_minimum);
}

bool CDispersionPageModel::OnControl(int id, orva::IDialogControls& controls)
{
    if (id == m_layout.method) {
        // Taken over at once because Enables decides from m_method whether the ratio field is
        // active: 0 disables it.
        m_method = controls.GetState(id);
        return true;
    }
    return id == m_layout.ratio || id == m_layout.schmidt || id == m_layout.minimum;
}

int CDispersionPageModel::StoreParameters()
{
    if (!m_record)
        return 1;
    m_record->*m_layout.methodMember = m_method;
    m_record->*m_layout.schmidtMember = m_schmidt;
    m_record->*m_layout.minimumMember = m_minimum;
    m_record->*m_layout.ratioMember = m_ratio;
    return 1;
}
