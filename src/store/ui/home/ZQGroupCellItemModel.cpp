/*
 * Turns a record of one of several classes into a uniform title, cover address and type for the
 * grid. One constructor infers the type from the record's class, the other takes it from the
 * caller; both keep the record itself, so a tap can later be routed with it.
 */
#include "store/ui/home/ZQGroupCellItemModel.h"

#include "app/ZQTools.h"
#include "models/ZQBook.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"

namespace zq {

namespace {

// Only book entities ask for a 180x254 version of the cover; other entities use their address
// unchanged.
QString entityCover(const ZQEntity& entity) {
  return entity.et_type == ZQRouteBook ? ZQTools::getNewImageUrlWithTail(QStringLiteral("180x254"), entity.et_cover)
                                       : entity.et_cover;
}
}  // namespace

// The first matching cast decides. An entity's type depends on its et_type, so a person entity
// becomes 3 while an entity that is neither book nor person stays 0. A null or unknown record
// keeps type 0 and empty texts.
ZQGroupCellItemModel::ZQGroupCellItemModel(std::shared_ptr<ZQBaseModel> dataSource)
    : m_dataSource(std::move(dataSource)) {
  const ZQBaseModel* record = m_dataSource.get();
  if (const auto* book = dynamic_cast<const ZQBook*>(record)) {
    m_title = book->name;
    m_imageUrl = book->cover();
    m_type = 1;
  } else if (const auto* programme = dynamic_cast<const ZQProgramme*>(record)) {
    m_title = programme->name;
    m_imageUrl = programme->cover;
    m_type = 2;
  } else if (const auto* pick = dynamic_cast<const ZQBoutiqueBook*>(record)) {
    m_title = pick->name;
    m_imageUrl = pick->cover;
    m_type = 1;
  } else if (const auto* entity = dynamic_cast<const ZQEntity*>(record)) {
    m_title = entity->et_name;
    m_imageUrl = entityCover(*entity);
    m_type = entity->et_type == ZQRouteBook ? 1 : entity->et_type == ZQRoutePersonCentre ? 3 : 0;
  }
  // Null strings become empty ones, so readers of title() and imageUrl() never get a null QString.
  if (m_title.isNull()) m_title = QStringLiteral("");
  if (m_imageUrl.isNull()) m_imageUrl = QStringLiteral("");
}

// The caller's type stands even when it differs from what the record's class would suggest.
ZQGroupCellItemModel::ZQGroupCellItemModel(std::shared_ptr<ZQBaseModel> dataSource, quint64 cellType)
    : m_dataSource(std::move(dataSource)), m_type(cellType) {
  const ZQBaseModel* record = m_dataSource.get();
  if (const auto* book = dynamic_cast<const ZQBook*>(record)) {
    m_title = book->name;
    m_imageUrl = book->cover();
  } else if (const auto* programme = dynamic_cast<const ZQProgramme*>(record)) {
    m_title = programme->name;
    m_imageUrl = programme->cover;
  } else if (const auto* entity = dynamic_cast<const ZQEntity*>(record)) {
    m_title = entity->et_name;
    m_imageUrl = entityCover(*entity);
  }
  if (m_title.isNull()) m_title = QStringLiteral("");
  if (m_imageUrl.isNull()) m_imageUrl = QStringLiteral("");
}

}  // namespace zq
