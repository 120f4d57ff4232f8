// TypeLibrary: the description of a server library: its project name (the type library's
// name and the prefix of every programmatic identifier), its version and its classes in
// order. It gives each class its programmatic identifier "<project>.<class>" and its class,
// interface and library identifiers, derived from the names so that they stay the same from
// build to build and differ between projects.
//
// It also holds the record types the library publishes: records of named 32-bit signed
// integer fields, laid out in order without gaps (the layout of a platform record that a
// member receives). Records are described, not registered: no registry key names them.
//
// It also counts the live objects of its classes and the locks held on it, which decide
// whether the library may be unloaded.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/class_info.h"
#include "automation/guid.h"
#include "automation/variant.h"

namespace vexa::automation {

// What a server library hands out for one class: it makes the objects.
class ClassFactory {
 public:
  // A new object. Throws AutomationError.
  virtual Ref<Dispatch> CreateInstance() const = 0;
  // Keeps the library loaded while locked (counted).
  virtual void LockServer(bool lock) const = 0;
  virtual ~ClassFactory() = default;
};

// A record type: its name, its identifier and its 32-bit signed integer fields in order.
struct RecordInfo {
  std::string name;
  Guid guid;
  std::vector<std::string> fields;
  size_t size() const { return fields.size() * sizeof(int32_t); }  // bytes
  // The byte offset of the field named `field` in any case; -1 when there is none.
  long OffsetOf(std::string_view field) const;
};

class TypeLibrary {
 public:
  using Factory = std::function<Ref<Dispatch>()>;

  TypeLibrary(std::string project, int major_version, int minor_version);
  TypeLibrary(const TypeLibrary&) = delete;
  TypeLibrary& operator=(const TypeLibrary&) = delete;

  // Adds a class; `create` makes a new object of it (none for a class that is not
  // creatable). Returns the stored description, valid as long as the library.
  const ClassInfo& AddClass(ClassInfo info, Factory create = {});

  // Adds a record type of 32-bit signed integer fields. Throws std::invalid_argument for an
  // empty field list, or a repeated name of a type or a field (in any case).
  const RecordInfo& AddRecord(std::string name, std::vector<std::string> fields);

  const std::string& project() const { return project_; }
  int major_version() const { return major_; }
  int minor_version() const { return minor_; }
  std::string version() const;  // "1.0"
  const Guid& libid() const { return libid_; }
  const std::deque<ClassInfo>& classes() const { return classes_; }
  const std::deque<RecordInfo>& records() const { return records_; }

  const ClassInfo* FindClass(std::string_view name) const;  // any case
  const ClassInfo* FindClass(const Guid& clsid) const;
  const RecordInfo* FindRecord(std::string_view name) const;  // any case
  // The factory of a creatable class; null for an unknown or not creatable class.
  const ClassFactory* FactoryOf(const Guid& clsid) const;

  // Live objects and locks: the library can be unloaded when both are 0.
  void ObjectCreated() const { live_objects_.fetch_add(1); }
  void ObjectDestroyed() const { live_objects_.fetch_sub(1); }
  void Lock(bool lock) const { locks_.fetch_add(lock ? 1 : -1); }
  bool CanUnload() const { return live_objects_.load() == 0 && locks_.load() == 0; }
  long live_objects() const { return live_objects_.load(); }

 private:
  std::string project_;
  int major_, minor_;
  Guid libid_;
  std::deque<ClassInfo> classes_;
  std::deque<RecordInfo> records_;
  std::deque<std::unique_ptr<ClassFactory>> factories_;  // parallel to classes_
  mutable std::atomic<long> live_objects_{0};
  mutable std::atomic<long> locks_{0};
};

}  // namespace vexa::automation
