/*
 * Gathers libtiff's errors for one operation into a single message and writes TIFFs through a
 * temporary file. The first error wins: once Record has run, later texts and reasons are ignored,
 * so a reason has to be noted before the error it belongs to. CTiffTarget reports its own failures
 * the same way, after any that libtiff has already recorded, and checks Failed() before it
 * replaces the target.
 */
#include "gis/tiff_messages.h"

#include <tiffio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/paths.h"

namespace gis {
namespace {

std::string Formatted(const char* format, va_list args)
{
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // real formatting.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

int OnError(TIFF*, void* user, const char* module, const char* format, va_list args)
{
    // libtiff reports a failed read or write at once, errno still telling why.
    const int error = errno;
    static_cast<CTiffMessages*>(user)->NoteSystemReason(error);
    static_cast<CTiffMessages*>(user)->Record(module, Formatted(format, args));
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

}

CTiffMessages::CTiffMessages() : m_options(TIFFOpenOptionsAlloc())
{
    if (m_options) {
        // The handlers receive this object's address, so it must outlive every TIFF opened with
        // its options.
        TIFFOpenOptionsSetErrorHandlerExtR(m_options, OnError, this);
        TIFFOpenOptionsSetWarningHandlerExtR(m_options, OnWarning, this);
    }
}

CTiffMessages::~CTiffMessages()
{
    if (m_options)
        TIFFOpenOptionsFree(m_options);
}

void CTiffMessages::Error(const char* module, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Record(module, Formatted(format, args));
    va_end(args);
}

void CTiffMessages::NoteSystemReason(int error)
{
    if (!m_failed && error != 0)
        m_reason = std::strerror(error);
}

void CTiffMessages::NoteReason(const std::string& reason)
{
    if (!m_failed)
        m_reason = reason;
}

void CTiffMessages::Record(const char* module, const std::string& text)
{
    if (m_failed)
        return;
    m_failed = true;
    std::string body = text;
    // Line ends are cut so that the full stop follows the text directly: module "Write" with "disk
    // full\n" gives "Write: disk full."
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.pop_back();
    m_text = module ? std::string(module) + ": " + body : body;
    if (m_text.empty() || m_text.back() != '.')
        m_text += '.';
}

CTiffTarget::CTiffTarget(CTiffMessages& messages, const char* module, const std::string& target)
    : m_messages(messages), m_target(target)
{
    std::string error;
    const int fd = orva::CreateTempFileBeside(target, m_temp, error);
    if (fd < 0) {
        messages.NoteSystemReason(errno);
        messages.Error(module, "Cannot open file %s for output", target.c_str());
        return;
    }
    // libtiff names the file in its messages by this name: the user's, not the hidden one.
    m_tiff = TIFFFdOpenExt(fd, target.c_str(), "w", messages.Options());
    // When the open fails the descriptor still belongs to the caller and is closed here. The error
    // below counts only if libtiff reported none itself.
    if (!m_tiff) {
        ::close(fd);
        messages.Error(module, "Cannot open file %s for output", target.c_str());
    }
}

CTiffTarget::~CTiffTarget()
{
    // Reached with an open handle when Commit was not called; the file is closed before its
    // temporary name is removed.
    if (m_tiff)
        TIFFClose(m_tiff);
    if (!m_temp.empty() && !m_committed)
        orva::RemoveFile(m_temp);
}

bool CTiffTarget::Commit(const char* module)
{
    if (!m_tiff)
        return false;
    bool flushed = TIFFFlush(m_tiff) == 1;
    // errno is saved at once because TIFFClose may change it. Closing can also report errors of
    // its own, which is why Failed() is checked again after it.
    int flushError = errno;
    TIFFClose(m_tiff);
    m_tiff = nullptr;
    // The image is on the disk before it replaces an older one.
    if (flushed && !m_messages.Failed() && !orva::SyncToDisk(m_temp)) {
        flushed = false;
        flushError = errno;
    }
    if (!flushed && !m_messages.Failed()) {
        m_messages.NoteSystemReason(flushError);
        m_messages.Error(module, "Cannot write file %s", m_target.c_str());
    }
    if (!flushed || m_messages.Failed())
        return false;
    // If the rename fails, m_committed stays false and the destructor removes the temporary file.
    if (!orva::RenameDurably(m_temp, m_target)) {
        m_messages.NoteSystemReason(errno);
        m_messages.Error(module, "Cannot open file %s for output", m_target.c_str());
        return false;
    }
    m_committed = true;
    return true;
}

}
