#pragma once
// One payment record: its description, its date and, at the right, the amount spent (with
// the part paid by listening tickets) or the recharge's amount and state.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQConsumption;

class ZQPayRecordsCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 64;
  explicit ZQPayRecordsCell(const QString& reuseIdentifier = QStringLiteral("ZQPayRecordsCell"), QObject* parent = nullptr);

  void setupCellDataWithConsumption(const ZQConsumption& record);
  void setupCellDataWithRecharge(const ZQConsumption& record);
  static QString getRecordStatusWithState(qint64 state);
  void setupBottomLineShowType(bool show);
  // "yyyy-MM-dd HH:mm:ss" in the device's time zone, from milliseconds since 1970.
  static QString dateText(double createTimeMs);

  ui::Label* remarkLabel() const { return m_remarkLabel; }
  ui::Label* valueLabel() const { return m_valueLabel; }
  ui::Label* dateLabel() const { return m_dateLabel; }
  ui::Label* stateLabel() const { return m_stateLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  ui::Label* m_remarkLabel = nullptr;
  ui::Label* m_valueLabel = nullptr;
  ui::Label* m_dateLabel = nullptr;
  ui::Label* m_stateLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
