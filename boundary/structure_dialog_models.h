#pragma once
// The four structure dialogs without their windows: "Define a structure" (313), the gate
// and culvert parameters (401), the breaching parameters of the constant incision and
// linear models (376) and the WinDam-like parameters (425). The parameter dialogs read
// every edit back with its range first and store into the series only when all pass, so
// a refused value is told once and Cancel leaves the series as it was.
#include <array>
#include <string>
#include <vector>

#include "platform/data_exchange.h"

class CWHBndNodeString;
class CWHBndNodeStringSet;
class CWHScalarField;
class CWHStructuredMesh;

class CDefineStructureModel {
public:
    static constexpr int kTemplateId = 313;
    static constexpr int kTypeList = 1764, kAlongI = 1556, kAlongJ = 1557, kIncision = 1558, kLinear = 1559,
                         kWinDam = 1561;
    static constexpr std::array<int, 4> kPictures{1970, 1972, 1973, 1974};
    // The orientation buttons, which the type enables or disables together.
    static constexpr std::array<int, 2> kSwitchedControls{1556, 1557};
    // The breaching models, offered only for a levee breaching over a region: a weir or a
    // one-line dike has no breach.
    static constexpr std::array<int, 3> kBreachingControls{1558, 1559, 1561};

    explicit CDefineStructureModel(int regionFlag) : m_regionFlag(regionFlag) {}

    static const std::vector<std::wstring>& TypeTexts();

    void OnInitDialog();
    void OnSelchangeType(int selection);
    void OnOrientation(int orientation);
    void OnBreachingModel(int model);
    void Exchange(orva::DataExchange& dx) { dx.Choice(kTypeList, m_selection); }

    // Control states the window shows: the picture shown (0 none), the switched controls,
    // the checked orientation and breaching-model buttons (0 none checked).
    int ShownPicture() const { return m_picture; }
    bool SwitchedEnabled() const { return m_switchedEnabled; }
    bool BreachingEnabled() const { return m_breachingEnabled; }
    int CheckedOrientation() const { return m_checkedOrientation; }
    int CheckedModel() const { return m_checkedModel; }

    int m_type = 1;
    int m_orientation = 1;
    int m_breachingModel = 1;
    int m_regionFlag = 0;
    int m_selection = 0;

private:
    int m_picture = 0;
    bool m_switchedEnabled = false;
    bool m_breachingEnabled = false;
    int m_checkedOrientation = 1;
    int m_checkedModel = 0;
};

class CBridgeInfoModel {
public:
    static constexpr int kTemplateId = 401;
    static constexpr int kNegativeFlow = 1769, kAlongPlusI = 1770, kAlongPlusJ = 1771;
    static constexpr int kIFrom = 1974, kJFrom = 1976, kITo = 1975, kJTo = 1977;
    static constexpr int kValueCount = 11;
    // Edits and labels of values 0 to 10.
    static constexpr std::array<int, kValueCount> kEdits{1762, 1763, 1764, 1765, 1766, 1767, 1768, 1772, 1773, 1774, 1775};
    static constexpr std::array<int, kValueCount> kLabels{1963, 1964, 1965, 1966, 1967, 1968, 1969, 1970, 1971, 1972, 1973};

    // The mesh bounds the I/J edits and gives the new end points; the set holds the partner
    // of a culvert end. Either may be null.
    CBridgeInfoModel(CWHScalarField* series, int negativeFlow, int direction, int kind, int number,
                     CWHBndNodeString* string, const CWHStructuredMesh* mesh, CWHBndNodeStringSet* set);

    // The caption, or empty to keep the template's "Bridge/Weir".
    std::wstring Caption() const;
    // The label of value k for the kind; the template's bridge text for another kind.
    std::wstring Label(int k) const;
    bool Enabled(int control) const;

    void OnNegativeFlow() { m_negativeFlow = m_negativeFlow ? 0 : 1; }
    void OnDirection(int direction)
    {
        m_direction = direction;
        m_directionButton = direction == 2 ? 1 : 0;
    }
    void Exchange(orva::DataExchange& dx);
    // Reads the controls; true when every value passed and was stored (series, sorted
    // range, end points and the partner's link range).
    bool OnOK(orva::IDialogControls& controls);

    int m_negativeFlow = 0;
    int m_direction = 1;
    int m_kind = 0;
    int m_number = 0;
    std::array<double, kValueCount> m_values{0.0, 0.0, 1.0, 1.0, 0.5, 0.8, 1.5, 0.0, 0.0, 0.0, 0.0};
    int m_iFrom = 1, m_jFrom = 1, m_iTo = 1, m_jTo = 1;

private:
    int m_directionButton = 0;  // the checked one of 1770 and 1771
    CWHScalarField* m_series;
    CWHBndNodeString* m_string;
    const CWHStructuredMesh* m_mesh;
    CWHBndNodeStringSet* m_set;
};

class CLeveeBreachModel {
public:
    static constexpr int kTemplateId = 376;
    static constexpr int kErosionRate = 1557, kMinBed = 1558, kStartTime = 1559, kDuration = 1560,
                         kExplicitStep = 1561, kImplicitStep = 1562, kCriticalShear = 1563, kReferenceSlope = 1564,
                         kHeadcut = 1565, kSideSlope = 1566;

    CLeveeBreachModel(CWHScalarField* series, int model);

    // Edits 1563 to 1566 are for the linear model only.
    bool LinearEditsEnabled() const { return m_model != 1; }
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    int m_model;
    double m_erosionRate = 0.3, m_minBed = 0.0, m_startTime = 0.0, m_duration = 1e-6, m_explicitStep = 1.0,
           m_implicitStep = 1.0, m_criticalShear = 0.14, m_referenceSlope = 2.5, m_headcut = 2.0, m_sideSlope = 0.0;

private:
    static const std::vector<double CLeveeBreachModel::*>& Layout(int model);

    CWHScalarField* m_series;
};

class CWinDamModel {
public:
    static constexpr int kTemplateId = 425;
    static constexpr int kFrontToe = 1920, kFrontBrink = 1921, kBackToe = 1922, kBackBrink = 1923,
                         kCriticalShear = 1924, kErodibility = 1925, kSideWallSlope = 1926, kHeadcutRate = 1927,
                         kActivate = 1928;

    explicit CWinDamModel(CWHScalarField* series);

    void OnActivate() { m_active = m_active ? 0 : 1; }
    void Exchange(orva::DataExchange& dx);
    bool OnOK(orva::IDialogControls& controls);

    int m_frontToe = 1, m_frontBrink = 1, m_backToe = 1, m_backBrink = 1;
    double m_criticalShear = 0.1, m_erodibility = 0.0001, m_sideWallSlope = 1.5, m_headcutRate = 0.005;
    int m_active = 1;

private:
    CWHScalarField* m_series;
};
