/*
 * Moves, opens and closes one C file handle so that a single object owns it at a time.
 */
#include "datastore/binary_file.h"

#include <utility>

#include "platform/number_format.h"
#include "platform/regular_file.h"

// Nulls the source's handle, so its destructor does not close the file now held here.
CBinaryFile::CBinaryFile(CBinaryFile&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name))
{
}

CBinaryFile& CBinaryFile::operator=(CBinaryFile&& other) noexcept
{
    // Without this test a self-move would close the file.
    if (this != &other) {
        Close();
        m_file = std::exchange(other.m_file, nullptr);
        m_name = std::move(other.m_name);
    }
    return *this;
}

bool CBinaryFile::Open(const std::wstring& name, const char* mode)
{
    Close();
    // The name is kept even when opening fails.
    m_name = name;
    const std::string path = orva::Narrow(name);
    // Opened as every named file is opened, never waiting on a FIFO or a device.
    m_file = orva::OpenRegularFileStream(path, mode).release();
    return m_file != nullptr;
}

void CBinaryFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
