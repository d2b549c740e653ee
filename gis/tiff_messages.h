#pragma once
// libtiff's reports of one file operation, kept for the caller instead of printed: each
// TIFF handle opened with Options() reports to this object alone (not to the process-wide
// handlers), so concurrent operations never mix their messages. The first error is kept
// as libtiff's standard handler prints it: the module, a colon, a blank, the text and a
// full stop. Warnings are dropped.
#include <string>

struct TIFFOpenOptions;
struct tiff;
typedef struct tiff TIFF;

namespace gis {

// What a TIFF writer hands back: ok, or the first error's text.
struct TiffStatus {
    bool ok = true;
    std::string message;
    std::string reason;  // the system's reason of the first error, when it had one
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
    TiffStatus Status() const { return {!m_failed, m_text, m_reason}; }
    // The system's reason of the failure being reported now (errno), kept with the first error.
    void NoteSystemReason(int error);
    // Another reason a user is shown in its place (e.g. a library that cannot be loaded).
    void NoteReason(const std::string& reason);

private:
    TIFFOpenOptions* m_options = nullptr;
    bool m_failed = false;
    std::string m_text;
    std::string m_reason;
};

// A TIFF being written under a temporary name beside its target, reporting to `messages`:
// it replaces the target only at a Commit after which nothing failed, and is removed
// otherwise, so a failed write leaves an existing file whole.
class CTiffTarget {
public:
    CTiffTarget(CTiffMessages& messages, const char* module, const std::string& target);
    ~CTiffTarget();
    CTiffTarget(const CTiffTarget&) = delete;
    CTiffTarget& operator=(const CTiffTarget&) = delete;

    // Null when the file could not be made (reported).
    TIFF* Get() const { return m_tiff; }
    // Closes the TIFF and puts it in place; false (reported) when anything failed.
    bool Commit(const char* module);

private:
    CTiffMessages& m_messages;
    std::string m_target;
    std::string m_temp;
    TIFF* m_tiff = nullptr;
    bool m_committed = false;
};

}
