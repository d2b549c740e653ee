/*
 * Keeps an ordered list of bag records, finds and removes them by a point on the mesh, and saves
 * and loads them as text. Groups are tied together by index, so removing a record has to shift the
 * first-bag index of those after it. Coordinates are mesh coordinates in memory and georeferenced
 * ones in the file, with opposite transforms in writer and reader. The reader takes the values in
 * the order the writer puts them out, so the two must change together.
 */
#include "boundary/sandbag_set.h"

#include <algorithm>
#include <array>

#include "datastore/global_data.h"
#include "datastore/polygon_tests.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/text_reader.h"

namespace {

// Offset (ox, oy) and rotation terms (c, s); the defaults leave a point unchanged and apply when
// there is no global data.
struct Georeference {
    double ox = 0, oy = 0, c = 1, s = 0;
};

Georeference CurrentGeoreference()
{
    Georeference g;
    if (g_pGlobalData) {
        const std::array<double, 4>& r = g_pGlobalData->m_georef;
        g = {r[0], r[1], r[2], r[3]};
    }
    return g;
}

void AppendPoint(std::string& out, const Georeference& g, double x, double y)
{
    orva::AppendFixed(out, g.c * x - g.s * y + g.ox, 8);
    out += '\t';
    orva::AppendFixed(out, g.s * x + g.c * y + g.oy, 8);
}

// Inverts AppendPoint; dividing by c² + s² also undoes a scale contained in c and s. With offset
// (100, 200), c = 0 and s = 1, mesh point (3, 4) is written as (96, 203) and comes back as (3, 4).
void ToMesh(const Georeference& g, double X, double Y, double& x, double& y)
{
    double d = g.c * g.c + g.s * g.s;
    if (d == 0)
        d = 1;  // a degenerate georeference would divide by zero: keep the file's values
    x = (g.c * (X - g.ox) + g.s * (Y - g.oy)) / d;
    y = (g.c * (Y - g.oy) - g.s * (X - g.ox)) / d;
}

}

SandbagRecord CSandbagSet::NewRecord()
{
    SandbagRecord r;
    r.m_countI = r.m_countJ = r.m_layers = r.m_groupFirst = 1;
    r.m_reserved = -1;
    r.m_type = 0;
    return r;
}

void CSandbagSet::AddBag() { m_records.push_back(NewRecord()); }

void CSandbagSet::AddBags(int n)
{
    if (n < 1)
        return;
    SandbagRecord r = NewRecord();
    r.m_placed = 1;
    m_records.insert(m_records.end(), static_cast<std::size_t>(n), r);
}

void CSandbagSet::RemoveAt(int k)
{
    if (k < 0 || k >= Count())
        return;
    m_records.erase(m_records.begin() + k);
    // Deleting a two-bag group at index 0 takes the next group's first index from 2 to 1 to 0, one
    // step per removal.
    for (std::size_t i = static_cast<std::size_t>(k); i < m_records.size(); ++i)
        --m_records[i].m_groupFirst;
}

int CSandbagSet::FindBagAt(double x, double y, int which) const
{
    for (int k = 0; k < Count(); ++k) {
        const SandbagRecord& r = m_records[static_cast<std::size_t>(k)];
        const double* xs = which == 0 ? r.m_x : r.m_groupX;
        const double* ys = which == 0 ? r.m_y : r.m_groupY;
        if (PointInPolygon(4, x, y, xs, ys) == 1)
            return k;
    }
    return -1;
}

int CSandbagSet::DeleteBagGroupAt(double x, double y)
{
    const int k = FindBagAt(x, y, 0);
    if (k < 0)
        return 0;
    const SandbagRecord& bag = m_records[static_cast<std::size_t>(k)];
    // Group data from a damaged file may point outside the set or count no bags: the bag
    // found is then removed on its own, and a group never runs past the end of the set.
    int first = bag.m_groupFirst;
    long long count = static_cast<long long>(bag.m_countI) * bag.m_countJ * bag.m_layers;
    // With first = 2 and count = 3 the group covers 2 to 4; if the bag found is k = 5, it cannot
    // belong to it and goes alone.
    if (first < 0 || first > k || count < 1 || first + count <= k) {
        first = k;
        count = 1;
    }
    count = std::min<long long>(count, Count() - first);
    // The members behind slide down, so the same index is removed each time. The loop uses the
    // copies in first and count because bag refers to a slot whose content changes with the first
    // removal.
    for (long long n = 0; n < count; ++n)
        RemoveAt(first);
    return 1;
}

bool CSandbagSet::WriteFile(const std::wstring& path, std::string* reason) const
{
    const Georeference g = CurrentGeoreference();
    std::string out;
    orva::AppendInt(out, Count());
    out += '\n';
    auto fixed = [&out](double v) { orva::AppendFixed(out, v, 8); };
    for (const SandbagRecord& r : m_records) {
        orva::AppendInt(out, r.m_type);
        out += '\n';
        orva::AppendInt(out, r.m_shape);
        out += '\t';
        orva::AppendInt(out, r.m_angle);
        out += '\t';
        fixed(r.m_time);
        out += '\n';
        fixed(r.m_width);
        out += '\t';
        fixed(r.m_length);
        out += '\t';
        fixed(r.m_height);
        out += '\n';
        fixed(r.m_density);
        out += '\n';
        fixed(r.m_bedElevation);
        out += '\n';
        for (int c = 0; c < 4; ++c) {
            AppendPoint(out, g, r.m_x[c], r.m_y[c]);
            out += '\n';
        }
        for (int v : {r.m_countI, r.m_countJ, r.m_layers, r.m_groupFirst}) {
            orva::AppendInt(out, v);
            out += '\t';
        }
        out += '\n';
        for (int c = 0; c < 4; ++c) {
            AppendPoint(out, g, r.m_groupX[c], r.m_groupY[c]);
            out += '\t';
            fixed(r.m_groupZ[c]);
            out += '\n';
        }
    }
    return orva::WriteFileAtomically(orva::Narrow(path), out, nullptr, reason);
}

bool CSandbagSet::ReadFile(const std::wstring& path)
{
    std::string text;
    if (!orva::ReadWholeFile(orva::Narrow(path), text))
        return false;
    orva::TokenScanner scan(text);
    long long n = 0;
    if (!scan.ReadInt64(n))
        n = 0;
    // Each record takes far more than one byte, so a count beyond the file's size is damage.
    if (n > static_cast<long long>(text.size()))
        return false;
    // Cleared only after the checks above, so a rejected file leaves the set untouched; a readable
    // file with no count, or one below 1, empties it and succeeds.
    Clear();
    if (n < 1)
        return true;
    // The file holds neither m_placed nor m_reserved, so loaded records get 1 and -1 here,
    // whatever they had when saved.
    AddBags(static_cast<int>(n));

    const Georeference g = CurrentGeoreference();
    // After the first unreadable value every further read fails and leaves its field 0.
    auto real = [&scan](double& v) {
        double value = 0;
        if (scan.ReadDouble(value))
            v = value;
    };
    // Stores 0 explicitly, unlike real, because NewRecord starts the group counts at 1 and a
    // cut-off record would keep them.
    auto integer = [&scan](int& v) {
        int value = 0;
        if (scan.ReadInt(value))
            v = value;
        else
            v = 0;
    };
    // Converts only a whole pair, since each mesh coordinate depends on both file values.
    auto point = [&](double& x, double& y) {
        double X = 0, Y = 0;
        if (scan.ReadDouble(X) && scan.ReadDouble(Y))
            ToMesh(g, X, Y, x, y);
        else
            x = y = 0;
    };
    for (SandbagRecord& r : m_records) {
        integer(r.m_type);
        integer(r.m_shape);
        integer(r.m_angle);
        real(r.m_time);
        real(r.m_width);
        real(r.m_length);
        real(r.m_height);
        real(r.m_density);
        real(r.m_bedElevation);
        for (int c = 0; c < 4; ++c)
            point(r.m_x[c], r.m_y[c]);
        integer(r.m_countI);
        integer(r.m_countJ);
        integer(r.m_layers);
        integer(r.m_groupFirst);
        for (int c = 0; c < 4; ++c) {
            point(r.m_groupX[c], r.m_groupY[c]);
            real(r.m_groupZ[c]);
        }
    }
    return true;
}
