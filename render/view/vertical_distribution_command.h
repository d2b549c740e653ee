#pragma once
// "Vertical Distribution" (33085) of a 3D case: the dialog run on the case's levels and
// its action carried out: the levels stretched again and the level files written, one
// surface added or deleted through the level tools of the 3D stack, or a new profile with
// another number of levels made from the case geometry.
#include <string>
#include <string_view>

class CFFOrva2d_eem;
class CGlobalData;
class CVerticalDistributionModel;

class IVerticalDistributionHost {
public:
    virtual ~IVerticalDistributionHost() = default;
    virtual CFFOrva2d_eem* CaseManager() = 0;
    // The level tools of the 3D stack: they change the stack, its planes and the level
    // count, and record the edit.
    virtual void InsertKLine(int k, double ratio) = 0;
    virtual void DeleteKLine(int k, double ratio) = 0;
    // The case geometry loaded again from `path` (the load hub's geometry family).
    virtual void ReloadGeometry(const std::wstring& path) = 0;
    virtual void Redraw() = 0;
};

// The fewest layers a new profile may have (the mesh file holds at most kMaxMeshLayers),
// and so the most levels it may have.
inline constexpr int kFewestProfileLayers = 1;
int MostProfileLevels();
// The number of layers typed in "Set Number of Vertical Layers " (its fraction cut off)
// when the mesh file can hold it and so the program read it back; otherwise 0, after the
// refusal shown in the style of the value dialog's own.
int AcceptedLayerCount(double typed);

// Whether a file of the case folder, by its name alone, holds 3D results that a new
// vertical profile leaves without meaning.
bool IsLayeredResultName(std::string_view name);

class CVerticalDistributionCommand {
public:
    // E, D, S: the view's stretching, read from ".given.fuz" when it exists and kept after
    // an adjustment. `projectName` names the files in the case folder.
    CVerticalDistributionCommand(CGlobalData& global, std::wstring projectName, double& exponent, double& deviation,
                                 double& scale, IVerticalDistributionHost& host);
    void Run();

private:
    std::wstring Path(const std::wstring& extension) const;
    void Adjust(const CVerticalDistributionModel& model);
    void AddLevel(int k, double fraction);
    void DeleteLevel(int k, double fraction);
    void NewProfile();
    // Whether the case folder holds a file of IsLayeredResultName.
    bool HoldsLayeredResults() const;
    void DeleteLayeredResults();

    CGlobalData& m_global;
    std::wstring m_folder;
    std::wstring m_projectName;
    double& m_exponent;
    double& m_deviation;
    double& m_scale;
    IVerticalDistributionHost& m_host;
};
