/*
 * Runs a series editor from within a constructor and passes the edited length back to the caller.
 * The installed runner has to be registered before a container is constructed.
 */
#include "parameters/series_container.h"

#include <utility>

#include "datastore/spread_sheet_model.h"

// A null column count means 2 and a null ordinate count means 0.
CDLGContainer::CDLGContainer(int* ordinateCount, int* columnCount, std::wstring caption, std::wstring timeHeader,
                             std::wstring valueHeader, CWHScalarField* time, CWHScalarField* value)
    : m_caption(std::move(caption)), m_timeHeader(std::move(timeHeader)), m_valueHeader(std::move(valueHeader)),
      m_time(time), m_value(value), m_columnCount(columnCount ? *columnCount : 2),
      m_ordinateCount(ordinateCount ? *ordinateCount : 0)
{
    // A missing series skips the dialog, leaving the result at Cancel.
    if (!m_time || !m_value)
        return;
    m_result = orva::RunDialog(*this);
    if (m_result == orva::kDialogOk && ordinateCount)
        *ordinateCount = m_ordinateCount;
}

void InstallSeriesContainer()
{
    orva::InstallDialog<CDLGContainer>([](CDLGContainer& c) {
        CSpreadSheetModel editor(c.m_ordinateCount, c.m_columnCount, c.m_caption, c.m_timeHeader, c.m_valueHeader,
                                 c.m_time, c.m_value, nullptr);
        const int result = orva::RunDialog(editor);
        // The length changes only on OK, and the constructor then copies it to the caller.
        if (result == orva::kDialogOk)
            c.m_ordinateCount = editor.Ordinates();
        return result;
    });
}
