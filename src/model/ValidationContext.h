#pragma once

namespace saver {

class CItemList;
class CUserMessages;

// The measuring that validation needs and the item model cannot do itself (decoding pictures to
// learn their size, rendering texts). It is done above the model, by the pictures code, and only
// the kinds that need it know its interface (image items: CImageMeasurer): the model only
// carries it to them.
class CValidationMeasurer {
 public:
  virtual ~CValidationMeasurer() = default;
};

// What Validate may consult: the list the item stands in (loop ends search it), where messages go,
// and the measuring step (null when the build has none, which fails image validation).
struct ValidationContext {
  const CItemList& items;
  CUserMessages& messages;
  CValidationMeasurer* measurer = nullptr;
};

}  // namespace saver
