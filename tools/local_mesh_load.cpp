/*
 * Turns one chosen window of the parent mesh into a refined local case on disk. WriteLocalCase
 * first checks the input, the window list and the refined size, then makes the folder, brings the
 * sub-domain files and input copies of the existing local cases up to date, and last refines the
 * window and writes its bed and geometry. A failed write ends the run at once with a message, and
 * what was written before it stays.
 */
#include "tools/local_mesh_load.h"

#include <vector>

#include "boundary/subdomain_file.h"
#include "datastore/structured_mesh.h"
#include "platform/atomic_file.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/text_reader.h"
#include "tools/local_mesh_refinement.h"
#include "tools/mesh_limits.h"

namespace local_mesh {
namespace {

LoadResult Refused(std::wstring message, std::wstring caption = L"ORVA_GUI-Error")
{
    LoadResult r;
    r.message = std::move(message);
    r.caption = std::move(caption);
    return r;
}

LoadResult WriteFailure(const std::string& path, const std::string& reason)
{
    return Refused(orva::WriteFailureText(L"The file " + orva::Widen(path) +
                                              L" may be write protected or used by other application.",
                                          orva::Widen(path), reason),
                   L"ORVA_GUI-File Save Error");
}

}

LoadResult WriteLocalCase(const LoadInputs& in)
{
    if (!in.mesh || !in.fields)
        return Refused(L"No mesh is loaded!");
    const std::string listPath = orva::JoinPath(in.caseFolder, in.base + ".subdomain");
    std::string listText;
    std::vector<boundary::SubdomainWindow> windows;
    std::wstring error;
    // The raw text is kept as well as the parsed windows, because the window lines are later
    // copied as they stand into the sub-domain files.
    if (!orva::ReadWholeFile(listPath, listText) ||
        !boundary::ParseSubdomainFile(listText, in.mesh->GetI(), in.mesh->GetJ(), windows, error))
        return Refused(L"Invalid sub-domain file (.subdomain) !\n" + orva::Widen(listPath) +
                           (error.empty() ? std::wstring() : L"\n" + error),
                       L"ORVA_GUI-File Error");
    if (in.k < 1 || in.k > static_cast<int>(windows.size()))
        return Refused(L"The sub-domain file (.subdomain) holds no window " + std::to_wstring(in.k) + L"!\n" +
                           orva::Widen(listPath),
                       L"ORVA_GUI-File Error");
    const boundary::SubdomainWindow& sw = windows[static_cast<std::size_t>(in.k - 1)];
    const Window w{sw.i1, sw.j1, sw.i2, sw.j2};
    long long ni = 0, nj = 0;
    if (!RefinedSize(w, in.mesh->GetI(), in.mesh->GetJ(), in.factors.i, in.factors.j, ni, nj)) {
        // RefinedSize answers false for several reasons. A window that spans no cell in one
        // direction is told apart here to get its own message.
        if (w.i1 >= w.i2 || w.j1 >= w.j2)
            return Refused(L"The embeded 3D mesh must be at least 3x3!");
        return Refused(L"The refined local mesh would have more than " + std::to_wstring(mesh_limits::kMaxNodes) +
                       L" nodes!\nPlease choose smaller refinement factors.");
    }

    const WindowPaths target = PathsOf(in.caseFolder, in.base, in.k);
    // The layer count of a 3D local case survives its refinement.
    const int nk = HoldsGeometry(target.caseFolder) ? ReadLayerCount(target.geometry) : 0;
    // A local case gets the parent's parameters when it is made; later they are its own.
    const bool created = !orva::IsDirectory(target.caseFolder);
    std::string reason;
    if (created && !orva::MakeDirectories(target.caseFolder, &reason))
        return WriteFailure(target.caseFolder, reason);

    const std::vector<std::string> lines = WindowLines(listText);
    // The other windows are served too, as far as their folders exist. They keep their own stored
    // factors, read before the same file is rewritten, while window k takes the ones just entered.
    for (int m = 1; m <= in.windowCount; ++m) {
        const WindowPaths p = PathsOf(in.caseFolder, in.base, m);
        if (!orva::IsDirectory(p.caseFolder))
            continue;
        const Factors factors = m == in.k ? in.factors : ReadFactors(p.subdomain);
        // A window without a line in the list gets no sub-domain file, but its inputs are still
        // copied.
        if (m <= static_cast<int>(lines.size()) &&
            !orva::WriteFileAtomically(p.subdomain, SubdomainText(lines[static_cast<std::size_t>(m - 1)], factors),
                                       nullptr, &reason))
            return WriteFailure(p.subdomain, reason);
        CopyWindowInputs(in.caseFolder, in.base, m, created && m == in.k);
    }

    const RefinedMesh refined = Refine(*in.mesh, *in.fields, w, in.factors.i, in.factors.j, in.bedLayerCount);
    const BedHeader header{in.sizeClassCount, in.bedLayerCount, in.layerParameter, in.sampleCount};
    if (!orva::WriteFileAtomically(target.bed, BedText(refined, header, in.record, in.mesh->GetInactiveCode()), nullptr,
                                   &reason))
        return WriteFailure(target.bed, reason);
    // The geometry comes last, so a failure in the bed file leaves an earlier geometry file as it
    // was.
    if (!orva::WriteFileAtomically(target.geometry,
                                   GeometryText(refined, nk, in.mesh->GetActiveCode(), in.mesh->GetBoundaryCode()),
                                   nullptr, &reason))
        return WriteFailure(target.geometry, reason);
    LoadResult r;
    r.written = true;
    r.projectGeometry = target.projectGeometry;
    return r;
}

}
