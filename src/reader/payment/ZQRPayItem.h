#pragma once
// One option of the purchase sheet: a number of chapters (or the whole book) with its price
// in fen before any discount. The custom option (action bit 2) covers every remaining
// chapter until a count is chosen; with a count (bits 1 and 2) its chapter lists read as
// their first `payCount` entries.
#include <QList>
#include <QString>
#include <memory>

namespace zq {

class ZQRPayItem {
 public:
  static constexpr qint64 kActionBuy = 1;
  static constexpr qint64 kActionCustom = 2;

  QString title;
  double price = 0;  // fen
  qint64 action = kActionBuy;
  qint64 payCount = 0;

  // Server section numbers of the chapters, in catalogue order.
  QList<qint64> sections() const { return counted(m_sections); }
  void setSections(QList<qint64> sections) { m_sections = std::move(sections); }
  // Local section numbers of the same chapters.
  QList<qint64> modelSections() const { return counted(m_modelSections); }
  void setModelSections(QList<qint64> sections) { m_modelSections = std::move(sections); }

  bool isCustom() const { return (action & kActionCustom) != 0; }

 private:
  QList<qint64> counted(const QList<qint64>& list) const {
    if ((action & (kActionBuy | kActionCustom)) != (kActionBuy | kActionCustom)) return list;
    return payCount < list.size() ? list.first(qMax<qint64>(payCount, 0)) : list;
  }

  QList<qint64> m_sections;
  QList<qint64> m_modelSections;
};

using ZQRPayItemPtr = std::shared_ptr<ZQRPayItem>;

}  // namespace zq
