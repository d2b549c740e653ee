#pragma once
// The steps of a road through the real window. Each step runs under its name (failures
// carry it) and ends with a picture of the frame as the screen shows it and of the view
// drawn into its back buffer; when the road has failed, every picture is written into the
// road's output folder, so the step that went wrong can be seen with the ones before it.
// A step after a fatal failure is not run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "tests/ui/roads/road_screen.h"
#include "tests/ui/ui_test_support.h"

namespace orva::test {

class RoadSteps {
public:
    // `viewPicture` gives the view's pixels, RGB rows from the bottom, with their size.
    using ViewPicture = std::function<std::vector<unsigned char>(int& width, int& height)>;

    RoadSteps(wxWindow& frame, ViewPicture viewPicture, std::filesystem::path outputFolder)
        : m_frame(&frame), m_viewPicture(std::move(viewPicture)), m_output(std::move(outputFolder))
    {
    }
    RoadSteps(const RoadSteps&) = delete;
    RoadSteps& operator=(const RoadSteps&) = delete;
    ~RoadSteps() { WriteIfFailed(); }

    // The frame the pictures show, when the program has made a new one (a restart).
    void SetFrame(wxWindow& frame) { m_frame = &frame; }

    // False when the step was not run (an earlier one failed fatally).
    bool Step(const std::string& name, const std::function<void()>& step)
    {
        if (testing::Test::HasFatalFailure())
            return false;
        {
            SCOPED_TRACE("step " + std::to_string(m_pictures.size() + 1) + ": " + name);
            step();
        }
        PumpEvents(2);
        Take(name);
        return !testing::Test::HasFatalFailure();
    }

    // Writes the pictures once, when the test has failed (or always, with ORVA_ROAD_PICTURES=1
    // in the environment, to look at a road's screens); the folder is emptied first.
    void WriteIfFailed()
    {
        const char* always = std::getenv("ORVA_ROAD_PICTURES");
        if (m_written || (!testing::Test::HasFailure() && !(always && std::string(always) == "1")))
            return;
        m_written = true;
        std::error_code ec;
        std::filesystem::remove_all(m_output, ec);
        std::filesystem::create_directories(m_output, ec);
        for (std::size_t k = 0; k < m_pictures.size(); ++k) {
            char number[24];
            std::snprintf(number, sizeof number, "%02zu", k + 1);
            const std::string stem = (m_output / (std::string(number) + " " + m_pictures[k].name)).string();
            if (m_pictures[k].frame.IsOk())
                m_pictures[k].frame.SaveFile(wxString::FromUTF8(stem + " frame.png"), wxBITMAP_TYPE_PNG);
            if (m_pictures[k].view.IsOk())
                m_pictures[k].view.SaveFile(wxString::FromUTF8(stem + " view.png"), wxBITMAP_TYPE_PNG);
        }
        std::printf("Screenshots of the road's steps: %s\n", m_output.string().c_str());
    }

private:
    struct Picture {
        std::string name;
        wxImage frame, view;
    };

    void Take(const std::string& name)
    {
        Picture picture{Plain(name), FramePicture(), ViewImage()};
        m_pictures.push_back(std::move(picture));
    }

    // What the screen shows under the frame and the windows over it.
    wxImage FramePicture() const
    {
        const wxRect rect = m_frame->GetScreenRect();
        if (!m_frame->IsShown() || rect.IsEmpty())
            return wxImage();
        // GTK draws on its frame clock: a few frames for the last changes to reach the screen.
        m_frame->Refresh();
        m_frame->Update();
        for (int k = 0; k < 4; ++k) {
            PumpEvents(1);
            wxMilliSleep(15);
        }
        return ScreenPicture(rect);
    }

    wxImage ViewImage() const
    {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb = m_viewPicture ? m_viewPicture(width, height) : std::vector<unsigned char>();
        if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3)
            return wxImage();
        wxImage image(width, height);
        unsigned char* out = image.GetData();
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        for (int y = 0; y < height; ++y)
            std::copy_n(rgb.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                        out + static_cast<std::size_t>(y) * row);
        return image;
    }

    // A step name usable in a file name.
    static std::string Plain(const std::string& name)
    {
        std::string plain;
        for (char c : name)
            plain += (c == '/' || c == '\\' || c == ':' || c == '"') ? '_' : c;
        return plain;
    }

    wxWindow* m_frame;
    ViewPicture m_viewPicture;
    std::filesystem::path m_output;
    std::vector<Picture> m_pictures;
    bool m_written = false;
};

}  // namespace orva::test
