// The bench's eye on the screen: an X client that watches a band of text rows of a window and says, to
// the microsecond, when it lit up or changed. bench/run.sh runs it as a coprocess; it reads one command a
// line on stdin and answers each with one line on stdout. Rows count from 1 and are 16 pixel rows high.
//
//   gone NAME TIMEOUT_MS               -> ok | timeout
//       waits until no top-level window is named NAME (so that a new one is never taken for an old one)
//   find NAME FIRST LAST TIMEOUT_MS    -> WINDOW LOWER UPPER | timeout
//       waits for a viewable top-level window named NAME whose rows FIRST to LAST all hold a lit pixel
//       (NAME is one word)
//   arm WINDOW FIRST LAST              -> ready | failed
//       grabs rows FIRST to LAST of WINDOW as the band that `change` compares with
//   change TIMEOUT_MS                  -> LOWER UPPER | timeout
//       grabs the armed band until it differs from the grab taken by `arm`
//
// Times are CLOCK_REALTIME in whole microseconds, as bash's EPOCHREALTIME without its dot. The event
// answered happened after LOWER, the start of the last look that did not see it (for `find`, 0 when the
// first look already did; for `change`, at the earliest the start of arm's grab), and before UPPER, the
// end of the first grab that did. Only the part of a window inside the screen is grabbed.
// X errors (a window that went away or is not mapped) count as a look that saw nothing.
//
// The screen has two colours, black and green (0,170,0), and the top bit of green tells them apart, so a
// grab takes that one bit plane only: a 32nd of the bytes of a full-colour grab, which makes a look of
// rows 3 to 25 about four times shorter (some 0.4 ms against 1.5 under Xvfb).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kCellHeight = 16;
constexpr int kLastRow = 25;
// A row counts as lit by its pixel rows 2 to 13 only, so that a window placed a pixel off the screen's
// edge is seen the same.
constexpr int kLitFrom = 2;
constexpr int kLitTo = 13;
// The pause between two looks (a sleep, which ends some 0.08 ms late): short against a look, long enough
// to leave the X server to the program being watched in between.
constexpr auto kPause = std::chrono::microseconds(100);

std::int64_t now_us() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

// Errors come from windows that change under the probe; the request that met one returns nothing and
// the look is simply tried again.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

struct ImageFree {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageFree>;

// The part of a band of text rows that lies inside the window and on the screen, in window pixels.
struct Area {
  Window window = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  unsigned long plane = 0;  // the top bit of green
};

struct Grab {
  Image image;
  std::int64_t began_us = 0;
  std::int64_t ended_us = 0;
};

class Probe {
 public:
  explicit Probe(Display* display) : display_(display) {}

  std::string gone(const std::string& name, int timeout_ms) {
    const auto give_up = deadline(timeout_ms);
    while (top_level_named(name)) {
      if (std::chrono::steady_clock::now() > give_up) return "timeout";
      std::this_thread::sleep_for(kPause);
    }
    return "ok";
  }

  std::string find(const std::string& name, int first, int last, int timeout_ms) {
    const auto give_up = deadline(timeout_ms);
    std::int64_t lower = 0;
    Window window = 0;
    while (true) {
      const std::int64_t began = now_us();
      if (window == 0) window = top_level_named(name).value_or(0);
      if (window != 0) {
        const std::optional<Area> area = band_area(window, first, last);
        if (!area) window = 0;  // gone or not viewable yet: looked up afresh
        std::optional<Grab> grab;
        if (area) grab = take(*area);
        if (grab && rows_lit(*grab->image, *area, first, last)) {
          return std::to_string(window) + ' ' + std::to_string(lower) + ' ' + std::to_string(grab->ended_us);
        }
      }
      lower = began;
      if (std::chrono::steady_clock::now() > give_up) return "timeout";
      std::this_thread::sleep_for(kPause);
    }
  }

  std::string arm(Window window, int first, int last) {
    armed_.reset();
    baseline_.reset();
    const std::optional<Area> area = band_area(window, first, last);
    if (!area) return "failed";
    std::optional<Grab> grab = take(*area);
    if (!grab) return "failed";
    armed_ = area;
    baseline_ = std::move(grab);
    return "ready";
  }

  std::string change(int timeout_ms) {
    if (!armed_) return "failed";
    const auto give_up = deadline(timeout_ms);
    std::int64_t lower = baseline_->began_us;
    while (true) {
      const std::optional<Grab> grab = take(*armed_);
      if (grab) {
        if (!same_pixels(*grab->image, *baseline_->image)) {
          return std::to_string(lower) + ' ' + std::to_string(grab->ended_us);
        }
        lower = grab->began_us;
      }
      if (std::chrono::steady_clock::now() > give_up) return "timeout";
      std::this_thread::sleep_for(kPause);
    }
  }

 private:
  static std::chrono::steady_clock::time_point deadline(int timeout_ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  }

  // A child of the root named `name`: with no window manager, a program's window is one of those.
  std::optional<Window> top_level_named(const std::string& name) {
    Window root_back = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root_back, &parent, &children, &count)) return {};
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* window_name = nullptr;
      if (XFetchName(display_, children[i], &window_name) && window_name != nullptr) {
        if (name == window_name) found = children[i];
        XFree(window_name);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // Where rows `first` to `last` of a viewable window are on the screen; nothing when the window is not
  // there, not viewable or the band lies wholly off the screen.
  std::optional<Area> band_area(Window window, int first, int last) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return {};
    // Without a window manager the parent is the root, so the position is on the screen.
    const int left = attributes.x + attributes.border_width;
    const int top = attributes.y + attributes.border_width;
    const int x0 = std::max(0, -left);
    const int x1 = std::min(attributes.width, WidthOfScreen(attributes.screen) - left);
    const int y0 = std::max({0, -top, (first - 1) * kCellHeight});
    const int y1 = std::min({attributes.height, HeightOfScreen(attributes.screen) - top, last * kCellHeight});
    const unsigned long plane = std::bit_floor(attributes.visual->green_mask);
    if (x0 >= x1 || y0 >= y1 || plane == 0) return {};
    return Area{window, x0, y0, x1 - x0, y1 - y0, plane};
  }

  std::optional<Grab> take(const Area& area) {
    Grab grab;
    grab.began_us = now_us();
    grab.image.reset(XGetImage(display_, area.window, area.x, area.y, static_cast<unsigned>(area.width),
                               static_cast<unsigned>(area.height), area.plane, XYPixmap));
    grab.ended_us = now_us();
    if (!grab.image) return {};
    return grab;
  }

  // Every text row from `first` to `last` holds a lit pixel among the pixel rows that count.
  static bool rows_lit(XImage& image, const Area& area, int first, int last) {
    for (int row = first; row <= last; ++row) {
      bool lit = false;
      for (int y = (row - 1) * kCellHeight + kLitFrom; y <= (row - 1) * kCellHeight + kLitTo && !lit; ++y) {
        const int image_row = y - area.y;
        if (image_row >= 0 && image_row < image.height) lit = pixel_row_lit(image, image_row);
      }
      if (!lit) return false;
    }
    return true;
  }

  // Pixels of a grab row are looked at a byte at a time where they fill whole bitmap units (a unit holds
  // consecutive pixels whatever the image's bit and byte order), the few after those one by one.
  static int whole_unit_pixels(const XImage& image) {
    return image.width / image.bitmap_unit * image.bitmap_unit;
  }
  static const char* row_bytes(const XImage& image, int row) {
    return image.data + static_cast<std::ptrdiff_t>(row) * image.bytes_per_line;
  }

  static bool pixel_row_lit(XImage& image, int row) {
    const int whole = whole_unit_pixels(image);
    const char* bytes = row_bytes(image, row);
    if (std::any_of(bytes, bytes + whole / 8, [](char byte) { return byte != 0; })) return true;
    for (int x = whole; x < image.width; ++x) {
      if (XGetPixel(&image, x, row) != 0) return true;
    }
    return false;
  }

  static bool same_pixels(XImage& a, XImage& b) {
    if (a.width != b.width || a.height != b.height) return false;
    const int whole = whole_unit_pixels(a);
    for (int row = 0; row < a.height; ++row) {
      if (std::memcmp(row_bytes(a, row), row_bytes(b, row), static_cast<std::size_t>(whole / 8)) != 0)
        return false;
      for (int x = whole; x < a.width; ++x) {
        if (XGetPixel(&a, x, row) != XGetPixel(&b, x, row)) return false;
      }
    }
    return true;
  }

  Display* display_;
  std::optional<Area> armed_;
  std::optional<Grab> baseline_;
};

bool valid_rows(int first, int last) { return first >= 1 && first <= last && last <= kLastRow; }

std::string answer(Probe& probe, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  std::string name;
  int first = 0;
  int last = 0;
  int timeout_ms = 0;
  unsigned long window = 0;
  if (command == "gone" && words >> name >> timeout_ms) return probe.gone(name, timeout_ms);
  if (command == "find" && words >> name >> first >> last >> timeout_ms && valid_rows(first, last)) {
    return probe.find(name, first, last, timeout_ms);
  }
  if (command == "arm" && words >> window >> first >> last && valid_rows(first, last)) {
    return probe.arm(window, first, last);
  }
  if (command == "change" && words >> timeout_ms) return probe.change(timeout_ms);
  return "error: cannot read '" + line + "'";
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "gloom_probe: cannot open the display\n";
    return 1;
  }
  XSetErrorHandler(ignore_x_error);
  Probe probe(display);
  for (std::string line; std::getline(std::cin, line);) std::cout << answer(probe, line) << std::endl;
  XCloseDisplay(display);
  return 0;
}
