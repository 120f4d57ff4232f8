/*
 * Tests IniDocument: lookups that ignore case across CRLF line ends and padded blanks, edits that
 * keep comments and order, and parse errors that name their line.
 */
#include "platform/home/ini_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexa::platform {
namespace {

TEST(IniDocument, ReadsSectionsAndEntriesInAnyCase) {
  IniDocument doc =
      IniDocument::Parse("; note\n[Drive S]\r\n Path = /srv/acct \n[locale]\ncodepage=1258\n");
  EXPECT_EQ(doc.Get("drive s", "PATH"), "/srv/acct");
  EXPECT_EQ(doc.Get("LOCALE", "codepage"), "1258");
  EXPECT_FALSE(doc.Get("locale", "shortdate").has_value());
  EXPECT_FALSE(doc.Get("missing", "x").has_value());
}

TEST(IniDocument, EditsKeepCommentsAndOtherEntries) {
  IniDocument doc = IniDocument::Parse("# kept\n[a]\nx = 1\n; inside\ny = 2\n\n[b]\nz = 3\n");
  doc.Set("a", "y", "20");
  doc.Set("a", "w", "4");
  doc.Set("c", "v", "5");
  doc.RemoveSection("b");
  // y is replaced in place, w goes after the last entry of [a] and before the blank line, [c] is
  // appended after a blank line, and [b] leaves with its entry.
  EXPECT_EQ(doc.Format(), "# kept\n[a]\nx = 1\n; inside\ny = 20\nw = 4\n\n[c]\nv = 5\n");
}

TEST(IniDocument, RejectsMalformedLinesNamingThem) {
  for (const char* text : {"[a]\nno equals sign\n", "x = 1\n", "[open\n"}) {
    EXPECT_THROW(IniDocument::Parse(text), std::runtime_error) << text;
  }
  try {
    IniDocument::Parse("[a]\nx = 1\nbad\n");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vexa::platform
