#pragma once
// Levee closure with a running model: bag groups placed on the mesh are handed to the model
// through files of the case folder (".sandbg10" request and answer, ".sandbgpr" bag
// properties), and the model's answer raises the bed under the placed groups (".leveebed")
// or moves the groups it refused to the unplaced set (".un_sdg").
//
// The model writes its answer in place, so a tick can meet it half written: an answer is
// applied only when it is complete and answers exactly the bags of the request in flight.
// Nothing of ours ever overwrites an answer that was not applied: bags placed while a
// request is out wait in the placed set and go out as the next request, one tick after
// the acknowledgment, so the model can see the acknowledgment first.
//
// The class keeps no state of its own between calls; the view owns everything it works
// on (SandbagWorkspace) and makes one for each step. File access is injected, so the
// protocol is tested without a window or a timer.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CSandbagSet;
class CWHFieldSet;
class CWHStructuredMesh;
struct SandbagRecord;

// The files of the exchange, named by their extension.
class ISandbagExchangeFiles {
public:
    virtual ~ISandbagExchangeFiles() = default;
    virtual bool Exists(const std::wstring& extension) const = 0;
    // False when the file cannot be read.
    virtual bool Read(const std::wstring& extension, std::string& text) const = 0;
    // Replaces the file as a whole (temporary file and rename); false when it failed.
    virtual bool Write(const std::wstring& extension, std::string_view content) = 0;
    // Sandbag sets in the sandbag file format; a missing file leaves the set as it was.
    virtual bool ReadSet(const std::wstring& extension, CSandbagSet& set) const = 0;
    virtual bool WriteSet(const std::wstring& extension, const CSandbagSet& set) = 0;
    // The full path, for messages.
    virtual std::wstring Path(const std::wstring& extension) const = 0;
    // The system's reason of the last Write or WriteSet that failed.
    virtual std::string LastWriteReason() const { return {}; }
};

// The files of one case folder: folder / project name + extension.
class CSandbagCaseFiles : public ISandbagExchangeFiles {
public:
    CSandbagCaseFiles(std::wstring folder, std::wstring projectName)
        : m_folder(std::move(folder)), m_projectName(std::move(projectName))
    {
    }
    bool Exists(const std::wstring& extension) const override;
    bool Read(const std::wstring& extension, std::string& text) const override;
    bool Write(const std::wstring& extension, std::string_view content) override;
    bool ReadSet(const std::wstring& extension, CSandbagSet& set) const override;
    bool WriteSet(const std::wstring& extension, const CSandbagSet& set) override;
    std::wstring Path(const std::wstring& extension) const override;
    std::string LastWriteReason() const override { return m_reason; }

private:
    std::wstring m_folder, m_projectName;
    std::string m_reason;
};

// Where the request in flight stands; kept by the view with its counters and reset by a
// geometry load.
struct SandbagRequestState {
    // A request for the bags [first unsent, sent count) was written and is not answered.
    bool requestOut = false;
    // An answer that cannot be applied was reported once already.
    bool answerReported = false;
};

// Everything of the view the exchange works on.
struct SandbagWorkspace {
    CSandbagSet& inventory;
    CSandbagSet& placed;
    CSandbagSet& unplaced;
    // [0] the first bag the model has not answered for, [1] the end of the bags handed
    // over; both -1 after a load.
    std::array<int, 2>& counters;
    // One per mesh node, -1 when unmarked.
    std::vector<int>& nodeMarks;
    SandbagRequestState& request;
};

// The answer of the model in ".sandbg10": the first line n (negative), a status and the
// model time t, then |n| integer flags, one a line, each line ended.
struct SandbagAnswer {
    enum class State {
        NoAnswer,    // no negative count on a whole first line: a request or acknowledgment
        Incomplete,  // the model is still writing it
        Malformed,   // something that is not a flag: it will not become an answer
        Complete,
    };
    State state = State::NoAnswer;
    long long count = 0;  // |n|
    int status = 0;
    double time = 0.0;
    // The flags, read only when |n| was the count expected (never sized by the file).
    std::vector<int> flags;
};
SandbagAnswer ParseSandbagAnswer(std::string_view text, int expectedCount);

// Twice the area of a triangle: the absolute cross product of two of its edges.
double TwiceTriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);

class CSandbagExchange {
public:
    // `status` shows a text in the status bar (refusals, write failures, an answer that
    // cannot be applied). Mesh and fields may be null: the mesh steps then do nothing.
    CSandbagExchange(SandbagWorkspace workspace, ISandbagExchangeFiles& files, CWHStructuredMesh* mesh,
                     CWHFieldSet* fields, std::function<void(const std::wstring&)> status);

    // Reads ".sdg" into the placed set; with `repair`, negative counters (after a load)
    // start the pending range after the last bag the model placed (one with a placement
    // time), so no answered bag is handed over twice.
    void ReadPlacedSet(bool repair);

    // The add tool: a group of inventory entry `bagType` centred at (x, y), mesh
    // coordinates. False (and a status text) when the inventory has no such entry.
    bool PlaceGroup(int bagType, double x, double y);
    // The delete tool: removes the group of the bag at (x, y). False when no bag is there,
    // or (with a status text) when the bag belongs to the request in flight.
    bool DeleteGroupAt(double x, double y);

    // ".sandbgpr" for the pending range, then the request in ".sandbg10" when that file
    // exists (a model is coupled). True when a request went out.
    bool WritePlacementFile();
    bool WritePropertiesFile();

    // One tick of the timer: applies a complete answer to the request in flight and
    // acknowledges it, or sends the queued bags one tick after an acknowledgment. True
    // when the sets or the bed changed (the view redraws).
    bool Tick();

    // The bed under one outline raised (raise 1) or lowered (0) by `height`, scaled so the
    // raised volume is `volume`; the nodes raised are marked in the node marks.
    void RaiseBedUnderBags(int raise, const double x[4], const double y[4], double height, double volume, int tag);
    // The "IniBed" value at a mesh point, from the triangle of its element holding it; 0
    // outside the mesh.
    double InterpolateInitialBedAt(double x, double y) const;

    // The mark of a node raised in this tick, read by the ".leveebed" step.
    static constexpr int kRaisedMark = 0;

private:
    int& FirstUnsent() { return m_ws.counters[0]; }
    int& SentCount() { return m_ws.counters[1]; }
    // The element (last in order) whose corners hold the point, or -1.
    int ElementHolding(double x, double y) const;
    bool ApplyAnswer(const SandbagAnswer& answer);
    bool WriteLeveeBedFile();
    bool WriteFile(const std::wstring& extension, std::string_view content);
    bool WriteSet(const std::wstring& extension, const CSandbagSet& set);
    void Report(const std::wstring& text);
    bool MarksFit() const;
    // Bags were placed or handed over to the model since the load.
    bool Running() const;

    SandbagWorkspace m_ws;
    ISandbagExchangeFiles& m_files;
    CWHStructuredMesh* m_mesh;
    CWHFieldSet* m_fields;
    std::function<void(const std::wstring&)> m_status;
};
