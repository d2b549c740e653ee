/*
 * Edits one sandbag type at a time and computes its preview drawing. Values move from an inventory
 * record into the members through LoadRecord, are changed by the dialog, and return through
 * StoreRecord when an entry is created or checked out. m_selected links the members to a record,
 * and the inventory is passed in on each call. The preview is worked out from the members alone,
 * so it shows edits not yet stored.
 */
#include "boundary/levee_closure_model.h"

#include <algorithm>
#include <cmath>

#include "boundary/sandbag_set.h"
#include "platform/number_format.h"
#include "platform/seams.h"

void CLeveeClosureModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kAngle, m_angle);
    dx.Int(kCountI, m_countI);
    dx.Int(kCountJ, m_countJ);
    dx.Int(kLayers, m_layers);
    dx.Double(kHeight, m_height);
    dx.Double(kLength, m_length);
    // The density must lie between 1000 and 3000, unlike the other fields, which are given no
    // range here.
    dx.Double(kDensity, m_density, 1000.0, 3000.0);
    dx.Double(kWidth, m_width);
}

void CLeveeClosureModel::Open(CSandbagSet& inventory, const std::wstring& path)
{
    inventory.ReadFile(path);
    // When the selection names no entry, the members keep their present values.
    if (const SandbagRecord* r = inventory.At(m_selected))
        LoadRecord(*r);
}

std::vector<std::wstring> CLeveeClosureModel::EntryNames(const CSandbagSet& inventory)
{
    std::vector<std::wstring> names;
    for (int k = 0; k < inventory.Count(); ++k)
        names.push_back(L"Bag-" + std::to_wstring(k + 1));
    return names;
}

void CLeveeClosureModel::SelectEntry(const CSandbagSet& inventory, int index)
{
    m_selected = index;
    if (const SandbagRecord* r = inventory.At(index))
        LoadRecord(*r);
}

void CLeveeClosureModel::CreateNew(CSandbagSet& inventory)
{
    inventory.AddBag();
    m_selected = inventory.Count() - 1;
    SandbagRecord& r = *inventory.At(m_selected);
    // Has to come before StoreRecord, so that a cube or sphere is recorded with equal sides.
    ApplyShapeRule();
    StoreRecord(r);
    // StoreRecord does not touch the placing data, so a new entry gets its starting values here.
    r.m_placed = 1;
    for (int k = 0; k < 4; ++k)
        r.m_x[k] = r.m_y[k] = r.m_groupX[k] = r.m_groupY[k] = r.m_groupZ[k] = 0.0;
}

bool CLeveeClosureModel::CheckOut(CSandbagSet& inventory, const std::wstring& path, std::wstring& writeError)
{
    // Null when the selection names no entry, for instance while the inventory is still empty.
    SandbagRecord* r = inventory.At(m_selected);
    if (!r) {
        orva::ShowMessage(L"Create a bag type with \"Create New Inventory\" before checking one out.",
                          L"Sand Bag Inventory", orva::MessageIcon::Warning);
        return false;
    }
    ApplyShapeRule();
    StoreRecord(*r);
    std::string reason;
    writeError = inventory.WriteFile(path, &reason) ? std::wstring() : path + L": " + orva::Widen(reason);
    return true;
}

// Shifts -90 to 90 degrees onto 0 to 180: an angle of 45 gives 135. An angle of 200 is held at 180
// on the slider, while m_angle itself stays unchanged.
int CLeveeClosureModel::SliderPosition() const
{
    return std::clamp(m_angle + 90, 0, 180);
}

void CLeveeClosureModel::ApplyShapeRule()
{
    if (m_shape == 1 || m_shape == 2)
        m_length = m_height = m_width;
}

void CLeveeClosureModel::LoadRecord(const SandbagRecord& r)
{
    m_length = r.m_length;
    m_width = r.m_width;
    m_height = r.m_height;
    m_density = r.m_density;
    // Keeps the shape a valid index into the three shape names: a stored 7 becomes 2, a stored -1
    // becomes 0.
    m_shape = std::clamp(r.m_shape, 0, 2);
    m_angle = r.m_angle;
    m_countI = r.m_countI;
    m_countJ = r.m_countJ;
    m_layers = r.m_layers;
}

// Leaves the placed count and coordinates of the record as they are, so checking out an edited
// type keeps its placement.
void CLeveeClosureModel::StoreRecord(SandbagRecord& r) const
{
    r.m_length = m_length;
    r.m_width = m_width;
    r.m_height = m_height;
    r.m_density = m_density;
    r.m_shape = m_shape;
    r.m_angle = m_angle;
    r.m_countI = m_countI;
    r.m_countJ = m_countJ;
    r.m_layers = m_layers;
}

SandbagPreviewRect PreviewRectFromMarker(int left, int top, int width, int height)
{
    SandbagPreviewRect r;
    r.left = left - 5;
    // The two minus signs cancel, leaving half the marker's top less 10. A top of 100 gives 40;
    // odd values lose their half pixel in the cast.
    r.top = -10 - static_cast<int>(top * -0.5);
    r.width = width;
    r.height = static_cast<int>(0.95 * height);
    return r;
}

SandbagPreview ComputeSandbagPreview(const SandbagPreviewRect& frame, const CLeveeClosureModel& model)
{
    SandbagPreview p;
    p.frame = frame;
    const double w = frame.width, h = frame.height;
    const double cx = (frame.left + w) / 2 + 10, cy = (frame.top + h) / 2;
    // A zero length would divide by zero, so the grid then keeps the frame's proportions.
    const double aspect = model.m_length != 0.0 ? model.m_width / model.m_length : 1.0;
    // The angle is negated because screen y grows downwards; a positive angle thus turns the bags
    // counter-clockwise.
    const double theta = -model.m_angle * kSandbagPi / 180.0, c = std::cos(theta), s = std::sin(theta);
    auto turnX = [&](double u, double v) { return u * c - v * s + cx; };
    auto turnY = [&](double u, double v) { return u * s + v * c + cy; };
    auto line = [&](double u1, double v1, double u2, double v2) {
        p.bagLines.push_back({turnX(u1, v1), turnY(u1, v1), turnX(u2, v2), turnY(u2, v2)});
    };
    // Counts are drawn as far as a preview can show them.
    const int columns = std::clamp(model.m_countJ, 1, 200), rows = std::clamp(model.m_countI, 1, 200);
    // The grid is centred on the origin and spans 0.6 of the frame width. With w = 200 and 3
    // columns, u0 is -60 and du is 40, giving lines at -60, -20, 20 and 60.
    const double u0 = -0.3 * w, v0 = -0.3 * h * aspect;
    const double du = 0.6 * w / columns, dv = 0.6 * h * aspect / rows;
    if (model.m_shape == 2) {
        // Half a column's width, so neighbouring circles in a row touch. Row spacing plays no
        // part.
        const double radius = 0.3 * w / columns;
        for (int col = 0; col < columns; ++col)
            for (int row = 0; row < rows; ++row) {
                const double us[4] = {u0 + col * du, u0 + col * du, u0 + (col + 1) * du, u0 + (col + 1) * du};
                const double vs[4] = {v0 + row * dv, v0 + (row + 1) * dv, v0 + (row + 1) * dv, v0 + row * dv};
                // The mean of the four turned corners is the cell's centre on the screen. Only the
                // centre needs turning, as a circle looks the same at any angle.
                double mx = 0, my = 0;
                for (int k = 0; k < 4; ++k) {
                    mx += turnX(us[k], vs[k]) / 4;
                    my += turnY(us[k], vs[k]) / 4;
                }
                for (int k = 0; k < 20; ++k) {
                    const double a1 = k * 2 * kSandbagPi / 19, a2 = (k + 1) * 2 * kSandbagPi / 19;
                    p.bagLines.push_back({mx + radius * std::cos(a1), my + radius * std::sin(a1),
                                          mx + radius * std::cos(a2), my + radius * std::sin(a2)});
                }
            }
    } else {
        // Runs to columns inclusive, since n cells need n + 1 lines. The far edge is -v0 because
        // the grid is centred.
        for (int col = 0; col <= columns; ++col)
            line(u0 + col * du, v0, u0 + col * du, -v0);
        for (int row = 0; row <= rows; ++row)
            line(u0, v0 + row * dv, -u0, v0 + row * dv);
    }
    // The axes are not turned with the bags; they cross at the point the grid turns about.
    p.axes.push_back({cx, static_cast<double>(frame.top), cx, frame.top + h});
    p.axes.push_back({static_cast<double>(frame.left), cy, frame.left + w, cy});
    // The 20 pixels are added after turning, so the label moves straight down the screen at any
    // angle. At 30 degrees the two labels stand at 30 and 120.
    p.labels.push_back({L"L x Jmax", turnX(0, 0.3 * h * aspect), turnY(0, 0.3 * h * aspect) + 20,
                        static_cast<double>(model.m_angle)});
    p.labels.push_back({L"W x Imax", turnX(-0.3 * w, 0), turnY(-0.3 * w, 0), model.m_angle + 90.0});
    return p;
}
