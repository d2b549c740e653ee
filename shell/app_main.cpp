// The program's entry.
#include <wx/app.h>

#include "shell/orva_gui_app.h"

class OrvaGuiProgram : public CORVA_GUIApp {
public:
    OrvaGuiProgram() { SetResourceFallback(ORVA_SOURCE_DIR "/resources"); }
};

wxIMPLEMENT_APP(OrvaGuiProgram);
