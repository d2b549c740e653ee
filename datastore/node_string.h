#pragma once
// Node strings: runs of mesh nodes along one grid line carrying a boundary condition, a
// hydraulic structure, a point discharge or a 3D sub-domain window, and the named sets
// that hold them. The meaning of the kind and type codes belongs to the boundary code.

#include "datastore/field_set.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

// One entry of an explicit node list: a boundary edge (node a, node b) and its element.
struct CWHNodeListEntry {
    int m_nodeA = -1;
    int m_nodeB = -1;
    int m_element = 0;
};

class CWHBndNodeString {
public:
    static constexpr double kNotGiven = -99999.0;

    CWHBndNodeString();
    CWHBndNodeString(const CWHBndNodeString&) = delete;
    CWHBndNodeString& operator=(const CWHBndNodeString&) = delete;
    virtual ~CWHBndNodeString();

    void SetIndexRange(int i1, int j1, int i2, int j2);
    void SetSecondIndexRange(int i1, int j1, int i2, int j2);
    void SetStartPoint(double x, double y) { m_x1 = x; m_y1 = y; }
    void SetEndPoint(double x, double y) { m_x2 = x; m_y2 = y; }
    void SetAngle(double a) { m_angle = a; }
    void SetValue(double v) { m_value = v; }
    void SetKind(int kind) { m_kind = kind; }
    void SetFlowType(int type) { m_flowType = type; }
    void SetSedimentType(int type) { m_sedimentType = type; }
    void SetTidalEffects(int flag) { m_option = flag; }
    void SetInletSeriesFile(const std::wstring& name) { m_inletSeriesFile = name; }
    void SetSuspendedLoadFile(const std::wstring& name) { m_suspendedLoadFile = name; }
    void SetBedLoadFile(const std::wstring& name) { m_bedLoadFile = name; }
    void SetOutletSeriesFile(const std::wstring& name) { m_outletSeriesFile = name; }
    std::wstring GetInletSeriesFile() const { return m_inletSeriesFile; }
    std::wstring GetSuspendedLoadFile() const { return m_suspendedLoadFile; }
    std::wstring GetBedLoadFile() const { return m_bedLoadFile; }
    std::wstring GetWaterLevelFile() const { return m_outletSeriesFile; }

    // Replaces the series field set by a new empty one.
    void ResetValueFieldSet();
    // n entries with both nodes -1; n below 1 changes nothing.
    void AllocateNodeList(int n);
    int GetNodeListCount() const { return static_cast<int>(m_nodeList.size()); }
    // Entry k, or null outside the list.
    CWHNodeListEntry* GetNodeListEntry(int k);

    // The per-string steps of the set's index shifts (the removals are the set's).
    void ShiftForInsertedILine(int k);
    void ShiftForDeletedILine(int k);
    void ShiftForInsertedJLine(int k);
    void ShiftForDeletedJLine(int k);
    void ShiftForUpstreamExtension(int n);
    void ShiftForDownstreamExtension(int n, int last);

    // True when (x, y) lies in the box spanned by the start and end points, widened for a
    // string along a grid line.
    bool ContainsPoint(double x, double y) const;

    int m_layerLow = 0;   // point discharges: lower and upper layer
    int m_layerHigh = 0;
    int m_kind = 0;
    int m_flowType = 0;
    int m_sedimentType = 0;
    int m_i1 = 0;
    int m_j1 = 0;
    int m_i2 = 0;
    int m_j2 = 0;
    int m_linkI1 = -1;
    int m_linkJ1 = -1;
    int m_linkI2 = -1;
    int m_linkJ2 = -1;
    std::wstring m_inletSeriesFile;
    std::wstring m_suspendedLoadFile;
    std::wstring m_bedLoadFile;
    std::wstring m_outletSeriesFile;
    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_x2 = 0.0;
    double m_y2 = 0.0;
    double m_angle = kNotGiven;
    double m_value = 0.0;
    int m_option = 0;     // tidal-effects flag of an outlet, number of a structure
    std::unique_ptr<CWHFieldSet> m_series;
    std::vector<CWHNodeListEntry> m_nodeList;
};

class CWHBndNodeStringSet {
public:
    using Strings = std::list<std::unique_ptr<CWHBndNodeString>>;

    CWHBndNodeStringSet() = default;
    CWHBndNodeStringSet(const CWHBndNodeStringSet&) = delete;
    CWHBndNodeStringSet& operator=(const CWHBndNodeStringSet&) = delete;
    virtual ~CWHBndNodeStringSet();

    void Setup(const std::wstring& name, int id);
    std::wstring GetName() const { return m_name; }
    int GetId() const { return m_id; }

    // A string with the defaults at the head; the caller fills it.
    CWHBndNodeString* AddString();
    // The same at the tail, where a set numbered from its head keeps every other string's
    // number.
    CWHBndNodeString* AppendString();
    CWHBndNodeString* GetHead() const { return m_strings.empty() ? nullptr : m_strings.front().get(); }
    int GetStringCount() const { return static_cast<int>(m_strings.size()); }
    // Head first.
    const Strings& GetStrings() const { return m_strings; }

    // Finds tell whether a string matches (1, else 0); gets return the first match. Neither
    // moves it: a string keeps its place, which is its place in the case's files (".nsg",
    // and the inlet and outlet numbers of the compiled inputs).
    int FindStringByIndices(int i1, int j1, int i2, int j2);
    CWHBndNodeString* GetStringByIndices(int i1, int j1, int i2, int j2);
    int FindStringAtPoint(double x, double y);
    CWHBndNodeString* GetStringAtPoint(double x, double y);
    void RemoveStringByIndices(int i1, int j1, int i2, int j2);
    void RemoveStringAtPoint(double x, double y);
    // Deletes a string of this set; a pointer not in the set changes nothing.
    void RemoveString(const CWHBndNodeString* string);
    void Clear() { m_strings.clear(); }

    int CountInletStrings();
    int CountLoadStrings() const;
    int GetInletCount() const { return m_inletCount; }

    // Nothing when the source has no strings; otherwise this set's strings become copies
    // of the source's (in reverse order) without the second range, angle, value, layers,
    // option and node list.
    void CopyFrom(const CWHBndNodeStringSet& source);

    void ShiftForInsertedILine(int k);
    void ShiftForDeletedILine(int k);
    void ShiftForInsertedJLine(int k);
    void ShiftForDeletedJLine(int k);
    void ShiftForUpstreamExtension(int n);
    // `last` is the last J line before the extension; only strings on it move.
    void ShiftForDownstreamExtension(int n, int last);

private:
    template <class Pred>
    Strings::iterator FindFirst(Pred pred);

    int m_inletCount = 0;
    Strings m_strings;
    std::wstring m_name;
    int m_id = 0;
};
