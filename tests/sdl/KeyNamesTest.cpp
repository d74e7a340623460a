/*
 * Checks the mapping between SDL scancodes and the key names that scripts use, in both directions.
 * Several scancodes can share one name: the back key reads as escape, keypad enter as return, and
 * both shift keys as shift. The parameterised test therefore goes from scancode to name to
 * scancode and back to the name, and a separate test pins which key the shared name escape
 * presses.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/sdl/KeyNames.h"

namespace eng {
namespace {

struct Key {
  SDL_Scancode scancode;
  const char* name;
};

class KeyName : public ::testing::TestWithParam<Key> {};

TEST_P(KeyName, NamesTheKeyAndScriptsPressIt) {
  const Key& c = GetParam();
  EXPECT_EQ(KeyNameForScancode(c.scancode), std::optional<std::string>(c.name));
  // The scancode found here may differ from c.scancode, so the test compares its name instead.
  const auto pressed = ScancodeForKeyName(c.name);
  ASSERT_TRUE(pressed.has_value()) << c.name;
  EXPECT_EQ(KeyNameForScancode(*pressed), std::optional<std::string>(c.name));
}

INSTANTIATE_TEST_SUITE_P(KeyNames, KeyName,
                         ::testing::Values(Key{SDL_SCANCODE_UP, "up"}, Key{SDL_SCANCODE_DOWN, "down"},
                                           Key{SDL_SCANCODE_LEFT, "left"}, Key{SDL_SCANCODE_RIGHT, "right"},
                                           Key{SDL_SCANCODE_ESCAPE, "escape"}, Key{SDL_SCANCODE_AC_BACK, "escape"},
                                           Key{SDL_SCANCODE_A, "a"}, Key{SDL_SCANCODE_Z, "z"},
                                           Key{SDL_SCANCODE_1, "1"}, Key{SDL_SCANCODE_9, "9"},
                                           Key{SDL_SCANCODE_0, "0"}, Key{SDL_SCANCODE_SPACE, "space"},
                                           Key{SDL_SCANCODE_RETURN, "return"}, Key{SDL_SCANCODE_KP_ENTER, "return"},
                                           Key{SDL_SCANCODE_TAB, "tab"}, Key{SDL_SCANCODE_LSHIFT, "shift"},
                                           Key{SDL_SCANCODE_RSHIFT, "shift"}));

TEST(KeyNamesTest, KeysTheGameDoesNotUseHaveNoName) {
  for (SDL_Scancode code : {SDL_SCANCODE_F11, SDL_SCANCODE_LCTRL, SDL_SCANCODE_KP_1, SDL_SCANCODE_UNKNOWN}) {
    EXPECT_FALSE(KeyNameForScancode(code).has_value()) << code;
  }
  // Names match whole and in lower case: "Up" fails although "up" is a key, and "ab" although "a"
  // is one.
  for (const char* name : {"", "Up", "f11", "ab", "ctrl"}) EXPECT_FALSE(ScancodeForKeyName(name).has_value()) << name;
}

TEST(KeyNamesTest, ScriptsPressTheEscapeKeyNotTheBackKey) {
  EXPECT_EQ(ScancodeForKeyName("escape"), std::optional<int>(SDL_SCANCODE_ESCAPE));
}

}  // namespace
}  // namespace eng
