#include "tests/window/x_server.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace gloom_test {

namespace {

// Below are other developers' servers, and the bench's at 60 to 69.
constexpr int kFirstDisplay = 70;
constexpr int kDisplaysToTry = 400;
constexpr auto kStartBound = std::chrono::seconds(30);

bool in_use(int number) {
  const std::string n = std::to_string(number);
  return std::filesystem::exists("/tmp/.X" + n + "-lock") || std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

// Whether the server that holds display `number` is process `pid`: Xvfb writes its pid into the lock.
bool held_by(int number, pid_t pid) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long holder = 0;
  return lock >> holder && holder == pid;
}

}  // namespace

std::string display_name(int number) {
  std::string name(1, ':');
  name.append(std::to_string(number));
  return name;
}

int free_display_number(int from) {
  for (int number = std::max(from, kFirstDisplay); number < kFirstDisplay + kDisplaysToTry; ++number) {
    if (!in_use(number)) return number;
  }
  throw ProcessError("no free display number");
}

XServer::XServer() {
  // Tests run side by side: each process starts its search at a place of its own, and takes the next
  // number when another server won the race for one.
  int number = kFirstDisplay + static_cast<int>(getpid() % 100);
  for (int attempt = 0; attempt < 20; ++attempt, ++number) {
    number = free_display_number(number);
    name_ = display_name(number);
    server_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", name_, "-screen", "0", "640x400x24",
                                                                "-br", "-nolisten", "tcp", "-noreset"},
                                       EnvironmentChanges{});
    const auto until = std::chrono::steady_clock::now() + kStartBound;
    while (!server_->exit_status() && std::chrono::steady_clock::now() < until) {
      if ((connection_ = XOpenDisplay(name_.c_str())) != nullptr) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (connection_ != nullptr && held_by(number, server_->pid())) break;
    if (connection_ != nullptr) XCloseDisplay(connection_);  // another server won the race for the number
    connection_ = nullptr;
    server_.reset();
  }
  if (connection_ == nullptr) throw ProcessError("Xvfb did not start");
  XAutoRepeatOff(connection_);
  XSync(connection_, False);
}

XServer::~XServer() {
  if (connection_ != nullptr) XCloseDisplay(connection_);
  if (!server_) return;
  const pid_t pid = server_->pid();
  server_->stop();
  if (server_->exit_status() != 0) {
    // Ended by a signal, it could not remove its lock and socket: they would keep the number taken.
    std::fprintf(stderr, "Xvfb %s ended with status %d:\n%s\n", name_.c_str(),
                 server_->exit_status().value_or(-1), server_->error_output().c_str());
    const int number = std::stoi(name_.substr(1));
    if (held_by(number, pid)) {
      std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(number));
      std::filesystem::remove("/tmp/.X" + std::to_string(number) + "-lock");
    }
  }
}

}  // namespace gloom_test
