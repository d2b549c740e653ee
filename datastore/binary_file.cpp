#include "datastore/binary_file.h"

#include <utility>

#include "platform/number_format.h"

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
    m_file = std::fopen(orva::Narrow(name).c_str(), mode);
    return m_file != nullptr;
}

void CBinaryFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
