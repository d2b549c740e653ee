/*
 * Sets up the parameter record and supplies what its readers and writers share: file paths,
 * whole-file writes, failure reports and the marker line of a launch. A writer builds its text,
 * gets the path from FilePath and hands both to CommitFile, which keeps a failed path and its
 * reason in the record. ReportWriteFailure finds that reason only after CommitFile has stored it,
 * and stays silent while a batch is open. FilePath uses the case folder and file stem as they are
 * at the call, so both must be set before it.
 */
#include "parameters/parameter_record.h"

#include <algorithm>
#include <cctype>

#include "datastore/bed_sample.h"
#include "datastore/field_set.h"
#include "parameters/series_columns.h"
#include "platform/atomic_file.h"
#include "platform/file_guard.h"
#include "platform/message_text.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/settings.h"

CFFOrva2d_parameters::CFFOrva2d_parameters()
    : m_bedSamples(kBedSampleTableSize),
      m_cohesiveSeries(std::make_unique<CWHFieldSet>()),
      m_windSeries(std::make_unique<CWHFieldSet>()),
      m_rainSeries(std::make_unique<CWHFieldSet>()),
      m_wqSeries(std::make_unique<CWHFieldSet>()),
      m_trackSeries(std::make_unique<CWHFieldSet>()),
      m_windHistorySeries(std::make_unique<CWHFieldSet>()),
      m_waveSeries(std::make_unique<CWHFieldSet>()),
      m_chemicalBedSamples(kBedSampleTableSize),
      m_chemicalWaterSamples(kBedSampleTableSize),
      m_chemicalBedLayerCounts(kBedSampleTableSize, 1),
      m_chemicalWaterValueCounts(kBedSampleTableSize, 1)
{
    m_sizeClassDensities.fill(2650.0);
    parameter_io::RecreateSeries(*m_wqSeries, L"WQINICON", 8);
}

CFFOrva2d_parameters::~CFFOrva2d_parameters() = default;

void CFFOrva2d_parameters::SetSizeClassCount(int* count)
{
    if (!count || *count > kDensityTableSize)
        return;
    // A negative count is stored too, and the old diameters then stay; only a positive count
    // resizes the list.
    m_sizeClassCount = *count;
    if (*count > 0)
        m_sizeClassDiameters.assign(static_cast<std::size_t>(*count), 1e-6);
}

void CFFOrva2d_parameters::SetSizeClassDiameter(int* index, double* diameter)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. The list is empty
    // until a positive count is set, so earlier calls change nothing.
    if (index && diameter && *index >= 0 && static_cast<std::size_t>(*index) < m_sizeClassDiameters.size())
        m_sizeClassDiameters[static_cast<std::size_t>(*index)] = *diameter;
}

void CFFOrva2d_parameters::SetSizeClassDensity(int* index, double* density)
{
    if (index && density && *index >= 0 && static_cast<std::size_t>(*index) < m_sizeClassDensities.size())
        m_sizeClassDensities[static_cast<std::size_t>(*index)] = *density;
}

std::string CFFOrva2d_parameters::FilePath(const char* extension) const
{
    std::string folder = orva::NormalizeSeparators(orva::Narrow(m_caseFolder));
    return orva::JoinPath(folder, orva::Narrow(m_fileStem) + extension);
}

bool CFFOrva2d_parameters::CommitFile(const std::string& path, const std::string& content)
{
    // An empty list puts no limit on the writers. A skipped file counts as success, so a true
    // result does not prove that anything was written.
    if (!m_writableFiles.empty() &&
        (std::find(m_writableFiles.begin(), m_writableFiles.end(), path) == m_writableFiles.end() ||
         !orva::IsRegularFile(path)))
        return true;  // not one of the files this record may write: left as it is
    std::string reason;
    // Parameters name no node: they are written whatever mesh is on disk (another program's
    // change of the file itself is still asked about).
    const orva::MeshFreeWrites meshFree;
    if (orva::WriteFileAtomically(path, content, nullptr, &reason))
        return true;
    m_failedWrites.push_back(path);
    m_failureReasons[path] = reason;
    return false;
}

void CFFOrva2d_parameters::ReportWriteFailure(const std::string& path)
{
    if (m_batchDepth > 0)
        return;
    const auto reason = m_failureReasons.find(path);
    orva::ShowMessage(orva::WriteFailureText(L"Cannot write the file.", orva::Widen(path),
                                             reason != m_failureReasons.end() ? reason->second : std::string()),
                      L"ORVA_GUI-Error", orva::MessageIcon::Error);
}

bool CFFOrva2d_parameters::IsValidLaunchMarker(const std::string& marker)
{
    if (marker.size() != 16)
        return false;
    for (char c : marker) {
        // Bytes above 127 fail here whether char is signed (they are negative, below the blank) or
        // unsigned (they lie above the tilde).
        if (c <= ' ' || c > '~')
            return false;
    }
    char first = marker[0];
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '+' || first == '-' || first == '.')
        return false;
    // A reader of numbers would take these for infinity or not-a-number.
    std::string head = marker.substr(0, 3);
    // Only the first three characters count, so "INFLOW_MARKER_01" is refused although all 16 are
    // printable.
    return !orva::EqualsNoCase(head, "inf") && !orva::EqualsNoCase(head, "nan");
}

std::string CFFOrva2d_parameters::LaunchMarker()
{
    std::string marker = orva::Settings().GetString(kLaunchMarkerKey, kDefaultLaunchMarker);
    return IsValidLaunchMarker(marker) ? marker : std::string(kDefaultLaunchMarker);
}
