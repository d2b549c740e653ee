#pragma once
// A read-only folder for the tests of failed writes, also for root (CI runs as root): while
// an UnwritableFolder lives, its folder has mode 0555 and, for root, the calling thread's
// effective capabilities lack the one that lets root write past permission bits
// (CAP_DAC_OVERRIDE), so making a file there fails with the system's "Permission denied" as
// it does for any user. Files already in the folder stay writable in place, as they are
// for their owner. The capability comes back (it stays permitted) and the mode is restored
// at the end of the scope.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

namespace orva::test {

class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : m_folder(std::move(folder))
    {
        struct stat st {};
        if (stat(m_folder.c_str(), &st) == 0)
            m_mode = st.st_mode & 07777;
        chmod(m_folder.c_str(), 0555);
        if (geteuid() == 0 && Capabilities(false))
            m_dropped = true;
    }
    ~UnwritableFolder()
    {
        if (m_dropped)
            Capabilities(true);
        chmod(m_folder.c_str(), m_mode);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // True when a file cannot be made in the folder, refused as a user is refused.
    bool Holds() const
    {
        const std::string probe = m_folder + "/.unwritable-probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
            return false;
        }
        return errno == EACCES;
    }

private:
    // Takes CAP_DAC_OVERRIDE out of the thread's effective set, or puts it back.
    static bool Capabilities(bool raise)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
        __user_cap_data_struct& word = data[CAP_DAC_OVERRIDE / 32];
        if (!raise && !(word.effective & bit))
            return false;
        word.effective = raise ? (word.effective | bit) : (word.effective & ~bit);
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::string m_folder;
    mode_t m_mode = 0755;
    bool m_dropped = false;
};

// A read-only folder for a case of a table that asks for one; none otherwise.
inline std::unique_ptr<UnwritableFolder> UnwritableFolderIf(bool readOnly, const std::string& folder)
{
    return readOnly ? std::make_unique<UnwritableFolder>(folder) : nullptr;
}

}
