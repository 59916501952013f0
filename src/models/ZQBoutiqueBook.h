#pragma once
// One premium pick: a paid audiobook chosen by the service. Each field is one key of the
// pick object; a missing key (or one of the wrong kind) leaves the field without a value.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQBoutiqueBook : public ZQBaseModel {
 public:
  QString cover;
  QString name;
  std::optional<qint64> bookId;  // "id"
  QString author;
  QString announcer;
  QString desc;
  QString typeName;

  static std::shared_ptr<ZQBoutiqueBook> boutiqueBookWithDict(const QJsonObject& dict);
  // One record per object element, in order; none (not an empty list) when that gives none.
  static ZQOptionalList<ZQBoutiqueBook> boutiqueBooksWithDicts(const QJsonArray& dicts);
};

}  // namespace zq
