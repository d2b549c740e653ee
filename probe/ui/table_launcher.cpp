#include "probe/ui/table_launcher.h"

#include "shell/probe_seams.h"
#include "shell/orva_gui_view.h"

CDLGTestTable::CDLGTestTable(CWHDataSet* dataSet, CORVA_GUIView* owner, const int* dataSource,
                             const int* planePosition)
    : m_dataSource(dataSource ? *dataSource : 0), m_planePosition(planePosition ? *planePosition : 1),
      m_dataSet(dataSet), m_owner(owner)
{
    // The table takes the launcher's own copy of the plane position.
    if (m_owner && m_dataSet && ProbeSeams().runTabularData)
        ProbeSeams().runTabularData(*m_owner, m_dataSource, m_planePosition);
}
