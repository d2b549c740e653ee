#pragma once
// A case folder with a fresh run-parameter record pointed at it (file stem "river"),
// shared state installed, and scripted message boxes.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "datastore/global_data.h"
#include "parameters/parameter_page_model.h"
#include "parameters/parameter_record.h"
#include "platform/number_format.h"
#include "platform/paths.h"
#include "platform/scripted_seams.h"
#include "tests/support/temp_folder.h"

// The coastal model's input files, by their suffix after the file stem.
inline constexpr std::array<const char*, 7> kCoastalFiles = {"_tidalcnt.dat", "_storm.dat", "_besttrack.dat",
                                                            "_n_karl.dat",    "_wave.dat",  "_wvsed.dat",
                                                            "_wind_his.dat"};

class ParameterCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_global = std::make_unique<CGlobalData>();
        m_previousGlobal = g_pGlobalData;
        g_pGlobalData = m_global.get();
        PointAtCase(record);
    }
    void TearDown() override { g_pGlobalData = m_previousGlobal; }

    void PointAtCase(CFFOrva2d_parameters& r) const
    {
        r.m_caseFolder = orva::Widen(folder.Path());
        r.m_fileStem = L"river";
    }
    std::string PathOf(const std::string& extension) const { return folder / ("river" + extension); }
    std::string Read(const std::string& extension) const { return folder.ReadFile("river" + extension); }
    void Write(const std::string& extension, const std::string& content) const
    {
        folder.WriteFile("river" + extension, content);
    }
    bool Exists(const std::string& extension) const { return orva::PathExists(PathOf(extension)); }
    CGlobalData& Shared() { return *m_global; }
    // The enabled state a page model gives each control it sets.
    static std::map<int, bool> EnabledOf(const IParameterPageModel& page)
    {
        std::map<int, bool> enabled;
        for (const auto& [id, on] : page.Enables())
            enabled[id] = on;
        return enabled;
    }
    // Points the record at a folder that does not exist, so every write fails.
    void PointAtMissingFolder(CFFOrva2d_parameters& r) const
    {
        r.m_caseFolder = orva::Widen(folder / "no such folder");
    }

    orva::test::TempFolder folder;
    orva::ScopedScriptedSeams seams;
    CFFOrva2d_parameters record;

private:
    std::unique_ptr<CGlobalData> m_global;
    CGlobalData* m_previousGlobal = nullptr;
};
