#pragma once
// A mesh file named when the program starts, read and parsed on a thread of its own while
// the window is made (a good part of a second on a software renderer), so that the open
// that follows finds its parse done or under way instead of starting it. Nothing of it is
// shown: the open that takes it shows its progress and reports what the read found, as a
// read of its own would.
#include <functional>
#include <string>

#include "datastore/geo_mesh_reader.h"
#include "datastore/parse_progress.h"
#include "platform/mapped_file.h"

// What one read of a mesh file found.
struct GeoMeshReadOutcome {
    bool opened = false;  // false: the file could not be opened (or mapped)
    bool parsed = false;  // as ParseGeoMeshFile returned, with `mesh` and `error` as it left them
    GeoMeshFile mesh;
    std::wstring error;
};

// The error of a file that another program cut short while it was read.
inline constexpr const wchar_t* kGeoMeshCutShort = orva::kFileCutShort;

// Maps the file at `path` (UTF-8) and parses it.
GeoMeshReadOutcome ReadGeoMeshOutcome(const std::string& path, const ParseProgress& progress = {});

// Starts reading and parsing the mesh file at `path` (UTF-8) beside the caller; a read
// started before and not taken is dropped first. A read whose file changes under it (cut
// short, rewritten, replaced) is given up at its next step.
void StartGeoMeshReadAhead(const std::string& path);
// For the tests that change the file at a fixed point of a read ahead: called on the reading
// thread at each step of its parse (1, 2, ...), before the step counts. Empty: none.
void SetGeoMeshReadAheadStepHook(std::function<void(int step)> hook);
// True, with the read's outcome, when a read of `path` was started and the file is still
// the one it read (size and time written): waits for the read to end, making the steps the
// parse made and makes through `progress` meanwhile. False otherwise (a read of another
// file, a file changed since, a read that failed for want of memory): the read is dropped,
// and the caller reads the file itself.
bool TakeGeoMeshReadAhead(const std::string& path, GeoMeshReadOutcome& outcome, const ParseProgress& progress = {});
// Drops a read not taken (it stops at its next step; this waits for that): its arrays are
// given back.
void DropGeoMeshReadAhead();
