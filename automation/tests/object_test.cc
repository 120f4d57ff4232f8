/*
 * Exercises the object layer through Account, whose ClassBuilder description covers properties,
 * methods with by-reference, optional and parameter-array arguments, raised errors, a default
 * member and an event. The fixture builds one ClassInfo and one Account per test. Calls go by name
 * through Invoke, Call, Get and Put, which find the member in any case, convert arguments to the
 * declared types and write changed by-reference values back. A static counter lets the lifetime
 * tests see when an Account is destroyed. The type library tests check name-derived identifiers,
 * factories, the unload count and records of integer fields.
 */
#include "automation/object.h"

#include <gtest/gtest.h>

#include <set>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/call.h"
#include "automation/compare.h"
#include "automation/conversion.h"
#include "automation/error.h"
#include "automation/type_library.h"

namespace vexa::automation {
namespace {

// A small class that exercises every calling convention.
class Account : public Object {
 public:
  // Counts Accounts constructed minus those destroyed, across all instances, so a test compares it
  // before and after to see a destruction.
  static int alive;
  // Must point at a live Variant before Forget runs; Forget writes through it without a check.
  static Variant* owner;  // the variable that Forget empties

  explicit Account(const ClassInfo& info) : Object(info) { ++alive; }
  ~Account() override { --alive; }

  // Default() follows the Value property, and conversions of an Account go through Value's text,
  // as the default-member test shows.
  static ClassInfo Describe() {
    return ClassBuilder<Account>("Account")
        .Property("Balance", VarType::kCurrency, &Account::GetBalance, &Account::SetBalance)
        .Method("Deposit", VarType::kCurrency, {Param("amount", VarType::kCurrency)},
                &Account::Deposit)
        .Method("Double", VarType::kEmpty, {Param("n", VarType::kI4).ByRef()}, &Account::Double)
        .Method("Peek", VarType::kI4, {Param("n", VarType::kI4).ByRef()},
                [](Account&, std::span<Variant> args) { return args[0]; })
        .Method("Clobber", VarType::kEmpty, {Param("s", VarType::kBstr)},
                [](Account&, std::span<Variant> args) {
                  // This writes only the callee's copy of a by-value parameter; the by-reference
                  // test shows the caller's variable keeping its value.
                  args[0] = u"changed";
                  return Variant();
                })
        .Method("Swap", VarType::kEmpty,
                {Param("a", VarType::kVariant).ByRef(), Param("b", VarType::kVariant).ByRef()},
                [](Account&, std::span<Variant> args) {
                  // Both parameters are by reference, so the swap reaches both caller variables,
                  // even when their types differ.
                  std::swap(args[0], args[1]);
                  return Variant();
                })
        .Method("Sum", VarType::kVariant, {Param("avValues", VarType::kVariant).ParamArray()},
                &Account::Sum)
        .Method(
            "Greet", VarType::kBstr,
            {Param("name", VarType::kBstr), Param("greeting", VarType::kBstr).Optional(u"Hello")},
            [](Account&, std::span<Variant> args) {
              // args[1] is always filled here: when the caller omits it or passes Missing, the
              // default Hello is put in its place.
              return Variant(args[1].AsString() + u", " + args[0].AsString());
            })
        .Method("Fail", VarType::kEmpty, {Param("number", VarType::kI4)},
                [](Account&, std::span<Variant> args) -> Variant { RaiseError(args[0].AsI4()); })
        .Method("FailInComponent", VarType::kEmpty, {},
                [](Account&, std::span<Variant>) -> Variant {
                  // Raises a failure code with its own source and description, which reach the
                  // caller unchanged.
                  RaiseFailure(kFailUnspecified, u"Provider", u"The table is in use");
                })
        .Method("Touch", VarType::kEmpty, {}, &Account::Touch)
        .Method("Forget", VarType::kBstr, {},
                [](Account& self, std::span<Variant>) {
                  *owner = Variant();  // drops the last reference but the call's own
                  // balance_ is read after owner has been emptied, which works only because the
                  // call still holds the object.
                  return Variant(ToString(self.balance_));
                })
        .Property("Value", VarType::kBstr,
                  [](Account& self, std::span<Variant>) { return ToString(self.balance_); })
        .Default()
        .Event("Changed", {Param("Balance", VarType::kCurrency)})
        .Build();
  }

 private:
  Variant GetBalance(std::span<Variant>) { return balance_; }
  Variant SetBalance(std::span<Variant> args) {
    // Put with the text 12.5 stores 125000 scaled units, four decimal places.
    balance_ = args[0].AsCurrency();
    return Variant();
  }
  Variant Deposit(std::span<Variant> args) {
    // Adds in scaled units, so depositing 5 and then 1.5 moves the balance from 0 to 50000 and
    // then to 65000.
    balance_.scaled += args[0].AsCurrency().scaled;
    return balance_;
  }
  Variant Double(std::span<Variant> args) {
    // Writes the doubled value into the argument slot; a by-reference caller sees it only because
    // the value changed.
    args[0] = args[0].AsI4() * 2;
    return Variant();
  }
  Variant Sum(std::span<Variant> args) {
    // The parameter array arrives as one array in args[0] that holds every trailing argument; with
    // none, it is empty.
    const VariantArray& values = args[0].AsArray();
    double sum = 0;
    for (const Variant& v : values.elements) sum += ToR8(v);
    // Returns the lower bound, the element count and the sum so a test can check all three; ToR8
    // converts each element, so 1, 2.5 and "3" give 6.5.
    return Variant::Array({values.lower_bound, static_cast<int32_t>(values.elements.size()), sum});
  }
  Variant Touch(std::span<Variant>) {
    Variant balance = balance_;
    // Sinks receive a span over a local copy, not balance_ itself.
    RaiseEvent(u"Changed", std::span<Variant>(&balance, 1));
    return Variant();
  }

  Currency balance_;
};

int Account::alive = 0;
Variant* Account::owner = nullptr;

class ObjectTest : public ::testing::Test {
 protected:
  // info_ is declared before account_, so it is built first and account_ is made from it.
  ObjectTest() : info_(Account::Describe()), account_(MakeRef<Account>(info_)) {}

  // The error that calling `member` with `args` raises.
  AutomationError FailureOf(std::u16string_view member, std::vector<Variant> args) {
    try {
      // Called as a method with `args` as the argument list, so conversions and by-reference
      // handling apply as they do for any call.
      Invoke(*account_, member, kMethod, args);
    } catch (const AutomationError& error) {
      return error;
    }
    // Records a test failure and returns an empty error so callers can still read its number.
    ADD_FAILURE() << "no error";
    return AutomationError(ErrorInfo{});
  }

  ClassInfo info_;
  Ref<Account> account_;
};

TEST(ClassBuilder, IdentifiersNeverClash) {
  auto none = [](Object&, std::span<Variant>) { return Variant(); };
  // Id(n) gives the member just declared the identifier n; a member that already holds n is moved,
  // and automatic ids skip any id already taken.
  ClassInfo info = ClassBuilder<Object>("Mixed")
                       .Method("First", VarType::kEmpty, {}, none)
                       .Method("Early", VarType::kEmpty, {}, none)
                       .Id(3)
                       .Method("Second", VarType::kEmpty, {}, none)  // skips 3
                       .Method("Third", VarType::kEmpty, {}, none)
                       .Property("Value", VarType::kI4, none, none)
                       .Id(4)  // taken by Third, which moves
                       .Build();
  // A put member shares the identifier of its get, so only the other kinds are counted; five
  // members must give five distinct ids.
  std::set<DispId> ids;
  for (const MemberInfo& member : info.members) {
    if (member.kind != MemberKind::kPropertyPut) ids.insert(member.id);
  }
  EXPECT_EQ(ids.size(), 5u);
  // Name lookup ignores case.
  EXPECT_EQ(info.IdOfName(u"early"), 3);
  EXPECT_EQ(info.IdOfName(u"Value"), 4);
  // Value's put entry is found under the id that Value was moved to.
  EXPECT_EQ(info.Find(4, kPut)->name, "Value");
  EXPECT_NE(info.IdOfName(u"Third"), 4);
}

TEST_F(ObjectTest, MembersAreFoundInAnyCase) {
  // Currency is held in units of 1/10000, so 5 becomes 50000, and adding 1.5 makes 65000.
  EXPECT_EQ(ToCurrency(Call(account_, u"DEPOSIT", {5})).scaled, 50000);
  EXPECT_EQ(ToCurrency(Call(account_, u"deposit", {1.5})).scaled, 65000);
  EXPECT_EQ(account_->GetIdOfName(u"balance"), account_->GetIdOfName(u"BaLaNcE"));
  // An unknown name fails with kErrNoSuchMember.
  EXPECT_EQ(FailureOf(u"Withdraw", {}).Number(), kErrNoSuchMember);
}

TEST_F(ObjectTest, PropertiesGetAndPut) {
  Put(account_, u"Balance", u"12.5");
  EXPECT_EQ(Get(account_, u"balance").AsCurrency().scaled, 125000);
  try {
    Put(account_, u"Value", u"x");  // read-only
    ADD_FAILURE();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Number(), kErrNoSuchMember);
  }
  try {
    std::vector<Variant> none;
    // A put with no value is refused as wrong arguments, which differs from the unknown-member
    // error.
    Invoke(*account_, u"Balance", kPut, none);
    ADD_FAILURE();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Number(), kErrWrongArguments);
  }
}

TEST_F(ObjectTest, ByReferenceArgumentsReachTheCallersVariable) {
  Variant n = 21;
  // Variant::ByRef points the argument at n itself.
  std::vector<Variant> args{Variant::ByRef(n)};
  Invoke(*account_, u"Double", kMethod, args);
  EXPECT_EQ(n.AsI4(), 42);

  Variant by_value = 21;  // passed as a value: the member works on a copy
  Call(account_, u"Double", {by_value});
  EXPECT_EQ(by_value.AsI4(), 21);

  Variant text = u"21";  // converted to the declared type; changed, so written back
  args = {Variant::ByRef(text)};
  Invoke(*account_, u"Double", kMethod, args);
  EXPECT_EQ(text.type(), VarType::kI4);
  EXPECT_EQ(text.AsI4(), 42);

  Variant untouched = u"7";  // converted but not changed: the caller's value stays as it was
  args = {Variant::ByRef(untouched)};
  // Peek returns the converted value, 7, while the caller keeps its text because nothing changed
  // the value.
  EXPECT_EQ(Invoke(*account_, u"Peek", kMethod, args).AsI4(), 7);
  EXPECT_EQ(untouched.AsString(), u"7");

  Variant s = u"mine";  // a by-value parameter never writes back
  args = {Variant::ByRef(s)};
  Invoke(*account_, u"Clobber", kMethod, args);
  EXPECT_EQ(s.AsString(), u"mine");

  Variant a = 1, b = u"two";
  args = {Variant::ByRef(a), Variant::ByRef(b)};
  Invoke(*account_, u"Swap", kMethod, args);
  EXPECT_EQ(a.AsString(), u"two");
  EXPECT_EQ(b.AsI4(), 1);
}

TEST_F(ObjectTest, ParameterArraysArriveAsOneArray) {
  Variant three = u"3";
  // Three loose arguments, one of them by reference, are gathered into the single ParamArray
  // parameter.
  std::vector<Variant> args{1, 2.5, Variant::ByRef(three)};
  const VariantArray result = Invoke(*account_, u"Sum", kMethod, args).AsArray();
  ASSERT_EQ(result.elements.size(), 3u);
  EXPECT_EQ(result.elements[0].AsI4(), 0);  // lower bound
  EXPECT_EQ(result.elements[1].AsI4(), 3);  // count
  EXPECT_EQ(result.elements[2].AsR8(), 6.5);
  // With no arguments the array is empty and its count is 0.
  EXPECT_EQ(Call(account_, u"Sum").AsArray().elements[1].AsI4(), 0);
}

TEST_F(ObjectTest, OptionalArgumentsAndArgumentCounts) {
  EXPECT_EQ(Call(account_, u"Greet", {u"Lan"}).AsString(), u"Hello, Lan");
  // Missing counts as omitted, so the default greeting is used.
  EXPECT_EQ(Call(account_, u"Greet", {u"Lan", Variant::Missing()}).AsString(), u"Hello, Lan");
  EXPECT_EQ(Call(account_, u"Greet", {u"Lan", u"Chao"}).AsString(), u"Chao, Lan");
  // The first parameter has no default, so leaving it out or passing Missing is refused.
  EXPECT_EQ(FailureOf(u"Greet", {}).Number(), kErrArgumentNotOptional);
  EXPECT_EQ(FailureOf(u"Greet", {Variant::Missing()}).Number(), kErrArgumentNotOptional);
  // Three arguments are more than Greet's two parameters.
  EXPECT_EQ(FailureOf(u"Greet", {1, 2, 3}).Number(), kErrWrongArguments);
  EXPECT_EQ(FailureOf(u"Deposit", {u"abc"}).Number(), kErrTypeMismatch);
  EXPECT_EQ(FailureOf(u"Deposit", {Variant::Null()}).Number(), kErrInvalidUseOfNull);
  // 1e300 does not fit in a currency, so the conversion overflows.
  EXPECT_EQ(FailureOf(u"Deposit", {1e300}).Number(), kErrOverflow);
}

TEST_F(ObjectTest, ErrorsReachTheCallerIntactAndTheObjectStaysUsable) {
  // RaiseError with a bare number fills in the standard description and uses the class name as the
  // source.
  AutomationError own = FailureOf(u"Fail", {6});
  EXPECT_EQ(own.Number(), 6);
  EXPECT_EQ(static_cast<uint32_t>(own.code()), 0x800A0006u);
  EXPECT_EQ(own.info().description, u"Overflow");
  EXPECT_EQ(own.info().source, u"Account");
  AutomationError component = FailureOf(u"FailInComponent", {});
  EXPECT_EQ(component.code(), kFailUnspecified);
  EXPECT_EQ(component.info().source, u"Provider");
  EXPECT_EQ(component.info().description, u"The table is in use");
  // The fixture's balance starts at 0, so depositing 1 gives 10000 scaled, which shows the failed
  // calls left the object working.
  EXPECT_EQ(ToCurrency(Call(account_, u"Deposit", {1})).scaled, 10000);
}

TEST_F(ObjectTest, ObjectsConvertThroughTheirDefaultMember) {
  Put(account_, u"Balance", 7);
  Variant object = account_;
  // Conversions ask for Value, the default member, which gives the balance as text.
  EXPECT_EQ(ToString(object), u"7");
  EXPECT_EQ(ToI4(object), 7);
  EXPECT_EQ(Compare(object, 10), CompareResult::kGreater);  // the default value is text
  EXPECT_EQ(Get(account_, u"Value").AsString(), u"7");

  // A class built with no members has no default member, so converting it fails.
  ClassInfo plain = ClassBuilder<Account>("Plain").Build();
  Variant without_default = MakeRef<Account>(plain);
  try {
    ToString(without_default);
    ADD_FAILURE();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Number(), kErrNoSuchMember);
  }
  try {
    // An empty object reference is reported as not set, and its type name is Nothing.
    ToString(Variant(Ref<Dispatch>()));
    ADD_FAILURE();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.Number(), kErrObjectNotSet);
  }
  EXPECT_EQ(object.TypeName(), u"Account");
  EXPECT_EQ(Variant(Ref<Dispatch>()).TypeName(), u"Nothing");
}

TEST_F(ObjectTest, EventsReachEveryConnectedSink) {
  std::vector<std::string> heard;
  auto sink = [&](const std::string& who) {
    return MakeEventSink([&heard, who](std::u16string_view event, std::span<Variant> args) {
      heard.push_back(who + ":" + std::string(event.begin(), event.end()) + ":" +
                      std::to_string(ToI4(args[0])));
    });
  };
  // Its error stays inside event delivery: the sink advised after it still hears the event, and
  // Touch does not throw.
  Ref<Dispatch> failing = MakeEventSink(
      [](std::u16string_view, std::span<Variant>) { RaiseError(kErrDivisionByZero); });
  // Advise returns the cookie that Unadvise needs.
  uint32_t first = account_->Advise(sink("first"));
  account_->Advise(failing);
  account_->Advise(sink("second"));
  Put(account_, u"Balance", 3);
  Call(account_, u"Touch");
  // Sinks are called in the order they were advised.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Changed:3", "second:Changed:3"}));
  account_->Unadvise(first);
  Call(account_, u"Touch");
  EXPECT_EQ(heard.back(), "second:Changed:3");
  EXPECT_EQ(heard.size(), 3u);
  // A cookie that was already released is refused.
  EXPECT_THROW(account_->Unadvise(first), AutomationError);

  // A class declared without events offers no connection point.
  ClassInfo quiet = ClassBuilder<Account>("Quiet").Build();
  Ref<Account> no_events = MakeRef<Account>(quiet);
  try {
    no_events->Advise(sink("x"));
    ADD_FAILURE();
  } catch (const AutomationError& error) {
    EXPECT_EQ(error.code(), kFailNoConnection);
  }
}

TEST_F(ObjectTest, AnObjectLivesExactlyAsLongAsItIsHeld) {
  int before = Account::alive;
  {
    Variant holder = MakeRef<Account>(info_);
    EXPECT_EQ(Account::alive, before + 1);
    // Once holder is emptied, the copy alone keeps the object alive.
    Variant copy = holder;
    holder = Variant();
    EXPECT_EQ(Account::alive, before + 1);
  }
  EXPECT_EQ(Account::alive, before);

  Variant only = MakeRef<Account>(info_);
  Account::owner = &only;
  // A raw pointer holds no reference, so once `only` is emptied the object must last through
  // Forget's body and be destroyed right after.
  Dispatch* raw = only.AsObject().get();
  EXPECT_EQ(raw->Invoke(raw->GetIdOfName(u"Forget"), kMethod, {}).AsString(), u"0");
  EXPECT_TRUE(only.IsEmpty());
  EXPECT_EQ(Account::alive, before);
}

TEST(TypeLibraryTest, NamesIdentifiersAndLiveObjects) {
  TypeLibrary library("VexaDemo", 1, 0);
  // The factory looks the class up in the library, so each object uses the stored entry, which
  // carries the prog_id and clsid, and not the bare result of Describe.
  const ClassInfo& info = library.AddClass(Account::Describe(), [&library] {
    return Ref<Dispatch>(MakeRef<Account>(*library.FindClass("Account")));
  });
  // The prog_id is the project and class names joined by a dot, and the clsid is derived from that
  // name.
  EXPECT_EQ(info.prog_id, "VexaDemo.Account");
  EXPECT_EQ(info.clsid, Guid::FromName("VexaDemo.Account class"));
  EXPECT_EQ(library.FindClass("ACCOUNT"), &info);
  EXPECT_EQ(library.FindClass(info.clsid), &info);
  EXPECT_NE(info.clsid, info.iid);
  EXPECT_EQ(Guid::Parse(info.clsid.ToString()), info.clsid);
  // Text with one digit short in its last group does not parse.
  EXPECT_FALSE(Guid::Parse("{0D43FE01-F093-11CF-8940-00A0C905422}"));
  EXPECT_TRUE(library.CanUnload());
  {
    // A live object from the factory keeps the library from unloading until the object is
    // released.
    Ref<Dispatch> object = library.FactoryOf(info.clsid)->CreateInstance();
    EXPECT_FALSE(library.CanUnload());
    try {
      Call(Variant(object), u"Fail", {94});
    } catch (const AutomationError& error) {
      // An error raised by an object of a library class takes the prog_id as its source, where the
      // fixture's object gave the bare class name.
      EXPECT_EQ(error.info().source, u"VexaDemo.Account");
    }
  }
  EXPECT_TRUE(library.CanUnload());
  // Lock(true) also holds the library until Lock(false) is called.
  library.Lock(true);
  EXPECT_FALSE(library.CanUnload());
  library.Lock(false);
  EXPECT_TRUE(library.CanUnload());
}

TEST(TypeLibraryTest, RecordsOfIntegerFields) {
  TypeLibrary library("VexaDemo", 1, 0);
  library.AddClass(Account::Describe());
  const RecordInfo& record = library.AddRecord("SPAN", {"span_start", "span_end", "span_step"});
  EXPECT_EQ(library.FindRecord("span"), &record);
  EXPECT_EQ(library.FindRecord("Account"), nullptr);
  // Three 32-bit integer fields take 12 bytes; a field's offset is 4 times its index, the field is
  // found in any case, and an unknown field gives -1.
  EXPECT_EQ(record.size(), 12u);
  EXPECT_EQ(record.OffsetOf("SPAN_END"), 4);
  EXPECT_EQ(record.OffsetOf("span_step"), 8);
  EXPECT_EQ(record.OffsetOf("span"), -1);
  EXPECT_EQ(record.guid, Guid::FromName("VexaDemo.SPAN record"));
  TypeLibrary other("VexaOther", 1, 0);
  // The record's guid includes the project name, so the same record name in two libraries gives
  // different guids.
  EXPECT_NE(other.AddRecord("SPAN", {"a"}).guid, record.guid);

  // Names that would make the layout or the library ambiguous are refused.
  EXPECT_THROW(library.AddRecord("Empty", {}), std::invalid_argument);
  // A record name clashes with any record or class name, whatever its case.
  EXPECT_THROW(library.AddRecord("span", {"a"}), std::invalid_argument);
  EXPECT_THROW(library.AddRecord("ACCOUNT", {"a"}), std::invalid_argument);
  // Field names count as repeated when they are equal ignoring case, as with "a" and "A".
  EXPECT_THROW(library.AddRecord("Twice", {"a", "b", "A"}), std::invalid_argument);
  // Records that were refused are not added.
  EXPECT_EQ(library.records().size(), 1u);
}

}  // namespace
}  // namespace vexa::automation
