/*
 * Holds the palette and turns a row of cells into text, dropping the colours.
 */
#include "console/page.h"

namespace console {

const std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

std::string Page::row_text(int row) const {
  std::string text(kColumns, ' ');
  for (int column = 1; column <= kColumns; ++column) text[column - 1] = at(row, column).ch;
  return text;
}

std::string Page::row_trimmed(int row) const {
  std::string text = row_text(row);
  // In an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace console
