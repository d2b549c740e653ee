#pragma once
// The coastal sheet's "Storm" page (392): how the storm track is given, the storm's size,
// speed, direction and pressures, Holland's two parameters and the initial location; the
// best track itself is edited in the series sheet, and the storm files are written as soon
// as that sheet is confirmed.
#include "parameters/parameter_page_model.h"

class CFFOrva2d_parameters;

class CDLGCoastStormModel : public IParameterPageModel {
public:
    static constexpr int kTemplateId = 392;
    static constexpr int kMethod = 1633, kEditTrack = 1634, kRadius = 1635, kForwardSpeed = 1636,
                         kCenterPressure = 1637, kAmbientPressure = 1638, kDirection = 1639, kHollandB = 1640,
                         kHollandK = 1641, kX0 = 1642, kY0 = 1643;
    static constexpr int kNewTrackRows = 50;
    static constexpr int kTrackSheetKind = 0;

    explicit CDLGCoastStormModel(CFFOrva2d_parameters* record) : m_record(record) {}

    void Init(orva::IDialogControls& controls) override;
    void Exchange(orva::DataExchange& dx) override;
    int Store() override { return StoreParameters(); }
    int StoreParameters();
    bool OnControl(int id, orva::IDialogControls& controls) override;
    std::vector<std::pair<int, bool>> Enables() const override { return {{kEditTrack, m_methodIndex != 2}}; }

    // "View/Edit Track Data...": true when the table was confirmed (the page is then modified).
    bool EditTrackData(orva::IDialogControls& controls);

    // The track method as its list position: 0 best track (1), 1 HStar wind (0), 2 linear (2 or 3).
    static int IndexOfMethod(int method);
    static int MethodOfIndex(int index);

    int m_methodIndex = 0;
    int m_trackPointCount = 34;
    double m_radius = 45.6, m_forwardSpeed = 20.4;
    double m_centerPressure = 96000.0, m_ambientPressure = 101000.0, m_direction = 135.0;
    double m_hollandB = 1.9, m_hollandK = 0.9;
    double m_x0 = -7502933.67947, m_y0 = 1506945.65915;

private:
    CFFOrva2d_parameters* m_record;
};
