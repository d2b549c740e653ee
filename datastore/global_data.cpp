/*
 * Resets and edits the program state that other code reads through g_pGlobalData. The drop methods
 * forget a case or project by zeroing its states and counts, so shape-file paths stay in their
 * vector until AddShapeFile trims them. The level methods work on the first m_levelCount entries
 * but leave that count alone, and callers adjust it after the call. CGlobalDataOwner ties the
 * global pointer to the lifetime of one instance.
 */
#include "datastore/global_data.h"

#include <algorithm>
#include <utility>

#include "datastore/case_layout.h"

CGlobalData* g_pGlobalData = nullptr;

std::wstring CGlobalData::LoadedCaseFolder() const
{
    return CaseFolderPath(m_projectKey, m_caseName);
}

std::wstring CGlobalData::PickedCaseFolder() const
{
    return CaseFolderPath(m_projectKey, m_pickedCaseName);
}

void CGlobalData::ResetToDefaults()
{
    // Whatever is not carried over below falls back to its initializer in the class, so a new
    // member that must survive a reset has to be added here. The object is overwritten in place,
    // which keeps g_pGlobalData valid.
    CGlobalData fresh;

    fresh.m_fontListBase = m_fontListBase;
    fresh.m_mainViewWindow = m_mainViewWindow;
    fresh.m_viewportWidth = m_viewportWidth;
    fresh.m_viewportHeight = m_viewportHeight;
    fresh.m_pixelScale = m_pixelScale;
    fresh.m_projectionWidth = m_projectionWidth;
    fresh.m_imagePath = std::move(m_imagePath);
    fresh.m_vectorVariable = std::move(m_vectorVariable);
    fresh.m_previousCaseName = std::move(m_previousCaseName);
    fresh.m_textureNames = m_textureNames;
    fresh.m_probeNode = m_probeNode;
    fresh.m_runSourceFlowRun = std::move(m_runSourceFlowRun);
    fresh.m_runSourceFlowFile = std::move(m_runSourceFlowFile);
    fresh.m_runSourceSedimentRun = std::move(m_runSourceSedimentRun);
    fresh.m_runSourceSedimentFile = std::move(m_runSourceSedimentFile);
    fresh.m_runSourceNumber = std::move(m_runSourceNumber);
    fresh.m_runSourceExtra = std::move(m_runSourceExtra);

    fresh.m_caseCount = m_caseCount;
    fresh.m_flow3dHasPressure = m_flow3dHasPressure;
    fresh.m_rotationZ2D = m_rotationZ2D;
    fresh.m_zoomWindow = m_zoomWindow;
    fresh.m_viewChanged = m_viewChanged;
    fresh.m_panning = m_panning;
    fresh.m_axisBox = m_axisBox;
    fresh.m_variableColors = m_variableColors;

    *this = std::move(fresh);
}

void CGlobalData::DropResultsOfTheNewRun()
{
    m_flowResultState = m_sedimentResultState = m_wqResultState = m_chemicalResultState = 0;
    m_cohesiveResultState = m_flow3dResultState = m_sediment3dResultState = m_fractionResultState = 0;
}

void CGlobalData::DropLoadedResults()
{
    DropResultsOfTheNewRun();
    m_sedimentTransportMode = 0;
    m_thermalResultState = m_coastSedimentResultState = m_coastMaximaResultState = 0;
    m_coastMaxHasWaves = m_coastMaxHasSediment = 0;
    m_waveResultState = 0;
    m_wqConstituentCount = 0;
    m_cohesiveClassCount = 0;
}

void CGlobalData::DropCaseSedimentInputs()
{
    m_bedLoadBoundaryFile.clear();
    m_suspendedLoadBoundaryFile.clear();
}

void CGlobalData::DropLoadedProject()
{
    m_geometryLoaded = 0;
    m_chemicalBedLayerCount = m_cohesiveBedLayerCount = 0;
    m_projectHasImage = 0;
    m_scatterPointsLoaded = m_shapeLayersLoaded = 0;
    m_shapeFileCount = 0;
    m_viewExtentsSet = 0;
}

void CGlobalData::AddShapeFile(const std::wstring& path)
{
    // The count is authoritative: New and Open clear it directly.
    const int count = std::max(m_shapeFileCount, 0);
    // Cuts off paths left over from an earlier project: with a count of 0 and three old paths, the
    // new path lands at index 0, where the count expects it.
    m_shapeFilePaths.resize(static_cast<std::size_t>(count));
    m_shapeFilePaths.push_back(path);
    m_shapeFileCount = count + 1;
}

void CGlobalData::SetGeoreference(const std::array<double, 4>& georef)
{
    m_georef = georef;
    m_georefRotated = georef[2] != 1.0 && georef[3] != 0.0 ? 1 : 0;
}

int CGlobalData::InitLayerLevels(int n)
{
    if (n <= 0)
        return 0;
    m_levels.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        m_levels[i] = i;
    return 1;
}

void CGlobalData::InsertLayerLevel(int k, double ratio)
{
    const int count = m_levelCount;
    // Level k + 1 must exist to interpolate towards, hence the limit of count - 2.
    if (count <= 0 || k < 0 || k > count - 2 || m_levels.size() < static_cast<std::size_t>(count))
        return;
    std::vector<double> levels;
    levels.reserve(static_cast<std::size_t>(count) + 1);
    levels.assign(m_levels.begin(), m_levels.begin() + k + 1);
    // Levels 0, 1, 2 with k = 1 and ratio 0.25 become 0, 1, 1.25, 2.
    levels.push_back(m_levels[k] + (m_levels[k + 1] - m_levels[k]) * ratio);
    levels.insert(levels.end(), m_levels.begin() + k + 1, m_levels.begin() + count);
    m_levels = std::move(levels);
}

void CGlobalData::RemoveLayerLevel(int k)
{
    const int count = m_levelCount;
    if (count <= 0 || k < 0 || k > count - 1 || m_levels.size() < static_cast<std::size_t>(count))
        return;
    // With four levels 0, 1, 2, 3 and k = 1 this gives 0, 2, 3, 3; the last entry is stale once
    // the caller lowers the count. For the last level nothing moves.
    std::copy(m_levels.begin() + k + 1, m_levels.begin() + count, m_levels.begin() + k);
}

// The earlier pointer is saved before the body replaces it, so owners can nest if they are
// destroyed in reverse order.
CGlobalDataOwner::CGlobalDataOwner() : m_data(std::make_unique<CGlobalData>()), m_previous(g_pGlobalData)
{
    g_pGlobalData = m_data.get();
}

CGlobalDataOwner::~CGlobalDataOwner()
{
    // Runs before m_data is destroyed, so the global never points at a deleted instance.
    g_pGlobalData = m_previous;
}
