#pragma once
// What the parameter sheet does, without its window: the pages of each mode, the order
// OK stores them in, the case folder the files go to, and the files each mode writes.
// The sheet window (parameters/ui/ps_set_parameters.h) hands itself in as
// IParameterSheetPages and calls Apply and Ok from its buttons.
#include <string>
#include <vector>

class CFFOrva2d_parameters;

enum class ParameterPage {
    SimulationParameters,
    BedRoughness,
    WindAndRain,
    Advanced,
    SedimentSizeClasses,
    SedimentTransport,
    Sediment,
    SoftRock,
    BankErosion,
    BedSamples,
    BoundaryConditionFile,
    WqSimulationOptions,
    WqConstants,
    WqInitialConcentration,
    WqClimateTemperature,
    WqProfiles,
    WqDiffusivity,
    ChemicalOptions,
    ChemicalDispersion,
    ChemicalSamples,
    CohesiveBedSamples,
    Consolidation,
    CohesiveParameters,
    ThreeDParameters,
    Thermal,
    CoastTidal,
    CoastStorm,
    CoastWave,
    CoastSediment,
};

struct ParameterPageInfo {
    const wchar_t* caption;
    int templateId;  // the page's dialog template
};
const ParameterPageInfo& PageInfo(ParameterPage page);

// The files a mode writes, one entry a writer of the record.
enum class ParameterFiles {
    Flow,        // ".flw_pmt"
    All,         // every parameter file, modules left out
    Wind,        // ".wind"
    Sediment,    // ".sed_pmt" and its companions
    ThreeD,      // ".pmt3d"
    Thermal,     // ".thermal_pmt"
    WaterQuality,
    Chemical,
    Cohesive,
    Coastal,
};

// The sheet's pages by index, as the logic drives them.
class IParameterSheetPages {
public:
    virtual ~IParameterSheetPages() = default;
    virtual int ActiveIndex() const = 0;
    // Makes the page active; the page left is validated, a page shown the first time is
    // initialised from the record. False when the left page refused a value.
    virtual bool Activate(int index) = 0;
    // The page's controls into its members; false after the message.
    virtual bool Exchange(int index) = 0;
    // The page's members into the record: 1, or 0 after the page's own message.
    virtual int Store(int index) = 0;
    virtual void SetModified(int index, bool modified) = 0;
    // The page loads itself again from the record (a new size-class count, new options).
    virtual void Refresh(int index) = 0;
};

class CParameterSheetLogic {
public:
    static constexpr int kModeCount = 7;  // 0 flow ... 6 coastal
    static constexpr int kReducedFlowKind = 7;

    CParameterSheetLogic(int mode, int modelKind, std::wstring caseName, CFFOrva2d_parameters& record);

    int Mode() const { return m_mode; }
    // The pages in sheet order; none for a mode outside 0 to 6.
    const std::vector<ParameterPage>& Pages() const { return m_pages; }
    // The index of the page in the sheet, or -1.
    int IndexOf(ParameterPage page) const;
    // The pages activated one after the other when the sheet opens; the last is shown.
    std::vector<int> OpeningActivations() const;

    static std::vector<ParameterPage> PageSet(int mode, int modelKind);
    static std::vector<ParameterPage> StoreOrder(int mode, int modelKind);
    // The files Apply (afterOk false) or OK writes, in order.
    static std::vector<ParameterFiles> FilesWritten(int mode, bool afterOk);

    // Apply: exchange and store the active page, refresh the pages that follow from it,
    // then write the mode's files whatever the store gave. False when nothing was done
    // (the exchange failed) or a file could not be written.
    bool Apply(IParameterSheetPages& pages);
    // OK: every page in the store order, then the files. True when the sheet may end with
    // OK; a refused page leaves the page that was active, with nothing written.
    bool Ok(IParameterSheetPages& pages);

    // Points the record at the case folder: with case folders the sheet's case, else the
    // current case, which marks the sheet's input step done; OK marks it in both cases.
    void SetCaseFolder(bool fromOk);
    // Writes the mode's files; a file that could not be written is named in one message
    // ("ORVA_GUI-File Save Error") and gives false.
    bool WriteFiles(bool afterOk);

private:
    void RefreshAfterStore(IParameterSheetPages& pages, int stored);

    int m_mode;
    int m_modelKind;
    std::wstring m_caseName;
    CFFOrva2d_parameters& m_record;
    std::vector<ParameterPage> m_pages;
};
