#pragma once
// Runs part of a test as a user who is not root. Tests run as root in CI, and root writes into
// read-only folders and files; the faults a user meets there are made real only for another
// user. Root's child process becomes the unprivileged user "nobody" (65534); anyone else's
// child stays who it is, for whom the same permissions already hold. POSIX only.

#ifndef _WIN32
#include <functional>

/// Runs `part` in a child process as that user and returns what it returned (0 to 125), or -1
/// when the child could not become that user or did not end normally. `part` must not use
/// GoogleTest's assertions: their failures would stay in the child.
int RunAsAnotherUser(const std::function<int()>& part);

/// True when the child of RunAsAnotherUser is another user than the owner of this process's files.
bool AnotherUserIsSomeoneElse();
#endif
