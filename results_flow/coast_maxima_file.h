#pragma once
// The maxima file "_MAXVars.dat" of a coastal run: a header of the wave flag, the
// bed-change flag and the time, then blocks of one real per mesh node (inactive nodes
// included): five always, three more with the wave flag, two more with the bed-change flag.
#include <string>
#include <string_view>
#include <vector>

#include "datastore/parse_progress.h"

struct CoastMaxima {
    int hasWaves = 0;
    int hasBedChanges = 0;
    double time = 0;
    // Blocks 1 to 10 by number (index 0 unused); a block the flags leave out stays empty.
    std::vector<double> blocks[11];
};

// The blocks present for these flags, in file order.
std::vector<int> CoastMaximaBlocks(int hasWaves, int hasBedChanges);

// Reads the whole file for a mesh of `nodeCount` nodes; the progress begins with 10 steps
// and steps after each block. False, with `error` telling the line, when the header is
// incomplete or the file holds fewer values than its flags call for.
bool ParseCoastMaxima(std::string_view text, std::size_t nodeCount, CoastMaxima& maxima, std::wstring& error,
                      const ParseProgress& progress = {});
