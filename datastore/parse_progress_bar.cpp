/*
 * Connects parser callbacks to an on-screen bar.
 */
#include "datastore/parse_progress_bar.h"

#include <utility>

CParseProgressBar::CParseProgressBar(std::wstring message) : m_message(std::move(message))
{
    m_progress.begin = [this](int steps) { m_bar.emplace(m_message, steps, 1); };
    m_progress.step = [this] {
        // Steps arriving before begin or after Close are ignored.
        if (m_bar)
            m_bar->StepIt();
    };
}
