/*
 * Reads out the kept entries: Texts gathers only the texts into a presized vector, and ShowAll
 * replays each entry onto another sink.
 */
#include "base/MessageLog.h"

namespace saver {

std::vector<std::string> CMessageLog::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(entries_.size());
  for (const Entry& entry : entries_) texts.push_back(entry.text);
  return texts;
}

void CMessageLog::ShowAll(CUserMessages& messages) const {
  for (const Entry& entry : entries_) messages.Show(entry.kind, entry.text);
}

}  // namespace saver
