#pragma once
// The constituent boundary series of a case: the cohesive (".cs_hyd"), chemical
// (".ch_hyd") and eight water-quality files (".wq_hyd1NH3" to ".wq_hyd8OP"), whose readers
// and writers are members of CFFOrva2d_eem, and the names their series and strings go by.
#include <string>

#include "parameters/water_quality_constituents.h"

class CFFOrva2d_eem;

struct WaterQualityBoundaryFileName {
    const wchar_t* extension;    // ".wq_hyd1NH3"
    const wchar_t* messageName;  // "NH3", as the file messages name it
};

// Constituent k, 1 to 8; out of range gives constituent 1.
const WaterQualityBoundaryFileName& WaterQualityBoundaryFile(int k);
// "WQ_<k>_TIME" and "WQ_<k>_LOAD", k 1 to 8.
std::wstring WaterQualityTimeSeriesName(int k);
std::wstring WaterQualityLoadSeriesName(int k);

inline constexpr const wchar_t* kCohesiveTimeSeries = L"CS_HYD_TIME";
inline constexpr const wchar_t* kCohesiveLoadSeries = L"CS_HYD_LOAD";
inline constexpr const wchar_t* kChemicalTimeSeries = L"CH_HYD_TIME";
inline constexpr const wchar_t* kChemicalLoadSeries = L"CH_HYD_LOAD";

inline constexpr const wchar_t* kWaterQualityStringSet = L"WQBNDSTRING";
inline constexpr const wchar_t* kChemicalStringSet = L"CHBNDSTRING";
inline constexpr const wchar_t* kCohesiveStringSet = L"CSBNDSTRING";
inline constexpr const wchar_t* kThermalStringSet = L"THBNDSTRING";

// The constituent and thermal files of the case folder of `nsgPath`, in the orders the
// load (water quality, chemical, thermal, cohesive) and the save after ".nsg" (water
// quality, chemical, cohesive, thermal) take them. The results of the writers are not used
// by their callers.
void ReadConstituentBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& nsgPath);
void WriteConstituentBoundaryFiles(CFFOrva2d_eem& manager, const std::wstring& nsgPath);
