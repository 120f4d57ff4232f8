/*
 * Maps ADO error numbers to their description texts and raises automation errors that carry them.
 * Numbers other than the seven ADO constants fall back to the standard automation description.
 */
#include "ado/ado_errors.h"

#include "automation/error.h"

namespace vexa::ado {

std::u16string AdoErrorDescription(int number) {
  switch (number) {
    case kAdoInvalidArgument:
      return u"Arguments are of the wrong type, are out of acceptable range, or are in conflict "
             u"with one another.";
    case kAdoNoCurrentRecord:
      return u"Either BOF or EOF is True, or the current record has been deleted. Requested "
             u"operation requires a current record.";
    case kAdoItemNotFound:
      return u"Item cannot be found in the collection corresponding to the requested name or "
             u"ordinal.";
    case kAdoObjectClosed:
      return u"Operation is not allowed when the object is closed.";
    case kAdoObjectOpen:
      return u"Operation is not allowed when the object is open.";
    case kAdoProviderNotFound:
      return u"Provider cannot be found. It may not be properly installed.";
    case kAdoInvalidConnection:
      return u"The connection cannot be used to perform this operation. It is either closed or "
             u"invalid in this context.";
    default:
      return automation::StandardDescription(number);
  }
}

// The text always comes from AdoErrorDescription, so a given number raises with the same
// description wherever it is raised.
void RaiseAdoError(int number) {
  automation::RaiseError(number, AdoErrorDescription(number));
}

}  // namespace vexa::ado
