#pragma once
// Texts of the project tree ("File View") and labels of the file catalogue. The tree's
// click protocol recognises items by these texts, so both sides use this one list.
namespace project_tree {

inline constexpr wchar_t kRootPrefix[] = L"Project:: ";
inline constexpr wchar_t kSimulation[] = L"Simulation";
inline constexpr wchar_t kAuxiliaryLayers[] = L"Auxiliary Layers";
inline constexpr wchar_t kBitmapImage[] = L"Bitmap Image";
inline constexpr wchar_t kScatterPoints[] = L"Scatter Points";
inline constexpr wchar_t kShapeFiles[] = L"Shape Files";

// Result groups of a case item.
inline constexpr wchar_t kFlowFinalResults[] = L"Flow Final Results";
inline constexpr wchar_t kSedimentFinalResults[] = L"Sediment Final Results";

// Case file items.
inline constexpr wchar_t kMesh[] = L"Mesh";
inline constexpr wchar_t kBoundaryConditions[] = L"Boundary Conditions";
inline constexpr wchar_t kFlowParameters[] = L"Flow Parameters";
inline constexpr wchar_t kFlowHistoryResults[] = L"Flow History Results";
inline constexpr wchar_t kWaterQualityHistoryResults[] = L"Water Quality History Results";
inline constexpr wchar_t kWaterQualityResults[] = L"Water Quality Results";
inline constexpr wchar_t kWaterQualityParameters[] = L"Water Quality Parameters";
inline constexpr wchar_t kChemicalHistoryResults[] = L"Chemical History Results";
inline constexpr wchar_t kChemicalResults[] = L"Chemical Results";
inline constexpr wchar_t kChemicalParameters[] = L"Chemical Parameters";
inline constexpr wchar_t kCohesiveHistoryResults[] = L"Cohesive Sediment History Results";
inline constexpr wchar_t kCohesiveResults[] = L"Cohesive Sediment Results";
inline constexpr wchar_t kSedimentParameters[] = L"Sediment Parameters";
inline constexpr wchar_t kSedimentHistoryResults[] = L"Sediment History Results";
inline constexpr wchar_t kBankErosionHistoryResults[] = L"Bank Erosion History Results";

// Images of the project tree's list (bitmap 150).
inline constexpr int kImageProject = 0;
inline constexpr int kImageOpenFolder = 1;
inline constexpr int kImageDocument = 2;
inline constexpr int kImageClosedFolder = 3;
inline constexpr int kImageLayers = 4;
inline constexpr int kImageLayer = 5;

}
