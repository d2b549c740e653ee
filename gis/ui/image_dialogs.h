#pragma once
// The windows of the background image's dialogs over their models: "Transformation
// settings" (181), "Transform Image Coordinates" (182) and "Mapping Background Image"
// (331), and their runners.
#include "gis/image_dialog_models.h"
#include "shell/dialog_base.h"

class CTrans2DDlg : public CDialogBase {
public:
    CTrans2DDlg(wxWindow* parent, CTrans2DModel& model);
    bool IsCreated() const { return m_created; }

private:
    CTrans2DModel& m_model;
    bool m_created = false;
};

class CTransformImgDlg : public CDialogBase {
public:
    CTransformImgDlg(wxWindow* parent, CTransformImgModel& model);
    bool IsCreated() const { return m_created; }

private:
    CTransformImgModel& m_model;
    bool m_created = false;
};

class CDLGMapping : public CDialogBase {
public:
    CDLGMapping(wxWindow* parent, CMappingModel& model);
    bool IsCreated() const { return m_created; }

private:
    void EnableGeographicInfo();

    CMappingModel& m_model;
    bool m_created = false;
};

// Registers the three runners (part of the GIS dialogs' installer).
void InstallImageDialogs();
