#pragma once
// Sandbag records of levee closure: the bag-type inventory, the bags placed on the mesh and
// the bags the model did not place all share this record, this set and one file format
// (".sbag_inv", ".sdg", ".un_sdg").
#include <string>
#include <vector>

// Pi to seven places, as the bags' angles are turned with it.
inline constexpr double kSandbagPi = 3.1415926;

struct SandbagRecord {
    int m_shape = 0;  // 0 "Rect Plate", 1 "Cube", 2 "Sphere"
    // Own outline, (left, top), (left, bottom), (right, bottom), (right, top), mesh coordinates.
    double m_x[4] = {0, 0, 0, 0};
    double m_y[4] = {0, 0, 0, 0};
    double m_bedElevation = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_length = 0.0;
    double m_density = 0.0;
    int m_angle = 0;  // whole degrees, -90 to +90
    double m_time = 0.0;
    // Outline of the whole group and the bed elevation at each of its corners.
    double m_groupX[4] = {0, 0, 0, 0};
    double m_groupY[4] = {0, 0, 0, 0};
    double m_groupZ[4] = {0, 0, 0, 0};
    int m_countI = 0;
    int m_countJ = 0;
    int m_layers = 0;
    int m_groupFirst = 0;  // index in the set of the group's first bag
    int m_reserved = 0;
    int m_type = 0;  // inventory entry the bag was made from
    int m_placed = 0;
};

class CSandbagSet {
public:
    CSandbagSet() = default;
    virtual ~CSandbagSet() = default;
    CSandbagSet(const CSandbagSet&) = default;
    CSandbagSet& operator=(const CSandbagSet&) = default;

    // Appends one record, or n (n below 1 appends none), initialised as NewRecord says;
    // records from AddBags are also placed.
    void AddBag();
    void AddBags(int n);
    // Removes record k; the later ones move down and so do their group indices. An index
    // outside the set is ignored.
    void RemoveAt(int k);
    void Clear() { m_records.clear(); }

    // Index of the first record whose outline (own with which = 0, else the group's)
    // contains the point, or -1.
    int FindBagAt(double x, double y, int which) const;
    // Removes the whole group of the bag at the point; 1 when a bag was found.
    int DeleteBagGroupAt(double x, double y);

    // Coordinates in the file pass through the shared georeference. A missing file or one
    // whose count cannot be right for its size leaves the set as it was; fields missing
    // at the end of a short file are 0. The writer replaces the file only when the whole
    // file was written, and returns false otherwise (with the system's reason in `reason`,
    // optional).
    bool ReadFile(const std::wstring& path);
    bool WriteFile(const std::wstring& path, std::string* reason = nullptr) const;

    int Count() const { return static_cast<int>(m_records.size()); }
    SandbagRecord* Records() { return m_records.data(); }
    const SandbagRecord* Records() const { return m_records.data(); }
    SandbagRecord* At(int k) { return k >= 0 && k < Count() ? &m_records[static_cast<std::size_t>(k)] : nullptr; }
    const SandbagRecord* At(int k) const
    {
        return k >= 0 && k < Count() ? &m_records[static_cast<std::size_t>(k)] : nullptr;
    }

    // A zeroed record with one bag per group side and layer, group index 1 and reserved -1.
    static SandbagRecord NewRecord();

private:
    std::vector<SandbagRecord> m_records;
};
