#pragma once
// The "Vertical Distribution" dialog (template 312) without its window: the levels of the
// 3D case drawn as lines of a preview (index 0 the bed, pixel y downwards), the EDS
// stretching tried on them, and the pick of one surface to add or delete. The dialog
// changes nothing itself except "Set Bed Starting Level"; the command carries out the
// action it ends with.
#include <array>
#include <string>
#include <vector>

class CFFOrva2d_eem;
class CGlobalData;

namespace orva {
class DataExchange;
class IDialogControls;
}

class CVerticalDistributionModel {
public:
    static constexpr int kTemplateId = 312;
    static constexpr int kDistribution = 1422, kPreview = 1425, kReset = 1426, kSetBedStartingLevel = 1427,
                         kPreviewFrame = 1428, kAddSurface = 1429, kDeleteSurface = 1430, kAdjust = 1431,
                         kDeviation = 1445, kScale = 1446, kCriticalAngle = 1447, kLayerCount = 1581,
                         kCreateNewProfile = 1941;
    static constexpr int kCursorAdd = 175, kCursorDelete = 176, kCursorArrow = 180;
    enum Action : int { kNoAction = -1, kAdjustAction = 0, kAddAction = 1, kDeleteAction = 2, kNewProfileAction = 3 };
    enum Mode : int { kAdjustMode = 0, kAddMode = 1, kDeleteMode = 2 };

    // "Uniform", "Contract", "Repulse": E = 0, -1, 1.
    static const std::array<const wchar_t*, 3>& DistributionNames();

    // E, D, S of the view; the first movable level is 1 (the bed and the surface stay).
    CVerticalDistributionModel(CGlobalData& global, double exponent, double deviation, double scale,
                               int firstMovableLevel, CFFOrva2d_eem* manager);

    void Initialise();
    // The preview box inside frame 1428, in the dialog's pixels: the frame's left and top,
    // its width and 0.95 of its height; the levels of the case are laid out in it.
    void SetPreviewBox(int left, int top, int width, int frameHeight);
    // D (0 to 1), S (0 to 100), the critical angle (0 to 90) and the layer count shown.
    void Exchange(orva::DataExchange& dx);

    // False when a value was refused (its message shown): the preview stays.
    bool OnPreview(orva::IDialogControls& controls);
    void OnSelchangeDistribution(int position);
    void OnAdjust();
    void OnAddSurface();
    void OnDeleteSurface();
    void OnReset();
    // True when the dialog ends with OK.
    bool OnCreateNewProfile(orva::IDialogControls& controls);
    // True when the levels were distributed along the node strings and the dialog ends as
    // cancelled.
    bool OnSetBedStartingLevel(orva::IDialogControls& controls);
    // A left click at height y while armed; true when a surface was picked.
    bool OnLButtonDown(int y);
    // True when the dialog ends with OK (never while the action is none).
    bool OnOK(orva::IDialogControls& controls);
    void OnCancel();

    int Exponent() const { return m_exponent; }
    double Deviation() const { return m_deviation; }
    double Scale() const { return m_scale; }
    double CriticalAngle() const { return m_criticalAngle; }
    int Mode() const { return m_mode; }
    int Action() const { return m_action; }
    int PickedIndex() const { return m_pickedIndex; }
    double Fraction() const { return m_fraction; }
    bool Armed() const { return m_armed; }
    int DistributionSelection() const;

    int CursorId() const;
    // The combo, D, S and "Preview".
    bool StretchingEnabled() const { return m_mode == kAdjustMode; }
    // "Add Surface", "Delete Surface", "Adjust Vertical Distribution": enabled, check mark.
    bool ButtonEnabled(int id) const;
    bool ButtonChecked(int id) const { return id != 0 && id == m_checkedButton; }

    struct Box {
        int x0 = 0, y0 = 0, width = 0, height = 0;
    };
    struct Line {
        int x0, y0, x1, y1;
        bool red;
    };
    const Box& PreviewBox() const { return m_box; }
    const std::vector<double>& PreviewLevels() const { return m_preview; }
    // The 2-pixel lines of the preview inside its white, black-framed box: the column, one
    // line per level, the picked surface again in red. None while the case has no levels.
    std::vector<Line> PreviewLines() const;

private:
    void BuildPreviewFromLevels();
    void ClearPick();
    // Choosing an action while a picked surface is pending drops it, so every pick is made
    // on the case's own levels.
    void DropPendingPick();
    bool Fetch(orva::IDialogControls& controls);
    void Arm(int mode, int button);

    CGlobalData& m_global;
    CFFOrva2d_eem* m_manager;
    int m_firstMovableLevel;
    int m_exponent;
    double m_deviation;
    double m_scale;
    double m_criticalAngle = 30.0;
    int m_mode = kAddMode;
    int m_action = kNoAction;
    int m_pickedIndex = -1;
    double m_fraction = 0.5;
    bool m_armed = false;
    int m_layerCountShown = 0;
    int m_checkedButton = 0;
    bool m_addEnabled = true, m_deleteEnabled = true, m_adjustEnabled = true;
    Box m_box;
    std::vector<double> m_preview;
};
