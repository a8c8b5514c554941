// The key-event queue and the character key buffer: what enters which, and their limits.
#include <gtest/gtest.h>

#include "console/keys.h"

namespace {

using namespace console;

// The event queue gets a press as the key's code and a release as its negative, so 'a' reads back
// as 97 and then -97. A read of 0 means the queue is empty.
TEST(KeyStores, PressesEnterBothStoresAndReleasesOnlyTheQueue) {
  KeyStores stores;
  stores.press(keys::character('a'));
  stores.release(keys::character('a'));
  stores.press(keys::modifier(keys::kLeftShift));
  stores.press(keys::extended(keys::kScanUp));
  EXPECT_EQ(stores.read_key_event(), 'a');
  EXPECT_EQ(stores.read_key_event(), -'a');
  EXPECT_EQ(stores.read_key_event(), keys::kLeftShift);
  EXPECT_EQ(stores.read_key_event(), keys::kScanUp * keys::kExtendedBase);
  EXPECT_EQ(stores.read_key_event(), 0);

  EXPECT_EQ(stores.read_key_char(), "a");
  // The string is built from a braced list because a literal starting with a null character would
  // come out empty.
  EXPECT_EQ(stores.read_key_char(), (std::string{'\0', static_cast<char>(keys::kScanUp)}))
      << "an extended key comes as 0 and its scan code; a lone Shift gives nothing";
  EXPECT_EQ(stores.read_key_char(), "");
  // The count takes in the lone Shift, which never reached the character buffer, but not the
  // release.
  EXPECT_EQ(stores.presses(), 3u);
}

TEST(KeyStores, CharacterBufferKeepsTheFirstFifteen) {
  KeyStores stores;
  for (char ch = 'a'; ch <= 'z'; ++ch) stores.press(keys::character(ch));
  std::string kept;
  // The read sits in the loop condition, so the loop ends at the first empty string. 'p' to 'z'
  // found the buffer full and were dropped.
  for (std::string ch; !(ch = stores.read_key_char()).empty();) kept += ch;
  EXPECT_EQ(kept, "abcdefghijklmno");
  stores.press(keys::character('z'));
  EXPECT_EQ(stores.read_key_char(), "z") << "room again once read";
}

TEST(KeyStores, EventQueueDropsTheOldestBeyond8191) {
  KeyStores stores;
  constexpr int kSent = 100000;
  // Codes start at 1 because 0 is what an empty queue returns.
  for (int i = 1; i <= kSent; ++i) stores.press(Key{i, {}});
  int first = stores.read_key_event();
  int count = 1;
  int last = first;
  for (int code; (code = stores.read_key_event()) != 0; ++count) {
    ASSERT_EQ(code, last + 1) << "events stay in order";
    last = code;
  }
  EXPECT_EQ(count, KeyStores::kEventSlots - 1);
  EXPECT_EQ(last, kSent);
  // One slot fewer than kEventSlots is usable. With 8191 events kept, the oldest one left is
  // 100000 - 8191 + 1 = 91810.
  EXPECT_EQ(first, kSent - (KeyStores::kEventSlots - 1) + 1);
}

TEST(KeyStores, DiscardEmptiesOnlyTheCharacterBuffer) {
  KeyStores stores;
  stores.press(keys::character('x'));
  stores.discard_chars();
  EXPECT_FALSE(stores.has_char());
  EXPECT_EQ(stores.read_key_event(), 'x');
}

}  // namespace
