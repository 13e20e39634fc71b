/*
 * Tests CMessageLog when it is fed through the CUserMessages interface. The log must keep each
 * message with its kind, in order, even when the same text comes under two kinds. ShowAll must
 * pass every entry on to another log and leave its own entries in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageLog.h"

namespace saver {
namespace {

// One message of each kind, shown through the interface the code under test sees.
const std::vector<CMessageLog::Entry> kOneOfEachKind = {
    {MessageKind::Error, "You have to choose the image."},
    {MessageKind::Plain, "Image conversion failed, skipping this image"},
    {MessageKind::Note, "PNG decoder: unexpected end of file"},
    {MessageKind::Plain, "You have to choose the image."},  // the same text as another kind
};

// Takes the base interface so that the log is used as the code under test would use it.
void ShowAllThrough(CUserMessages& messages) {
  for (const CMessageLog::Entry& entry : kOneOfEachKind) messages.Show(entry.kind, entry.text);
}

TEST(MessageLog, EachKindIsKeptWithItsKindInOrder) {
  CMessageLog log;
  ShowAllThrough(log);
  ASSERT_EQ(log.Entries().size(), kOneOfEachKind.size());
  for (std::size_t i = 0; i < kOneOfEachKind.size(); ++i) {
    EXPECT_EQ(log.Entries()[i].kind, kOneOfEachKind[i].kind) << i;
    EXPECT_EQ(log.Entries()[i].text, kOneOfEachKind[i].text) << i;
  }
  // Texts gives the bare texts in the same order and keeps repeated texts.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{kOneOfEachKind[0].text, kOneOfEachKind[1].text,
                                                   kOneOfEachKind[2].text, kOneOfEachKind[3].text}));
}

TEST(MessageLog, ShowAllPassesEachMessageOnWithItsKind) {
  CMessageLog kept;
  ShowAllThrough(kept);
  CMessageLog shown;
  kept.ShowAll(shown);
  EXPECT_EQ(shown.Entries(), kOneOfEachKind);
  EXPECT_EQ(kept.Entries(), kOneOfEachKind) << "passing on keeps the messages";
  // Clear empties the log after ShowAll has left it full.
  kept.Clear();
  EXPECT_TRUE(kept.Empty());
}

}  // namespace
}  // namespace saver
