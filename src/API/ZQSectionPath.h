#pragma once
// One answer of the chapter-address request: a section of a book and the address its
// audio is streamed or downloaded from right now.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQSectionPath : public ZQBaseModel {
 public:
  ZQSectionPath() = default;
  explicit ZQSectionPath(const QJsonObject& dict) { initWithDict(dict); }

  qint64 sectionId = 0;
  qint64 sectionIndex = 0;
  QString path;
  qint64 type = 0;  // the kind of address as the service gives it
  QString attach;

  void initWithDict(const QJsonObject& dict);

  static std::shared_ptr<ZQSectionPath> sectionPathWithDict(const QJsonObject& dict);
  // Records in the order given (non-object elements skipped); none for an empty list.
  static ZQOptionalList<ZQSectionPath> sectionPathsWithDicts(const QJsonArray& dicts);
};

}  // namespace zq
