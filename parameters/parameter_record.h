#pragma once
// The run-parameter record of one case: every value behind the parameter pages, the
// size classes and bed samples, the series tables, and the readers and writers of the
// plain-text parameter files the model programs read. Members are public: the pages
// and the other subsystems read and write them directly.
//
// Every parameter file is <m_caseFolder>/<m_fileStem><extension>; callers set both
// strings before each read or write. Readers skip a file that cannot be opened and
// stop at the first value that does not parse, leaving the rest unchanged. Writers
// replace their file atomically and return 1 when it was written, 0 otherwise.
#include <array>
#include <memory>
#include <map>
#include <string>
#include <vector>

class CWHFieldSet;
class COrva2d_BedSample;

class CFFOrva2d_parameters {
public:
    static constexpr int kBedSampleTableSize = 500;
    static constexpr int kDensityTableSize = 100;
    static constexpr int kMaxBankCount = 2;
    // ".sgp" is not written for more size classes than this.
    static constexpr int kMaxSizeGroupFileClasses = 20;
    static constexpr int kCohesiveSettingCount = 7;
    static constexpr int kSedimentExtraCount = 4;

    CFFOrva2d_parameters();
    virtual ~CFFOrva2d_parameters();
    CFFOrva2d_parameters(const CFFOrva2d_parameters&) = delete;
    CFFOrva2d_parameters& operator=(const CFFOrva2d_parameters&) = delete;

    // Location of the parameter files.
    std::wstring m_fileStem;    // the project's base name
    std::wstring m_caseFolder;  // without a trailing separator

    // Physical constants (".ph_pmt", ".flw_pmt").
    double m_coriolis = 0.0;
    double m_gravity = 9.81672;
    double m_vonKarman = 0.41;
    double m_viscosity = 1e-6;

    // Time stepping and numerics (".nm_pmt", ".flw_pmt").
    double m_simulationTime = 100.0;
    double m_timeStep = 0.01;
    double m_wallCoefficient = 0.5;
    double m_viscosityCoefficient = 1.0;
    double m_criticalDepth = 0.04;  // copied into CGlobalData::m_minDepth on read and write
    int m_roughnessOption = 1;
    int m_iterationMethod = 1;      // 1-based
    double m_userStartTime = 0.0;
    int m_useUserStartTime = 0;
    int m_upstreamWaterSurfaceAssignment = 1;
    double m_buildingHeight = 10.0;

    // Output intervals and flow options (".sm_pmt", ".flw_pmt").
    int m_intermediateOutput = 100;
    int m_screenOutput = 10;
    int m_monitorOutput = 0;
    int m_historyOutput = 0;
    int m_turbulenceOption = 2;
    int m_quasiSteadyOption = 0;

    // Bed roughness (".b90", ".flw_pmt").
    int m_bedRoughnessOption = -1;  // -1: values of the geometry file
    double m_d16 = 0.0001;
    double m_d50 = 0.0001;
    double m_d90 = 0.0001;
    double m_calibrationFactor = 1.0;
    int m_roughnessCalculationMethod = 0;
    int m_convertRoughnessInGeo = 0;  // in no file

    // 3D settings (".pmt3d").
    double m_distributionCoefficient = 1.2;
    double m_firstNodeHeight = 0.05;
    int m_baseLevel = 1;
    int m_fixMeshBelowLevel = 0;
    int m_verticalDistributionOption = 0;
    int m_turbulenceModel3d = 3;
    double m_eddyViscosityCoefficient = 1.0;
    int m_pressureOption = 0;
    int m_pressureIterations = 3;
    std::array<int, 4> m_boundarySymmetry{0, 0, 0, 0};  // West, North, East, South
    int m_vegetationEffect = 0;
    int m_periodicBoundary = 0;

    // Sediment computation (".sed_pmt", ".sd_pmt", ".ns_pmt").
    double m_specificGravity = 2.65;
    double m_timeStepFactor = 1.0;
    int m_timeAdjust = 100;
    double m_bedChangeLimit = 0.01;
    int m_curvatureOption = 0;
    double m_averageWidth = 1000.0;
    int m_sedimentTransportOption = 0;  // 6: the cohesive settings apply
    int m_transportEquation = 0;
    int m_steadyOrUnsteady = 1;
    int m_adaptationLengthOption = 2;
    int m_adaptationFactorOption = 2;
    double m_adaptationLength = 1.0;
    double m_adaptationFactor = 0.0001;
    std::array<double, kCohesiveSettingCount> m_cohesiveSettings{10.0, 1.5, 4.0, 0.0001, 1.0, 0.5, 0.0};
    double m_schmidtNumber = 0.5;
    double m_backgroundDiffusivity = 0.0;
    double m_bedLoadCapacityCoefficient = 1.0;
    double m_suspendedLoadCapacityCoefficient = 1.0;
    int m_bedload3dOption = 1;
    double m_convergenceCoefficient = 0.01;
    int m_slopeEffect = 0;
    int m_slidingEffect = 0;
    int m_localScourOption = 0;
    double m_reposeAngle = 32.0;
    double m_scourStrengthCoefficient = 1.0;
    double m_strengthCoefficient = 1.0;
    int m_rockTransportOption = 0;
    int m_bedRockSimulation = 0;
    int m_shearStressMethod = 1;
    double m_rockErosionCoefficient = 1000000.0;
    double m_shearStressA = 0.12;
    double m_shearStressB = 0.15;
    double m_shearStressC = 0.2;
    double m_slopeEffectCoefficient = 1.0;
    double m_slopeScaleCoefficient = 10.0;
    std::array<double, kSedimentExtraCount> m_sedimentExtra{0.0000026, 0.004, 0.1, 0.14};

    // Size classes and bed layers (".sed_pmt", ".sgp", ".sd_pmt").
    int m_sizeClassCount = 0;
    // m_sizeClassCount entries once a positive count was set; empty before.
    std::vector<double> m_sizeClassDiameters;
    // Preset to 2650; the record holds at most kDensityTableSize size classes.
    std::array<double, kDensityTableSize> m_sizeClassDensities;
    int m_bedLayerCount = 3;
    double m_minLayerThickness = 0.05;
    std::vector<COrva2d_BedSample> m_bedSamples;  // kBedSampleTableSize samples
    int m_bedSampleCount = 0;                      // the first ones are in use

    // Bank erosion (".bank").
    int m_bankCount = 0;  // 0 to kMaxBankCount
    std::array<int, kMaxBankCount> m_bankSide{0, 0};  // 2: I = 1, 4: J = 1, 6: J = JMAX, 8: I = IMAX
    std::array<double, kMaxBankCount> m_bankHeight{0.0, 0.0};
    std::array<double, kMaxBankCount> m_bankSlope{0.0, 0.0};
    double m_bankCriticalShearStress = 0.0;
    double m_bankSpecificWeight = 0.0;
    double m_bankFrictionAngle = 0.0;
    double m_bankCrackDepth = 0.0;
    double m_bankSafetyFactor = 0.0;
    double m_bankCohesion = 0.0;
    double m_bankD50 = 1e-6;
    double m_bankTimeStep = 0.0;
    int m_bankHistoryInterval = 0;
    int m_bankMethod = 0;  // 0 Osman and Thorne (1988), 1 Hanson and Simon (2001)

    // Series tables and sample tables the record creates and owns; each series is a
    // one-dimensional scalar field of its set, found by its exact name.
    std::unique_ptr<CWHFieldSet> m_cohesiveSeries;
    std::unique_ptr<CWHFieldSet> m_windSeries;         // "WINDTIME", "WIND_U", "WIND_V"
    std::unique_ptr<CWHFieldSet> m_rainSeries;         // "Rain_Time", "Rain_Intensity"
    std::unique_ptr<CWHFieldSet> m_wqSeries;           // created holding "WQINICON" (8 values)
    std::unique_ptr<CWHFieldSet> m_trackSeries;
    std::unique_ptr<CWHFieldSet> m_windHistorySeries;
    std::unique_ptr<CWHFieldSet> m_waveSeries;
    std::vector<COrva2d_BedSample> m_chemicalBedSamples;    // kBedSampleTableSize samples
    std::vector<COrva2d_BedSample> m_chemicalWaterSamples;  // kBedSampleTableSize samples
    std::vector<int> m_chemicalBedLayerCounts;              // kBedSampleTableSize entries, 1 each
    std::vector<int> m_chemicalWaterValueCounts;            // kBedSampleTableSize entries, 1 each

    // Thermal module (".thermal_pmt").
    int m_thermalSimulation = 0;
    double m_ambientDensity = 1000.0;
    double m_initialTemperature = 20.0;  // kept non-negative; the file carries hot start as its sign
    int m_thermalHotStart = 0;

    // Wind and rain (".wind"; the rain series file is the case data manager's).
    int m_windMode = 0;  // 0 no wind, 1 steady uniform, 2 unsteady uniform
    int m_windOrdinateCount = 0;
    double m_airDensity = 1.2;
    double m_windDragCoefficient = 0.001;
    double m_airEddyViscosity = 0.0;
    double m_windVelocityU = 0.0;
    double m_windVelocityV = 0.0;
    double m_windEddyViscosityParameter = 0.0;

    // ---- Water-quality module: members and methods (wq_parameter_files.cpp) ----
    // ReadAllFiles calls ReadWaterQualityFiles(); WriteAllFiles with its flag set calls
    // WriteWaterQualityFiles().
    static constexpr int kWqConstituents = 8;  // NH3, NO3, PO4, PHYTO, CBOD, DO, ON, OP
    int m_wqConstituentCount = 0;              // constituents in state 1 or 2
    double m_wqBeginningDay = 0.0;
    int m_wqInitialDistribution = 1;           // 1 uniform
    int m_wqProfileCount = 0;                  // profile columns (constituents in state 2)
    int m_wqProfileOrdinateCount = 0;
    int m_wqBedOrdinateCount = 0;
    int m_wqTemperatureOrdinateCount = 0;
    int m_wqSuspendedSedimentOrdinateCount = 0;
    int m_wqSimulationCycle = 1;               // 1 DO cycle, 2 eutrophication cycle
    int m_wqImplementationLevel = 1;           // DO-cycle level 1 to 4
    int m_wqSodOption = 2;
    int m_wqReaerationOption = 1;
    int m_wqSimulationMethod = 1;              // 0 WASP6, 1 QUELT
    int m_wqEutrophicationOption = 1;          // 1 to 7
    int m_wqBedReleaseOption = 1;
    // 0 not modelled, 1 simulated, 2 given by a time series (a profile column).
    std::array<int, kWqConstituents> m_wqConstituentState{};
    std::array<int, kWqConstituents> m_wqKineticLevel{};
    int m_wqFrameCount = 0;                    // set by the flow-history opener
    double m_wqStartFrameTime = 0.0;
    double m_wqEndFrameTime = 0.0;
    int m_wqAdsorptionOption = 1;
    int m_wqFlowCondition = 1;
    int m_wqSedimentCondition = 1;
    int m_wqClimateOrdinateCount = 0;
    double m_wqSaturatedLightIntensity = 0.0;
    double m_wqDaylightFraction = 0.0;
    double m_wqBackgroundLightAttenuation = 0.0;
    int m_wqPhytoOrdinateCount = 0;
    int m_wqDispersionMethod = 0;              // 0 no transformation, 1 Holly's
    double m_wqDispersionRatio = 1.0;
    double m_wqSchmidtNumber = 1.0;
    double m_wqMinimumDispersion = 0.0;

    // Kinetic constants (".wq_pmt").
    double m_wqNitrificationRate = 0.1;
    double m_wqNitrificationTempCoef = 1.08;
    double m_wqNitrificationHalfSatO2 = 2.0;
    double m_wqNbodDissolvedFraction = 0.5;
    double m_wqDenitrificationRate = 0.08;
    double m_wqDenitrificationTempCoef = 1.045;
    double m_wqDenitrificationHalfSatO2 = 0.1;
    double m_wqSettlingPO4 = 0.0;
    double m_wqDissolvedInorganicPFraction = 0.85;
    double m_wqPhytoGrowthRate = 2.0;
    double m_wqPhytoRespirationRate = 0.125;
    double m_wqPhytoDeathRate = 0.02;
    double m_wqPhytoGrowthTempCoef = 1.068;
    double m_wqPhytoRespirationTempCoef = 1.045;
    double m_wqSettlingPhyto = 0.0;
    double m_wqPhytoHalfSatN = 0.025;
    double m_wqPhytoHalfSatP = 0.001;
    double m_wqDeoxygenationRate = 0.18;
    double m_wqDeoxygenationTempCoef = 1.047;
    double m_wqCbodHalfSatO2 = 0.5;
    double m_wqCbodDissolvedFraction = 0.5;
    double m_wqSettlingCbod = 0.0;
    double m_wqReaerationRate = 1.0;
    double m_wqReaerationTempCoef = 1.028;
    double m_wqOnMineralizationRate = 0.075;
    double m_wqOnMineralizationTempCoef = 1.08;
    double m_wqPhytoHalfSatPCycle = 1.0;
    double m_wqPhytoNRecycledFraction = 0.5;
    double m_wqOnDissolvedFraction = 0.5;
    double m_wqOpMineralizationRate = 0.1;
    double m_wqOpMineralizationTempCoef = 1.08;
    double m_wqPhytoPRecycledFraction = 0.5;
    double m_wqOpDissolvedFraction = 0.5;
    double m_wqNitrogenCarbonRatio = 0.25;
    double m_wqPhosphorusCarbonRatio = 0.025;
    double m_wqOxygenCarbonRatio = 2.667;
    double m_wqCarbonChlorophyllRatio = 50.0;
    double m_wqSedimentOxygenDemand = 0.0001;
    double m_wqBedTempCoef = 1.05;
    double m_wqPhytoDeathTempCoef = 1.0;
    double m_wqGrowthCoefBelowOptimum = 0.006;
    double m_wqGrowthCoefAboveOptimum = 0.008;
    double m_wqOptimalGrowthTemp = 25.0;
    double m_wqSedimentLightExtinction = 0.045;
    double m_wqPredationRate = 0.0;
    double m_wqPredationTempCoef = 0.04;
    double m_wqPredationReferenceTemp = 20.0;
    double m_wqPhytoMinConcentration = 0.0;
    double m_wqPhytoDeathMinTemp = 5.0;
    double m_wqDoBedDiffusion = 0.002;
    double m_wqSalinity = 0.0;
    double m_wqEquivalentRoughness = 0.25;
    double m_wqCriticalShearVelocity = 11.0;
    double m_wqTransitionalShearVelocity = 10.0;
    double m_wqInverseReynolds = 3.0;
    double m_wqDimensionlessCoef = 6.5;
    double m_wqSettlingNbod = 0.0;
    double m_wqSettlingOn = 0.0;
    double m_wqSettlingOp = 0.0;
    double m_wqBedPh = 7.0;
    double m_wqBedReleaseDoParameter = 0.5;
    double m_wqBedReleasePhParameter = 100.0;
    double m_wqBedLayerThickness = 0.25;
    std::array<double, 6> m_wqBedFlux{0.01, 0.01, 0.01, 0.01, 0.01, 0.01};               // NH3, NO3, PO4, CBOD, ON, OP
    std::array<double, 6> m_wqBedDiffusionCoef{0.002, 0.002, 0.002, 0.002, 0.002, 0.002};  // same order
    std::array<double, 4> m_wqBedDissolvedFraction{0.5, 0.5, 0.5, 0.5};                  // PO4, CBOD, ON, OP
    double m_wqLangmuirConstant = 0.5;
    double m_wqMaxAdsorption = 0.0051;

    // The nine files in the order ".wq_opt" (first: the bed reader depends on it),
    // ".wq_pmt", ".wq_ini", ".wq_temp", ".wq_cli", ".wq_profile", ".wq_dif", ".wq_ss",
    // ".wq_bed".
    void ReadWaterQualityFiles();
    // True when at least seven of the nine writers succeeded and no file failed to be
    // written (a writer may refuse for want of a series or of a bed mode).
    bool WriteWaterQualityFiles();
    void ReadWaterQualityOptions();
    bool WriteWaterQualityOptions();
    void ReadWaterQualityConstants();
    bool WriteWaterQualityConstants();
    void ReadWaterQualityInitial();
    bool WriteWaterQualityInitial();
    void ReadWaterQualityTemperature();
    bool WriteWaterQualityTemperature();
    void ReadWaterQualityClimate();
    bool WriteWaterQualityClimate();
    void ReadWaterQualityProfiles();
    bool WriteWaterQualityProfiles();
    void ReadWaterQualityDiffusivity();
    bool WriteWaterQualityDiffusivity();
    void ReadWaterQualitySuspendedSediment();
    bool WriteWaterQualitySuspendedSediment();
    // A ".wq_bed" whose mode differs from the options asks whether to re-create it; Yes
    // moves it to ".wq_bed0".
    void ReadWaterQualityBed();
    bool WriteWaterQualityBed();
    // ---- end of the water-quality module ----

    // ---- Coastal module: members and methods (coastal_parameter_files.cpp) ----
    static constexpr int kMaxTideConstituents = 20;
    static constexpr int kMaxStructureTypes = 8;
    // Coastal sediment ("_wvsed.dat"). Flags are 1 for on, 0 for off.
    double m_coastD50 = 0.0002;
    double m_coastD90 = 0.0004;
    int m_coastSedimentTransport = 0;
    int m_coastSedimentModel = 1;  // 1 Watanable, 2 Van Rijn, 3 Suspended
    double m_coastPorosity = 0.4;
    double m_coastBw = 3.0;
    double m_coastCriticalShields = 0.0;
    double m_coastShieldsBedToSuspended = 0.2;
    double m_coastShieldsSuspendedToSheet = 0.5;
    double m_coastCriticalSlope = 0.1;
    int m_coastFieldScale = 1;
    double m_seaWaterTemperature = 20.0;
    double m_salinity = 35.0;
    double m_coastTimeIncrement = 2.0;
    double m_coastDuration = 300.0;
    double m_coastEpsilon = 10.0;
    int m_feedbackProcessCount = 100;
    int m_westBoundarySediment = 1;  // 0 no sediment, 1 sediment flux
    int m_eastBoundarySediment = 1;
    int m_northBoundarySediment = 1;
    int m_southBoundarySediment = 1;
    int m_spatialD50 = 0;
    double m_maxErosion = -10.0;
    double m_maxDeposition = 10.0;

    // Storm ("_storm.dat", "_besttrack.dat"); the best track is m_trackSeries.
    int m_trackMethod = 1;  // 1 best track, 0 HStar wind, 2 linear storm track
    int m_trackPointCount = 34;
    double m_centerPressure = 96000.0;
    double m_ambientPressure = 101000.0;
    double m_hurricaneRadius = 45.6;
    double m_stormForwardSpeed = 20.4;
    double m_stormDirection = 135.0;
    double m_hollandB = 1.9;
    double m_hollandK = 0.9;
    double m_stormX0 = -7502933.67947;
    double m_stormY0 = 1506945.65915;

    // Tides, currents and wind ("_tidalcnt.dat"; the wind history is m_windHistorySeries).
    int m_adjustTimeStep = 0;
    int m_coastFlowType = 3;       // 1 nearshore flow only, 2 tidal flow only, 3 tidal + wave
    int m_openBoundaryType = 4;    // 1 progressive wave, 4 observed elevations, 6 with a time scale
    int m_equationScheme = 1;
    int m_inputStructureInfo = 0;
    int m_coastWindField = 4;      // 1 steady uniform ... 4 storm (Holland model)
    int m_offshoreLocation = 2;    // 1 west, 2 south, 3 east, 4 north boundary
    int m_currentEffectStartLine = 1;
    int m_waveCurrentInteraction = 1;
    double m_waveCurrentFrequency = 3600.0;
    int m_tideConstituentCount = 1;  // at most kMaxTideConstituents
    std::array<double, kMaxTideConstituents> m_tidePeriod{
        44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0,
        44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0, 44712.0};
    std::array<double, kMaxTideConstituents> m_tideAmplitude{
        0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
    std::array<double, kMaxTideConstituents> m_tidePhase{};
    double m_staticWaterDepth = 10.0;
    double m_reflectionCoefficient = 0.0;
    double m_incidentWaveAngle = 0.0;
    double m_outputStartTime = 0.0;
    int m_lastPeriodOutputInterval = 360;
    double m_bottomFriction = 0.0;
    double m_windFrictionCoefficient = 0.0015;
    int m_checkPointI = 100;
    int m_checkPointJ = 1;
    double m_residualStartTime = 3108500.0;
    double m_residualEndTime = 3112100.0;
    int m_iterationCount = 2;
    double m_coastWindSpeed = 0.0;
    double m_coastWindAngle = 0.0;
    double m_tidalTimeScale = 1.0;
    int m_windHistoryCount = 0;

    // Waves ("_wave.dat", "_n_karl.dat"); the offshore records are m_waveSeries.
    int m_waveRecordCount = 101;
    double m_waveMinAngle = -180.0;
    double m_waveMaxAngle = 180.0;
    double m_waveLowerFrequency = 0.01;
    double m_waveUpperFrequency = 2.0;
    int m_waveSpectrum = 1;  // 1 B-M, 2 P-M, 3 TMA
    int m_unsteadyWave = 1;
    double m_waveSmax = 10.0;
    int m_onshoreLine = 401;
    int m_windInput = 1;
    int m_whitecapping = 1;
    int m_fullPlane = 0;
    int m_directionBins = 31;
    int m_frequencyBins = 11;
    double m_dryDepth = 0.01;
    double m_breakingScale = 1.0;
    int m_waveOption1 = 2;  // carried through the file unchanged
    int m_waveOption2 = 0;
    int m_eddyViscosityModel = 1;
    double m_waveViscosityCoefficient = 0.3;
    double m_waveMinViscosity = 0.0;
    double m_diffractionCoefficient = 2.5;
    int m_breakingFormula = 1;
    int m_structureTypeCount = 4;  // at most kMaxStructureTypes
    double m_breakingGamma = 0.65;
    double m_transitionZoneWidth = 20.0;
    std::array<double, kMaxStructureTypes> m_transmissionCoefficient{};
    double m_windInputCoefficient1 = 5e-8;
    double m_windInputCoefficient2 = 1e-5;

    // The seven coastal files, in the order tidal (whose wave-current interval the wave
    // reader uses), storm, waves, coastal sediment, wind history. Writers return 1 when
    // written. The write-all ignores missing series; when some file could not be written
    // it shows one message naming the files and returns 0.
    void ReadTidalFile();
    int WriteTidalFile();
    void ReadStormFiles();
    // 0 when the storm file, or with track method 1 the best track (or one of its
    // series), could not be written.
    int WriteStormFiles();
    void ReadWaveFiles();
    // 0 when one of the six wave series is missing or a file could not be written.
    int WriteWaveFiles();
    void ReadCoastSedimentFile();
    int WriteCoastSedimentFile();
    void ReadWindHistoryFile();
    // 0 (and an empty file) when one of the three wind series is missing.
    int WriteWindHistoryFile();
    void ReadCoastalFiles();
    int WriteCoastalFiles();
    // ---- end of the coastal module ----

    // ---- Cohesive-sediment module: members and methods (cohesive_parameter_files.cpp) ----
    // ReadAllFiles calls ReadCohesiveFiles(); WriteAllFiles with its flag set calls
    // WriteCohesiveFiles().
    // m_cohesiveSeries holds "CS_SGP" (one value per class), "NSUR", "CRITIC_DEP" and
    // "SUS_CON" (one per sample), and the vector series "SUS_FRACTION" (n components),
    // "DRY_DENSITY", "SHEAR_STRENGTH", "LAY_AGE", "LAY_THICKNESS" (L components) and
    // "BED_FRACTION" (L x n, layer j and class k at k + j * n), each component one value
    // per sample.
    int m_cohesiveClassCount = 0;   // n
    int m_cohesiveLayerCount = 7;   // L
    int m_cohesiveSampleCount = 0;  // S
    double m_consolidatedDryDensity = 1e-5;
    double m_consolidationTime = 10.0;
    double m_bedStrengthCoefficient = 1e-7;
    double m_bedDryDensityCoefficient = 1e-7;
    int m_bedStrengthMethod = 1;  // in no file: 1 sample value, 2 Owen, 3 Thorn and Parsons
    double m_flocSize = 1e-8;
    double m_flocSettlingB1 = 1e-8;
    double m_flocSettlingB2 = 1e-8;
    double m_flocErosionA0 = 1e-8;
    double m_flocErosionM = 1e-8;
    double m_flocErosionN = 1e-8;

    // ".cs_sgp", ".cs_sample" (which takes the class count the first just set),
    // ".cs_consld", ".cs_pmt". Writers return 0 when a series they write is missing or
    // the file could not be written; the write-all returns 1 only when all four did.
    void ReadCohesiveSizeClasses();
    int WriteCohesiveSizeClasses();
    void ReadCohesiveSamples();
    int WriteCohesiveSamples();
    void ReadConsolidation();
    int WriteConsolidation();
    void ReadFlocParameters();
    int WriteFlocParameters();
    void ReadCohesiveFiles();
    int WriteCohesiveFiles();
    // ---- end of the cohesive-sediment module ----

    // ---- Chemical module: members and methods (chemical_parameter_files.cpp) ----
    // ReadAllFiles calls ReadChemicalFiles(); WriteAllFiles with its flag set calls
    // WriteChemicalFiles().
    // Bed sample j holds 4 m values (m = m_chemicalBedLayerCounts[j]): value g * m + l is
    // property g of layer l (thickness, concentration, porosity, background
    // concentration); water sample k holds m_chemicalWaterValueCounts[k] concentrations.
    int m_chemicalBedSampleCount = 0;    // at most kBedSampleTableSize
    int m_chemicalWaterSampleCount = 0;  // at most kBedSampleTableSize
    int m_chemicalDispersionMethod = 1;  // 0 no transformation, 1 Holly's
    double m_dispersionRatio = 1.0;
    double m_chemicalSchmidtNumber = 0.1;
    double m_minDispersionCoefficient = 0.0;
    double m_decayRateWater = 1e-5;
    double m_decayRateSediment = 1e-5;
    double m_sedimentationExchangeRate = 1e-7;
    double m_partitionCoefficient = 10.0;
    double m_chemicalBedPorosity = 0.4;
    double m_verticalDiffusionRate = 1e-7;
    double m_gasTransferRate = 1e-5;
    double m_molecularWeight = 100.0;
    double m_henryConstant = 1e-5;
    double m_chemicalSuspendedConcentration = 10.0;
    int m_chemicalBedLayerCount = 1;
    int m_chemicalSimulationOption = 1;  // 1 steady flow ... 3 unsteady flow and sediment
    // Edited on the chemical options page and written by no file.
    int m_chemicalHistoryInterval = 0;
    double m_chemicalStartTime = 0.0;
    std::array<int, 2> m_chemicalCarried{1, 1};

    // ".ch_dif", ".ch_pmt", ".ch_sp"; writers return 1 when written. The write-all
    // writes ".ch_sp", ".ch_dif" and ".ch_pmt" and returns 1 when all three were written.
    void ReadChemicalDispersion();
    int WriteChemicalDispersion();
    void ReadChemicalProperties();
    int WriteChemicalProperties();
    void ReadChemicalSamples();
    int WriteChemicalSamples();
    void ReadChemicalFiles();
    int WriteChemicalFiles();
    // Takes the decay rates (per day), the partition coefficient, the molecular weight
    // and Henry's constant from the second line of a chemical properties table, then
    // writes ".ch_pmt" (also when the table cannot be read); a failed write is reported.
    void ImportChemicalProperties(const std::wstring& tablePath);
    // ---- end of the chemical module ----

    // Size classes. A positive count replaces the diameters by that many of 1e-6 (the
    // old ones are lost); zero or a negative count only sets the count. The density
    // table is left as it is. A count above kDensityTableSize is refused (no change).
    void SetSizeClassCount(int* count);
    // Store one diameter or density; an index outside the table is ignored.
    void SetSizeClassDiameter(int* index, double* diameter);
    void SetSizeClassDensity(int* index, double* density);

    // ".flw_pmt", ".sed_pmt", ".bank", ".sgp".
    void ReadFlowParameters();
    int WriteFlowParameters();
    void ReadSedimentParameters();
    // Also writes ".sgp", ".bank", ".ns_pmt" and ".sd_pmt" after its own file.
    int WriteSedimentParameters();
    void ReadBankErosionParameters();
    // Its callers ignore its result, so a failed write is also told by a message.
    int WriteBankErosionParameters();
    void ReadSizeGroups();
    int WriteSizeGroups();  // 0 and nothing written above kMaxSizeGroupFileClasses classes

    // ".ph_pmt" and its launch copy, ".nm_pmt" (with ".vege"), ".sm_pmt", ".sd_pmt",
    // ".ns_pmt", ".b90", ".pmt3d".
    void ReadPhysicalParameters();
    int WritePhysicalParameters();
    // The copy Run Simulation writes just before it starts a model program: the marker
    // line (LaunchMarker()) and then the ordinary ".ph_pmt" line.
    int WritePhysicalParametersForRun();
    void ReadNumericalParameters();
    int WriteNumericalParameters();
    void ReadOutputParameters();
    int WriteOutputParameters();
    void ReadSedimentData();
    int WriteSedimentData();
    void ReadSedimentTransportOptions();
    int WriteSedimentTransportOptions();
    void ReadBedRoughnessParameters();
    int WriteBedRoughnessParameters();
    void Read3DParameters();
    int Write3DParameters();

    // ".thermal_pmt".
    void ReadThermalParameters();
    // A hot start is written as a negative temperature; a failed write is also told by
    // a message.
    int WriteThermalParameters();

    // ".wind". The writer returns 0 in mode 2 when one of the three series is missing.
    void ReadWindFile();
    int WriteWindFile();

    // Every parameter file of the case in the fixed order in which ".flw_pmt" and
    // ".sed_pmt" come last and win. With *withModules 1 the writer also writes the
    // water-quality, chemical and cohesive files. The writer returns 0 (after one
    // message naming the files) when any file could not be written.
    void ReadAllFiles();
    int WriteAllFiles(int* withModules);

    // A batch of writes: the writers called until EndWriteBatch show no message of their
    // own; EndWriteBatch takes BeginWriteBatch's result and returns the files that could
    // not be written meanwhile, each once, sorted.
    std::size_t BeginWriteBatch();
    std::vector<std::string> EndWriteBatch(std::size_t start);
    // True while a batch is open (the all-files writer then leaves its message to the batch).
    bool InWriteBatch() const { return m_batchDepth > 0; }
    // "The following parameter files could not be written:" and one path a line, each
    // with the system's reason when the write failed for one ("<path>: <reason>").
    std::wstring FailedWritesText(const std::vector<std::string>& paths) const;

    // The full path of the case's parameter file with the given extension (".flw_pmt").
    std::string FilePath(const char* extension) const;
    // When not empty, the only files the writers write (full paths as FilePath gives them),
    // each only while it exists: a record read from a run's copies rewrites those copies
    // and makes no other file under the run's name.
    std::vector<std::string> m_writableFiles;

    // The 16-character first line of the launch copy of ".ph_pmt": the setting
    // kLaunchMarkerKey when it holds a valid marker, else kDefaultLaunchMarker.
    static constexpr const char* kLaunchMarkerKey = "Launch/PhysicalParameterMarker";
    static constexpr const char* kDefaultLaunchMarker = "ORVA_GUI_RUN_PH1";
    static std::string LaunchMarker();
    // 16 printable characters, no blank, not beginning with a digit, a sign, a point,
    // "inf" or "nan", so that no reader of numbers takes the line for a value.
    static bool IsValidLaunchMarker(const std::string& marker);

private:
    // Writes one parameter file atomically; a failure is remembered for WriteAllFiles.
    bool CommitFile(const std::string& path, const std::string& content);
    // Reports a failed write of a writer whose callers ignore its result, unless the
    // all-files writer collects the failures into one message.
    void ReportWriteFailure(const std::string& path);

    int m_batchDepth = 0;
    std::vector<std::string> m_failedWrites;
    // The system's reason of a failed write, by path (the last one).
    std::map<std::string, std::string> m_failureReasons;
};
