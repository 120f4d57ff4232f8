/*
 * Builds a library of classes and records whose identifiers come from names: Guid::FromName is
 * given the project name joined with a class, interface, event interface or record name and a kind
 * word. Classes and their factories sit in two vectors kept at the same index, which FactoryOf
 * relies on; a class added without a creation function gets a null factory and is marked not
 * creatable. Lookups by name ignore case and return the first match. LibraryFactory passes
 * instance creation to the stored callable and passes server locks to the library.
 */
#include "automation/type_library.h"

#include <stdexcept>

#include "automation/error.h"
#include "platform/text/ascii.h"

namespace vexa::automation {
namespace {

class LibraryFactory : public ClassFactory {
 public:
  LibraryFactory(const TypeLibrary& library, TypeLibrary::Factory create)
      : library_(library), create_(std::move(create)) {}

  Ref<Dispatch> CreateInstance() const override { return create_(); }
  void LockServer(bool lock) const override { library_.Lock(lock); }

 private:
  const TypeLibrary& library_;
  TypeLibrary::Factory create_;
};

}  // namespace

TypeLibrary::TypeLibrary(std::string project, int major_version, int minor_version)
    : project_(std::move(project)),
      major_(major_version),
      minor_(minor_version),
      libid_(Guid::FromName(project_ + " type library " + version())) {}

std::string TypeLibrary::version() const {
  return std::to_string(major_) + "." + std::to_string(minor_);
}

const ClassInfo& TypeLibrary::AddClass(ClassInfo info, Factory create) {
  info.library = this;
  info.prog_id = project_ + "." + info.name;
  info.clsid = Guid::FromName(info.prog_id + " class");
  info.iid = Guid::FromName(project_ + "." + info.interface_name + " interface");
  if (!info.event_interface.empty()) {
    info.events_iid = Guid::FromName(project_ + "." + info.event_interface + " interface");
  }
  // A class with no creation function cannot be made by clients, and it gets a null factory below.
  if (!create) info.creatable = false;
  classes_.push_back(std::move(info));
  // factories_ gets one entry for every class, even a null one, so its indexes stay aligned with
  // classes_.
  factories_.push_back(classes_.back().creatable
                           ? std::make_unique<LibraryFactory>(*this, std::move(create))
                           : nullptr);
  return classes_.back();
}

long RecordInfo::OffsetOf(std::string_view field) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    // Each field takes 4 bytes, so the third field is at 8; the first match ignoring case wins.
    if (platform::EqualsIgnoreCase(fields[i], field)) return static_cast<long>(i * sizeof(int32_t));
  }
  return -1;
}

const RecordInfo& TypeLibrary::AddRecord(std::string name, std::vector<std::string> fields) {
  if (fields.empty()) throw std::invalid_argument("record " + name + " has no fields");
  // Both classes and records are checked so that a name, in any case, means only one type.
  if (FindClass(name) != nullptr || FindRecord(name) != nullptr) {
    throw std::invalid_argument("type " + name + " is already in the library");
  }
  RecordInfo record{std::move(name), {}, std::move(fields)};
  for (size_t i = 0; i < record.fields.size(); ++i) {
    // OffsetOf returns the first match, so a field equal to an earlier one ignoring case reports a
    // smaller offset: for a, b, A the third field gives 0 instead of 8.
    if (record.OffsetOf(record.fields[i]) != static_cast<long>(i * sizeof(int32_t))) {
      throw std::invalid_argument("record " + record.name + " repeats " + record.fields[i]);
    }
  }
  // Every check runs before this point, so a refused record leaves records_ unchanged.
  record.guid = Guid::FromName(project_ + "." + record.name + " record");
  records_.push_back(std::move(record));
  return records_.back();
}

const RecordInfo* TypeLibrary::FindRecord(std::string_view name) const {
  for (const RecordInfo& record : records_) {
    if (platform::EqualsIgnoreCase(record.name, name)) return &record;
  }
  return nullptr;
}

const ClassInfo* TypeLibrary::FindClass(std::string_view name) const {
  for (const ClassInfo& info : classes_) {
    if (platform::EqualsIgnoreCase(info.name, name)) return &info;
  }
  return nullptr;
}

const ClassInfo* TypeLibrary::FindClass(const Guid& clsid) const {
  for (const ClassInfo& info : classes_) {
    if (info.clsid == clsid) return &info;
  }
  return nullptr;
}

const ClassFactory* TypeLibrary::FactoryOf(const Guid& clsid) const {
  for (size_t i = 0; i < classes_.size(); ++i) {
    // Same index as classes_; the result is null for a class added without a creation function.
    if (classes_[i].clsid == clsid) return factories_[i].get();
  }
  return nullptr;
}

}  // namespace vexa::automation
