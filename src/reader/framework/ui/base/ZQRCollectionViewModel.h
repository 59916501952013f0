#pragma once
// The view model of a reader grid: items section by section and one set of flow-layout
// metrics for every section (100 × 100 items, no spacing, no insets after `initialize`).
// `rowCount`, `assignWidth` and `assignHeight` are for subclasses that size an embedded
// grid; the grid screen does not read them.
#include <QList>
#include <QSizeF>
#include <memory>

#include "platform/ui/Geometry.h"
#include "reader/framework/ui/base/ZQRItemViewModel.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

using ZQRCollectionSection = QList<std::shared_ptr<ZQRItemViewModel>>;

class ZQRCollectionViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRCollectionViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const QList<ZQRCollectionSection>& dataSources() const { return m_dataSources; }
  void setDataSources(const QList<ZQRCollectionSection>& dataSources) { m_dataSources = dataSources; }
  qint64 rowCount() const { return m_rowCount; }
  void setRowCount(qint64 count) { m_rowCount = count; }
  QSizeF itemSize() const { return m_itemSize; }
  void setItemSize(const QSizeF& size) { m_itemSize = size; }
  double miniLineSpacing() const { return m_miniLineSpacing; }
  void setMiniLineSpacing(double spacing) { m_miniLineSpacing = spacing; }
  double miniItemSpacing() const { return m_miniItemSpacing; }
  void setMiniItemSpacing(double spacing) { m_miniItemSpacing = spacing; }
  ui::EdgeInsets sectionInsets() const { return m_sectionInsets; }
  void setSectionInsets(const ui::EdgeInsets& insets) { m_sectionInsets = insets; }
  double assignWidth() const { return m_assignWidth; }
  void setAssignWidth(double width) { m_assignWidth = width; }
  double assignHeight() const { return m_assignHeight; }
  void setAssignHeight(double height) { m_assignHeight = height; }

 protected:
  void initialize() override;

 private:
  QList<ZQRCollectionSection> m_dataSources;
  qint64 m_rowCount = 0;
  QSizeF m_itemSize;
  double m_miniLineSpacing = 0;
  double m_miniItemSpacing = 0;
  ui::EdgeInsets m_sectionInsets;
  double m_assignWidth = 0;
  double m_assignHeight = 0;
};

}  // namespace zq
