#include "console/window/window_host.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "console/window/frame_view.h"
#include "console/window/key_link.h"

namespace console {

namespace {

constexpr int kRefreshPeriodMs = 33;
constexpr int kSlowRefreshPeriodMs = 250;
// An empty key poll gives up the processor this many times in a row before it waits for a key.
constexpr int kPollsBeforeWaiting = 4;
constexpr auto kLongestKeyWait = std::chrono::milliseconds(100);

double seconds_since_midnight_now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  if (fraction < 0 || fraction >= 1) fraction = 0;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

WindowHost& host_of(void* data) { return *static_cast<WindowHost*>(data); }

}  // namespace

WindowHost::WindowHost()
    : start_(std::chrono::steady_clock::now()), start_seconds_(seconds_since_midnight_now()) {}

WindowHost::~WindowHost() = default;

int WindowHost::run(int& argc, char** argv, const std::function<void(Console&)>& program) {
  // Mesa's software rasterizer would wake a thread per core for every frame; a frame here redraws a few
  // rows of text, which one thread does several times cheaper. Whoever sets the variable decides.
  setenv("LP_NUM_THREADS", "0", 0);
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowSize(kFrameWidth, kFrameHeight);
  glutCreateWindow("Untitled");

  const char* program_name = argc > 0 ? argv[0] : "gloomhallows";
  Display* const display = glXGetCurrentDisplay();  // freeglut's connection
  main_signal_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  refresh_signal_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (main_signal_ < 0 || refresh_signal_ < 0) {
    std::perror(program_name);
    return 1;
  }

  // The program and the refresh thread start while OpenGL is set up, so that the first picture is as a
  // rule the program's first screen rather than a black one.
  Console console(*this);
  std::thread program_thread([&] {
    try {
      program(console);
    } catch (const ProgramStopped&) {
    } catch (const std::exception& error) {
      // A runtime operation refused what it was given: say so, and end as after any other ending.
      std::fprintf(stderr, "%s: %s\n", program_name, error.what());
    }
    request_stop();
  });
  // The key link's connection is opened on the refresh thread, which uses it, while OpenGL starts here.
  std::thread refresh_thread([&, name = std::string(DisplayString(display)), window = glXGetCurrentDrawable()] {
    std::unique_ptr<KeyLink> link;
    try {
      link = std::make_unique<KeyLink>(name, window);
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "%s: %s\n", program_name, error.what());
      exit_status_.store(1);
      request_stop();
      return;
    }
    refresh_loop(*link);
  });

  view_ = std::make_unique<FrameView>();
  if (const std::string error = view_->create(); !error.empty()) {
    std::fprintf(stderr, "%s: cannot set up OpenGL: %s\n", program_name, error.c_str());
    exit_status_.store(1);
  } else {
    glutDisplayFuncUcall([](void* self) { host_of(self).bring_window_up_to_date(true); }, this);
    glutReshapeFuncUcall([](int width, int height, void* self) { host_of(self).on_reshape(width, height); },
                         this);
    glutCloseFuncUcall([](void* self) { host_of(self).request_stop(); }, this);
    glutKeyboardFuncUcall(
        [](unsigned char ch, int, int, void* self) {
          host_of(self).on_key(translate_glut_char(ch, glutGetModifiers()), true);
        },
        this);
    glutKeyboardUpFuncUcall(
        [](unsigned char ch, int, int, void* self) {
          host_of(self).on_key(translate_glut_char(ch, glutGetModifiers()), false);
        },
        this);
    glutSpecialFuncUcall(
        [](int key, int, int, void* self) {
          host_of(self).on_key(translate_glut_special(key, glutGetModifiers()), true);
        },
        this);
    glutSpecialUpFuncUcall(
        [](int key, int, int, void* self) {
          host_of(self).on_key(translate_glut_special(key, glutGetModifiers()), false);
        },
        this);
    event_loop(display);
  }

  request_stop();
  program_thread.join();
  refresh_quit_.store(true);
  ring(refresh_signal_);
  refresh_thread.join();
  // Now, while this host is there for the close callback: freeglut would otherwise destroy the window
  // at the process's exit.
  glutExit();
  close(refresh_signal_);
  close(main_signal_);
  console_ = nullptr;
  return exit_status_.load();
}

// freeglut's events are handled as they come; between them the loop sleeps until freeglut's connection
// has something to read or a thread hands over a frame or asks the program to end.
void WindowHost::event_loop(Display* display) {
  const int x_fd = ConnectionNumber(display);
  while (!stop_.load()) {
    glutMainLoopEvent();  // keys, size, closing, and the display callback for an uncovered window
    if (stop_.load()) break;  // freeglut may have destroyed the window
    bring_window_up_to_date(false);
    if (XPending(display) > 0) continue;  // events read meanwhile; XPending also sends what is queued
    pollfd waits[] = {{x_fd, POLLIN, 0}, {main_signal_, POLLIN, 0}};
    poll(waits, 2, -1);
    if (waits[1].revents & POLLIN) drain(main_signal_);
  }
}

double WindowHost::elapsed_ms() {
  program_runs();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void WindowHost::sleep_ms(double ms) {
  // A sleep as long as a refresh period is a pause of the program (the end prompt's checks, say); the
  // frame limiter's short sleeps are part of running.
  if (ms >= kRefreshPeriodMs) {
    program_waits();
  } else {
    program_runs();
  }
  std::unique_lock lock(stop_mutex_);
  stop_change_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return stop_.load(); });
}

void WindowHost::idle_poll(int streak) {
  if (streak < kPollsBeforeWaiting) {
    program_runs();
    std::this_thread::yield();
    return;
  }
  program_waits();
  console_->keys().wait_for_char(kLongestKeyWait);
}

void WindowHost::wait_key_press(std::uint64_t since) {
  program_waits();
  console_->keys().wait_for_press_after(since, kLongestKeyWait);
}

void WindowHost::present(const Page& page, std::uint64_t version) {
  program_runs();
  publish(program_builder_, page, version);
}

void WindowHost::end(int status) {
  exit_status_.store(status);
  request_stop();
}

void WindowHost::publish(FrameBuilder& builder, const Page& page, std::uint64_t version) {
  const int slot = slots_.begin_frame(version);
  if (slot == FrameSlots::kNone) return;  // a frame at least as new is on its way
  Frame& frame = slots_.frame(slot);
  builder.build(page, frame.image, frame.shows_page ? &frame.page : nullptr);
  frame.page = page;
  frame.shows_page = true;
  slots_.finish_frame(slot);
  ring(main_signal_);
}

void WindowHost::request_stop() {
  {
    std::lock_guard lock(stop_mutex_);
    stop_.store(true);
  }
  stop_change_.notify_all();
  if (console_) console_->keys().wake();
  ring(main_signal_);
}

void WindowHost::bring_window_up_to_date(bool whole_window) {
  const int slot = slots_.take_newest();
  if (slot != FrameSlots::kNone) {
    view_->show(slots_.frame(slot));
  } else if (!whole_window) {
    return;
  }
  view_->present(whole_window);
}

void WindowHost::on_reshape(int width, int height) {
  view_->resize(width, height);
  glutPostRedisplay();
}

void WindowHost::on_key(const KeyAction& action, bool pressed) {
  if (!pressed) {
    if (release_is_stored(action.kind)) console_->keys().release(action.key);
    return;
  }
  switch (press_effect(action.kind, console_->suspended())) {
    case PressEffect::kNothing: break;
    case PressEffect::kStore: console_->keys().press(action.key); break;
    case PressEffect::kToggleFullScreen: glutFullScreenToggle(); break;  // from freeglut's keys: main thread
    case PressEffect::kSuspend: console_->suspend(); break;
    case PressEffect::kResume: console_->resume(); break;
    case PressEffect::kEndProgram: request_stop(); break;
  }
}

void WindowHost::ring(int event_fd) {
  if (event_fd < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(event_fd, &one, sizeof one);
}

void WindowHost::drain(int event_fd) {
  std::uint64_t signals = 0;
  [[maybe_unused]] const ssize_t got = read(event_fd, &signals, sizeof signals);
}

void WindowHost::program_waits() {
  if (!program_waiting_.exchange(true)) ring(refresh_signal_);  // show what it drew before it waits
}

void WindowHost::program_runs() {
  program_waiting_.store(false);
  // Back to the 33 ms pace, when the refresh thread is slow and there is something for it to show.
  if (refresh_slow_.load() && console_->auto_display()) ring(refresh_signal_);
}

void WindowHost::refresh_loop(KeyLink& link) {
  FrameBuilder builder;
  Page page;
  std::uint64_t version = 0;
  while (!refresh_quit_.load()) {
    for (const KeyLink::KeyEvent& key : link.take_key_events()) {
      on_key(translate_x_key(key.keysym, key.ctrl_held), key.pressed);
    }
    // The console hands out no page once display_screen_now has switched automatic display off.
    if (console_->take_auto_frame(page, version)) publish(builder, page, version);

    // Slow while the program waits for a key or automatic display is off: page 0 then shows as it is.
    // The flag is set before the look, so that program_runs sees it or this look sees the change.
    refresh_slow_.store(true);
    const bool slow = program_waiting_.load() || !console_->auto_display();
    if (!slow) refresh_slow_.store(false);
    pollfd waits[] = {{link.fd(), POLLIN, 0}, {refresh_signal_, POLLIN, 0}};
    poll(waits, 2, slow ? kSlowRefreshPeriodMs : kRefreshPeriodMs);
    if (waits[1].revents & POLLIN) drain(refresh_signal_);
  }
}

}  // namespace console
