#pragma once
// A server-defined ranking of reader books, with the first few of its books; and one
// entry of that short list, which a grid numbers (`top`) when it shows it.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRRankItem : public ZQRModel {
 public:
  qint64 bookId = 0;  // "id"
  QString name;
  QString cover;
  qint64 top = 0;  // place in a grid, from 1; never from a reply

  void setPropertyValueFromDict(const QJsonObject& dict) override;
};

using ZQRRankItemPtr = std::shared_ptr<ZQRRankItem>;

class ZQRRank : public ZQRModel {
 public:
  qint64 rankId = 0;
  qint64 type = 0;  // "rankType"
  QString name;
  QString desc;
  qint64 bookCounts = 0;  // "bookCount"
  QString cover;
  std::optional<QList<ZQRRankItemPtr>> bookList;

  // Type 2, name and cover empty, no book list.
  void initialize() override;
  // The keys present; the book list is always replaced (empty when "bookList" is no list).
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  static std::shared_ptr<ZQRRank> initWithDictionary(const std::optional<QJsonObject>& dict);
};

using ZQRRankPtr = std::shared_ptr<ZQRRank>;

}  // namespace zq
