#pragma once
// libtiff's reports of one file operation, kept for the caller instead of printed: each
// TIFF handle opened with Options() reports to this object alone (not to the process-wide
// handlers), so concurrent operations never mix their messages. The first error is kept
// as libtiff's standard handler prints it: the module, a colon, a blank, the text and a
// full stop. Warnings are dropped.
#include <string>

struct TIFFOpenOptions;

namespace gis {

// What a TIFF writer hands back: ok, or the first error's text.
struct TiffStatus {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
};

class CTiffMessages {
public:
    CTiffMessages();
    ~CTiffMessages();
    CTiffMessages(const CTiffMessages&) = delete;
    CTiffMessages& operator=(const CTiffMessages&) = delete;

    TIFFOpenOptions* Options() const { return m_options; }
    // A failure of the caller's own, in the same form.
    void Error(const char* module, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Record(const char* module, const std::string& text);

    bool Failed() const { return m_failed; }
    const std::string& Text() const { return m_text; }
    TiffStatus Status() const { return {!m_failed, m_text}; }

private:
    TIFFOpenOptions* m_options = nullptr;
    bool m_failed = false;
    std::string m_text;
};

}
