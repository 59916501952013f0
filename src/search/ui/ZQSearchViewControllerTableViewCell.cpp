/*
 * Lays keyword buttons out from left to right in at most two lines and passes taps on to the
 * delegate. The cell type and the device choose the font, the measured word sets each button's
 * size, and the screen width sets the gaps. The four border lines are made once with a height of
 * 44 and fitted to the real height at layout. New keywords replace the buttons but leave those
 * lines in place.
 */
#include "search/ui/ZQSearchViewControllerTableViewCell.h"

#include <QJsonObject>

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSearchViewControllerTableViewCellLine = 0.5;
}  // namespace

ZQSearchViewControllerTableViewCell::ZQSearchViewControllerTableViewCell(Style style, const QString& reuseIdentifier,
                                                                         qint64 type, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_cellType(type) {
  registerSearchArt();
  auto line = [this](const QRectF& frame) {
    auto* v = new ui::View;
    v->setFrame(frame);
    v->setBackgroundColor(style::kSeparator);
    addSubview(v);
    return v;
  };
  const double w = Device::profile().width;
  m_leftLine = line(QRectF(0, 0, kSearchViewControllerTableViewCellLine, 44));
  m_topLine = line(QRectF(0, 0, w, kSearchViewControllerTableViewCellLine));
  m_topLine->setHidden(true);
  m_bottomLine = line(QRectF(0, 44 - kSearchViewControllerTableViewCellLine, w, kSearchViewControllerTableViewCellLine));
  m_rightLine = line(QRectF(w - kSearchViewControllerTableViewCellLine, 0, kSearchViewControllerTableViewCellLine, 44));
}

// Unknown types get the same sizes as type 0.
double ZQSearchViewControllerTableViewCell::fontSize() const {
  const bool pad = Device::profile().idiom == QLatin1String("iPad");
  switch (m_cellType) {
    case 1: return pad ? style::kTitle2FontSize : style::kBodyFontSize;
    case 2: return pad ? style::kTitleFontSize : style::kFootnoteFontSize;
    default: return pad ? style::kTitle2FontSize : style::kSubheadFontSize;
  }
}

int ZQSearchViewControllerTableViewCell::setKeywords(const QJsonArray& keywords, int location) {
  // The previous words' buttons go (on a later turn: a tap on one of them may be what
  // asks for new words).
  for (ui::View* sub : QList<ui::View*>(subviews())) {
    if (!qobject_cast<ui::Button*>(sub)) continue;
    sub->removeFromSuperview();
    sub->deleteLater();
  }
  const double s = Device::profile().width;
  double x = 15;
  // The first line starts lower on wider screens: at y 5 for a width of 320, at 12.7 for 375.
  double y = (s - 320) * 0.14 + 5;
  int wraps = 0;
  int placed = 0;
  const QFont font = ui::TextMetrics::shared().font(fontSize());
  for (int i = 0; i < keywords.size(); ++i) {
    // Entries that are not objects are passed over and not counted in the result.
    if (i < location || !keywords[i].isObject()) continue;
    const QString word = keywords[i].toObject().value(QLatin1String("keywordName")).toString();
    const QSizeF size = ui::TextMetrics::shared().singleLineSize(word, font);
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(x, y, size.width() + 20, size.height() + 10));
    button->setTitle(word);
    button->setTitleColor(style::kWhite);
    button->titleLabel()->setFont(font);
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("keywordbg")).resizable(ui::EdgeInsets{8, 12, 8, 12}));
    button->addTarget(this, ui::TouchUpInside, [this, word](ui::Control*) { onButtonTouchUpInSide(word); });
    const double bw = button->frame().width();
    x += bw + 27;
    bool stop = false;
    // Tests whether another button as wide as this one would still fit. At width 320 with 60-point
    // buttons, x goes 15, 102, 189, then 276; 276 + 60 exceeds 292, so a new line starts after
    // three. The second wrap ends the row after six.
    if (x + bw > s - 28) {
      x = m_leftLine->frame().right() + 15 + (s - 320) * 0.04;
      y += button->frame().height() + 10 + (s - 320) * 0.1;
      stop = ++wraps == 2;
    }
    // Added before the stop is obeyed, because the button that causes the second wrap already has
    // its place on the second line and must be counted.
    addSubview(button);
    ++placed;
    if (stop) break;
  }
  return placed;
}

void ZQSearchViewControllerTableViewCell::showTopLine(bool show) {
  if (show) m_topLine->setHidden(false);
}

void ZQSearchViewControllerTableViewCell::onButtonTouchUpInSide(const QString& title) {
  // Without a living delegate the tap is ignored.
  if (auto* delegate = m_delegate.get()) delegate->onKeyWordClicked(title);
}

// Fits the lines to the row's actual height: at 88 points the bottom line moves to 87.5, the left
// line ends there, and the right one runs the full 88. The top line stays at 0 and needs no
// change.
void ZQSearchViewControllerTableViewCell::layoutSubviews() {
  const double h = frame().height();
  QRectF left = m_leftLine->frame();
  left.setHeight(h - kSearchViewControllerTableViewCellLine);
  m_leftLine->setFrame(left);
  QRectF bottom = m_bottomLine->frame();
  bottom.moveTop(h - kSearchViewControllerTableViewCellLine);
  m_bottomLine->setFrame(bottom);
  QRectF right = m_rightLine->frame();
  right.setHeight(h);
  m_rightLine->setFrame(right);
  ui::TableViewCell::layoutSubviews();
}

}  // namespace zq
