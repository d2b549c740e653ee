/*
 * Drives a history player: it takes the values of the dialog's boxes, picks a frame, has the
 * reader of the history kind load it, then writes the boxes back and tells the host to redraw.
 * Attach has to come first, since stepping and playing do nothing without controls and host.
 * Single steps and Play share the current frame, the range settings and the playing flag, and the
 * flag keeps one from running inside the other. Play reads only the main history while it runs and
 * brings the companion history up to date once at its end.
 */
#include "playback/history_player_model.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "datastore/case_data.h"
#include "datastore/global_data.h"
#include "datastore/path_functions.h"
#include "datastore/structured_mesh.h"
#include "parameters/parameter_record.h"
#include "platform/message_text.h"
#include "platform/seams.h"
#include "playback/history_frame_readers.h"

namespace {

// Indexed by history kind, so the order must follow the kind numbers. An entry left out at the end
// would be a null pointer, which Title cannot turn into a string.
constexpr const wchar_t* kTitles[kHistoryKindCount] = {
    L"Flow History File",           L"Sediment History File",         L"Bank Erosion History File",
    L"Water Quality History File",  L"Chemical History File",         L"Cohesive Sediment History File",
    L"3D Flow History File",        L"3D Concentration History File", L"3D SS Load Concentration History File",
    L"Wave History File",           L"Thermal History File",          L"Coast Sediment History File"};

}

// To starts at the last frame. The split count is clamped to its box's limits: 5000 frames give
// 3000, and an empty history gives 1.
CHistoryPlayerModel::CHistoryPlayerModel(const int& historyKind, const int& rangeMode, const int& frameCount,
                                         CFFOrva2d_eem* caseData, const double& rangeMin, const double& rangeMax)
    : m_frameCount(frameCount), m_toFrame(frameCount), m_rangeMin(rangeMin), m_rangeMax(rangeMax),
      m_rangeMode(rangeMode), m_caseData(caseData), m_historyKind(historyKind),
      // Within the box's own range, so that a long history does not refuse every operation.
      m_splitFrameCount(std::clamp(frameCount, 1, kMaxSplitFrames))
{
}

void CHistoryPlayerModel::Attach(orva::IDialogControls& controls, IHistoryPlayerHost& host)
{
    m_controls = &controls;
    m_host = &host;
}

// One list serves both directions, loading the boxes and fetching them, so a box added here takes
// part in both Refresh and Fetch.
void CHistoryPlayerModel::Exchange(orva::DataExchange& dx)
{
    dx.Int(kCurrentFrameBox, m_currentFrame);
    dx.Int(kFrameCountBox, m_frameCount);
    dx.Int(kFromBox, m_fromFrame);
    dx.Int(kToBox, m_toFrame);
    dx.Int(kSkipBox, m_skipFrames);
    dx.Int(kDelayBox, m_delaySeconds, 0, kMaxDelay, kDelayRefusal);
    dx.ShownDouble(kMinBox, m_rangeMin);
    dx.ShownDouble(kMaxBox, m_rangeMax);
    dx.Int(kSplitBox, m_splitFrameCount, 1, kMaxSplitFrames);
}

std::wstring CHistoryPlayerModel::Title(int kind)
{
    return kind >= 0 && kind < kHistoryKindCount ? kTitles[kind] : L"";
}

std::wstring CHistoryPlayerModel::CaseStemPath() const
{
    // Without case data or its parameter record the stem is empty.
    if (!m_caseData || !m_caseData->m_parameters)
        return {};
    const CFFOrva2d_parameters& p = *m_caseData->m_parameters;
    return p.m_caseFolder + L"/" + p.m_fileStem;
}

void CHistoryPlayerModel::OnInitDialog()
{
    if (!m_host || !m_controls)
        return;
    if (m_historyKind >= 0 && m_historyKind < kHistoryKindCount)
        m_host->SetTitle(Title(m_historyKind));
    // An empty history still gets the range 1 to 1; stepping is disabled for it below.
    m_host->SetSliderRange(1, std::max(m_frameCount, 1));
    // The three radio ids are consecutive, so the id less kLocalRadio is the range mode: 1056
    // gives 0, 1057 gives 1 and 1058 gives 2.
    for (int id : {kLocalRadio, kGlobalRadio, kCustomizedRadio})
        m_controls->SetState(id, id - kLocalRadio == m_rangeMode ? 1 : 0);
    m_controls->SetState(kExportTiffCheck, m_exportTiff ? 1 : 0);
    m_host->SetSliderPosition(1);
    m_currentFrame = 1;
    m_host->EnableStepping(m_frameCount > 0);
    Refresh();
}

void CHistoryPlayerModel::SetFrameCount(const int& frameCount)
{
    m_frameCount = frameCount;
    m_toFrame = frameCount;
    m_currentFrame = 1;
    // Without a host only the members change; OnInitDialog sets the slider from them later.
    if (m_host) {
        m_host->SetSliderRange(1, std::max(frameCount, 1));
        m_host->SetSliderPosition(1);
        m_host->EnableStepping(frameCount > 0);
    }
    Refresh();
}

void CHistoryPlayerModel::SetHistoryKind(const int& kind)
{
    // A kind outside the table is stored too, but the title stays, and reading such a kind finds
    // no reader.
    m_historyKind = kind;
    if (m_host && kind >= 0 && kind < kHistoryKindCount)
        m_host->SetTitle(Title(kind));
    Refresh();
}

void CHistoryPlayerModel::ShowFirstFrame() { ShowCurrentFrame(Step::First, 0); }
void CHistoryPlayerModel::ShowLastFrame() { ShowCurrentFrame(Step::Last, 0); }
void CHistoryPlayerModel::ShowPreviousFrame() { ShowCurrentFrame(Step::Previous, 0); }
void CHistoryPlayerModel::ShowNextFrame() { ShowCurrentFrame(Step::Next, 0); }
void CHistoryPlayerModel::ShowSliderFrame(int position) { ShowCurrentFrame(Step::Slider, position); }

bool CHistoryPlayerModel::Fetch()
{
    // Without controls this is false, which stops the step or the Play that asked.
    return m_controls && orva::FetchControls(*this, *m_controls);
}

void CHistoryPlayerModel::Refresh()
{
    if (m_controls)
        orva::LoadControls(*this, *m_controls);
}

void CHistoryPlayerModel::ReadFrame(int kind, int frame)
{
    // Export flag 0 and an empty output path go with every read made here. The result of Read is
    // ignored: a kind without a reader leaves the case data as it was.
    if (m_caseData)
        HistoryFrameReaders().Read(kind, *m_caseData, 0, frame, std::wstring(), m_rangeMode, m_rangeMin, m_rangeMax);
}

void CHistoryPlayerModel::ReadCompanion(int frame)
{
    const HistoryCompanion companion = CompanionHistory(m_historyKind);
    // A companion file that does not exist is passed over without a message, as the main history
    // can be shown alone.
    if (companion.kind >= 0 && FileExists(CaseStemPath() + companion.extension))
        ReadFrame(companion.kind, frame);
}

bool CHistoryPlayerModel::FramesFitMesh()
{
    // With no mesh or no known kind there is nothing to compare, so the frames count as fitting.
    if (!m_caseData || !m_caseData->m_mesh || m_historyKind < 0 || m_historyKind >= kHistoryKindCount)
        return true;
    const CHistoryChannel& history = m_caseData->m_histories[m_historyKind];
    const int i = m_caseData->m_mesh->GetI(), j = m_caseData->m_mesh->GetJ();
    const int levels = g_pGlobalData ? g_pGlobalData->m_levelCount : 0;
    const bool sameMesh = history.m_meshI == i && history.m_meshJ == j;
    if (history.m_meshI == 0 || (sameMesh && (history.m_levels == 0 || history.m_levels == levels)))
        return true;
    // Box and slider go back to the frame the view shows.
    if (m_host)
        m_host->SetSliderPosition(m_currentFrame);
    Refresh();
    const std::wstring frames = L"The frames of " + Title(m_historyKind) + L" " + history.m_path + L" are not shown: ";
    if (!sameMesh)
        Warn(frames + L"they hold values for a " + std::to_wstring(history.m_meshI) + L" x " +
             std::to_wstring(history.m_meshJ) + L" mesh (I x J), and the mesh is " + std::to_wstring(i) + L" x " +
             std::to_wstring(j) + L" since its grid lines were edited. Undo the edits to play the history again.");
    else
        Warn(frames + L"they hold values for " + std::to_wstring(history.m_levels) + L" vertical levels, and the mesh "
             L"has " + std::to_wstring(levels) + L" since its surfaces were added or deleted. Undo the edits to play the "
             L"history again.");
    return false;
}

void CHistoryPlayerModel::ShowCurrentFrame(Step step, int sliderPosition)
{
    // Nothing to show without frames; nothing to interleave with a running Play.
    if (m_playing || m_frameCount < 1 || !m_host || !FramesFitMesh() || !Fetch())
        return;
    // A typed frame is the base of Previous and Next; the result stays within the history.
    switch (step) {
    case Step::First: m_currentFrame = 1; break;
    case Step::Last: m_currentFrame = m_frameCount; break;
    case Step::Previous: m_currentFrame = std::clamp(m_currentFrame - 1, 1, m_frameCount); break;
    case Step::Next: m_currentFrame = std::clamp(m_currentFrame + 1, 1, m_frameCount); break;
    case Step::Slider: m_currentFrame = std::clamp(sliderPosition, 1, m_frameCount); break;
    }
    // For a slider step the slider is already where the user put it.
    if (step != Step::Slider)
        m_host->SetSliderPosition(m_currentFrame);
    ReadCompanion(m_currentFrame);
    ReadFrame(m_historyKind, m_currentFrame);
    Refresh();
    m_host->Repaint();
    // The view is told last, when the frame is read and the boxes show it, so it redraws from the
    // new data.
    m_host->FrameMessage(kPlayFrame);
}

void CHistoryPlayerModel::Warn(const std::wstring& text)
{
    orva::ShowMessage(text, kErrorCaption, orva::MessageIcon::Warning);
}

void CHistoryPlayerModel::PlayFrames()
{
    if (m_playing || m_frameCount < 1 || !m_host || !FramesFitMesh())
        return;
    // Fetch overwrites these members, so the old values are kept to put back when a typed one is
    // refused. With 100 frames, a From of 120 is refused and the box returns to the earlier From.
    const int keptFrom = m_fromFrame, keptTo = m_toFrame, keptDelay = m_delaySeconds;
    // A box the validation refuses stops the run (its range message is shown).
    if (!Fetch())
        return;
    auto refuse = [this](const std::wstring& text) {
        Warn(text);
        Refresh();
    };
    if (m_fromFrame < 1 || m_fromFrame > m_frameCount) {
        m_fromFrame = keptFrom;
        return refuse(L"The starting frame should be from 1 to " + std::to_wstring(m_frameCount) + L".");
    }
    if (m_toFrame < 1 || m_toFrame > m_frameCount) {
        m_toFrame = keptTo;
        return refuse(L"The ending frame should be from 1 to " + std::to_wstring(m_frameCount) + L".");
    }
    // Equal values are refused too, so Play needs at least two frames.
    if (m_fromFrame >= m_toFrame) {
        m_fromFrame = keptFrom;
        m_toFrame = keptTo;
        return refuse(L"The starting frame should be smaller than the ending frame.");
    }
    if (m_delaySeconds < 0) {
        m_delaySeconds = keptDelay;
        return refuse(L"Delay time should be greater or equal to zero.");
    }

    orva::WaitCursorScope wait;
    // Set before the host is told and before the first Wait, during which user input can arrive:
    // steps, a second Play and FollowShownFrame all return early while it is true.
    m_playing = true;
    m_stopRequested = false;
    m_host->PlayStateChanged(true);
    // A negative Skip would never reach To; it plays every frame.
    const std::int64_t stride = std::int64_t(std::max(m_skipFrames, 0)) + 1;
    for (std::int64_t f = m_fromFrame; f <= m_toFrame && !m_stopRequested; f += stride) {
        m_currentFrame = static_cast<int>(f);
        orva::ShowStatus(PlayingText(m_currentFrame, m_frameCount));
        m_host->SetSliderPosition(m_currentFrame);
        ReadFrame(m_historyKind, m_currentFrame);
        Refresh();
        m_host->Repaint();
        m_host->FrameMessage(kPlayFrame);
        // The stop request is tested after this pause, so the frame on show is finished before the
        // loop ends.
        m_host->Wait(m_delaySeconds * 1000);
    }
    m_playing = false;
    m_stopRequested = false;
    m_host->PlayStateChanged(false);
    orva::ShowStatus(L"Ready");
    // Must follow the clearing of m_playing, or it would return at once. It reads the companion
    // history for the last played frame, which the loop left out.
    FollowShownFrame(m_currentFrame);
}

std::wstring CHistoryPlayerModel::PlayingText(int frame, int frameCount)
{
    return L"Playing frame " + std::to_wstring(frame) + L" of " + std::to_wstring(frameCount) + L": press Stop to end";
}

void CHistoryPlayerModel::FollowShownFrame(int frame)
{
    if (m_playing || m_frameCount < 1 || !m_host)
        return;
    // The main history is not read and the view gets no message, since the frame is already drawn.
    m_currentFrame = std::clamp(frame, 1, m_frameCount);
    ReadCompanion(m_currentFrame);
    m_host->SetSliderPosition(m_currentFrame);
    Refresh();
}

void CHistoryPlayerModel::ShowRange(double minimum, double maximum)
{
    // Mode 2 is Customized, whose limits belong to the user. A reversed range is ignored.
    if (m_rangeMode == 2 || minimum > maximum)
        return;
    m_rangeMin = minimum;
    m_rangeMax = maximum;
    if (m_controls) {
        // Only Min and Max are loaded; a full Refresh would overwrite values typed in the other
        // boxes and not yet fetched.
        orva::DataExchange dx(*m_controls, orva::DataExchange::Direction::Load);
        dx.ShownDouble(kMinBox, m_rangeMin);
        dx.ShownDouble(kMaxBox, m_rangeMax);
    }
}

void CHistoryPlayerModel::TakeCustomizedRange(double minimum, double maximum)
{
    if (minimum > maximum)
        return;
    // No frame is read here; the next read passes the new mode and limits on.
    m_rangeMode = kCustomizedRadio - kLocalRadio;
    m_rangeMin = minimum;
    m_rangeMax = maximum;
    if (m_controls) {
        for (int radio : {kLocalRadio, kGlobalRadio, kCustomizedRadio})
            m_controls->SetState(radio, radio == kCustomizedRadio ? 1 : 0);
        orva::DataExchange dx(*m_controls, orva::DataExchange::Direction::Load);
        dx.ShownDouble(kMinBox, m_rangeMin);
        dx.ShownDouble(kMaxBox, m_rangeMax);
    }
}

void CHistoryPlayerModel::OnRangeRadio(int id)
{
    if (id < kLocalRadio || id > kCustomizedRadio)
        return;
    m_rangeMode = id - kLocalRadio;
    if (m_controls)
        for (int radio : {kLocalRadio, kGlobalRadio, kCustomizedRadio})
            m_controls->SetState(radio, radio == id ? 1 : 0);
    // The frame on show read again under the chosen mode, so that view, legend and Min and
    // Max show that mode's range at once; Customized takes the Min and Max the user typed.
    bool reread = m_frameCount >= 1 && m_currentFrame >= 1 && m_currentFrame <= m_frameCount && !m_playing;
    if (reread && id == kCustomizedRadio && m_controls) {
        // Only Min and Max are fetched, so an invalid entry in another box cannot block the
        // change. If one of these two is refused, the mode stays chosen but the frame is not read
        // again.
        orva::DataExchange dx(*m_controls, orva::DataExchange::Direction::Fetch);
        dx.ShownDouble(kMinBox, m_rangeMin);
        dx.ShownDouble(kMaxBox, m_rangeMax);
        reread = dx.Finish();
    }
    if (reread) {
        ReadCompanion(m_currentFrame);
        ReadFrame(m_historyKind, m_currentFrame);
    }
    // Sent even when nothing was read again. During Play the new mode takes effect with the next
    // frame, as each read passes the current mode.
    if (m_host)
        m_host->FrameMessage(id);
}

void CHistoryPlayerModel::OnExportTiff()
{
    m_exportTiff = m_exportTiff ? 0 : 1;
    if (m_controls)
        m_controls->SetState(kExportTiffCheck, m_exportTiff);
}
