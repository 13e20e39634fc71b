#pragma once
#include "base/UserMessages.h"

namespace saver::win {

// Shows errors and plain messages in message boxes with an OK button, owned by no window: an
// error with the error icon and an empty caption, a plain message without icon under the
// system's own caption ("Error"). Notes go to the debug output (OutputDebugString), never to a
// box: no cost when nobody listens, and a debugger or a debug-output viewer sees why a picture
// was refused. Holds nothing, so any thread may show through it.
class CMessageBoxMessages final : public CUserMessages {
 public:
  void Show(MessageKind kind, std::string_view text) override;
};

}  // namespace saver::win
