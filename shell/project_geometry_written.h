#pragma once
// A project's geometry file written for the first time (by a DEM import that makes the
// project, or a generated mesh) enters Recent Files as an opened one does.
#include <string>

class CORVA_GUIView;

// `path` is a file just written; only the open project's own ".geo" counts.
void NoteProjectGeometryWritten(CORVA_GUIView& view, const std::wstring& path);
