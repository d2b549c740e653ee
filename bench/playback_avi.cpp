// Packing rendered pictures into a movie against a plain copy of the same bytes: 100 BMP
// pictures of 1600 x 1200, each read once and written once. The packing should run at no
// less than 0.7 x the copy. Both are timed by the clock, as the disk sets their pace.
//
// The Create AVI rows: 24 pictures (a 138 MB movie) made where no movie is, made again over
// itself, and in 3 parts over themselves. The movie is replaced whole or not at all but never
// synced, so each row should stay within 1.2 x the build before the whole-or-nothing replace
// (bench/beside_reference.sh builds this file against it) and near the plain copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <cstdlib>
#include <filesystem>

#include "platform/number_format.h"
#include "platform/paths.h"
#include "playback/bitmap_file_writer.h"
#include "playback/frame_export.h"
#include "render/bmp_file.h"

namespace {

constexpr int kFrames = 100, kWidth = 1600, kHeight = 1200;

// The pictures, movie and copy in one temporary folder, removed at exit.
const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = orva::JoinPath(orva::TempFolder(), "orva_bench_avi_XXXXXX");
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(Folder()); }), true);
    (void)removedAtExit;
    return folder;
}

// The first `count` of the benchmark's pictures, made once.
std::vector<std::wstring> Pictures(int count = kFrames)
{
    static const std::vector<std::wstring> pictures = [] {
        std::vector<std::wstring> paths;
        std::vector<unsigned char> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (int n = 0; n < kFrames; ++n) {
            for (std::size_t k = 0; k < rgb.size(); ++k)
                rgb[k] = static_cast<unsigned char>(k * 7 + n);
            const std::string path = orva::JoinPath(Folder(), "pic-" + std::to_string(n) + ".BMP");
            if (!WriteBmp24File(path, rgb.data(), kWidth, kHeight))
                std::abort();
            paths.push_back(orva::Widen(path));
        }
        return paths;
    }();
    return {pictures.begin(), pictures.begin() + count};
}

MoviePackingHooks ReadingHooks(CGLBitmap24& bitmap)
{
    MoviePackingHooks hooks;
    hooks.loadPicture = [&bitmap](const std::wstring& path, std::vector<unsigned char>&, DibPicture& picture,
                                  std::wstring&) {
        if (ReadBmpFile(orva::Narrow(path), bitmap) != BmpReadResult::Ok)
            return false;
        picture = {bitmap.width, bitmap.height, 24, bitmap.pixels.data(), bitmap.pixels.size()};
        return true;
    };
    return hooks;
}

void BM_PackMovie(benchmark::State& state)
{
    const auto pictures = Pictures();
    const std::wstring movie = orva::Widen(orva::JoinPath(Folder(), "movie.avi"));
    CGLBitmap24 bitmap;
    const MoviePackingHooks hooks = ReadingHooks(bitmap);
    for (auto _ : state) {
        MoviePackingResult result = PackMovie(pictures, movie, kFrames, 1, false, hooks);
        if (!result.failure.empty())
            state.SkipWithError("packing failed");
    }
    state.SetBytesProcessed(state.iterations() * kFrames * std::int64_t(kWidth * 3) * kHeight);
}
BENCHMARK(BM_PackMovie)->Unit(benchmark::kMillisecond)->UseRealTime();

// Create AVI's packing of 24 pictures: argument 0 a new movie (the older one removed before
// each round, untimed), 1 made again over itself, 2 in 3 parts made again over themselves.
constexpr int kCreateAviFrames = 24;
void BM_CreateAvi(benchmark::State& state)
{
    const auto pictures = Pictures(kCreateAviFrames);
    const int kind = static_cast<int>(state.range(0));
    const std::string folder = orva::JoinPath(Folder(), "create_avi_" + std::to_string(kind));
    std::filesystem::create_directories(folder);
    const std::wstring movie = orva::Widen(orva::JoinPath(folder, "movie.avi"));
    const int split = kind == 2 ? kCreateAviFrames / 3 : kCreateAviFrames;
    CGLBitmap24 bitmap;
    const MoviePackingHooks hooks = ReadingHooks(bitmap);
    for (auto _ : state) {
        if (kind == 0) {
            state.PauseTiming();
            std::filesystem::remove(orva::Narrow(movie));
            state.ResumeTiming();
        }
        MoviePackingResult result = PackMovie(pictures, movie, split, 1, false, hooks);
        if (!result.failure.empty())
            state.SkipWithError("packing failed");
    }
    state.SetLabel(kind == 0 ? "new movie" : kind == 1 ? "over itself" : "3 parts over themselves");
    state.SetBytesProcessed(state.iterations() * kCreateAviFrames * std::int64_t(kWidth * 3) * kHeight);
}
BENCHMARK(BM_CreateAvi)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes read whole from each picture and written once to one file: argument the
// number of pictures (the Create AVI rows' 24, the packing row's 100).
void BM_PlainCopy(benchmark::State& state)
{
    const auto pictures = Pictures(static_cast<int>(state.range(0)));
    const std::string target = orva::JoinPath(Folder(), "copy.bin");
    std::vector<char> buffer;
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        for (const std::wstring& path : pictures) {
            std::FILE* in = std::fopen(orva::Narrow(path).c_str(), "rb");
            std::fseek(in, 0, SEEK_END);
            buffer.resize(static_cast<std::size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(buffer.data(), 1, buffer.size(), in) != buffer.size())
                state.SkipWithError("read failed");
            std::fclose(in);
            std::fwrite(buffer.data(), 1, buffer.size(), out);
        }
        std::fclose(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pictures.size()) * std::int64_t(kWidth * 3) *
                            kHeight);
}
BENCHMARK(BM_PlainCopy)->Arg(kCreateAviFrames)->Arg(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
