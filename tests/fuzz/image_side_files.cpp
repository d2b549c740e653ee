// Reads a fuzzed background-picture settings file (".grm") and a fuzzed world file, the two
// parts of one input; the seed is a settings file written by its own writer and the world
// file of a view picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gis/image_settings_file.h"
#include "gis/world_file.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    gis::ImageSettings settings;
    settings.window = {0, 800, 0, 600};
    settings.rotation = 12.5;
    settings.transform = {500000, 4400000, 0.5, 0.25};
    settings.georeferenced = 1;
    const std::string world = gis::FormatWorldFile(gis::ViewWorldFileLines(1000, 6500, 3000, 5000, 800, 600));
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join({gis::FormatImageSettings(settings), world}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = orva::fuzz::Split(data, size, 2);
    const std::string grm = orva::fuzz::InFolder("photo.grm"), tfw = orva::fuzz::InFolder("photo.tlw");
    orva::fuzz::WriteFile(grm, parts[0]);
    orva::fuzz::WriteFile(tfw, parts[1]);
    gis::ImageSettings settings;
    if (gis::ReadImageSettingsFile(orva::Widen(grm), settings))
        gis::WriteImageSettingsFile(orva::Widen(orva::fuzz::InFolder("back.grm")), settings);
    gis::WorldFile world;
    gis::ReadWorldFile(gis::WorldFileCandidate(orva::Widen(orva::fuzz::InFolder("photo"))), world);
    return 0;
}
