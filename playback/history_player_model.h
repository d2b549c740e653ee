#pragma once
// The history player's logic without a window: the boxes and their validation, stepping,
// the slider, playing a range of frames with a skip and a delay, and the three range modes.
// It reads frames through the table of frame readers by history kind and tells its host
// (the dialog, which forwards to the view) after each shown frame, so each frame is drawn
// before the next one is read.
#include <string>

#include "platform/data_exchange.h"

class CFFOrva2d_eem;

// What the player needs of its window and of the view.
class IHistoryPlayerHost {
public:
    virtual ~IHistoryPlayerHost() = default;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void SetSliderRange(int minimum, int maximum) = 0;
    virtual void SetSliderPosition(int position) = 0;
    // The slider and the step buttons, usable only while there are frames.
    virtual void EnableStepping(bool enable) = 0;
    // Repaints the player at once.
    virtual void Repaint() = 0;
    // The view's frame message: it re-applies the shown variable and redraws before it
    // returns (wParam 32931 after a frame, or the id of the range radio).
    virtual void FrameMessage(int wParam) = 0;
    // The pause after a played frame. The user's request to stop arrives while it waits.
    virtual void Wait(int milliseconds) = 0;
    // Play begins (true) or ends: while it runs only its stop takes input.
    virtual void PlayStateChanged(bool playing) { (void)playing; }
};

class CHistoryPlayerModel {
public:
    enum Control : int {
        kSlider = 1042, kCurrentFrameBox = 1043, kFrameCountBox = 1044, kFromBox = 1047, kToBox = 1048,
        kSkipBox = 1049, kDelayBox = 1050, kToolBarPlace = 1055, kLocalRadio = 1056, kGlobalRadio = 1057,
        kCustomizedRadio = 1058, kMinBox = 1329, kMaxBox = 1330, kExportTiffCheck = 1461, kSplitBox = 1598
    };
    enum Command : int {
        kPlayFrame = 32931, kNextFrame = 32932, kPreviousFrame = 32933, kLastFrame = 32934, kFirstFrame = 32935,
        kExtractFrameData = 32936, kExportImage = 32937, kCreateAvi = 32938
    };
    static constexpr int kMaxDelay = 10;
    static constexpr int kMaxSplitFrames = 3000;
    static constexpr const wchar_t* kDelayRefusal = L"Delay (sec) takes a whole number of seconds from 0 to 10.";
    static constexpr const wchar_t* kErrorCaption = L"ORVA-GUI-History File Display Error";

    CHistoryPlayerModel(const int& historyKind, const int& rangeMode, const int& frameCount, CFFOrva2d_eem* caseData,
                        const double& rangeMin, const double& rangeMax);

    // The dialog's controls and its host; both outlive the model's use of them.
    void Attach(orva::IDialogControls& controls, IHistoryPlayerHost& host);
    void Exchange(orva::DataExchange& dx);

    // The dialog's initialisation: title, slider range, radios, check box, frame 1.
    void OnInitDialog();
    // Re-targets the player on another history: frame 1, To the new count; From, Skip,
    // Delay, the range settings and the split count stay.
    void SetFrameCount(const int& frameCount);
    void SetHistoryKind(const int& kind);

    void ShowFirstFrame();
    void ShowLastFrame();
    void ShowPreviousFrame();
    void ShowNextFrame();
    void ShowSliderFrame(int position);
    // Plays From to To; the status bar says which frame shows and how to stop.
    void PlayFrames();
    static std::wstring PlayingText(int frame, int frameCount);
    // The view drew `frame` itself (a picture or movie export): slider, frame box and
    // companion history go to it, so that the next step goes on from the picture.
    void FollowShownFrame(int frame);
    // Asks a running Play to stop after the frame it shows.
    void RequestStop() { m_stopRequested = true; }
    bool Playing() const { return m_playing; }
    // Reads and validates the boxes; false (the message shown) when one is refused.
    bool ReadBoxes() { return Fetch(); }
    // False, with the refusal told and the frame shown kept in box and slider, while the
    // mesh's I or J count, or in the 3D kinds its number of vertical levels, is not the one
    // the history's frames were written for: every command that reads frames asks first.
    bool FramesFitMesh();

    // The range the view shows under Local and Global, in Min and Max; the user's own
    // Min and Max under Customized stay. The other boxes keep what the user typed.
    void ShowRange(double minimum, double maximum);
    // A range the user chose for the view elsewhere (the display options): kept from
    // frame to frame as the user's own, in Min and Max under Customized.
    void TakeCustomizedRange(double minimum, double maximum);

    // The range radios (1056, 1057, 1058): the frame on show read again under the chosen
    // mode. The TIFF check box.
    void OnRangeRadio(int id);
    void OnExportTiff();

    static std::wstring Title(int kind);
    // The case stem: the case folder of the parameter record and its file stem.
    std::wstring CaseStemPath() const;

    int m_frameCount = 0;
    int m_currentFrame = 1;
    int m_fromFrame = 1;
    int m_skipFrames = 0;
    int m_toFrame = 0;
    int m_delaySeconds = 0;
    double m_rangeMin = 0;
    double m_rangeMax = 0;
    int m_rangeMode = 0;
    int m_exportTiff = 0;
    CFFOrva2d_eem* m_caseData = nullptr;  // not owned
    int m_historyKind = 0;
    int m_splitFrameCount = 1;

private:
    enum class Step { First, Last, Previous, Next, Slider };
    void ShowCurrentFrame(Step step, int sliderPosition);
    bool Fetch();
    void Refresh();
    void ReadFrame(int kind, int frame);
    void ReadCompanion(int frame);
    void Warn(const std::wstring& text);

    orva::IDialogControls* m_controls = nullptr;
    IHistoryPlayerHost* m_host = nullptr;
    bool m_playing = false;
    bool m_stopRequested = false;
};
