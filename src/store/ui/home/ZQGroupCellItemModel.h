#pragma once
// One item of the cover grid: its title, cover address, the record it was made from and
// its type. Read-only once made.
#include "models/ZQBaseModel.h"

#include <QString>
#include <memory>

namespace zq {

class ZQGroupCellItemModel : public ZQBaseModel {
 public:
  // The type inferred from the record: 1 book (and premium pick, book entity), 2
  // programme, 3 person entity, 0 anything else.
  explicit ZQGroupCellItemModel(std::shared_ptr<ZQBaseModel> dataSource);
  // The given type; titles and covers of books, programmes and entities only.
  ZQGroupCellItemModel(std::shared_ptr<ZQBaseModel> dataSource, quint64 cellType);

  const QString& imageUrl() const { return m_imageUrl; }
  const QString& title() const { return m_title; }
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  quint64 type() const { return m_type; }

 private:
  QString m_imageUrl;
  QString m_title;
  std::shared_ptr<ZQBaseModel> m_dataSource;
  quint64 m_type = 0;
};

}  // namespace zq
