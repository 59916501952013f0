#pragma once
// One weekday of the sign-in pop-up's week row: "周一" … "周日" above a mark, coloured by
// whether the day was signed (1), missed (2) or is still to come (0).
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"

namespace zq {

class ZQSignOneDayButton : public ZQChangeImagePositionButton {
  Q_OBJECT
 public:
  explicit ZQSignOneDayButton(QObject* parent = nullptr);

  qint64 signState() const { return m_signState; }
  // A value outside 0 to 2 clears the mark and the colours.
  void setSignState(qint64 state);
  qint64 dayOfWeek() const { return m_dayOfWeek; }
  // 0 Monday … 6 Sunday.
  void setDayOfWeek(qint64 day);

 private:
  qint64 m_signState = 0;
  qint64 m_dayOfWeek = 0;
};

}  // namespace zq
