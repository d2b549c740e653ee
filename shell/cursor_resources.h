#pragma once
// The cursors of the view's interaction modes by their resource ids (171 zoom, 138 pan,
// 180 plain arrow, ...), drawn in code: an arrow with its hot spot at the tip and the
// mode's mark beside it, unless the cursor is a picture of its own.
#include <wx/cursor.h>
#include <wx/image.h>

wxCursor CursorResource(int id);
// The picture of a cursor resource with its hot spot set; an unknown id gives the
// plain arrow (180).
wxImage CursorResourceImage(int id);
