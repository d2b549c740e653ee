# Sourced by the build scripts: the kinds of build (scripts/test.sh's ORVA_SANITIZE modes),
# each with its folder, configuration, peak memory of one compile and run-time options.
#
# `orva_build_kind MODE` sets build (the folder), kind (the phases' mark), configure (cmake's
# arguments) and peak_mb, and exports the sanitizers' options; `orva_configure` then configures
# the folder. The instrumented tree (address) holds the sanitized tests and the fuzz targets
# alike, so that scripts/test.sh and scripts/fuzz.sh configure it the same way and share every
# object of it.
orva_build_kind() {
  case "$1" in
    "")
      build=build/test
      kind=""
      # -O2 with line tables: GCC's flow warnings (array bounds, restrict, string overflow) need
      # the optimiser's value ranges, so the build that stops on warnings is optimised as a
      # release is; -g1 keeps its objects a quarter of -g's size, and stack traces still name
      # files and lines.
      configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                 "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DORVA_SANITIZE= -DORVA_WARNINGS_AS_ERRORS=ON
                 # The tests' own code needs neither: at -O0 it compiles in half the time of
                 # -O2 (a third less than -Og), and the tests run 4 % longer than at -Og.
                 -DORVA_TEST_OPTIMIZATION=-O0)
      # Peak memory of one compile (MB), measured on the heaviest translation unit: the
      # first batch of tests/ui's files (1.55 GB; a batch of library files 0.85 GB).
      peak_mb=1600
      ;;
    address)
      build=build/asan
      kind=" (sanitizers)"
      # clang, whose libFuzzer the fuzz targets need: the readers' libraries carry the fuzzer's
      # coverage as well (ORVA_BUILD_FUZZ), and the sanitized tests and the fuzz targets link
      # the same objects. -Og (clang's -O1) keeps the reports' stacks exact; the line tables
      # are enough for them.
      configure=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
                 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Og -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-Og -g1 -DNDEBUG"
                 -DORVA_SANITIZE=address,undefined -DORVA_BUILD_FUZZ=ON
                 # The normal build keeps the warnings out; the instrumented code makes the
                 # compilers' flow analysis warn about paths that cannot happen.
                 -DORVA_WARNINGS_AS_ERRORS=OFF
                 # The tests' own code at -O0, as in the normal build: a sanitized road then
                 # compiles in under half its time at -Og (most of which was the optimiser's,
                 # on every inline function of the headers it uses) and runs as long, for the
                 # libraries it drives keep -Og.
                 -DORVA_TEST_OPTIMIZATION=-O0)
      # clang's, on the first batch of tests/ui's files (1.57 GB measured); CI's roads and fuzz
      # targets need no more than a batch of library files (0.6 GB).
      peak_mb=1600
      # Every finding stops the test program with a report; Mesa's and the toolkit's own
      # allocations kept for the life of the process are not leaks of ours.
      export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
      ;;
    thread)
      build=build/tsan
      kind=" (thread sanitizer)"
      # -O1: the instrumented code at -Og runs several times slower, and the reports name the
      # lines all the same.
      configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
                 "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DORVA_SANITIZE=thread
                 -DORVA_WARNINGS_AS_ERRORS=OFF)
      peak_mb=1500
      # Every report stops the test program. The calls of the libraries built without the
      # sanitizer (the toolkit's, Mesa's) are left out by scripts/tsan.supp, which says what
      # the checker then does not see.
      export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
      ;;
    *)
      echo "ORVA_SANITIZE must be empty, 'address' or 'thread', not '$1'" >&2
      return 2
      ;;
  esac
}

# Configures the folder of the kind set last (a phase of the run).
orva_configure() {
  # A folder configured with another compiler (the instrumented tree was GCC's once) is made
  # anew: CMake keeps the compiler it first found.
  local wanted=gcc had=gcc
  if [ -f "$build/CMakeCache.txt" ]; then
    [[ " ${configure[*]} " != *" -DCMAKE_CXX_COMPILER=clang++ "* ]] || wanted=clang
    ! grep -q '^CMAKE_CXX_COMPILER:[^=]*=.*clang' "$build/CMakeCache.txt" || had=clang
    [ "$wanted" = "$had" ] || rm -rf "$build"
  fi
  orva_phase "configure$kind" cmake -S . -B "$build" -G Ninja -DORVA_BUILD_TESTS=ON "${configure[@]}" \
    -DORVA_PRECOMPILED_HEADERS="${ORVA_PRECOMPILED_HEADERS:-ON}" -DORVA_TEST_BATCH_SIZE="${ORVA_TEST_BATCH_SIZE:-64}" \
    -DORVA_LIBRARY_BATCH_SIZE="${ORVA_LIBRARY_BATCH_SIZE:-32}" \
    >/dev/null
}
