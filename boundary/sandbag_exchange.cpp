/*
 * Hands sand bags to a running model through small files and takes its answers back into the mesh.
 * PlaceGroup adds bags to the placed set and WritePlacementFile offers them; Tick polls the same
 * request file, ParseSandbagAnswer reads it, and ApplyAnswer raises the bed under accepted groups,
 * moves refused ones to the unplaced set and acknowledges. FirstUnsent and SentCount bound the
 * bags handed over, and the answer's flags are matched to that range by position, so it must not
 * shift while a request is out. The node marks must have one entry per mesh node.
 */
#include "boundary/sandbag_exchange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "boundary/sandbag_set.h"
#include "datastore/display_names.h"
#include "datastore/field_set.h"
#include "datastore/polygon_tests.h"
#include "datastore/structured_mesh.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"

namespace {

// True when the mesh's size changed since the load (a grid line was added or deleted): the
// running model still works on the mesh it was started with, so no node index of ours
// names its node any more and nothing more is exchanged. Said once on the status bar: the
// marks, which no longer fit, are dropped with it, and only a load makes them anew. Said
// only when an exchange was running (`running`: bags placed or handed over), never to a user
// who did not use sand bags.
bool StoppedByMeshEdit(CWHStructuredMesh* mesh, std::vector<int>& marks, bool running,
                       const std::function<void(const std::wstring&)>& status)
{
    // A missing mesh does not count as an edit. Once the marks are cleared, later calls on a mesh
    // with nodes still return true but stay silent.
    if (!mesh || static_cast<int>(marks.size()) == mesh->GetNodeCount())
        return false;
    if (!marks.empty() && running && status)
        status(L"The sand bag exchange with the model stopped: the mesh was edited since the case was loaded. "
               L"Save the edits and run the model again.");
    marks.clear();
    return true;
}

// More bags than this in one placement is a damaged inventory entry, not a levee.
constexpr long long kMaxBagsPerGroup = 100000;

const std::wstring kRequestFile = L".sandbg10";
const std::wstring kPropertiesFile = L".sandbgpr";
const std::wstring kLeveeBedFile = L".leveebed";
const std::wstring kPlacedFile = L".sdg";
const std::wstring kUnplacedFile = L".un_sdg";
const std::wstring kInventoryFile = L".sbag_inv";

long long BagsOfGroup(const SandbagRecord& r)
{
    // Widened before the first product, so 3000 x 3000 x 300 gives 2,700,000,000 instead of
    // overflowing an int.
    return static_cast<long long>(r.m_countI) * r.m_countJ * r.m_layers;
}

// A line of the answer that the model may still be writing: blanks, a sign and digits.
bool CouldBecomeInt(std::string_view text)
{
    // An empty text or a lone sign passes, since digits may still follow; "1x" or "1-" fails
    // because nothing added later could make it a number.
    text = orva::Trim(text);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (!(c >= '0' && c <= '9') && !(k == 0 && (c == '-' || c == '+')))
            return false;
    }
    return true;
}

// The two triangles of an element split along its shorter diagonal, as corner positions.
using Triangle = std::array<int, 3>;
std::array<Triangle, 2> SplitAlongShorterDiagonal(const double* x, const double* y)
{
    const double d02 = (x[0] - x[2]) * (x[0] - x[2]) + (y[0] - y[2]) * (y[0] - y[2]);
    const double d13 = (x[1] - x[3]) * (x[1] - x[3]) + (y[1] - y[3]) * (y[1] - y[3]);
    // Squared lengths are enough for the comparison. With corners (0,0), (4,0), (5,2), (1,2) they
    // are 29 and 13, so the cut runs from corner 1 to corner 3; equal diagonals are cut from 0 to
    // 2.
    if (d02 > d13)
        return {Triangle{0, 1, 3}, Triangle{1, 2, 3}};
    return {Triangle{0, 1, 2}, Triangle{0, 2, 3}};
}

// The corners of a quadrilateral element whose node indices all lie in the mesh.
bool QuadCorners(const CWHMeshElement& el, const CWHMeshNode* nodes, int nodeCount, double* xs, double* ys)
{
    if (el.m_nodeCount != 4)
        return false;
    for (int k = 0; k < 4; ++k) {
        const int n = el.m_nodes[k];
        if (n < 0 || n >= nodeCount)
            return false;
        xs[k] = nodes[n].m_x;
        ys[k] = nodes[n].m_y;
    }
    return true;
}

}

bool CSandbagCaseFiles::Exists(const std::wstring& extension) const
{
    return orva::PathExists(orva::Narrow(Path(extension)));
}

bool CSandbagCaseFiles::Read(const std::wstring& extension, std::string& text) const
{
    return orva::ReadWholeFile(orva::Narrow(Path(extension)), text);
}

bool CSandbagCaseFiles::Write(const std::wstring& extension, std::string_view content)
{
    return orva::WriteFileAtomically(orva::Narrow(Path(extension)), content, nullptr, &m_reason);
}

bool CSandbagCaseFiles::ReadSet(const std::wstring& extension, CSandbagSet& set) const
{
    return set.ReadFile(Path(extension));
}

bool CSandbagCaseFiles::WriteSet(const std::wstring& extension, const CSandbagSet& set)
{
    return set.WriteFile(Path(extension), &m_reason);
}

std::wstring CSandbagCaseFiles::Path(const std::wstring& extension) const
{
    return m_folder + L"/" + m_projectName + extension;
}

SandbagAnswer ParseSandbagAnswer(std::string_view text, int expectedCount)
{
    SandbagAnswer answer;
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        // The first line is not whole yet: an answer only when it starts as a negative count.
        std::string_view token;
        orva::TokenScanner scanner(text);
        if (scanner.ReadToken(token) && token[0] == '-' && CouldBecomeInt(token))
            answer.state = SandbagAnswer::State::Incomplete;
        return answer;
    }
    orva::TokenScanner header(text.substr(0, end));
    long long n = 0;
    // The sign tells who wrote the file: a request starts with a positive count and the
    // acknowledgment with 0, so neither is taken for an answer.
    if (!header.ReadInt64(n) || n >= 0)
        return answer;
    // The smallest 64-bit value has no positive counterpart, so it is capped instead of negated.
    answer.count = n == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -n;
    if (!header.ReadInt(answer.status) || !header.ReadDouble(answer.time)) {
        answer.state = SandbagAnswer::State::Malformed;
        return answer;
    }
    // Flags are stored just for the count the caller expects, so a damaged huge count reserves no
    // memory; its lines are still checked. An expected count of -1 matches nothing.
    const bool keep = answer.count == expectedCount;
    if (keep)
        answer.flags.reserve(static_cast<std::size_t>(expectedCount));

    // Whole lines are flags; a last line without its end is the model still writing.
    std::string_view rest = text.substr(end + 1);
    long long lines = 0;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        const std::string_view line = orva::Trim(rest.substr(0, lineEnd));
        const bool whole = lineEnd != std::string_view::npos;
        if (lines >= answer.count) {
            // Only blanks may follow the last flag.
            if (!line.empty()) {
                answer.state = SandbagAnswer::State::Malformed;
                answer.flags.clear();
                return answer;
            }
        } else if (!whole) {
            // Even a readable number is incomplete without its line end, because a "1" may be the
            // start of "12".
            answer.state = CouldBecomeInt(line) ? SandbagAnswer::State::Incomplete : SandbagAnswer::State::Malformed;
            answer.flags.clear();
            return answer;
        } else {
            int flag = 0;
            if (!orva::ParseInt(line, flag)) {
                answer.state = SandbagAnswer::State::Malformed;
                answer.flags.clear();
                return answer;
            }
            if (keep)
                answer.flags.push_back(flag);
            ++lines;
        }
        if (!whole)
            break;
        rest = rest.substr(lineEnd + 1);
    }
    if (lines < answer.count) {
        answer.state = SandbagAnswer::State::Incomplete;
        answer.flags.clear();
        return answer;
    }
    answer.state = SandbagAnswer::State::Complete;
    return answer;
}

double TwiceTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // The cross product of two edges: (0,0), (4,0), (0,3) gives 12 for an area of 6. The absolute
    // value makes the corner order irrelevant.
    return std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
}

CSandbagExchange::CSandbagExchange(SandbagWorkspace workspace, ISandbagExchangeFiles& files, CWHStructuredMesh* mesh,
                                   CWHFieldSet* fields, std::function<void(const std::wstring&)> status)
    : m_ws(workspace), m_files(files), m_mesh(mesh), m_fields(fields), m_status(std::move(status))
{
}

void CSandbagExchange::Report(const std::wstring& text)
{
    if (m_status)
        m_status(text);
}

bool CSandbagExchange::WriteFile(const std::wstring& extension, std::string_view content)
{
    if (m_files.Write(extension, content))
        return true;
    Report(L"Cannot write " + m_files.Path(extension) + L": " + orva::Widen(m_files.LastWriteReason()));
    return false;
}

bool CSandbagExchange::WriteSet(const std::wstring& extension, const CSandbagSet& set)
{
    if (m_files.WriteSet(extension, set))
        return true;
    Report(L"Cannot write " + m_files.Path(extension) + L": " + orva::Widen(m_files.LastWriteReason()));
    return false;
}

bool CSandbagExchange::MarksFit() const
{
    // Code that indexes the marks by node checks this first; after a mesh edit a node index could
    // lie past their end.
    return m_mesh && static_cast<int>(m_ws.nodeMarks.size()) == m_mesh->GetNodeCount();
}

void CSandbagExchange::ReadPlacedSet(bool repair)
{
    m_files.ReadSet(kPlacedFile, m_ws.placed);
    if (!repair || (FirstUnsent() >= 0 && SentCount() >= 0))
        return;
    int lastPlaced = -1;
    for (int k = 0; k < m_ws.placed.Count(); ++k)
        if (m_ws.placed.At(k)->m_time != 0.0)
            lastPlaced = k;
    // Bags up to the last one with a placement time count as settled, the rest as still to be
    // answered. Times 5, 5, 0, 0 give FirstUnsent 2 and SentCount 4.
    FirstUnsent() = lastPlaced + 1;
    SentCount() = m_ws.placed.Count();
    m_ws.request = SandbagRequestState{};
}

bool CSandbagExchange::PlaceGroup(int bagType, double x, double y)
{
    const SandbagRecord* type = m_ws.inventory.At(bagType);
    if (!type) {
        Report(L"No bag type is checked out of the sand bag inventory.");
        return false;
    }
    const SandbagRecord r = *type;
    const long long n = BagsOfGroup(r);
    if (r.m_countI < 1 || r.m_countJ < 1 || r.m_layers < 1 || n > kMaxBagsPerGroup) {
        Report(L"The bag type has no valid number of bags.");
        return false;
    }
    // Unset counters start at the present count, before the new bags are added, so bags already in
    // the set are not offered again.
    if (FirstUnsent() < 0 || SentCount() < 0) {
        FirstUnsent() = SentCount() = m_ws.placed.Count();
        m_ws.request = SandbagRequestState{};
    }

    const int g = m_ws.placed.Count();
    if (n < 2)
        m_ws.placed.AddBag();
    else
        m_ws.placed.AddBags(static_cast<int>(n));

    const double lengthAll = r.m_countJ * r.m_length, widthAll = r.m_countI * r.m_width;
    const double theta = r.m_angle * kSandbagPi / 180.0, c = std::cos(theta), s = std::sin(theta);
    auto turn = [&](double u, double v, double& tx, double& ty) {
        tx = u * c - v * s + x;
        ty = u * s + v * c + y;
    };
    const double centreBed = InterpolateInitialBedAt(x, y);
    const double groupU[4] = {-lengthAll / 2, -lengthAll / 2, lengthAll / 2, lengthAll / 2};
    const double groupV[4] = {widthAll / 2, -widthAll / 2, -widthAll / 2, widthAll / 2};
    double groupX[4], groupY[4], groupZ[4];
    for (int k = 0; k < 4; ++k) {
        turn(groupU[k], groupV[k], groupX[k], groupY[k]);
        groupZ[k] = InterpolateInitialBedAt(groupX[k], groupY[k]);
    }

    int next = g;
    for (int layer = 0; layer < r.m_layers; ++layer)
        for (int j = 0; j < r.m_countJ; ++j)
            for (int i = 0; i < r.m_countI; ++i) {
                // Bags are filled layer by layer: with 2 x 3 bags per layer, layer 1 starts at g +
                // 6. Index g holds the group's first bag, which ApplyAnswer relies on.
                SandbagRecord& bag = *m_ws.placed.At(next++);
                const double left = j * r.m_length - lengthAll / 2, right = (j + 1) * r.m_length - lengthAll / 2;
                const double bottom = widthAll / 2 - (i + 1) * r.m_width, top = widthAll / 2 - i * r.m_width;
                const double u[4] = {left, left, right, right}, v[4] = {top, bottom, bottom, top};
                for (int k = 0; k < 4; ++k) {
                    turn(u[k], v[k], bag.m_x[k], bag.m_y[k]);
                    bag.m_groupX[k] = groupX[k];
                    bag.m_groupY[k] = groupY[k];
                    bag.m_groupZ[k] = groupZ[k];
                }
                bag.m_shape = r.m_shape;
                bag.m_width = r.m_width;
                bag.m_length = r.m_length;
                bag.m_height = r.m_height;
                bag.m_density = r.m_density;
                bag.m_time = r.m_time;
                bag.m_angle = r.m_angle;
                bag.m_bedElevation = centreBed;
                bag.m_countI = r.m_countI;
                bag.m_countJ = r.m_countJ;
                bag.m_layers = r.m_layers;
                // An index into the placed set, not an id; deletion and ApplyAnswer use it to find
                // the group's extent.
                bag.m_groupFirst = g;
                bag.m_placed = 1;
                bag.m_type = bagType;
            }

    // While a request is out the new group waits; it goes out after the answer.
    if (!m_ws.request.requestOut)
        SentCount() = m_ws.placed.Count();
    WriteSet(kPlacedFile, m_ws.placed);
    WriteSet(kInventoryFile, m_ws.inventory);
    if (!m_ws.request.requestOut)
        WritePlacementFile();
    // True even when no request went out: the bags are in the set and wait there for a later
    // request.
    return true;
}

bool CSandbagExchange::DeleteGroupAt(double x, double y)
{
    const int k = m_ws.placed.FindBagAt(x, y, 0);
    if (k < 0) {
        WriteSet(kPlacedFile, m_ws.placed);
        return false;
    }
    // The group as the set removes it (a damaged group is its bag alone).
    const SandbagRecord& bag = *m_ws.placed.At(k);
    int first = bag.m_groupFirst;
    long long size = BagsOfGroup(bag);
    // A group must really contain the bag that was hit: first 4 and size 6 cover 4 to 9, so for
    // bag 10 that data is damaged.
    if (first < 0 || first > k || size < 1 || first + size <= k) {
        first = k;
        size = 1;
    }
    const bool counted = FirstUnsent() >= 0 && SentCount() >= 0;
    // Tests whether the group overlaps the bags out with the model. Removing it would shift the
    // rest, and the answer's flags would land on the wrong bags.
    if (counted && m_ws.request.requestOut && first < SentCount() && first + size > FirstUnsent()) {
        Report(L"The model is placing this sand bag group; it cannot be deleted now.");
        return false;
    }
    const int before = m_ws.placed.Count();
    m_ws.placed.DeleteBagGroupAt(x, y);
    const int removed = before - m_ws.placed.Count();
    if (counted) {
        // A settled group in front moves both bounds: 10 and 16 become 4 and 10 when 6 bags go.
        // Inside the range just its end moves, not below its start, and a group behind SentCount
        // changes neither.
        if (first < FirstUnsent()) {
            FirstUnsent() -= removed;
            SentCount() -= removed;
        } else if (first < SentCount()) {
            SentCount() = std::max(FirstUnsent(), SentCount() - removed);
        }
    }
    WriteSet(kPlacedFile, m_ws.placed);
    return true;
}

int CSandbagExchange::ElementHolding(double x, double y) const
{
    if (!m_mesh)
        return -1;
    const int nodeCount = m_mesh->GetNodeCount();
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    int found = -1;
    for (int e = 0; e < m_mesh->GetElementCount(); ++e) {
        const CWHMeshElement& el = *m_mesh->GetElement(e);
        double xs[4], ys[4];
        if (QuadCorners(el, nodes, nodeCount, xs, ys) && PointInPolygon(4, x, y, xs, ys))
            found = e;
    }
    // The search runs to the end, so the last matching element wins where several hold the point;
    // -1 means none.
    return found;
}

double CSandbagExchange::InterpolateInitialBedAt(double x, double y) const
{
    const int e = ElementHolding(x, y);
    CWHScalarField* bed = m_fields ? m_fields->GetScalarField(L"IniBed") : nullptr;
    if (e < 0 || !bed)
        return 0.0;
    const CWHMeshElement& el = *m_mesh->GetElement(e);
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    double xs[4], ys[4];
    QuadCorners(el, nodes, m_mesh->GetNodeCount(), xs, ys);
    const std::array<Triangle, 2> halves = SplitAlongShorterDiagonal(xs, ys);
    double tx[3], ty[3];
    auto take = [&](const Triangle& t) {
        for (int k = 0; k < 3; ++k) {
            tx[k] = xs[t[k]];
            ty[k] = ys[t[k]];
        }
    };
    take(halves[0]);
    // A point that misses the first half is taken to lie in the second, which also covers points
    // lost to rounding on the diagonal.
    const Triangle& t = PointInPolygon(3, x, y, tx, ty) ? halves[0] : halves[1];
    take(t);
    // The plane through the three corner values, in barycentric form.
    const double det = (ty[1] - ty[2]) * (tx[0] - tx[2]) + (tx[2] - tx[1]) * (ty[0] - ty[2]);
    const double z0 = bed->GetValue(el.m_nodes[t[0]]), z1 = bed->GetValue(el.m_nodes[t[1]]),
                 z2 = bed->GetValue(el.m_nodes[t[2]]);
    if (det == 0.0)
        return z0;
    const double l0 = ((ty[1] - ty[2]) * (x - tx[2]) + (tx[2] - tx[1]) * (y - ty[2])) / det;
    const double l1 = ((ty[2] - ty[0]) * (x - tx[2]) + (tx[0] - tx[2]) * (y - ty[2])) / det;
    // The weights sum to 1. Corners (0,0), (1,0), (0,1) with beds 1, 2, 3 give weights 0.25, 0.25
    // and 0.5 at (0.25, 0.5), so the bed is 2.25.
    return l0 * z0 + l1 * z1 + (1.0 - l0 - l1) * z2;
}

// Works in three passes: mark the active nodes inside the outline with the tag, sum what raising
// them by the height would add, then change the bed by the height scaled to the wanted volume. A
// raise of 0 lowers the bed instead. The tag must differ from the values already in the marks, or
// foreign nodes would join the sum.
void CSandbagExchange::RaiseBedUnderBags(int raise, const double x[4], const double y[4], double height,
                                         double volume, int tag)
{
    if (!MarksFit())
        return;
    const double a = raise ? height : -height;
    const int nodeCount = m_mesh->GetNodeCount();
    const CWHMeshNode* nodes = m_mesh->GetNodes();
    std::vector<int>& marks = m_ws.nodeMarks;
    std::vector<int> marked;
    for (int k = 0; k < nodeCount; ++k)
        if (nodes[k].m_type != m_mesh->GetInactiveCode() && PointInPolygon(4, nodes[k].m_x, nodes[k].m_y, x, y)) {
            marks[static_cast<std::size_t>(k)] = tag;
            marked.push_back(k);
        }

    // The volume the raise would add with the marked nodes' share of each triangle.
    double g = 0.0;
    for (int e = 0; e < m_mesh->GetElementCount(); ++e) {
        const CWHMeshElement& el = *m_mesh->GetElement(e);
        double xs[4], ys[4];
        if (!QuadCorners(el, nodes, nodeCount, xs, ys))
            continue;
        bool taken = false;
        for (int k = 0; k < 4; ++k)
            taken = taken || marks[static_cast<std::size_t>(el.m_nodes[k])] == tag;
        for (int k = 0; k < 4 && !taken; ++k)
            taken = PointInPolygon(4, x[k], y[k], xs, ys) != 0;
        if (!taken)
            continue;
        for (const Triangle& t : SplitAlongShorterDiagonal(xs, ys)) {
            int inside = 0;
            for (int k : t)
                inside += marks[static_cast<std::size_t>(el.m_nodes[k])] == tag ? 1 : 0;
            static constexpr double kShare[4] = {0.0, 1.0 / 3.0, 0.5, 1.0};
            // The share is chosen by the number of marked corners: with a doubled area of 12, a
            // raise of 0.5 and two marked corners the term is 12 * 0.5 * 0.5 = 3.
            g += TwiceTriangleArea(xs[t[0]], ys[t[0]], xs[t[1]], ys[t[1]], xs[t[2]], ys[t[2]]) * a * kShare[inside];
        }
    }
    // With volume 6 and g 12 the scale is 0.5, so a height of 0.4 raises by 0.2. A sum near zero
    // keeps the scale at 1 rather than dividing by it, and the absolute value leaves the sign to
    // a.
    const double scale = std::fabs(g) > 1e-10 ? std::fabs(volume / g) : 1.0;

    CWHScalarField* iniBed = m_fields ? m_fields->GetScalarField(L"IniBed") : nullptr;
    CWHScalarField* shownBed = m_fields ? m_fields->GetScalarField(display_name::kInitialBedElevation) : nullptr;
    for (int k : marked) {
        for (CWHScalarField* field : {shownBed, iniBed})
            if (field)
                field->SetValue(k, field->GetValue(k) + scale * a);
        marks[static_cast<std::size_t>(k)] = kRaisedMark;
    }
}

// Describes the bags from FirstUnsent up to SentCount, one block for each bag whose centre lies in
// an element: that element's nodes, their distances from the centre, the mesh nodes inside the bag
// and the bag's measures. The marks serve as a visited list; when they do not fit the mesh, the
// file is written empty.
bool CSandbagExchange::WritePropertiesFile()
{
    std::string out;
    const int first = std::max(0, FirstUnsent());
    const int end = std::min(SentCount(), m_ws.placed.Count());
    if (MarksFit()) {
        const int nodeCount = m_mesh->GetNodeCount();
        const CWHMeshNode* nodes = m_mesh->GetNodes();
        std::vector<int>& marks = m_ws.nodeMarks;
        std::vector<int> marked;
        for (int b = first; b < end; ++b) {
            const SandbagRecord& bag = *m_ws.placed.At(b);
            const double cx = (bag.m_x[0] + bag.m_x[1] + bag.m_x[2] + bag.m_x[3]) / 4;
            const double cy = (bag.m_y[0] + bag.m_y[1] + bag.m_y[2] + bag.m_y[3]) / 4;
            marked.clear();
            for (int e = 0; e < m_mesh->GetElementCount(); ++e) {
                const CWHMeshElement& el = *m_mesh->GetElement(e);
                for (int k = 0; k < el.m_nodeCount && k < CWHMeshElement::kMaxNodes; ++k) {
                    const int n = el.m_nodes[k];
                    // Neighbouring elements share nodes, so a node already marked for this bag is
                    // not counted twice. Nodes with another pending mark are passed over too.
                    if (n < 0 || n >= nodeCount || marks[static_cast<std::size_t>(n)] != -1)
                        continue;
                    if (PointInPolygon(4, nodes[n].m_x, nodes[n].m_y, bag.m_x, bag.m_y)) {
                        marks[static_cast<std::size_t>(n)] = n + 1;
                        marked.push_back(n);
                    }
                }
            }
            const int e = ElementHolding(cx, cy);
            if (e >= 0) {
                const CWHMeshElement& el = *m_mesh->GetElement(e);
                for (int k = 0; k < 4; ++k) {
                    orva::AppendInt(out, el.m_nodes[k] + 1);
                    out += '\t';
                }
                out += '\n';
                for (int k = 0; k < 4; ++k) {
                    const CWHMeshNode& node = nodes[el.m_nodes[k]];
                    orva::AppendFixed(out, std::hypot(node.m_x - cx, node.m_y - cy), 8);
                    out += '\t';
                }
                out += '\n';
                orva::AppendInt(out, static_cast<long long>(marked.size()));
                out += '\n';
                std::sort(marked.begin(), marked.end());
                for (int n : marked) {
                    orva::AppendInt(out, n + 1);
                    out += '\n';
                }
                for (double v : {bag.m_length, bag.m_width, bag.m_height, bag.m_density, 0.02}) {
                    orva::AppendFixed(out, v, 8);
                    out += '\t';
                }
                orva::AppendFixed(out, 0.0, 8);
                out += '\n';
            }
            // Given back after each bag, since a later bag may cover the same nodes.
            for (int n : marked)
                marks[static_cast<std::size_t>(n)] = -1;
        }
    }
    return WriteFile(kPropertiesFile, out);
}

bool CSandbagExchange::Running() const
{
    return m_ws.placed.Count() > 0 || m_ws.counters[1] > 0 || m_ws.request.requestOut;
}

bool CSandbagExchange::WritePlacementFile()
{
    // The request file is looked for first, so without one a mesh edit neither drops the marks
    // here nor reports anything.
    if (m_files.Exists(kRequestFile) && StoppedByMeshEdit(m_mesh, m_ws.nodeMarks, Running(), m_status))
        return false;
    // Written before the request, so the properties are in place when the request appears.
    WritePropertiesFile();
    const int k = SentCount() - std::max(0, FirstUnsent());
    // An existing request file is overwritten, but none is created: without one no request goes
    // out.
    if (k < 1 || !m_files.Exists(kRequestFile))
        return false;
    std::string request;
    orva::AppendInt(request, k);
    request += "\t0\n";
    for (int n = 0; n < k; ++n)
        request += "1\n";
    if (!WriteFile(kRequestFile, request))
        return false;
    // Set after the write succeeded, so a failed request is not waited for.
    m_ws.request.requestOut = true;
    m_ws.request.answerReported = false;
    return true;
}

bool CSandbagExchange::WriteLeveeBedFile()
{
    if (!MarksFit())
        return true;
    std::vector<int>& marks = m_ws.nodeMarks;
    const int I = std::max(1, m_mesh->GetI());
    const int nodeCount = m_mesh->GetNodeCount();
    int raised = 0;
    for (int mark : marks)
        raised += mark == kRaisedMark ? 1 : 0;
    if (raised == 0)
        return true;
    CWHScalarField* iniBed = m_fields ? m_fields->GetScalarField(L"IniBed") : nullptr;
    std::string out;
    orva::AppendInt(out, raised);
    out += '\n';
    // Node order is J outer, I inner.
    for (int k = 0; k < nodeCount; ++k) {
        if (marks[static_cast<std::size_t>(k)] != kRaisedMark)
            continue;
        // With I = 10, node 25 is written as i 6 and j 3.
        orva::AppendInt(out, k % I + 1);
        out += '\t';
        orva::AppendInt(out, k / I + 1);
        out += '\t';
        orva::AppendFixed(out, iniBed ? iniBed->GetValue(k) : 0.0, 8);
        out += '\n';
        // Cleared so the node is listed once, until another group raises it.
        marks[static_cast<std::size_t>(k)] = -1;
    }
    return WriteFile(kLeveeBedFile, out);
}

// Relies on Tick having matched the answer's count with the range from FirstUnsent to SentCount,
// since flags are indexed without a check. Removal waits until the flags are used, because
// removing bags earlier would break the pairing of flag and index.
bool CSandbagExchange::ApplyAnswer(const SandbagAnswer& answer)
{
    const int first = FirstUnsent(), end = SentCount();
    for (int b = first; b < end; ++b)
        if (answer.flags[static_cast<std::size_t>(b - first)] != 0)
            m_ws.placed.At(b)->m_time = answer.time;

    // Groups by their first bag; the groups the model refused are removed by index.
    std::vector<std::pair<int, int>> refused;
    for (int g = first; g < end;) {
        SandbagRecord& bag = *m_ws.placed.At(g);
        long long size = BagsOfGroup(bag);
        if (bag.m_groupFirst != g || size < 1 || size > end - g)
            size = 1;  // damaged group data: the bag stands alone
        // The first bag's flag decides for the whole group.
        const int flag = answer.flags[static_cast<std::size_t>(g - first)];
        bag.m_placed = flag;
        if (flag != 0) {
            RaiseBedUnderBags(1, bag.m_x, bag.m_y, bag.m_layers * bag.m_height,
                              bag.m_length * bag.m_width * bag.m_height * bag.m_layers, g + 1);
        } else {
            m_ws.unplaced.AddBag();
            *m_ws.unplaced.At(m_ws.unplaced.Count() - 1) = bag;
            refused.emplace_back(g, static_cast<int>(size));
        }
        g += static_cast<int>(size);
    }
    WriteLeveeBedFile();

    int removed = 0;
    // Taken from the back, so the indices noted for earlier groups stay valid. Within a group the
    // same index is removed repeatedly, as later bags move down: (10, 4) and (18, 2) remove 18
    // twice, then 10 four times.
    for (auto it = refused.rbegin(); it != refused.rend(); ++it) {
        for (int k = 0; k < it->second; ++k)
            m_ws.placed.RemoveAt(it->first);
        removed += it->second;
    }
    // Placement times and the model's flags are kept at once: a command that re-reads
    // the placed set must not lose them.
    WriteSet(kPlacedFile, m_ws.placed);
    if (!refused.empty())
        WriteSet(kUnplacedFile, m_ws.unplaced);

    // The whole range is settled, so it becomes empty at its new end: end 20 with 6 removed gives
    // 14. Bags placed while the request was out follow from there.
    FirstUnsent() = SentCount() = end - removed;
    m_ws.request.requestOut = false;
    m_ws.request.answerReported = false;
    std::string ack = "0\t1\t";
    orva::AppendDefault(ack, answer.time);
    ack += '\n';
    // Written last, after the bed file and the sets. Its leading 0 reads as no answer, which lets
    // the next Tick send waiting bags.
    WriteFile(kRequestFile, ack);
    return true;
}

bool CSandbagExchange::Tick()
{
    if (!m_files.Exists(kRequestFile) || StoppedByMeshEdit(m_mesh, m_ws.nodeMarks, Running(), m_status))
        return false;
    std::string text;
    if (!m_files.Read(kRequestFile, text))
        return false;
    const bool counted = FirstUnsent() >= 0 && SentCount() >= FirstUnsent();
    // Without a request out, -1 matches no count, so a stray answer is not applied.
    const int expected = m_ws.request.requestOut && counted ? SentCount() - FirstUnsent() : -1;
    const SandbagAnswer answer = ParseSandbagAnswer(text, expected);
    switch (answer.state) {
    case SandbagAnswer::State::NoAnswer:
        // Bags queued behind the last request go out one tick after its acknowledgment.
        if (counted && !m_ws.request.requestOut && m_ws.placed.Count() > SentCount()) {
            SentCount() = m_ws.placed.Count();
            WritePlacementFile();
        }
        return false;
    case SandbagAnswer::State::Incomplete:
        return false;
    case SandbagAnswer::State::Malformed:
    case SandbagAnswer::State::Complete:
        if (answer.state == SandbagAnswer::State::Complete && expected >= 0 && answer.count == expected)
            return ApplyAnswer(answer);
        // Said once per request: the same text is read again at the next tick, and
        // WritePlacementFile clears the flag with a new request.
        if (!m_ws.request.answerReported) {
            m_ws.request.answerReported = true;
            Report(answer.state == SandbagAnswer::State::Malformed
                       ? L"The model's sandbag answer cannot be read; it was not applied."
                       : L"The model's sandbag answer does not match the bags handed over; it was not applied.");
        }
        return false;
    }
    return false;
}
