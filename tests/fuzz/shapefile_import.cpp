// A fuzzed shapefile set (".shp", ".shx" and ".dbf", cut at the separator) served to
// shapelib from memory through the store's file hooks, loaded and joined to the layers
// twice (replacing, then appending) with their colours; then the same set written to disk
// and imported twice into the case data manager as Import Shape File does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <shapefil.h>

#include "datastore/case_data.h"
#include "gis/shape_layers.h"
#include "gis/shapefile_store.h"
#include "gis/shapelib_files.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A read-only file over a string it does not own: the bytes are held by reference, so the map
// entry behind them must stay in place while the file is open. Each open file has its own
// position.
class MemoryFile : public gis::IShapeFile {
public:
    explicit MemoryFile(const std::string& bytes) : m_bytes(bytes) {}
    std::size_t Read(void* data, std::size_t bytes) override
    {
        // The first test keeps the unsigned subtraction from wrapping when a seek has gone past
        // the end. With 10 bytes and the position at 8, a request for 4 gives 2, and the next
        // gives 0.
        const std::size_t n = m_position >= m_bytes.size() ? 0 : std::min(bytes, m_bytes.size() - m_position);
        std::memcpy(data, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::int64_t offset, int whence) override
    {
        const std::int64_t base = whence == SEEK_CUR ? static_cast<std::int64_t>(m_position)
                                  : whence == SEEK_END ? static_cast<std::int64_t>(m_bytes.size())
                                                       : 0;
        // A target before the start is refused and the position stays as it was: in a 100-byte
        // file, -101 from the end fails while -100 lands on 0. A target past the end is accepted,
        // and reads there return 0.
        if (offset < 0 && base < -offset)
            return false;
        m_position = static_cast<std::size_t>(base + offset);
        return true;
    }
    std::uint64_t Tell() const override { return m_position; }
    bool Flush() override { return true; }
    bool Close() override { return true; }

private:
    const std::string& m_bytes;
    std::size_t m_position = 0;
};

class MemoryFiles : public gis::IShapeFileSystem {
public:
    std::map<std::string, std::string> files;
    std::unique_ptr<gis::IShapeFile> Open(const std::string& path, const std::string& mode) override
    {
        auto found = files.find(path);
        // Paths must match a key exactly, and a mode that could write is refused: "rb" opens,
        // "r+b" does not.
        if (found == files.end() || mode.find_first_of("wa+") != std::string::npos)
            return nullptr;
        return std::make_unique<MemoryFile>(found->second);
    }
    bool Remove(const std::string&) override { return false; }
};

std::string Seed()
{
    const std::string stem = orva::fuzz::InFolder("seed");
    SHPHandle shp = SHPCreate((stem + ".shp").c_str(), SHPT_POLYGONZ);
    // The first ring is points 0 to 4, a clockwise square; the second is points 5 to 8, a
    // counter-clockwise triangle inside it, which makes it a hole. Heights not listed are zero.
    const double x[] = {0, 0, 10, 10, 0, 2, 4, 4, 2}, y[] = {0, 10, 10, 0, 0, 2, 2, 4, 2}, z[9] = {1, 2, 3, 4, 1};
    const int starts[] = {0, 5};
    SHPObject* o = SHPCreateObject(SHPT_POLYGONZ, -1, 2, starts, nullptr, 9, x, y, z, nullptr);
    // Shape number -1 appends, so the two calls give two records, matching the two table rows
    // below.
    SHPWriteObject(shp, -1, o);
    SHPWriteObject(shp, -1, o);
    SHPDestroyObject(o);
    SHPClose(shp);
    DBFHandle dbf = DBFCreate((stem + ".dbf").c_str());
    DBFAddField(dbf, "Name", FTString, 12, 0);
    DBFWriteStringAttribute(dbf, 0, 0, "first");
    DBFWriteStringAttribute(dbf, 1, 0, "second");
    // Both handles are closed before the files are read back, so that buffered data and headers
    // are on disk.
    DBFClose(dbf);
    return orva::fuzz::Join({orva::fuzz::ReadFile(stem + ".shp"), orva::fuzz::ReadFile(stem + ".shx"),
                             orva::fuzz::ReadFile(stem + ".dbf")});
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    orva::fuzz::WriteSeed(*argc, *argv, Seed());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts = orva::fuzz::Split(data, size, 3);
    MemoryFiles files;
    files.files["mem/layer.shp"] = std::string(parts[0]);
    files.files["mem/layer.shx"] = std::string(parts[1]);
    files.files["mem/layer.dbf"] = std::string(parts[2]);
    {
        // The block limits the memory hooks to these loads; the import below works on real files.
        gis::ShapeFileSystemScope scope(files);
        std::vector<CSHPObject> shapes;
        int layers = 0;
        bool loaded = true;
        for (int append : {0, 1}) {
            CSHPShapeLib store;
            // A failed first load also skips the second, which would read the same bytes.
            loaded = loaded && store.Load(L"mem/layer");
            if (loaded)
                gis::AddLayerShapes(shapes, layers, std::move(store.m_objects), append);
        }
        // Runs after a failed load too, when there are no shapes and no layers.
        gis::PullLayerToTop(shapes, 0);
        gis::SelectShapeInLayer(shapes, 1, 1);
    }

    // The same files on disk through Import Shape File (an empty part is a missing file).
    const char* const suffixes[] = {".shp", ".shx", ".dbf"};
    const std::string stem = orva::fuzz::InFolder("layer");
    for (std::size_t k = 0; k < 3; ++k) {
        // The name is the same for each input, so a file left by an earlier one has to be removed.
        if (parts[k].empty())
            orva::RemoveFile(stem + suffixes[k]);
        else
            orva::fuzz::WriteFile(stem + suffixes[k], parts[k]);
    }
    // One manager takes both imports, so the second meets what the first left.
    CFFOrva2d_eem manager;
    for (int append : {0, 1})
        manager.ImportShapefile(orva::Widen(stem + ".shp"), append);
    return 0;
}
