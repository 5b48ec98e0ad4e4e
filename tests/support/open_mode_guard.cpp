/*
 * Builds a seccomp filter in classic BPF and installs it in the calling process. The program
 * checks the architecture, runs one block for each guarded system call and allows whatever no
 * block has decided. Each block loads the call number itself, so it does not depend on what ran
 * before it.
 */
#include "tests/support/open_mode_guard.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace testing_support {
namespace {

#if defined(__x86_64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the open-mode guard knows no other architecture"
#endif

// The low word of a system call's argument (both architectures are little-endian).
constexpr unsigned ArgumentOffset(int index) {
  // An argument takes 8 bytes but a BPF load reads 4: index 2 gives args + 16.
  return static_cast<unsigned>(offsetof(struct seccomp_data, args) + index * sizeof(__u64));
}

// For one system call: with O_EXCL in its flags, a mode other than `allowed` is refused.
void AppendGuard(std::vector<sock_filter>& program, unsigned number, int flags_index, int mode_index, mode_t allowed) {
  // Jumps count from the following instruction: 7 leaves the block, 4 lands on its ALLOW, and a
  // matching mode skips the EACCES. An added or removed instruction means recounting them.
  const sock_filter block[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 7),  // another call: the next block
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(flags_index)),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_EXCL, 0, 4),  // no O_EXCL: allowed
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ArgumentOffset(mode_index)),
      BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 07777),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, allowed, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  program.insert(program.end(), std::begin(block), std::end(block));
}

}  // namespace

bool AllowExclusiveCreationOnlyWithMode(mode_t allowed) {
  // Call numbers differ between architectures, so the blocks run only for the one compiled for.
  std::vector<sock_filter> program = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  AppendGuard(program, __NR_openat, 2, 3, allowed);
#ifdef __NR_open
  AppendGuard(program, __NR_open, 1, 2, allowed);
#endif
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
  // An unprivileged process may install a filter only once no_new_privs is set, hence this order.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace testing_support
