/*
 * Checks that ParseConnectionString pulls the provider, data source, password and collating
 * sequence out of well-formed strings, and that it returns no value for malformed ones. Each case
 * carries its input text into the failure message, so a failing row names its string.
 */
#include "ado/connection_string.h"

#include <gtest/gtest.h>

namespace vexa::ado {
namespace {

TEST(ConnectionStringTest, ReadsThePairsOfWellFormedStrings) {
  // One input and the four values expected from it; an empty expectation stands for a key the
  // string does not contain.
  struct Case {
    std::u16string text;
    std::u16string provider, data_source, password, collating_sequence;
  };
  // The rows cover several forms. Keys match in any case and blanks around keys and values are
  // trimmed, while a trailing tab is kept. A double-quoted value keeps its semicolon, and a
  // doubled quote inside single quotes reads as one. Unknown keys and empty pairs are skipped, and
  // only the first equals sign splits a pair.
  const Case cases[] = {
      {u"Provider=VFPOLEDB.1;Data Source=D:\\App\\Sys;Password=;Collating Sequence=MACHINE",
       u"VFPOLEDB.1", u"D:\\App\\Sys", u"", u"MACHINE"},
      {u" provider = vfpoledb ; DATA SOURCE =  Sys  ;", u"vfpoledb", u"Sys", u"", u""},
      {u"Data Source=\"D:\\A;B\\Sys\";Provider=VFPOLEDB", u"VFPOLEDB", u"D:\\A;B\\Sys", u"", u""},
      {u"Password='it''s';Data Source='x'  ", u"", u"x", u"it's", u""},
      {u"Data Source=a;Data Source=b", u"", u"b", u"", u""},  // the last one counts
      {u"Data Source=D:\\Sys\t;Mode=Share Deny None;;", u"", u"D:\\Sys\t", u"", u""},
      {u"Data Source=x=y", u"", u"x=y", u"", u""},
      {u"", u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    std::optional<ConnectionProperties> p = ParseConnectionString(c.text);
    // ASSERT ends the test before the dereferences below could touch an empty optional; the
    // message narrows each UTF-16 unit to a char, enough for these ASCII inputs.
    ASSERT_TRUE(p.has_value()) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(p->provider, c.provider);
    EXPECT_EQ(p->data_source, c.data_source);
    EXPECT_EQ(p->password, c.password);
    EXPECT_EQ(p->collating_sequence, c.collating_sequence);
  }
}

TEST(ConnectionStringTest, RefusesMalformedStrings) {
  const std::u16string cases[] = {
      u"Provider",                         // no "="
      u"Provider=VFPOLEDB.1;Data Source",  // a second pair without "="
      u"=VFPOLEDB.1",                      // no key
      u"Data Source=\"D:\\Sys",            // unterminated quote
      u"Data Source=\"D:\\Sys\"x;",        // text after the closing quote
  };
  for (const std::u16string& text : cases) {
    EXPECT_FALSE(ParseConnectionString(text).has_value()) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace vexa::ado
