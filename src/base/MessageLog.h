#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/UserMessages.h"

namespace saver {

// Keeps, in order and with their kinds, the messages it is given instead of showing them: the
// package tool reports them, a picture measured ahead keeps its own until validation asks for
// it, and tests compare them.
class CMessageLog final : public CUserMessages {
 public:
  struct Entry {
    MessageKind kind;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  void Show(MessageKind kind, std::string_view text) override { entries_.push_back({kind, std::string(text)}); }

  const std::vector<Entry>& Entries() const { return entries_; }
  // The texts of every kind, in order.
  std::vector<std::string> Texts() const;
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  // Passes every message kept, in order, with its kind, to `messages`.
  void ShowAll(CUserMessages& messages) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace saver
