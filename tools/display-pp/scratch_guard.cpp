// SPDX-License-Identifier: Apache-2.0
#include "scratch_guard.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "scratch_device.h"

namespace dpp::tool {
namespace {

// What the handler removes, deepest first, as plain C strings made before any signal: a signal
// handler may call only async-signal-safe functions (unlink, rmdir, signal, raise), and must not
// allocate.
constexpr int kMaxFolders = 4;
constexpr int kEntries = 4;  // the two nodes, then the folders: the caps node's, the folder itself
constexpr int kFiles = 2;
constexpr size_t kPathMax = 4096;
char g_paths[kMaxFolders][kEntries][kPathMax];
volatile sig_atomic_t g_folders = 0;

// Every signal whose default action ends the process and which a handler may catch; those that
// also dump core still do, after the removal. The faults (SIGSEGV and the rest) are caught too:
// a crash must not leave the folder either, and the signal is raised again as it came.
constexpr int kSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGPIPE,   SIGQUIT, SIGALRM, SIGUSR1,
    SIGUSR2,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
    SIGABRT,   SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGSYS,  SIGTRAP,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Calls `fn` for every guarded signal: the list above and the real-time signals, whose numbers
// the C library knows only at run time.
template <typename Fn>
void for_each_guarded(Fn fn) {
  for (const int signal_number : kSignals) fn(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) fn(signal_number);
}

// What each signal did before the handler came: a handler already there (a sanitizer's, for the
// faults) is called after the removal, so that it still reports.
struct sigaction g_previous[NSIG];

void remove_and_die(int signal_number, siginfo_t* info, void* context) {
  for (int folder = 0; folder < g_folders; ++folder) {
    for (int entry = 0; entry < kEntries; ++entry) {
      const char* path = g_paths[folder][entry];
      if (entry < kFiles) {
        (void)::unlink(path);
      } else {
        (void)::rmdir(path);
      }
    }
  }
  const struct sigaction& previous = g_previous[signal_number];
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    (void)::sigaction(signal_number, &previous, nullptr);
    previous.sa_sigaction(signal_number, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    (void)::sigaction(signal_number, &previous, nullptr);
    previous.sa_handler(signal_number);
  }
  (void)::signal(signal_number, SIG_DFL);
  (void)::raise(signal_number);
}

// The signals the handlers take.
sigset_t guarded_signals() {
  sigset_t set;
  (void)::sigemptyset(&set);
  for_each_guarded([&set](int signal_number) { (void)::sigaddset(&set, signal_number); });
  return set;
}

// Installs the handlers, once; a signal the caller ignores (nohup's SIGHUP, a shell's SIGPIPE)
// stays ignored.
void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_sigaction = remove_and_die;
  action.sa_flags = SA_SIGINFO;
  action.sa_mask = guarded_signals();  // one signal's removal is not interrupted by another's
  for_each_guarded([&action](int signal_number) {
    struct sigaction& previous = g_previous[signal_number];
    if (::sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      return;
    }
    (void)::sigaction(signal_number, &action, nullptr);
  });
}

bool copy_path(char* out, const std::string& folder, const char* relative) {
  const std::string path = relative[0] == '\0' ? folder : folder + "/" + relative;
  if (path.size() >= kPathMax) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

void remove_on_signal(const std::string& folder) {
  for (int registered = 0; registered < g_folders; ++registered) {
    if (folder == g_paths[registered][kEntries - 1]) return;  // once is enough
  }
  if (g_folders == kMaxFolders) return;
  char(&entries)[kEntries][kPathMax] = g_paths[g_folders];
  // Files first, then the folders that held them.
  if (!copy_path(entries[0], folder, emulation::kCapsNode) ||
      !copy_path(entries[1], folder, emulation::kSplitNode) ||
      !copy_path(entries[2], folder, std::string(emulation::kCapsFolder).c_str()) ||
      !copy_path(entries[3], folder, "")) {
    return;
  }
  g_folders = g_folders + 1;
  install_handlers();
}

ScratchWindow::ScratchWindow() {
  install_handlers();
  const sigset_t set = guarded_signals();
  (void)::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void ScratchWindow::release() {
  if (!open_) return;
  open_ = false;
  // A signal that came meanwhile is delivered now, and its handler knows the folder.
  const sigset_t set = guarded_signals();
  (void)::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace dpp::tool
