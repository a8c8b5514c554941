// Processes that the window tests start: each runs with the environment given, its standard output and
// error kept, and is ended when its owner goes (terminated, then killed) or when the test process dies.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gloom_test {

struct ProcessError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Changes to the test's environment for a child: "NAME=VALUE" sets, a bare "NAME" removes.
using EnvironmentChanges = std::vector<std::string>;

class ChildProcess {
 public:
  // Starts `argv` (argv[0] looked up on PATH when it holds no slash).
  ChildProcess(const std::vector<std::string>& argv, const EnvironmentChanges& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the process has ended (128 + the signal when a signal ended it), without waiting.
  std::optional<int> exit_status();
  // Waits up to `bound` for the end.
  std::optional<int> wait_for_exit(std::chrono::milliseconds bound);
  // Terminates the process if it still runs, and waits for it.
  void stop();
  // What it wrote so far (all of it once it has ended).
  std::string output();
  std::string error_output();

 private:
  void read_all(int fd, std::string& kept);

  pid_t pid_ = -1;
  std::optional<int> status_;
  int out_fd_ = -1;
  int err_fd_ = -1;
  std::string out_;
  std::string err_;
};

struct CommandResult {
  int status = 0;
  std::string output;
  std::string error_output;
};

// Runs a short command to its end; throws ProcessError when it takes longer than `bound`.
CommandResult run_command(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                          std::chrono::milliseconds bound = std::chrono::seconds(20));

}  // namespace gloom_test
