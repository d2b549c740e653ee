#pragma once
// The main view. The frame creates it as its centre pane; it owns the shared state for
// the life of the program. Each subsystem defines its own command handlers of the view
// in its own ui/ files.
#include <memory>

#include <wx/window.h>

#include "datastore/global_data.h"

class CORVA_GUIDoc;

class CORVA_GUIView : public wxWindow {
public:
    CORVA_GUIView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CORVA_GUIView() override;

    CORVA_GUIDoc* GetDocument() const { return m_document; }
    void SetDocument(CORVA_GUIDoc* document) { m_document = document; }

    CGlobalData& Global() { return m_global.Get(); }

private:
    void OnPaint(wxPaintEvent& event);

    CGlobalDataOwner m_global;
    CORVA_GUIDoc* m_document = nullptr;
};
