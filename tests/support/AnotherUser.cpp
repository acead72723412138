#include "AnotherUser.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCouldNotBecomeTheUser = 126;

} // namespace

bool AnotherUserIsSomeoneElse() { return geteuid() == 0; }

int RunAsAnotherUser(const std::function<int()>& part)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCouldNotBecomeTheUser);
        _exit(part());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kCouldNotBecomeTheUser)
        return -1;
    return WEXITSTATUS(status);
}
