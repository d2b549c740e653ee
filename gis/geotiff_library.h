#pragma once
// libgeotiff, opened at the first GeoTIFF written rather than linked: it pulls in PROJ and,
// through it, the network and database libraries, which every start of the program would
// otherwise map. The functions the writer calls, found once; the pointers have the header's
// own types, so a prototype that changes no longer compiles.
#include <geotiff.h>
#include <xtiffio.h>

#include <string>

#include "platform/shared_library.h"

namespace gis {

struct GeoTiffFunctions {
    decltype(&XTIFFInitialize) initialize = nullptr;
    decltype(&GTIFNew) newKeys = nullptr;
    decltype(&GTIFKeySet) setKey = nullptr;
    decltype(&GTIFWriteKeys) writeKeys = nullptr;
    decltype(&GTIFFree) freeKeys = nullptr;
};

class CGeoTiffLibrary {
public:
    // The library under `name` (its run-time name or a path), its functions found and its tag
    // extender installed in libtiff; on a failure Loaded() is false and Error() says what went
    // wrong, naming the library.
    explicit CGeoTiffLibrary(const std::string& name);

    // The one found when the program was built, opened at the first call (from any thread)
    // and kept for the life of the process.
    static const CGeoTiffLibrary& Installed();

    bool Loaded() const { return m_loaded; }
    const std::string& Error() const { return m_error; }
    // Only when Loaded().
    const GeoTiffFunctions& Functions() const { return m_functions; }

private:
    orva::SharedLibrary m_library;
    GeoTiffFunctions m_functions;
    bool m_loaded = false;
    std::string m_error;
};

}  // namespace gis
