#pragma once
// The members of the main view that the project file's writer and reader read and change,
// bound by reference so both work without the view itself.
#include <array>
#include <string>
#include <vector>

struct ProjectViewMembers {
    std::wstring& projectName;  // file name of the project key
    std::wstring& projectPath;  // project path without extension; its folder receives the copies
    std::wstring& meshFilePath;
    std::wstring& flowFilePath;
    std::wstring& sedimentFilePath;
    std::wstring& backgroundImagePath;
    std::wstring& backgroundImageStem;  // the picture's path without extension
    std::wstring& scatterPointsPath;
    int& shapeLayerCount;
    std::vector<std::wstring>& shapeLayerNames;  // paths without ".shp"
    std::array<double, 6>& viewExtent;           // x min, x max, y min, y max, z min, z max
    int& caseCount;
    int& historyKind;
};

// Owns a set of those members, for callers that have no view (and for tests).
struct ProjectViewValues {
    std::wstring projectName, projectPath;
    std::wstring meshFilePath, flowFilePath, sedimentFilePath;
    std::wstring backgroundImagePath, backgroundImageStem, scatterPointsPath;
    int shapeLayerCount = 0;
    std::vector<std::wstring> shapeLayerNames;
    std::array<double, 6> viewExtent{0, 100, 0, 100, 0, 100};
    int caseCount = 0;
    int historyKind = 0;

    ProjectViewMembers Members()
    {
        return {projectName,        projectPath,         meshFilePath,      flowFilePath,    sedimentFilePath,
                backgroundImagePath, backgroundImageStem, scatterPointsPath, shapeLayerCount, shapeLayerNames,
                viewExtent,         caseCount,           historyKind};
    }
};
