// PropertyBag: a plain automation object holding named properties, for the objects the
// interpreter makes itself: _SCREEN, _VFP and the exception objects of CATCH TO.
//
// Properties are found by name in any case. A bag made "open" takes any new property on a
// write (as _SCREEN takes Caption, Icon, BackColor); a closed one knows only the properties
// it was given (error 438 for others). A read-only property refuses writes (error 5).
#pragma once

#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "automation/variant.h"

namespace vexa::vfphost {

class PropertyBag : public automation::Dispatch {
 public:
  static automation::Ref<PropertyBag> Make(bool open);

  // Adds or replaces a property.
  void Set(std::u16string_view name, automation::Variant value, bool read_only = false);

  automation::DispId GetIdOfName(std::u16string_view name) override;
  automation::Variant Invoke(automation::DispId member, unsigned kind,
                             std::span<automation::Variant> args) override;

 private:
  explicit PropertyBag(bool open) : open_(open) {}

  struct Property {
    std::u16string name;
    automation::Variant value;
    bool read_only = false;
  };
  int Find(std::u16string_view name) const;

  bool open_;
  std::vector<Property> properties_;
};

}  // namespace vexa::vfphost
