#pragma once
// The "Sand Bag Inventory" dialog without its window: the bag type being edited, the
// inventory's entries, "Create New Inventory", "Check Out" and the geometry of the preview.
// The inventory set belongs to the view and is handed in at each use, because the view
// makes a new one at every geometry load.
#include <string>
#include <vector>

#include "platform/data_exchange.h"

class CSandbagSet;
struct SandbagRecord;

class CLeveeClosureModel {
public:
    static constexpr int kTemplate = 325;
    static constexpr int kCheckOut = 1;
    static constexpr int kCancel = 2;
    static constexpr int kBagTypes = 1525;
    static constexpr int kCreateNew = 1526;
    static constexpr int kPreviewMarker = 1527;
    static constexpr int kShape = 1528;
    static constexpr int kAngleSlider = 1529;
    static constexpr int kAngle = 1530;
    static constexpr int kLength = 1531;
    static constexpr int kWidth = 1532;
    static constexpr int kHeight = 1533;
    static constexpr int kDensity = 1534;
    static constexpr int kLayers = 1535;
    static constexpr int kCountI = 1536;
    static constexpr int kCountJ = 1537;
    static constexpr const wchar_t* kShapeNames[3] = {L"Rect Plate", L"Cube", L"Sphere"};

    explicit CLeveeClosureModel(int selectedBagType) : m_selected(selectedBagType) {}

    // The edits, in the order the dialog exchanges them.
    void Exchange(orva::DataExchange& dx);

    // Reads the inventory file into the set (a missing file leaves it) and loads the
    // selected entry when there is one.
    void Open(CSandbagSet& inventory, const std::wstring& path);
    // "Bag-1", "Bag-2", ... one per entry.
    static std::vector<std::wstring> EntryNames(const CSandbagSet& inventory);
    // The combo box's choice: that entry's values become the members.
    void SelectEntry(const CSandbagSet& inventory, int index);
    // "Create New Inventory": an entry appended with the members, and selected. The file
    // is not written.
    void CreateNew(CSandbagSet& inventory);
    // "Check Out": the members stored into the selected entry and the inventory written.
    // False when the selection names no entry (a message says so). A file that could not
    // be written leaves "<path>: <reason>" in `writeError`; the entry is checked out all the same.
    bool CheckOut(CSandbagSet& inventory, const std::wstring& path, std::wstring& writeError);
    // The slider position (0 to 180) of the angle, and back.
    int SliderPosition() const;
    void SetSliderPosition(int position) { m_angle = position - 90; }
    // Cubes and spheres have one size: length and height follow the width (in the preview
    // and in what "Create New Inventory" and "Check Out" store).
    void ApplyShapeRule();

    void LoadRecord(const SandbagRecord& r);
    void StoreRecord(SandbagRecord& r) const;

    int m_angle = 0;
    int m_countI = 1;
    int m_countJ = 1;
    int m_layers = 1;
    double m_height = 0.5;
    double m_length = 0.5;
    // 1000, the lowest density the edit takes: a default outside its own range would refuse
    // every read of the controls.
    double m_density = 1000.0;
    double m_width = 0.5;
    int m_shape = 0;
    int m_selected = 0;
};

// What the preview draws, in pixels of the dialog: the bag grid (or the circles of
// spheres, as chords), the dashed axes and the two turned labels.
struct SandbagPreviewRect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct SandbagPreviewLine {
    double x1, y1, x2, y2;
};
struct SandbagPreviewLabel {
    std::wstring text;
    double x, y;     // bottom-centre anchor
    double degrees;  // counter-clockwise on the screen
};
struct SandbagPreview {
    SandbagPreviewRect frame;
    std::vector<SandbagPreviewLine> bagLines;
    std::vector<SandbagPreviewLine> axes;
    std::vector<SandbagPreviewLabel> labels;
};

// The preview's frame from the hidden marker button's rectangle.
SandbagPreviewRect PreviewRectFromMarker(int left, int top, int width, int height);
// The preview of the model's bag type in the frame.
SandbagPreview ComputeSandbagPreview(const SandbagPreviewRect& frame, const CLeveeClosureModel& model);
