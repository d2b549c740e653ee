#pragma once
// Folders and programs of this checkout and its test build. They are fixed when the build is
// configured and kept in one source file, so that the test files compile to the same objects
// in every checkout and clone (ccache shares them).
#include <string>

namespace orva::test {

// The checkout: its resources, examples and test data.
std::string SourceDir();
// The stand-in model program of the launch tests.
std::string TestModelProgram();
// A started program that records its arguments and working folder.
std::string ArgvRecorderProgram();
// A running model's side of the sandbag exchange.
std::string SandbagPeerProgram();
// The program that writes the example's finished run.
std::string ExampleRunProgram();
// The program itself (ORVA_GUI_64) in the test build.
std::string ProgramPath();
// The test build's tests/ folder.
std::string TestBinaryDir();
// Where a road keeps the screenshots of its steps when it fails: road_output/<road> in the
// test build, the road being the running test program's name without "test_", and
// "_<width>x<height>" after it when ORVA_SCREEN names the screen of one of several runs.
std::string RoadOutputDir();

}
