#pragma once
// One book of a category's book list.
#include <QJsonObject>
#include <QString>
#include <memory>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRBookOfCategory : public ZQRModel {
 public:
  qint64 bookState = 0;  // "contentState"
  qint64 bookId = 0;     // "id"
  QString title;         // "name"
  QString author;
  QString desc;
  QString cover;
  QString adTags;
  qint64 readers = 0;
  QString type;  // the book's category

  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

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
