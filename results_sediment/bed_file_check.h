#pragma once
// The bed file checked whole, without any field of a case changed: for a load that must
// not begin unless every file it reads will be taken.
#include <string>
#include <vector>

// False, with the line at fault in `error`, when the file cannot be read or is damaged for
// the mesh whose active nodes are `active` (node numbers in node order). A file of too few
// bed layers is no damage: the load says so and goes on without it.
bool CheckBedFile(const std::wstring& path, const std::vector<int>& active, std::wstring& error);
