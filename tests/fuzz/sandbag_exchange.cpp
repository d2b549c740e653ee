// Runs the sandbag exchange on fuzzed files: the input holds a placed set (".sdg") and the
// model's answer (".sandbg10"), separated by "@@". The set is read as after a load, a bag
// type is placed on a small mesh and one tick reads the answer; every bag of the fuzzed set
// is then asked for its properties block. The seed is two placed bags, one request and its
// complete answer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "boundary/sandbag_exchange.h"
#include "boundary/sandbag_set.h"
#include "datastore/field_set.h"
#include "datastore/global_data.h"
#include "datastore/structured_mesh.h"
#include "platform/number_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Case {
    Case()
    {
        mesh.Setup(L"m", 0, 4, 4, 1);
        for (int k = 0; k < 16; ++k)
            mesh.SetNode(k, k % 4, k / 4, 0.0, 0);
        mesh.BuildElements();
        fields.AddScalarField(L"IniBed", 49, 4, 4, 1);
        inventory.AddBag();
        SandbagRecord& type = *inventory.At(0);
        type.m_length = type.m_width = 0.5;
        type.m_height = 0.2;
        type.m_countJ = 2;
    }
    CSandbagExchange Exchange()
    {
        return CSandbagExchange(SandbagWorkspace{inventory, placed, unplaced, counters, marks, request}, files, &mesh,
                                &fields, nullptr);
    }

    CGlobalDataOwner global;
    CWHStructuredMesh mesh;
    CWHFieldSet fields;
    CSandbagSet inventory, placed, unplaced;
    std::array<int, 2> counters{-1, -1};
    std::vector<int> marks = std::vector<int>(16, -1);
    SandbagRequestState request;
    CSandbagCaseFiles files{orva::Widen(orva::fuzz::Folder()), L"case"};
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Case c;
    c.placed.AddBag();
    c.placed.AddBag();
    for (int k = 0; k < 2; ++k) {
        SandbagRecord& b = *c.placed.At(k);
        b.m_groupFirst = k;
        b.m_time = 10.0 * k;
        b.m_x[0] = b.m_x[1] = 1.0 + k;
        b.m_x[2] = b.m_x[3] = 1.5 + k;
        b.m_y[0] = b.m_y[3] = 1.5;
        b.m_y[1] = b.m_y[2] = 1.0;
    }
    const std::string path = orva::fuzz::InFolder("seed.sdg");
    if (!c.placed.WriteFile(orva::Widen(path)))
        std::abort();
    orva::fuzz::WriteSeed(*argc, *argv, orva::fuzz::Join({orva::fuzz::ReadFile(path), "-3\t1\t12.5\n1\n0\n1\n"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> parts = orva::fuzz::Split(data, size, 2);
    Case c;
    orva::fuzz::WriteFile(orva::fuzz::InFolder("case.sdg"), parts[0]);
    orva::fuzz::WriteFile(orva::fuzz::InFolder("case.sandbg10"), "0\t0\t0\n");
    c.Exchange().ReadPlacedSet(true);
    c.Exchange().PlaceGroup(0, 1.2, 1.3);
    orva::fuzz::WriteFile(orva::fuzz::InFolder("case.sandbg10"), parts[1]);
    c.Exchange().Tick();
    c.Exchange().Tick();
    c.counters = {0, c.placed.Count()};
    c.Exchange().WritePropertiesFile();
    c.Exchange().DeleteGroupAt(1.2, 1.3);
    for (int k = 0; k < c.placed.Count() && k < 8; ++k) {
        const SandbagRecord& b = *c.placed.At(k);
        c.Exchange().RaiseBedUnderBags(1, b.m_x, b.m_y, b.m_height, b.m_length * b.m_width, k + 1);
    }
    ParseSandbagAnswer(parts[1], 3);
    return 0;
}
