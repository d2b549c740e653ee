#include "gis/geotiff_library.h"

namespace gis {

CGeoTiffLibrary::CGeoTiffLibrary(const std::string& name)
    // libtiff keeps the address of the library's tag extender once it is installed.
    : m_library(name, orva::SharedLibrary::Unload::Never)
{
    m_loaded = m_library.IsOpen() && m_library.Find("XTIFFInitialize", m_functions.initialize) &&
               m_library.Find("GTIFNew", m_functions.newKeys) && m_library.Find("GTIFKeySet", m_functions.setKey) &&
               m_library.Find("GTIFWriteKeys", m_functions.writeKeys) &&
               m_library.Find("GTIFFree", m_functions.freeKeys);
    // libgeotiff's tags, known from now on to every TIFF opened (it installs them once).
    if (m_loaded)
        m_functions.initialize();
    else
        m_error = "The GeoTIFF library " + name + " could not be loaded (" + m_library.Error() + ")";
}

const CGeoTiffLibrary& CGeoTiffLibrary::Installed()
{
    static const CGeoTiffLibrary library(ORVA_GEOTIFF_LIBRARY);
    return library;
}

}  // namespace gis
