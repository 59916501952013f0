#pragma once
// The per-row and per-item view model of reader lists and grids: the dictionary a
// reformer made from one record, whether it is the list's last item, and the size its
// cell takes. Everything is empty or zero until set.
#include <QVariantMap>
#include <memory>

namespace zq {

// The size of a cell that shows a view model.
class ZQRCellModel {
 public:
  virtual ~ZQRCellModel() = default;
  double cellWidth() const { return m_cellWidth; }
  void setCellWidth(double width) { m_cellWidth = width; }
  double cellHeight() const { return m_cellHeight; }
  void setCellHeight(double height) { m_cellHeight = height; }

 private:
  double m_cellWidth = 0;
  double m_cellHeight = 0;
};

class ZQRItemViewModel : public ZQRCellModel {
 public:
  ZQRItemViewModel() = default;
  explicit ZQRItemViewModel(QVariantMap data) : m_data(std::move(data)) {}
  static std::shared_ptr<ZQRItemViewModel> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRItemViewModel>(data);
  }
  virtual ~ZQRItemViewModel() = default;

  bool isLastOne() const { return m_isLastOne; }
  void setIsLastOne(bool last) { m_isLastOne = last; }
  const QVariantMap& data() const { return m_data; }
  void setData(const QVariantMap& data) { m_data = data; }

 private:
  bool m_isLastOne = false;
  QVariantMap m_data;
};

}  // namespace zq

#include <QMetaType>
Q_DECLARE_METATYPE(std::shared_ptr<zq::ZQRItemViewModel>)
