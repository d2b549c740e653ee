#pragma once
// The windows of the four structure dialogs on their models (boundary/structure_dialog_models.h):
// 313 "Define a structure", 401 "Bridge/Weir", 376 "Levee Breaching Parameters" and 425
// "WinDam Parameters".
#include "boundary/structure_dialog_models.h"
#include "shell/dialog_base.h"

class CDLGOneLineDikeOption : public CDialogBase {
public:
    CDLGOneLineDikeOption(wxWindow* parent, CDefineStructureModel& model);
    bool IsCreated() const { return m_created; }
    void ShowModel();

private:
    CDefineStructureModel& m_model;
    bool m_created = false;
};

class CDLGBridgeInfo : public CDialogBase {
public:
    CDLGBridgeInfo(wxWindow* parent, CBridgeInfoModel& model);
    bool IsCreated() const { return m_created; }
    void ShowModel();

private:
    CBridgeInfoModel& m_model;
    bool m_created = false;
};

class CDLGLeveeBreachPmt : public CDialogBase {
public:
    CDLGLeveeBreachPmt(wxWindow* parent, CLeveeBreachModel& model);
    bool IsCreated() const { return m_created; }

private:
    CLeveeBreachModel& m_model;
    bool m_created = false;
};

class CDLGWinDam : public CDialogBase {
public:
    CDLGWinDam(wxWindow* parent, CWinDamModel& model);
    bool IsCreated() const { return m_created; }

private:
    CWinDamModel& m_model;
    bool m_created = false;
};

// Registers the windows of the structure and point-discharge dialogs as their runners.
void InstallStructureDialogs();
