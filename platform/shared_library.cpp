/*
 * Owns one dlopen handle: the constructor opens it, Symbol looks up addresses in it, and
 * destruction or move assignment closes it. A failed open or lookup leaves its text in m_error,
 * which a later successful lookup does not clear.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace orva {
namespace {

std::string LastLoaderError(const char* fallback)
{
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& name, Unload unload) : m_name(name)
{
    // Every symbol bound now: a missing one fails here, not in the middle of a file.
    const int flags = RTLD_NOW | RTLD_LOCAL | (unload == Unload::Never ? RTLD_NODELETE : 0);
    m_handle = dlopen(name.c_str(), flags);
    if (!m_handle)
        m_error = LastLoaderError(("cannot open " + name).c_str());
}

SharedLibrary::~SharedLibrary()
{
    Close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : m_name(std::move(other.m_name)),
      m_error(std::move(other.m_error)),
      m_handle(std::exchange(other.m_handle, nullptr))
{
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept
{
    if (this != &other) {
        // Closes the library held so far, so addresses taken from it must no longer be used; the
        // self-check keeps an object from closing the handle it is to keep.
        Close();
        m_name = std::move(other.m_name);
        m_error = std::move(other.m_error);
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

void* SharedLibrary::Symbol(const char* symbol)
{
    if (!m_handle)
        return nullptr;
    // Discards an older error, so the text read below belongs to this lookup.
    dlerror();
    void* address = dlsym(m_handle, symbol);
    if (!address)
        m_error = LastLoaderError((m_name + ": undefined symbol: " + symbol).c_str());
    return address;
}

void SharedLibrary::Close()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

}  // namespace orva
