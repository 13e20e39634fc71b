#pragma once
#include <string_view>

namespace saver {

// What a message is to the user, which decides how it is shown.
enum class MessageKind {
  Error,  // a box with the error icon: an item that refuses the package, a media file not made
  Plain,  // a box with no icon: the picture code's refusals and the show's failures, after which
          // the show goes on
  Note,   // no box: what the engine keeps to itself (a picture's damaged data), which the
          // package tool reports
};

// Where messages to the user go. The Win32 shell shows the boxes (CMessageBoxMessages); the
// package tool and tests keep them (CMessageLog). Texts are in the ANSI code page, like every
// package string.
class CUserMessages {
 public:
  virtual ~CUserMessages() = default;
  virtual void Show(MessageKind kind, std::string_view text) = 0;
};

}  // namespace saver
