#pragma once
// The names of the local-mesh scheme, for the window writer and the local-mesh tools. In
// the case folder D with the project base name N, window k (1-based, in set order) has its
// unrefined mesh D/N.LocalMesh_k.geo, its local project's first case folder
// D/N.LocalMesh_k_Case-1 holding files named N.LocalMesh_k plus an extension, and the
// sub-domain results the model programs write for it, D/N.subdomain_k plus ".his",
// ".knb" and ".sed".
#include <string>

namespace local_mesh_names {

inline std::string WindowStem(const std::string& base, int k)
{
    return base + ".LocalMesh_" + std::to_string(k);
}
inline std::string WindowFolderName(const std::string& base, int k)
{
    return WindowStem(base, k) + "_Case-1";
}
inline std::string SubdomainResultName(const std::string& base, int k, const char* suffix)
{
    return base + ".subdomain_" + std::to_string(k) + suffix;
}

inline constexpr const char* kSubdomainResultSuffixes[] = {".his", ".knb", ".sed"};
// The parent case's parameter files a local case gets a copy of when it is made, in this
// order.
inline constexpr const char* kCopiedSuffixes[] = {".flw_pmt", ".sed_pmt", ".ph_pmt", ".pmt3d", ".nm_pmt",
                                                   ".ns_pmt",  ".sd_pmt",  ".sm_pmt", ".sgp",   ".pdis"};

}
