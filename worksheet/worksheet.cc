/*
 * Worksheet owns a CellGrid and exposes it to the automation layer through one Cells property.
 * That property returns a Range over the whole grid. The class description is built once and
 * shared by every instance.
 */
#include "worksheet/worksheet.h"

#include "worksheet/dispids.h"
#include "worksheet/range.h"

namespace vexa::worksheet {

using automation::Ref;
using automation::Variant;
using automation::VarType;

Worksheet::Worksheet(const automation::ClassInfo& info, CellGrid cells)
    : Object(info), cells_(std::move(cells)) {}

Ref<Worksheet> Worksheet::Create(CellGrid cells) {
  return Ref<Worksheet>(new Worksheet(Info(), std::move(cells)));
}

const automation::ClassInfo& Worksheet::Info() {
  // A function-local static is built on the first call only, and C++ makes that initialization
  // thread-safe.
  static const automation::ClassInfo info = Describe();
  return info;
}

automation::ClassInfo Worksheet::Describe() {
  return automation::ClassBuilder<Worksheet>("Worksheet")
      .Property("Cells", VarType::kDispatch,
                [](Worksheet& self, std::span<Variant>) {
                  // The Range spans from A1 to the sheet's last row and column; the property's
                  // arguments are ignored.
                  return Variant(Range::Create(Ref<Worksheet>(&self),
                                               CellRect{{1, 1}, {kMaxRow, kMaxColumn}}));
                })
      .Id(kDispIdCells)
      .NotCreatable()
      .Build();
}

}  // namespace vexa::worksheet
