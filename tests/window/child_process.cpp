/*
 * Starts a program with fork and execve, collects its output and errors through two pipes, and
 * reaps it with waitpid. Everything turns on exit_status: each call made before the end is known
 * drains both pipes and asks, without blocking, whether the child has ended. The waiting, stopping
 * and output methods all go through it. Once status_ is set, the process id is not waited for or
 * signalled again.
 */
#include "tests/window/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace gloom_test {

namespace {

std::vector<std::string> environment_with(const EnvironmentChanges& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) result.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    // The "=" is part of the comparison, so a change to PATH leaves a name such as PATHS alone.
    // The old entry goes before the new one is added, so the last change to a name wins.
    std::erase_if(result,
                  [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) result.push_back(change);
  }
  return result;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged. The closing null is the end mark that execve needs.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int decode_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // A child ended by SIGKILL, signal 9, gives 137, as in a shell.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const EnvironmentChanges& environment) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(environment);
  std::vector<char*> arg_pointers = pointers_to(args);
  std::vector<char*> env_pointers = pointers_to(env);
  // Where to look for the program, worked out before the fork: the child only calls execve.
  std::vector<std::string> candidates;
  if (args[0].find('/') != std::string::npos) {
    candidates.push_back(args[0]);
  } else {
    std::string path = "/usr/local/bin:/usr/bin:/bin";
    for (const std::string& e : env) {
      if (e.starts_with("PATH=")) path = e.substr(5);
    }
    // With the path "/usr/bin:/bin", end is 8 and then 13; start becomes 14, past the size, and
    // the loop stops.
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t end = std::min(path.find(':', start), path.size());
      candidates.push_back(path.substr(start, end - start) + "/" + args[0]);
      start = end + 1;
    }
  }
  // Built before the fork for the same reason as the candidates: the child should not allocate
  // memory, as another thread may have held the allocator's lock at the fork.
  const std::string cannot_start = "cannot start " + args[0] + "\n";

  int out_pipe[2];
  int err_pipe[2];
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw ProcessError(std::string("pipe: ") + std::strerror(errno));
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw ProcessError(std::string("fork: ") + std::strerror(errno));
  if (pid_ == 0) {
    // The child ends with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no signal would come; a changed parent id
    // reveals that.
    if (getppid() != parent) _exit(127);
    // The copies made by dup2 stay open across execve, while the original pipe ends close there
    // because of O_CLOEXEC.
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    const int null_in = open("/dev/null", O_RDONLY);
    if (null_in >= 0) dup2(null_in, STDIN_FILENO);
    for (const std::string& candidate : candidates) {
      // execve returns only when it fails, so reaching the next round means trying the next
      // directory.
      execve(candidate.c_str(), arg_pointers.data(), env_pointers.data());
    }
    (void)!write(STDERR_FILENO, cannot_start.data(), cannot_start.size());
    // _exit skips the exit handlers and stream buffers that the child inherited from the test
    // process.
    _exit(127);
  }
  // While the parent held a write end, its reads could never reach end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  out_fd_ = out_pipe[0];
  err_fd_ = err_pipe[0];
  // Without O_NONBLOCK, read_all would hang on an empty pipe while the child still runs.
  fcntl(out_fd_, F_SETFL, O_NONBLOCK);
  fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  // Stopping still reads the pipes, so it must come before they are closed.
  stop();
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

std::optional<int> ChildProcess::exit_status() {
  if (status_) return status_;
  // Keep the pipes drained, so that a child with much to say never blocks on them.
  read_all(out_fd_, out_);
  read_all(err_fd_, err_);
  int wait_status = 0;
  if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
    status_ = decode_status(wait_status);
    // The child may have written more between the first reads and its end, so the pipes are read
    // once more.
    read_all(out_fd_, out_);
    read_all(err_fd_, err_);
  }
  return status_;
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!exit_status()) {
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    // Sleeps until output arrives or for 2 ms, so the end of a silent child is also noticed soon.
    poll(fds, 2, 2);
  }
  return status_;
}

void ChildProcess::stop() {
  // A process already reaped must not be signalled, since its id may belong to another one by now.
  if (pid_ <= 0 || exit_status()) return;
  kill(pid_, SIGTERM);
  if (wait_for_exit(std::chrono::seconds(3))) return;
  kill(pid_, SIGKILL);
  int wait_status = 0;
  // This wait needs no bound, because SIGKILL cannot be caught or ignored.
  waitpid(pid_, &wait_status, 0);
  status_ = decode_status(wait_status);
}

std::string ChildProcess::output() {
  exit_status();
  return out_;
}

std::string ChildProcess::error_output() {
  exit_status();
  return err_;
}

void ChildProcess::read_all(int fd, std::string& kept) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Both end of file (0) and an empty pipe or other error (-1) end the loop.
    if (n <= 0) break;
    kept.append(buffer, static_cast<std::size_t>(n));
  }
}

CommandResult run_command(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                          std::chrono::milliseconds bound) {
  ChildProcess child(argv, environment);
  const auto status = child.wait_for_exit(bound);
  // The throw destroys child, which stops the process. A nonzero status is returned to the caller,
  // not thrown.
  if (!status) throw ProcessError(argv[0] + " did not finish in time");
  return CommandResult{*status, child.output(), child.error_output()};
}

}  // namespace gloom_test
