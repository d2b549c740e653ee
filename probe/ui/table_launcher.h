#pragma once
// The launcher of the "Tabular Data" table (template 389, whose window is never made): its
// constructor runs the table modally and returns when the user has closed it, so the
// view's "Table..." command builds it as a local object.
#include <wx/dialog.h>

class CORVA_GUIView;
class CWHDataSet;

class CDLGTestTable : public wxDialog {
public:
    CDLGTestTable(CWHDataSet* dataSet, CORVA_GUIView* owner, const int* dataSource, const int* planePosition);

    int m_dataSource = 0;
    int m_planePosition = 1;
    CWHDataSet* m_dataSet = nullptr;   // not owned
    CORVA_GUIView* m_owner = nullptr;  // not owned
};
