#include "datastore/binary_file.h"

#include <cstring>
#include <utility>

#include "platform/number_format.h"
#include "platform/regular_file.h"

CBinaryFile::CBinaryFile(CBinaryFile&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name))
{
}

CBinaryFile& CBinaryFile::operator=(CBinaryFile&& other) noexcept
{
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
    m_name = name;
    const std::string path = orva::Narrow(name);
    // A file read is opened as every reader opens one, never waiting on a FIFO or device.
    if (mode[0] == 'r' && !std::strchr(mode, '+'))
        m_file = orva::OpenRegularFileStream(path).release();
    else
        m_file = std::fopen(path.c_str(), mode);
    return m_file != nullptr;
}

void CBinaryFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
