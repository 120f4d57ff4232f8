// Registry: the runtime library's class for creating, testing, reading and deleting registry
// keys and values. Every method opens the key it needs, does one thing and closes it again.
// Registry failures are never raised: they show only in the results. Text passes through the
// ANSI code page.
#pragma once

#include <cstdint>

#include "runtime/library/edition.h"
#include "automation/object.h"

namespace vexa::runtime {

class Registry : public automation::Object {
 public:
  static automation::ClassInfo Describe(const Edition& edition);
  explicit Registry(const automation::ClassInfo& info);

  // The members, by their names in the interface.
  bool regDoes_Key_Exist(int32_t root, const std::u16string& path);
  automation::Variant regQuery_A_Key(int32_t root, const std::u16string& path,
                                     const std::u16string& value_name);
  void regCreate_Key_Value(int32_t root, const std::u16string& path,
                           const std::u16string& value_name, const automation::Variant& data);
  void regCreate_A_Key(int32_t root, const std::u16string& path);
  void regDelete_Sub_Key(int32_t root, const std::u16string& path,
                         const std::u16string& value_name);
  bool regDelete_A_Key(int32_t root, const std::u16string& path, const std::u16string& key_name);
  void Main();
  void showform();

 private:
  // HKEY_CLASSES_ROOT to HKEY_DYN_DATA, as the seven root-key properties hold them.
  int32_t roots_[7];
};

}  // namespace vexa::runtime
