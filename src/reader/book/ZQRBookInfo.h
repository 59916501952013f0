#pragma once
#include <QString>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

// A book summary with its reading progress; filled by its owner, never from a reply.
class ZQRBookInfo : public ZQRModel {
 public:
  quint64 bookStatus = 0;
  std::optional<qint64> bookId;
  QString title;
  QString author;
  QString bookType;
  QString bookDesc;
  QString coverPath;
  std::optional<qint64> freeChapter;
  std::optional<qint64> totalChapter;
  std::optional<qint64> lastChapter;
  std::optional<qint64> lastOffsetInChapter;
};

}  // namespace zq
