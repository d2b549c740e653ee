#pragma once
// The call that runs the "Spread Sheet" editor at once on a time series and a value
// series (both must exist). It goes through the dialog seam: InstallSeriesContainer
// registers the runner that hands the series to the editor (CSpreadSheetModel, itself run
// through the dialog seam); nothing installed answers Cancel and edits nothing.
#include <string>

#include "platform/dialog_seam.h"

class CWHScalarField;

class CDLGContainer {
public:
    // After OK *ordinateCount is the edited length.
    CDLGContainer(int* ordinateCount, int* columnCount, std::wstring caption, std::wstring timeHeader,
                  std::wstring valueHeader, CWHScalarField* time, CWHScalarField* value);

    int Result() const { return m_result; }

    std::wstring m_caption, m_timeHeader, m_valueHeader;
    CWHScalarField* m_time;
    CWHScalarField* m_value;
    int m_columnCount;
    int m_ordinateCount;

private:
    int m_result = orva::kDialogCancel;
};

// The program's runner of CDLGContainer: the editor on the two series, the edited length
// handed back.
void InstallSeriesContainer();
