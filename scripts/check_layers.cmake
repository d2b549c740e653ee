# Fails when a file outside shell/, ui/ folders, platform/wx/, gridcontrol/ and the grid control's
# benchmarks (bench/gridcontrol_*) includes wxWidgets.
file(GLOB_RECURSE files ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.cpp)
set(bad)
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  if(rel MATCHES "^(build|tests/ui|shell|gridcontrol|platform/wx)/" OR rel MATCHES "/ui/" OR rel MATCHES "^tests/.*ui/"
     OR rel MATCHES "^bench/gridcontrol_")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "#include *[<\"]wx/")
  if(hits)
    list(APPEND bad ${rel})
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Core files include wxWidgets headers: ${bad}")
endif()
