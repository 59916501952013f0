#pragma once
// The header of a group of the task list and of the points exchange: the group's name in
// small grey type, 10 points above the bottom edge, on the page's grey.
#include "platform/ui/TableViewHeaderFooterView.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQMissionSectionHeaderView : public ui::TableViewHeaderFooterView {
  Q_OBJECT
 public:
  static constexpr double kHeight = 43;
  explicit ZQMissionSectionHeaderView(const QString& reuseIdentifier = QStringLiteral("ZQMissionSectionHeaderView"),
                                      QObject* parent = nullptr);

  ui::Label* title() const { return m_title; }

  // The title keeps its x and width, is 13 points high and ends 10 points above the bottom.
  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
};

}  // namespace zq
