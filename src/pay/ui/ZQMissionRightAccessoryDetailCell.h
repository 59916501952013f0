#pragma once
// A task-list row with nothing to do on the client: the server's state text on the right.
#include "pay/ui/ZQMissionCell.h"

namespace zq {

class ZQMissionRightAccessoryDetailCell : public ZQMissionCell {
  Q_OBJECT
 public:
  explicit ZQMissionRightAccessoryDetailCell(
      const QString& reuseIdentifier = QStringLiteral("ZQMissionRightAccessoryDetailCell"), QObject* parent = nullptr);

  ui::Label* stateText() const { return m_stateText; }

  void layoutSubviews() override;

 private:
  ui::Label* m_stateText = nullptr;
};

}  // namespace zq
