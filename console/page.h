// A text page: 80 by 25 cells, each a character with a foreground and a background colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace console {

constexpr int kColumns = 80;
constexpr int kRows = 25;
// Rows 1 to 24 scroll; row 25 is reached only by placing the cursor there.
constexpr int kPrintAreaRows = 24;

// Palette entries of the 16-colour text mode.
constexpr std::uint8_t kDefaultForeground = 7;
constexpr std::uint8_t kDefaultBackground = 0;

struct Rgb {
  std::uint8_t red, green, blue;
};

// The standard 16-colour text-mode palette; entry 2 is green (0, 170, 0).
extern const std::array<Rgb, 16> kPalette;

struct Cell {
  char ch = ' ';
  std::uint8_t foreground = kDefaultForeground;
  std::uint8_t background = kDefaultBackground;
  bool operator==(const Cell&) const = default;
};

struct Page {
  std::array<Cell, kColumns * kRows> cells{};

  // Rows and columns count from 1.
  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }

  // The characters of one row, all 80 of them.
  std::string row_text(int row) const;
  // The characters of one row without its trailing blanks.
  std::string row_trimmed(int row) const;

  bool operator==(const Page&) const = default;
};

}  // namespace console
