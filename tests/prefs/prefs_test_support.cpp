/*
 * Gives the prefs tests scratch folders, raw file access and forked children. RunUnprivileged
 * wraps its body in a drop of root and hands it to RunInChild, so the test process keeps its own
 * user; the child's string comes back through a pipe. The file helpers report no errors: a file
 * that cannot be opened reads as empty.
 */
#include "prefs_test_support.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ql::testing {
namespace fs = std::filesystem;

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/ql-prefs-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern afterwards holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests make folders read-only; give them back before removing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  // The walk enters a folder only on increment, after its permissions are back, so closed
  // subfolders can be emptied too.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) {
  std::error_code ec;
  // The link itself is looked at, so a dangling symlink still counts as existing.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    const std::string result = body();
    ssize_t ignored = write(fds[1], result.data(), result.size());
    (void)ignored;
    // _exit skips the exit handlers and static destructors copied from the test process, and
    // leaves the stdio buffers it inherited unflushed.
    _exit(0);
  }
  // While the parent holds a write end open, read never reports end of file and the loop below
  // would hang.
  close(fds[1]);
  std::string result;
  char buf[4096];
  // Drain before waitpid: a child whose result overfills the pipe blocks in write until someone
  // reads.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ostringstream out;
    out << "child did not finish (status " << status << "): " << result;
    return out.str();
  }
  return result;
}

std::string RunUnprivileged(const std::function<std::string()>& body) {
  return RunInChild([&] {
    constexpr uid_t kNobody = 65534;
    // Groups and gid go first, since after setuid the process may no longer change them.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      return std::string("skip: cannot drop root");
    }
    return body();
  });
}

}  // namespace ql::testing
