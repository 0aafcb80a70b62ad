// The checks that stand between a translator's edit and the packed language files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/language.h"

using gen::lang::Entry;

// Runs the language-source functions on strings held in memory, from a translator's UTF-8 source
// to the packed file's text. Parsing yields Latin-1 entries with their line numbers, the format
// functions reduce printf conversions to a string of kinds, the check compares entries with a key
// list, and the last step writes them out. The tests share no state, so each can run alone.
TEST(LanguageSource, ParsesKeysTextsCommentsAndLatin1) {
  // A byte-order mark, CRLF ends, comments, blank lines, blanks around '=' and the text.
  std::string src =
      "\xEF\xBB\xBF# a comment\r\n"
      "\r\n"
      "   # an indented comment\n"
      "CLOSE = Schlie\xC3\x9F" "en\r\n"
      "SA-2_KEY=  x = y  \n"
      "7MM_MG_NAME = 7 mm MG \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C \xC3\xA9\n";
  std::vector<Entry> entries;
  std::string error;
  ASSERT_TRUE(gen::lang::parse_source(src, entries, error)) << error;
  // Stops the test here on a wrong count, since the lines below index the entries.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "CLOSE");
  // C3 9F becomes the single byte DF. The literal is split because a hex escape would take the 'e'
  // of "en" as another digit.
  EXPECT_EQ(entries[0].text, "Schlie\xDF" "en");
  EXPECT_EQ(entries[0].line, 4);
  EXPECT_EQ(entries[1].key, "SA-2_KEY");
  EXPECT_EQ(entries[1].text, "x = y");  // only the first '=' separates
  EXPECT_EQ(entries[2].text, "7 mm MG \xE4\xF6\xFC\xC4\xD6\xDC \xE9");
}

// Each source has one flaw, and refusal must come with a message. The overlong C1 81 would decode
// to 0x41, a plain 'A', and C2 85 to 0x85, which fits in one byte but is a control code.
TEST(LanguageSource, RejectsWhatTheGameCannotShow) {
  struct Case {
    const char* source;
    const char* why;
  } cases[] = {
      {"JUST_A_KEY\n", "a line without '='"},
      {"lower_case = text\n", "a key in lower case"},
      {"AB = text\n", "a key the reader would skip as too short"},
      {"PRICE = 5 \xE2\x82\xAC\n", "the euro sign, outside Latin-1"},
      {"BROKEN = \xC3\n", "a cut UTF-8 sequence"},
      {"BROKEN = \x80\n", "a stray continuation byte"},
      {"OVERLONG = \xC1\x81\n", "an overlong UTF-8 form"},
      {"TAB = a\x01" "b\n", "a control character"},
      {"C1_CONTROL = \xC2\x85\n", "a C1 control character"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier message cannot pass for this one's.
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(gen::lang::parse_source(c.source, entries, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

// Each conversion gives one letter in argument order: d and i give 'd', the floating forms e, f, g
// and G give 'f', s gives 's'. Flags, width and precision leave no trace, and %% takes no
// argument, so it adds nothing. A '*' is refused because it would consume an extra int.
TEST(LanguageSource, ConversionKindsOfFormats) {
  struct Case {
    const char* text;
    bool ok;
    const char* kinds;
  } cases[] = {
      {"%.1f HP, armour: %s", true, "fs"},
      {"%.1f TP (%s) + %.0f Schild", true, "fsf"},
      {"Match time: %d:%02d", true, "dd"},
      {"Team %i wins", true, "d"},
      {"%-8.3e %G %+d % d %#g", true, "ffddf"},
      {"100%% sure", true, ""},
      {"no conversion", true, ""},
      {"%n", false, ""},
      {"%*d", false, ""},
      {"%.*f", false, ""},
      {"%1$d", false, ""},
      {"%ld", false, ""},
      {"%lf", false, ""},
      {"%x", false, ""},
      {"%p", false, ""},
      {"ends in %", false, ""},
  };
  for (const Case& c : cases) {
    std::string kinds;
    EXPECT_EQ(gen::lang::conversions(c.text, kinds), c.ok) << c.text;
    // After a refusal the content of kinds is left open.
    if (c.ok) {
      EXPECT_EQ(kinds, c.kinds) << c.text;
    }
  }
}

TEST(LanguageSource, FormatKeysAndTheirArguments) {
  EXPECT_STREQ(gen::lang::format_signature_of("FUEL_CAP_VALUE"), "f");
  EXPECT_STREQ(gen::lang::format_signature_of("ARMOR_VALUE"), "fs");
  EXPECT_STREQ(gen::lang::format_signature_of("ARMOR_SHIELD_VALUE"), "fsf");
  EXPECT_STREQ(gen::lang::format_signature_of("WEAPON_POWER_VALUE"), "f");
  EXPECT_STREQ(gen::lang::format_signature_of("WEAPON_SPEED_VALUE"), "f");
  EXPECT_STREQ(gen::lang::format_signature_of("WEAPON_RATE_OF_FIRE_VALUE"), "f");
  EXPECT_STREQ(gen::lang::format_signature_of("WEAPON_RANGE_VALUE"), "d");
  EXPECT_STREQ(gen::lang::format_signature_of("WEAPON_HEAT_VALUE"), "d");
  EXPECT_STREQ(gen::lang::format_signature_of("DEBRIEF_ELAPSED_TIME"), "dd");
  EXPECT_STREQ(gen::lang::format_signature_of("TEAM_X_WINS"), "d");
  // Null marks a key whose text is no format, even when a longer key that starts the same way,
  // WEAPON_POWER_VALUE, has a signature.
  EXPECT_EQ(gen::lang::format_signature_of("WEAPON_POWER"), nullptr);
  EXPECT_EQ(gen::lang::format_signature_of("DEBRIEF_HITQUOTA"), nullptr);
}

TEST(LanguageSource, CheckFindsEveryKindOfMistake) {
  const std::vector<std::string> keys = {"TEAM_X_WINS", "CLOSE", "G1_DH2_DESC"};
  auto check = [&](std::vector<Entry> entries, std::string& error) {
    return gen::lang::check_entries(entries, keys, error);
  };
  std::string error;
  // The valid set comes first: the cases below each spoil it in one way, so a refusal can be put
  // down to that one mistake.
  EXPECT_TRUE(check({{"TEAM_X_WINS", "Team %d wins!", 1},
                     {"CLOSE", "Close", 2},
                     {"G1_DH2_DESC", "A pusher biplane.", 3}},
                    error))
      << error;

  // The finding is a fragment of the expected message, so the wording around it may change. For
  // TEAM_X_WINS, with signature "d", the format cases cover a wrong kind, one argument too many,
  // none at all and a forbidden %n. CLOSE is refused even for %%, which takes no argument.
  struct Case {
    std::vector<Entry> entries;
    const char* finding;
  } cases[] = {
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "Close", 2}}, "missing text for G1_DH2_DESC"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3},
        {"CLOSE_X", "Close", 4}},
       "unknown key"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3},
        {"CLOSE", "Shut", 4}},
       "repeats the key of line 2"},
      {{{"TEAM_X_WINS", "Team %s wins!", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3}},
       "exactly the arguments"},
      {{{"TEAM_X_WINS", "Team %d wins in %d", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3}},
       "exactly the arguments"},
      {{{"TEAM_X_WINS", "Team wins!", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3}},
       "exactly the arguments"},
      {{{"TEAM_X_WINS", "Team %d wins!%n", 1}, {"CLOSE", "Close", 2}, {"G1_DH2_DESC", "x", 3}},
       "exactly the arguments"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "100%% closed", 2}, {"G1_DH2_DESC", "x", 3}},
       "not a format"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "", 2}, {"G1_DH2_DESC", "x", 3}},
       "empty text"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", "Close", 2},
        {"G1_DH2_DESC", "a <b> tag", 3}},
       "starts a tag"},
      {{{"TEAM_X_WINS", "Team %d wins!", 1}, {"CLOSE", std::string(8192, 'x'), 2},
        {"G1_DH2_DESC", "x", 3}},
       "longer than a line"},
  };
  for (const Case& c : cases) {
    // Cleared so that the previous case's message cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(check(c.entries, error)) << c.finding;
    EXPECT_NE(error.find(c.finding), std::string::npos) << "wanted: " << c.finding << "\ngot: " << error;
  }
}

TEST(LanguageSource, FileTextIsKeyLineThenTextLine) {
  std::vector<Entry> entries = {{"CLOSE", "Schlie\xDF" "en", 1}, {"TEAM_X_WINS", "# %d", 2}};
  // Texts go out byte for byte: DF stays one Latin-1 byte, and a text starting with '#' is neither
  // escaped nor dropped.
  EXPECT_EQ(gen::lang::file_text(entries, "Deutsch"),
            "# Kestrum language file: Deutsch\nCLOSE\nSchlie\xDF" "en\nTEAM_X_WINS\n# %d\n");
}
