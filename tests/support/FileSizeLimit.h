#pragma once
// A real write failure for the save tests: this process's file-size limit (RLIMIT_FSIZE) is
// lowered while the object lives, with SIGXFSZ at its default action, which ends a program
// that writes beyond the limit unless the program itself turns the signal into an error.
// POSIX only: Windows has no such limit.

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_active = getrlimit(RLIMIT_FSIZE, &m_saved) == 0 && std::signal(SIGXFSZ, SIG_DFL) == SIG_DFL;
        struct rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /// False when the limit could not be set, or SIGXFSZ did not have its default action.
    bool active() const { return m_active; }

private:
    struct rlimit m_saved {};
    bool m_active = false;
};
#endif
