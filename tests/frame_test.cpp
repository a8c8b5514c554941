// Frames: page 0 drawn as a 640x400 image; the three frame slots that hand frames to the display; the
// frame's place in a window of any size.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "console/embedded_font.h"
#include "console/frame.h"
#include "console/window/frame_fit.h"
#include "console/window/frame_slots.h"

namespace {

using namespace console;

// A font in which 'X' has a distinct pattern on every row, and every other byte shows glyph 0 (blank).
std::vector<std::uint8_t> test_font_file(int height = 16) {
  // A PSF1 header: two magic bytes, a mode that announces a Unicode table, and the glyph height.
  // The bitmaps of 256 glyphs follow, one byte a row, and then the table.
  std::vector<std::uint8_t> file = {0x36, 0x04, 0x02, static_cast<std::uint8_t>(height)};
  file.insert(file.end(), static_cast<std::size_t>(256 * height), 0);
  // Skipping the header and glyph 0 leads to glyph 1. Its rows have a diagonal bit and the
  // rightmost bit: 0x81 on row 0, 0x41 on row 1. A shifted or mirrored glyph therefore fails the
  // comparison.
  for (int y = 0; y < height; ++y) file[4 + height + y] = static_cast<std::uint8_t>(0x80 >> (y % 8) | 0x01);
  // The table has one list per glyph in glyph order, each of 16-bit little-endian codes closed by
  // 0xFFFF. A glyph with no character still needs its closing mark, or the later lists would
  // belong to the wrong glyphs.
  for (int glyph = 0; glyph < 256; ++glyph) {
    if (glyph == 1) file.insert(file.end(), {'X', 0});
    if (glyph == 0) file.insert(file.end(), {0xFD, 0xFF});
    file.insert(file.end(), {0xFF, 0xFF});
  }
  return file;
}

// Here x and y are pixels counted from 0, unlike the cells of a Page, which count from 1.
Rgb pixel(const FrameImage& image, int x, int y) {
  const std::uint8_t* p = &image.rgb[static_cast<std::size_t>(y * kFrameRowBytes + x * kFrameBytesPerPixel)];
  return Rgb{p[0], p[1], p[2]};
}

// GoogleTest's own templates would not find this operator in the unnamed namespace, so the tests
// compare inside ASSERT_TRUE instead of using ASSERT_EQ.
bool operator==(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The font is declared before the builder because members are initialised in that order and the
// builder is made from the font.
struct FrameFixture : ::testing::Test {
  PsfFont font{test_font_file()};
  FrameBuilder builder{font};
  std::unique_ptr<FrameImage> image = std::make_unique<FrameImage>();

  // Every pixel of the cell, compared with the glyph bits of 'X' in these colours.
  void expect_x_cell(int row, int column, int foreground, int background) {
    const auto glyph = font.char_glyph('X');
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        // The highest bit of a glyph byte is the leftmost pixel.
        const bool lit = glyph[y] & (0x80 >> x);
        const Rgb expected = kPalette[lit ? foreground : background];
        // Cell 25,80 begins at pixel 632,384. A failed assertion leaves only this helper, so the
        // calling test still checks its other cells.
        ASSERT_TRUE(pixel(*image, (column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y) == expected)
            << "cell " << row << "," << column << " pixel " << x << "," << y;
      }
    }
  }
};

// The four corners and a middle cell, each in its own pair of colours, show up swapped rows and
// columns, a wrong offset or exchanged colours.
TEST_F(FrameFixture, DrawsEachCellsGlyphInItsColoursAtItsPlace) {
  Page page;
  page.at(1, 1) = Cell{'X', 2, 0};
  page.at(1, 80) = Cell{'X', 14, 1};
  page.at(25, 1) = Cell{'X', 15, 4};
  page.at(25, 80) = Cell{'X', 0, 7};
  page.at(13, 40) = Cell{'X', 10, 8};
  builder.build(page, *image);
  expect_x_cell(1, 1, 2, 0);
  expect_x_cell(1, 80, 14, 1);
  expect_x_cell(25, 1, 15, 4);
  expect_x_cell(25, 80, 0, 7);
  expect_x_cell(13, 40, 10, 8);
  // A blank cell next to them is all background.
  for (int y = 0; y < kCellHeight; ++y) {
    // Starting at x = 8 makes this cell 1,2, the right-hand neighbour of the first X.
    for (int x = 0; x < kCellWidth; ++x) ASSERT_TRUE(pixel(*image, 8 + x, y) == kPalette[0]);
  }
}

TEST_F(FrameFixture, ABuilderReusedForAnotherPageLeavesNothingOfTheFirst) {
  Page first;
  // With every cell lit in colours that the second page does not use, any pixel left over differs
  // from the expected background.
  for (Cell& cell : first.cells) cell = Cell{'X', 12, 5};
  builder.build(first, *image);
  Page second;
  second.at(7, 7) = Cell{'X', 2, 0};
  builder.build(second, *image);
  expect_x_cell(7, 7, 2, 0);
  // The steps of 5 and 3 pixels are smaller than a cell's 16 and 8, so every cell is still
  // sampled.
  for (int y = 0; y < kFrameHeight; y += 5) {
    for (int x = 0; x < kFrameWidth; x += 3) {
      // Pixels divided by the cell size count from 0, so 6 and 6 is cell 7,7.
      if (x / kCellWidth == 6 && y / kCellHeight == 6) continue;
      ASSERT_TRUE(pixel(*image, x, y) == kPalette[kDefaultBackground]) << x << "," << y;
    }
  }
}

TEST_F(FrameFixture, RedrawingOnlyTheChangedRowsGivesTheWholeNewFrame) {
  Page before;
  before.at(2, 32) = Cell{'X', 2, 0};
  before.at(10, 1) = Cell{'X', 2, 0};
  before.at(24, 5) = Cell{'X', 2, 0};
  builder.build(before, *image);
  Page after = before;
  after.at(2, 32) = Cell{' ', 2, 0};   // a character goes
  after.at(2, 33) = Cell{'X', 2, 0};   // and comes, on the same row
  after.at(10, 1).foreground = 14;     // only a colour changes
  after.at(25, 80) = Cell{'X', 4, 1};  // the last row
  // The image must still hold the frame of the page passed as the previous one, since rows that
  // did not change keep their pixels. Row 24 depends on this: its X is the same in both pages.
  builder.build(after, *image, &before);

  auto whole = std::make_unique<FrameImage>();
  // A fresh builder and image, with no previous page, give a reference that owes nothing to the
  // partial redraw.
  FrameBuilder{font}.build(after, *whole);
  EXPECT_TRUE(image->rgb == whole->rgb);
}

TEST(Frame, NeedsAFontOf8By16) {
  // Made outside the assertion, so the font itself has to load and only the builder can supply the
  // expected exception.
  const PsfFont short_font(test_font_file(14));
  EXPECT_THROW(FrameBuilder{short_font}, PsfError);
}

TEST(Frame, GreenOnBlackTextWithTheBuiltInFontUsesOnlyThoseTwoColours) {
  Page page;
  const std::string text = "YOU ARE IN THE ENTRANCE HALL. > 9: 59.961";
  for (Cell& cell : page.cells) cell = Cell{' ', 2, 0};
  for (std::size_t i = 0; i < text.size(); ++i) page.at(2, 1 + static_cast<int>(i)).ch = text[i];
  FrameBuilder builder;
  auto image = std::make_unique<FrameImage>();
  builder.build(page, *image);
  int green = 0;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const Rgb p = pixel(*image, x, y);
      if (p == kPalette[2]) {
        ++green;
        ASSERT_TRUE(y >= kCellHeight && y < 2 * kCellHeight) << "only row 2 has text";
      } else {
        ASSERT_TRUE(p == kPalette[0]);
      }
    }
  }
  // Without this an entirely black image would pass.
  EXPECT_GT(green, 0);
}

// --- Frame slots ---

TEST(FrameSlots, TheNewestFrameGoesOnDisplayAndOlderOnesNeverReplaceIt) {
  // The protocol: begin_frame takes a version and gives a slot to fill or kNone, finish_frame
  // makes it ready, and take_newest puts the newest ready frame on display, or gives kNone when
  // there is nothing newer.
  FrameSlots slots;
  EXPECT_EQ(slots.take_newest(), FrameSlots::kNone);

  const int older = slots.begin_frame(5);
  const int newer = slots.begin_frame(9);  // the other builder, at the same time
  ASSERT_NE(older, FrameSlots::kNone);
  ASSERT_NE(newer, FrameSlots::kNone);
  ASSERT_NE(older, newer);
  slots.finish_frame(newer);
  slots.finish_frame(older);  // finished last, but older
  EXPECT_EQ(slots.take_newest(), newer);
  EXPECT_EQ(slots.version_on_display(), 9u);
  EXPECT_EQ(slots.take_newest(), FrameSlots::kNone) << "the older frame is never shown";

  EXPECT_EQ(slots.begin_frame(9), FrameSlots::kNone) << "the same version is on display";
  EXPECT_EQ(slots.begin_frame(3), FrameSlots::kNone);
}

// A version is refused when an equal or newer one is under way, and still refused once that one is
// ready, before the display has taken it.
TEST(FrameSlots, ABuilderGivesWayToANewerFrameThatIsReadyOrBeingBuilt) {
  FrameSlots slots;
  const int being_built = slots.begin_frame(20);
  ASSERT_NE(being_built, FrameSlots::kNone);
  EXPECT_EQ(slots.begin_frame(20), FrameSlots::kNone);
  EXPECT_EQ(slots.begin_frame(15), FrameSlots::kNone);
  slots.finish_frame(being_built);
  EXPECT_EQ(slots.begin_frame(19), FrameSlots::kNone) << "a newer frame is ready";
  EXPECT_NE(slots.begin_frame(21), FrameSlots::kNone);
}

TEST(FrameSlots, WithEverySlotTakenAnOlderReadyFrameIsTakenBack) {
  FrameSlots slots;
  const int first = slots.begin_frame(1);
  slots.finish_frame(first);
  ASSERT_EQ(slots.take_newest(), first);  // on display
  const int second = slots.begin_frame(2);
  slots.finish_frame(second);
  const int third = slots.begin_frame(3);
  slots.finish_frame(third);  // now none is free
  // The first slot is on display and may not be overwritten, so the choice is between versions 2
  // and 3, and the older gives way.
  const int fourth = slots.begin_frame(4);
  EXPECT_EQ(fourth, second) << "the oldest ready frame that was never shown";
  slots.finish_frame(fourth);
  EXPECT_EQ(slots.take_newest(), fourth);
  EXPECT_EQ(slots.version_on_display(), 4u);
  const int fifth = slots.begin_frame(5);
  // Taking version 4 released the first slot, while the third still holds version 3, which is now
  // too old to be shown. Either may be reused.
  EXPECT_TRUE(fifth == first || fifth == third) << "the slot that left the display is free again";
}

// Two builders and the display at full speed: each shown frame is whole and newer than the last.
TEST(FrameSlots, TwoBuildersAndTheDisplayHandFramesOverWhole) {
  FrameSlots slots;
  constexpr std::uint64_t kFrames = 400;
  // The shared counter gives each version to exactly one builder, though the two may reach
  // begin_frame out of order.
  std::atomic<std::uint64_t> next_version{1};
  std::atomic<int> builders_done{0};
  auto builder = [&] {
    for (;;) {
      const std::uint64_t version = next_version.fetch_add(1);
      if (version > kFrames) break;
      const int slot = slots.begin_frame(version);
      // A refusal means that this version is already outdated, so the builder drops it and goes on
      // to the next.
      if (slot == FrameSlots::kNone) continue;
      FrameImage& image = slots.frame(slot).image;
      // The version stands at both ends of the image, with its low byte repeated after the first
      // copy; version 300 fills with 44. A frame shown while half written would disagree with
      // itself.
      std::memcpy(image.rgb.data(), &version, sizeof version);
      std::memset(image.rgb.data() + sizeof version, static_cast<int>(version & 0xFF), 4096);
      std::memcpy(image.rgb.data() + image.rgb.size() - sizeof version, &version, sizeof version);
      slots.finish_frame(slot);
    }
    builders_done.fetch_add(1);
  };
  std::thread a(builder);
  std::thread b(builder);
  std::uint64_t last_shown = 0;
  int shown = 0;
  const auto check = [&](int slot) {
    // The display side only reads, so it goes through the const access to the slot.
    const FrameImage& image = std::as_const(slots).frame(slot).image;
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, image.rgb.data(), sizeof head);
    std::memcpy(&tail, image.rgb.data() + image.rgb.size() - sizeof tail, sizeof tail);
    ASSERT_EQ(head, slots.version_on_display());
    ASSERT_EQ(tail, head);
    ASSERT_EQ(image.rgb[sizeof head + 4095], static_cast<std::uint8_t>(head & 0xFF));
    // Versions may be skipped, but what is shown has to rise strictly.
    ASSERT_GT(head, last_shown);
    last_shown = head;
    ++shown;
  };
  // The test's own thread plays the display, polling while both builders run.
  while (builders_done.load() < 2) {
    if (const int slot = slots.take_newest(); slot != FrameSlots::kNone) check(slot);
  }
  a.join();
  b.join();
  // A frame may be finished between the last poll and the end of the loop. After the joins nothing
  // more can arrive, so one further take is enough.
  if (const int slot = slots.take_newest(); slot != FrameSlots::kNone) check(slot);
  EXPECT_GT(shown, 0);
  // The last version cannot be refused as outdated, and the display and the other builder hold at
  // most two of the three slots, so it always finds one.
  EXPECT_EQ(last_shown, kFrames) << "the last frame built is the one left on display";
}

// --- The frame in the window ---

TEST(FitFrame, KeepsTheAspectAndCentresTheFrame) {
  struct Case {
    int width, height;
    ViewRect expected;
  };
  // The smaller of the two scales wins and the spare space is halved. For 1024x768 that is 1.6
  // rather than 1.92, giving 1024x640 with (768 - 640) / 2 = 64 above. An empty window gives an
  // empty rectangle.
  const Case cases[] = {
      {640, 400, {0, 0, 640, 400}},
      {1280, 800, {0, 0, 1280, 800}},
      {1024, 768, {0, 64, 1024, 640}},   // full screen 4:3: bars above and below
      {1920, 1080, {96, 0, 1728, 1080}},  // 16:9: bars left and right
      {641, 400, {0, 0, 640, 400}},       // one column to spare: the bar rounds to nothing
      {300, 1000, {0, 406, 300, 188}},    // 187.5 rounds up
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fit_frame(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
