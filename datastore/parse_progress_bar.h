#pragma once
// The progress bar of a file load whose parser reports its progress: the bar appears with
// the message once the parser knows its number of steps, follows its steps and goes when
// the load closes it (or ends).
#include <optional>
#include <string>

#include "datastore/parse_progress.h"
#include "datastore/progress_bar.h"

class CParseProgressBar {
public:
    explicit CParseProgressBar(std::wstring message);
    CParseProgressBar(const CParseProgressBar&) = delete;
    CParseProgressBar& operator=(const CParseProgressBar&) = delete;

    // The callbacks to hand to the parser; valid while this object lives.
    const ParseProgress& Progress() const { return m_progress; }
    void Close() { m_bar.reset(); }

private:
    std::wstring m_message;
    std::optional<CProgressBar> m_bar;
    ParseProgress m_progress;
};
