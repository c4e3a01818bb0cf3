#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// For a test run by the administrator: while it lives, this thread reads, writes and makes only what the
// rights of files and folders grant its account, as an ordinary account does: the administrator's overriding
// rights are laid down. False where there were none to lay down (the test does not run as the administrator).
class WithoutOverridingRights {
public:
    WithoutOverridingRights()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_kept) != 0)
            return;
        const unsigned overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (!(m_kept[0].effective & overriding))
            return;
        __user_cap_data_struct less[2] = {m_kept[0], m_kept[1]};
        less[0].effective &= ~overriding;
        m_laidDown = ::syscall(SYS_capset, &m_header, less) == 0;
    }
    ~WithoutOverridingRights()
    {
        if (m_laidDown)
            ::syscall(SYS_capset, &m_header, m_kept);
    }
    WithoutOverridingRights(const WithoutOverridingRights&) = delete;
    WithoutOverridingRights& operator=(const WithoutOverridingRights&) = delete;
    bool LaidDown() const { return m_laidDown; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_kept[2]{};
    bool m_laidDown = false;
};
