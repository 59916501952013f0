#pragma once
// A typed row of a server-composed list: the kind of row (its values are the building
// list's own), the row's data (a record, a list of records or a text) and extra
// information for the row (typically a dictionary). Shared by the list view models.
#include <QVariant>
#include <any>
#include <memory>

namespace zq {

class ZQTableCellViewModel {
 public:
  ZQTableCellViewModel() = default;
  ZQTableCellViewModel(quint64 type, std::any dataSource) : m_type(type), m_dataSource(std::move(dataSource)) {}

  quint64 type() const { return m_type; }
  void setType(quint64 type) { m_type = type; }

  const std::any& dataSource() const { return m_dataSource; }
  void setDataSource(std::any dataSource) { m_dataSource = std::move(dataSource); }
  // The data as a T, or null when it holds something else.
  template <typename T>
  const T* dataSourceAs() const {
    return std::any_cast<T>(&m_dataSource);
  }

  const QVariant& extrInfo() const { return m_extrInfo; }
  void setExtrInfo(QVariant info) { m_extrInfo = std::move(info); }

 private:
  quint64 m_type = 0;
  std::any m_dataSource;
  QVariant m_extrInfo;
};

using ZQTableCellViewModelPtr = std::shared_ptr<ZQTableCellViewModel>;

}  // namespace zq
