#pragma once
// The windows of the mesh tools' dialogs on their models (tools/mesh_tool_dialogs.h):
// "Extend Mesh" 300, "Mesh Generation" 399, "Mesh Size" 308, "Select Local Mesh" 427 and
// "Refine Local Mesh" 428.
#include "shell/dialog_base.h"
#include "tools/mesh_tool_dialogs.h"

class CDLGExtendMesh : public CDialogBase {
public:
    CDLGExtendMesh(wxWindow* parent, CExtendMeshModel& model);
    bool IsCreated() const { return m_created; }

private:
    CExtendMeshModel& m_model;
    bool m_created = false;
};

class CDLGGenOpt : public CDialogBase {
public:
    CDLGGenOpt(wxWindow* parent, CGenOptModel& model);
    bool IsCreated() const { return m_created; }

    orva::IDialogControls& ControlsOf() { return Controls(); }
    void ShowEnabledControls();

private:
    CGenOptModel& m_model;
    bool m_created = false;
};

class CDLGGenMeshFromDem : public CDialogBase {
public:
    CDLGGenMeshFromDem(wxWindow* parent, CGenMeshFromDemModel& model);
    bool IsCreated() const { return m_created; }

    orva::IDialogControls& ControlsOf() { return Controls(); }
    void ShowEnabledControls();

private:
    CGenMeshFromDemModel& m_model;
    bool m_created = false;
};

class CDLGSelLOcalMesh : public CDialogBase {
public:
    CDLGSelLOcalMesh(wxWindow* parent, CSelLOcalMeshModel& model);
    bool IsCreated() const { return m_created; }

private:
    CSelLOcalMeshModel& m_model;
    bool m_created = false;
};

class CDLGRefineLocalMesh : public CDialogBase {
public:
    CDLGRefineLocalMesh(wxWindow* parent, CRefineLocalMeshModel& model);
    bool IsCreated() const { return m_created; }

private:
    CRefineLocalMeshModel& m_model;
    bool m_created = false;
};

// Installs the runners that show these windows (once; a test's scripted dialog stays).
void InstallMeshToolDialogs();
