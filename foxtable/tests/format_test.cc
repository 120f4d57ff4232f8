// Tables crafted byte by byte from the published file format (dBase III, FoxPro 2.x and
// Visual FoxPro headers, null flags, varchar lengths, memo files), read and written here.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "foxtable/database.h"
#include "platform/testing/temp_folder.h"

namespace vexa::foxtable {
namespace {

// One field descriptor for CraftHeader; `flags`, `autoinc_next` and `autoinc_step` go into
// descriptor bytes 18, 19 to 22 and 23 as given, so a test sets nullable, varchar-length or
// autoincrement bits by number.
struct CraftedField {
  std::string name;
  char type;
  int length;
  int decimals = 0;
  uint8_t flags = 0;
  uint32_t autoinc_next = 0;
  uint8_t autoinc_step = 0;
};

// Le16 and Le32 give the low byte first, as the table header stores numbers; Be32 gives the high
// byte first, as the memo file headers and block headers built below do.
std::string Le16(int v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string Le32(uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
std::string Be32(uint32_t v) {
  return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// A header as the format describes it. `vfp` adds the 263-byte backlink and fills in the
// field offsets, as Visual FoxPro does; other writers leave the offsets 0.
std::string CraftHeader(uint8_t version, const std::vector<CraftedField>& fields, uint32_t count,
                        uint8_t mark, uint8_t table_flags, bool vfp) {
  // Starts at 1 for the deletion-flag byte in front of every record, so two fields of lengths 10
  // and 8 make a record length of 19.
  int record_length = 1;
  for (const CraftedField& f : fields) record_length += f.length;
  // 32 bytes of table header, 32 per descriptor, one 0x0D terminator, and the 263-byte backlink
  // only for Visual FoxPro: three fields give 32 + 96 + 1 + 263 = 392.
  int header_length = 32 + 32 * int(fields.size()) + 1 + (vfp ? 263 : 0);
  std::string h;
  h += char(version);
  // Three date bytes after the version byte, then the count at bytes 4 to 7 and the header and
  // record lengths at bytes 8 to 11.
  h += std::string{char(26), 12, 9};
  h += Le32(count) + Le16(header_length) + Le16(record_length);
  h += std::string(16, '\0');
  // Byte 28 holds the table flags and byte 29 the code page mark that CodePageOfMark maps to a
  // code page.
  h += char(table_flags);
  h += char(mark);
  h += std::string(2, '\0');
  // Offsets count from 1 because byte 0 of a record is the deletion flag; they are written only
  // when `vfp` is set.
  int offset = 1;
  for (const CraftedField& f : fields) {
    std::string d(32, '\0');
    std::memcpy(&d[0], f.name.data(), f.name.size());
    d[11] = f.type;
    if (vfp) d.replace(12, 4, Le32(offset));
    d[16] = char(f.length);
    d[17] = char(f.decimals);
    d[18] = char(f.flags);
    d.replace(19, 4, Le32(f.autoinc_next));
    d[23] = char(f.autoinc_step);
    h += d;
    offset += f.length;
  }
  h += '\x0D';
  if (vfp) h += std::string(263, '\0');
  return h;
}

// REQUIRES: `s` is no longer than `n`.
std::string Pad(const std::string& s, size_t n, char fill = ' ') {
  return s + std::string(n - s.size(), fill);
}

// Shows a null as "<null>" so a null and an empty text compare differently in EXPECT_EQ.
std::string Text(const Value& v) {
  return v.is_null() ? "<null>" : v.ToUtf8();
}

class FormatTest : public ::testing::Test {
 protected:
  // Every call opens a fresh Database over the same folder, so it reads the files as they are on
  // disk right then.
  Database Db(int ansi = 1252) { return Database(folder_.path(), ansi); }
  testing::TempFolder folder_;
};

TEST_F(FormatTest, ReadsADbaseIIITableWithoutOffsets) {
  // As shapelib writes it: no offsets, a 1995 date, the dBase ANSI mark 0x57.
  std::vector<CraftedField> fields = {
      {"NAME", 'C', 10}, {"QTY", 'N', 8, 2}, {"BORN", 'D', 8}, {"OK", 'L', 1}};
  // Record length 1 + 10 + 8 + 8 + 1 = 28; the second record starts with '*' and is deleted, so
  // the select below sees two rows out of three.
  std::string file = CraftHeader(0x03, fields, 3, 0x57, 0, false);
  file += " " + Pad("Alice", 10) + "   12.50" + "19991231" + "T";
  file += "*" + Pad("Gone", 10) + "    1.00" + "        " + "F";
  file += " " + Pad("Caf\xE9", 10) + "        " + "        " + "?";
  file += '\x1A';
  folder_.WriteFile("PEOPLE.DBF", file);
  Result r = Db().Execute("select * from people");
  ASSERT_EQ(r.rows.size(), 2u);
  ASSERT_EQ(r.columns.size(), 4u);
  EXPECT_EQ(r.columns[1].name, "qty");
  EXPECT_EQ(r.columns[1].decimals, 2);
  EXPECT_EQ(Text(r.rows[0][0]), "Alice     ");
  EXPECT_EQ(r.rows[0][1].number(), 12.5);
  EXPECT_EQ(r.rows[0][2].julian_day(), JulianDay(1999, 12, 31));
  EXPECT_TRUE(r.rows[0][3].logical());
  EXPECT_EQ(Text(r.rows[1][0]), "Caf\xC3\xA9      ");
  EXPECT_EQ(r.rows[1][1].number(), 0);      // a blank number reads as 0
  EXPECT_EQ(r.rows[1][2].julian_day(), 0);  // the empty date
  EXPECT_TRUE(r.rows[1][3].is_null());      // '?' is not set

  // Appending keeps the dBase III layout and moves the end-of-file mark.
  Db().Execute("insert into people values ('Bob', 3, ?, .F.)",
               {Value::Date(JulianDay(2026, 1, 2))});
  std::string after = testing::ReadFile(folder_.path() + "/PEOPLE.DBF");
  // One record of 28 bytes is added: it overwrites the old 0x1A mark and a new mark follows it, so
  // the substr below starts where the old mark stood.
  ASSERT_EQ(after.size(), file.size() + 28);
  EXPECT_EQ(after.substr(file.size() - 1), " " + Pad("Bob", 10) + "    3.00" + "20260102F\x1A");
  EXPECT_EQ(after[4], 4);  // count
}

TEST_F(FormatTest, VarcharLengthsAndNullFlagsMatchVisualFoxPro) {
  // CNAME V(100) NOT NULL and CLASTNAME V(100) NULL: bit 0 is CNAME's length bit, bit 1
  // CLASTNAME's length bit and bit 2 its null bit.
  std::vector<CraftedField> fields = {
      {"CNAME", 'V', 100}, {"CLASTNAME", 'V', 100, 0, 0x02}, {"_NullFlags", '0', 1, 0, 0x05}};
  // A varchar shorter than 100 is padded to 99 bytes and its length goes into the last byte; a
  // full 100-byte value carries no length byte and its length bit stays clear.
  auto varchar = [](const std::string& s) {
    return s.size() == 100 ? s : Pad(s, 99) + char(s.size());
  };
  std::string file = CraftHeader(0x32, fields, 3, 0x03, 0, true);
  // Flags 0x07 set CNAME's length bit and both of CLASTNAME's bits, so CLASTNAME is null; Marvin's
  // 0x03 has both length bits; Derps' 0x02 lacks CNAME's because 'A' times 100 fills it.
  std::string monk = " " + varchar("Monk") + Pad("", 99) + '\0' + '\x07';
  std::string marvin = " " + varchar("Marvin") + varchar("My name is Marv") + '\x03';
  std::string derps = " " + std::string(100, 'A') + varchar("Derps") + '\x02';
  folder_.WriteFile("names.dbf", file + monk + marvin + derps + "\x1A");
  Result r = Db().Execute("select cname, clastname from names");
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(Text(r.rows[0][0]), "Monk");
  EXPECT_TRUE(r.rows[0][1].is_null());
  EXPECT_EQ(Text(r.rows[1][1]), "My name is Marv");
  EXPECT_EQ(Text(r.rows[2][0]), std::string(100, 'A'));
  EXPECT_EQ(Text(r.rows[2][1]), "Derps");

  // The engine writes the same records for the same values.
  Database db = Db();
  db.Execute("create table mine free (cname V(100), clastname V(100) NULL)");
  db.Execute("insert into mine values ('Monk', NULL)");
  db.Execute("insert into mine values ('Marvin', 'My name is Marv')");
  db.Execute("insert into mine values (?, 'Derps')", {Value::Utf8(std::string(100, 'A'))});
  std::string mine = testing::ReadFile(folder_.path() + "/mine.dbf");
  std::string header = mine.substr(0, 32 + 3 * 32 + 1 + 263);
  EXPECT_EQ(header[0], '\x32');
  // Compares only the descriptors, so the date bytes and other header fields may differ from the
  // crafted header.
  EXPECT_EQ(header.substr(32, 32 * 3), file.substr(32, 32 * 3));  // same descriptors
  EXPECT_EQ(mine.substr(header.size()), monk + marvin + derps + "\x1A");
}

TEST_F(FormatTest, VisualFoxProFixedTypesMemoAndAutoincrement) {
  // ID's autoincrement starts at 78 with step 1; NOTES and QTY are nullable and take null bits 0
  // and 1 in _NullFlags, so the record's 0x02 makes QTY null while NOTES points to memo block 8.
  std::vector<CraftedField> fields = {{"ID", 'I', 4, 0, 0x0C, 78, 1}, {"STAMP", 'T', 8, 0, 0x04},
                                      {"PRICE", 'Y', 8, 4, 0x04},     {"RATE", 'B', 8, 2},
                                      {"NOTES", 'M', 4, 0, 0x02},     {"QTY", 'I', 4, 0, 0x06},
                                      {"_NullFlags", '0', 1, 0, 0x05}};
  // Table flag 0x02 makes the engine look for the memo file, found here as GOODS.FPT next to
  // Goods.DBF despite the different case.
  std::string file = CraftHeader(0x31, fields, 1, 0x03, 0x02, true);
  double rate = -2.75;
  std::string rate_bytes(8, '\0');
  std::memcpy(&rate_bytes[0], &rate, 8);
  std::string record = " " + Le32(77) + Le32(2451545) + Le32(48938999) + Le32(180000) + Le32(0) +
                       rate_bytes + Le32(8) + Le32(0) + '\x02';
  folder_.WriteFile("Goods.DBF", file + record + "\x1A");
  std::string memo(512, '\0');
  // Memo header: next free block 10 at bytes 0 to 3, block size 64 in bytes 6 and 7; block 8
  // starts at 8 * 64 = 512, right after the header, and holds type 1, length 11, then the text.
  memo.replace(0, 4, Be32(10));
  memo[7] = 64;
  std::string block = Be32(1) + Be32(11) + "hello memo!";
  memo += Pad(block, 64, '\0') + Pad(Be32(1) + Be32(3) + "two", 64, '\0');
  folder_.WriteFile("GOODS.FPT", memo);

  Database db = Db();
  Result r = db.Execute("select * from goods");
  ASSERT_EQ(r.rows.size(), 1u);
  const auto& row = r.rows[0];
  EXPECT_EQ(row[0].integer(), 77);
  EXPECT_EQ(row[1].kind(), ValueKind::kDateTime);
  EXPECT_EQ(row[1].julian_day(), 2451545);
  // 48938999 ms reads as 48939000, rounded to the whole second.
  EXPECT_EQ(row[1].milliseconds(), 48939000);  // 13:35:38.999 is 13:35:39
  EXPECT_EQ(row[2].currency(), 180000);
  EXPECT_EQ(row[3].number(), -2.75);
  EXPECT_EQ(Text(row[4]), "hello memo!");
  EXPECT_TRUE(row[5].is_null());
  EXPECT_EQ(r.columns[5].nullable, true);

  // ID is left out, so it takes the header's next value 78 and the header then stores 79; the new
  // memo goes to block 10 and the free block moves to 11.
  db.Execute("insert into goods (price, notes, qty, stamp) values (?, 'new memo', 5, ?)",
             {Value::Currency(12345), Value::DateTime(2461384, 3723000)});
  r = db.Execute("select id, notes, qty, price, stamp from goods where id = 78");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(Text(r.rows[0][1]), "new memo");
  EXPECT_EQ(r.rows[0][2].integer(), 5);
  EXPECT_EQ(r.rows[0][3].currency(), 12345);
  EXPECT_EQ(r.rows[0][4].milliseconds(), 3723000);
  std::string after = testing::ReadFile(folder_.path() + "/Goods.DBF");
  EXPECT_EQ(after.substr(32 + 19, 4), Le32(79));  // the next autoincrement value
  EXPECT_EQ(after[4], 2);
  std::string memo_after = testing::ReadFile(folder_.path() + "/GOODS.FPT");
  EXPECT_EQ(memo_after.substr(0, 4), Be32(11));
  EXPECT_EQ(memo_after.substr(10 * 64, 16), Be32(1) + Be32(8) + "new memo");
  // Writing ID directly, by insert or update, must throw, since it is an autoincrement field.
  EXPECT_THROW(db.Execute("insert into goods (id) values (1)"), Error);
  EXPECT_THROW(db.Execute("update goods set id = 1"), Error);

  // A changed memo gets a new block; the old value stays readable until then.
  db.Execute("update goods set notes = 'changed' where id = 77");
  EXPECT_EQ(Text(db.Execute("select notes from goods where id = 77").rows[0][0]), "changed");
}

TEST_F(FormatTest, FoxPro2MemoPointersAreDecimalText) {
  std::vector<CraftedField> fields = {{"K", 'C', 2}, {"BODY", 'M', 10}};
  std::string file = CraftHeader(0xF5, fields, 2, 0x03, 0, false);
  // FoxPro 2.x memo pointers are ten ASCII digits; record 'a' points to block 8 and 'b' has a
  // blank pointer, which reads as an empty text.
  file += " a " + std::string("         8") + " b " + std::string(10, ' ') + "\x1A";
  folder_.WriteFile("old.dbf", file);
  std::string memo(512, '\0');
  memo.replace(0, 4, Be32(9));
  memo[7] = 64;
  memo += Pad(Be32(1) + Be32(9) + "FoxPro 2!", 64, '\0');
  folder_.WriteFile("OLD.fpt", memo);
  Database db = Db();
  Result r = db.Execute("select body from old order by k");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(Text(r.rows[0][0]), "FoxPro 2!");
  EXPECT_EQ(Text(r.rows[1][0]), "");
  db.Execute("update old set body = 'new' where k = 'b'");
  std::string after = testing::ReadFile(folder_.path() + "/old.dbf");
  // The update stores 'new' in block 9, the memo header's next free block; the last record's BODY
  // field ends right before the 0x1A mark.
  EXPECT_EQ(after.substr(after.size() - 11, 10), "         9");
  EXPECT_EQ(Text(db.Execute("select body from old where k = 'b'").rows[0][0]), "new");
}

TEST_F(FormatTest, DbaseIIIMemosLiveInADbtFile) {
  std::vector<CraftedField> fields = {{"K", 'C', 1}, {"BODY", 'M', 10}};
  // dBase III memos: the .DBT header holds the next free block little-endian, blocks are 512
  // bytes, and text ends at two 0x1A bytes; block 1 starts at byte 512.
  folder_.WriteFile("notes.dbf",
                    CraftHeader(0x83, fields, 1, 0, 0, false) + " a" + "         1" + "\x1A");
  std::string dbt(512, '\0');
  dbt.replace(0, 4, Le32(2));
  dbt += Pad("dBase memo\x1A\x1A", 512, '\0');
  std::string dbt_path = folder_.WriteFile("Notes.DBT", dbt);
  Database db = Db();
  EXPECT_EQ(Text(db.Execute("select body from notes").rows[0][0]), "dBase memo");
  db.Execute("insert into notes values ('b', 'second')");
  EXPECT_EQ(Text(db.Execute("select body from notes where k = 'b'").rows[0][0]), "second");
  std::string after = testing::ReadFile(dbt_path);
  // The insert wrote 'second' at block 2, byte 1024, moved the next free block to 3, and grew the
  // file to 3 * 512 = 1536 bytes.
  EXPECT_EQ(after.substr(0, 4), Le32(3));
  EXPECT_EQ(after.substr(1024, 8), "second\x1A\x1A");
  EXPECT_EQ(after.size(), 1536u);
}

TEST_F(FormatTest, CodePageMarkDecidesTheTextsCodePage) {
  std::vector<CraftedField> fields = {{"C", 'C', 2}};
  // Mark 0xC9 selects code page 1251, so bytes C0 E1 decode to Аб; mark 0x7D maps to no code page
  // and must give kUnsupported.
  folder_.WriteFile("cyr.dbf", CraftHeader(0x30, fields, 1, 0xC9, 0, true) + " \xC0\xE1\x1A");
  folder_.WriteFile("unk.dbf", CraftHeader(0x30, fields, 0, 0x7D, 0, true) + "\x1A");
  Result r = Db().Execute("select c from cyr");
  EXPECT_EQ(Text(r.rows[0][0]), "\xD0\x90\xD0\xB1");  // Аб
  // The UTF-8 literal in the statement is matched against the 1251 bytes.
  EXPECT_EQ(Db().Execute("select c from cyr where c = 'Аб'").rows.size(), 1u);
  try {
    Db().Execute("select c from unk");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.code(), ErrorCode::kUnsupported);
  }
}

TEST_F(FormatTest, StructuralIndexMakesATableReadOnly) {
  std::vector<CraftedField> fields = {{"C", 'C', 2}};
  // Table flag 0x01 marks a structural index: reads go on, every write throws kIndexedTable naming
  // .cdx, and the file stays byte for byte as crafted.
  std::string file = CraftHeader(0x30, fields, 1, 0x03, 0x01, true) + " ab\x1A";
  std::string path = folder_.WriteFile("indexed.dbf", file);
  Database db = Db();
  EXPECT_EQ(db.Execute("select c from indexed").rows.size(), 1u);
  for (const char* sql :
       {"insert into indexed values ('x')", "update indexed set c = 'x'", "delete from indexed"}) {
    SCOPED_TRACE(sql);
    try {
      db.Execute(sql);
      ADD_FAILURE();
    } catch (const Error& e) {
      EXPECT_EQ(e.code(), ErrorCode::kIndexedTable);
      EXPECT_NE(std::string(e.what()).find(".cdx"), std::string::npos);
    }
  }
  EXPECT_EQ(testing::ReadFile(path), file);
}

TEST_F(FormatTest, CountAndFileLengthDisagreeing) {
  std::vector<CraftedField> fields = {{"C", 'C', 2}};
  std::string header = CraftHeader(0x30, fields, 2, 0x03, 0, true);
  // The header claims two records, the file holds one and a half.
  folder_.WriteFile("short.dbf", header + " ab x");
  EXPECT_EQ(Db().Execute("select c from short").rows.size(), 1u);
  // One record counted, a second one written by an append that died before its header.
  std::string path = folder_.WriteFile(
      "extra.dbf", header.substr(0, 4) + Le32(1) + header.substr(8) + " ab cd\x1A");
  EXPECT_EQ(Db().Execute("select c from extra").rows.size(), 1u);
  Db().Execute("insert into extra values ('ef')");
  std::string after = testing::ReadFile(path);
  EXPECT_EQ(after.substr(header.size()), " ab ef\x1A");
  EXPECT_EQ(after[4], 2);
}

TEST_F(FormatTest, DamagedFilesGiveErrorsNotCrashes) {
  std::vector<CraftedField> fields = {{"C", 'C', 4}, {"N", 'N', 5}, {"M", 'M', 4}};
  // Record length 1 + 4 + 5 + 4 = 14 and header length 392; descriptor bytes of the first field
  // lie at 32 + 11 (type) and 32 + 16 (length), and the terminator at 32 + 96.
  std::string good =
      CraftHeader(0x30, fields, 1, 0x03, 0x02, true) + " abcd   12" + Le32(99) + "\x1A";
  folder_.WriteFile("t.fpt", [] {
    std::string m(512, '\0');
    m.replace(0, 4, Be32(8));
    m[7] = 64;
    return m;
  }());
  struct Mutation {
    const char* what;
    size_t at;
    std::string bytes;
  } mutations[] = {
      {"version", 0, "\x02"},
      {"header length too small", 8, Le16(20)},
      {"header length past the end", 8, Le16(60000)},
      {"record length too small", 10, Le16(3)},
      {"field length", 32 + 16, "\x00"},
      {"field type", 32 + 11, "Z"},
      {"no terminator", 32 + 96, "X"},
      {"memo block past the end", 32 + 97 + 263 + 10, Le32(99)},
      {"count huge", 4, Le32(0xFFFFFFFF)},
  };
  // Each mutation is applied to a copy of `good`; the table may read at most its one record or
  // throw kCorruptTable or kUnsupported, and any other exception fails the test.
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.what);
    std::string bad = good;
    bad.replace(m.at, m.bytes.size(), m.bytes);
    folder_.WriteFile("t.dbf", bad);
    try {
      Result r = Db().Execute("select * from t");
      EXPECT_LE(r.rows.size(), 1u);
    } catch (const Error& e) {
      EXPECT_TRUE(e.code() == ErrorCode::kCorruptTable || e.code() == ErrorCode::kUnsupported)
          << e.what();
    }
  }
  folder_.WriteFile("t.dbf", "\x30\x01");
  EXPECT_THROW(Db().Execute("select * from t"), Error);
}

TEST_F(FormatTest, RandomlyDamagedTablesAndStatementsNeverCrash) {
  Database db = Db();
  db.Execute("create table t free (c C(5), v V(6) NULL, n N(6,2), i I NULL, d D, m M NULL)");
  db.Execute("insert into t values ('ab', 'xyz', 1.5, 2, ?, 'memo one')",
             {Value::Date(JulianDay(2026, 1, 1))});
  db.Execute("insert into t values ('cd', NULL, -3, NULL, ?, NULL)", {Value::Date(0)});
  const std::string dbf = testing::ReadFile(folder_.path() + "/t.dbf");
  const std::string fpt = testing::ReadFile(folder_.path() + "/t.fpt");
  std::mt19937 random(20261211);
  // The fixed seed makes every round repeatable; each round overwrites four random bytes, picking
  // the memo file one time in three, and one round in four also cuts the table to a random length.
  for (int round = 0; round < 400; ++round) {
    std::string bad_dbf = dbf, bad_fpt = fpt;
    for (int k = 0; k < 4; ++k) {
      std::string& target = random() % 3 == 0 ? bad_fpt : bad_dbf;
      target[random() % target.size()] = char(random() % 256);
    }
    if (random() % 4 == 0) bad_dbf.resize(random() % bad_dbf.size());
    folder_.WriteFile("t.dbf", bad_dbf);
    folder_.WriteFile("t.fpt", bad_fpt);
    // Only Error may come out of the two statements; anything else, or a crash, fails the test.
    try {
      db.Execute("select * from t where c <> 'zz' order by n, c");
      db.Execute("update t set n = n + 1, m = 'new memo' where i = 2 or v = 'xyz'");
    } catch (const Error&) {
      // A clear error is a fine answer to a damaged file.
    }
  }
  // Each of these statements is incomplete or malformed and must throw Error rather than run.
  const char* statements[] = {"select",
                              "select * from",
                              "select ((((c from t",
                              "update t set",
                              "insert into t values (",
                              "create table x free (a C(",
                              "select c from t where c = 'a' and",
                              "select c from t order by",
                              "delete from t where ?",
                              "select 'unclosed from t"};
  for (const char* sql : statements) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(db.Execute(sql), Error);
  }
}

}  // namespace
}  // namespace vexa::foxtable
