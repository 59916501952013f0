#pragma once
// Stored chapter rows for the purchase tests of the pay library and of its screens.
#include <gtest/gtest.h>

#include <memory>

#include "data/ZQDBManager.h"
#include "models/ZQSection.h"

namespace zq::test {

// Stored chapter rows 1..count of `book`, all paid and unbought; chapter i has the id
// book × 1000 + i.
inline void storeChapters(qint64 book, qint64 count) {
  ZQList<ZQSection> list;
  for (qint64 i = 1; i <= count; ++i) {
    auto s = std::make_shared<ZQSection>();
    s->sId = book * 1000 + i;
    s->sBookId = book;
    s->section = i;
    s->payType = 9;
    list << s;
  }
  ASSERT_TRUE(ZQDBManager::shareDBManager().savebookSectionToDatabase(list, book, 1));
}

inline std::shared_ptr<ZQSection> storedChapter(qint64 book, qint64 index) {
  return ZQDBManager::shareDBManager().queryBookSetionFromDatabaseWithBookId(book, book * 1000 + index);
}

}  // namespace zq::test
