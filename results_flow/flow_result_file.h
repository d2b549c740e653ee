#pragma once
// The 2D flow result text ".flw"/".mdw" read into the case's flow fields.
#include <string>

class CFFOrva2d_eem;

// CFFOrva2d_eem::LoadFlowResults, telling whether the file was taken: false when it was
// refused (damaged, cut or made for another mesh; told), the fields then as they were.
bool LoadFlowResultFile(CFFOrva2d_eem& manager, const std::wstring& path, const std::wstring& meshName);
