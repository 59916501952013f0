/*
 * Shows a 20 by 20 spinner near the top of the view and runs it by bit 0 of an option.
 */
#include "widgets/ui/status/ZQSubBaseView.h"

#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

namespace zq {

ZQSubBaseView::ZQSubBaseView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  m_spinner = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
  m_spinner->setFrame(QRectF(std::ceil((frame.width() - 20) / 2), 20, 20, 20));
  addSubview(m_spinner);
}

void ZQSubBaseView::changeViewWithOption(qint64 option) {
  // Other bits are ignored: 3 starts the spinner, 2 stops it.
  if (option & 1) m_spinner->startAnimating();
  else m_spinner->stopAnimating();
}

}  // namespace zq
