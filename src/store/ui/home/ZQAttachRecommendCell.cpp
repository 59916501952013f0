/*
 * Lays out one to three recommendation links side by side, with thin vertical lines between them.
 * The constructor makes all the views hidden, and setDataSource chooses how many to show, in which
 * style and how wide, from the list's length and the first entity's type. Buttons carry
 * consecutive tags in list order, so a tap finds its entity in the stored list by subtracting the
 * first tag.
 */
#include "store/ui/home/ZQAttachRecommendCell.h"

#include "app/ZQTools.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "store/ui/home/AttachRecommendButton.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSeparatorY = 5;
constexpr double kSeparatorHeight = 30;

double screenWidth() { return Device::profile().width; }
}  // namespace

ZQAttachRecommendCell::ZQAttachRecommendCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : TableViewCell(style, reuseIdentifier, parent) {
  m_separatorV_1 = getSeparatorV();
  m_separatorV_2 = getSeparatorV();
  // The tags must run from left to right without gaps: the middle button's kLeftTag + 1 becomes
  // index 1 when it is tapped.
  m_leftBtn = getAttachBtnWithTag(kLeftTag);
  m_midBtn = getAttachBtnWithTag(kLeftTag + 1);
  m_rightBtn = getAttachBtnWithTag(kLeftTag + 2);
  m_topLineV = new ui::View(QRectF(0, 0, screenWidth(), ZQTools::lineWidthBaseDevice()));
  m_topLineV->setBackgroundColor(style::kSeparator);
  m_topLineV->setHidden(true);
  for (ui::View* v : {m_separatorV_1, m_separatorV_2, static_cast<ui::View*>(m_leftBtn),
                      static_cast<ui::View*>(m_midBtn), static_cast<ui::View*>(m_rightBtn), m_topLineV}) {
    contentView()->addSubview(v);
  }
}

ui::View* ZQAttachRecommendCell::getSeparatorV() {
  auto* v = new ui::View(QRectF(0, kSeparatorY, ZQTools::lineWidthBaseDevice(), kSeparatorHeight));
  v->setBackgroundColor(style::kSeparator);
  v->setHidden(true);
  return v;
}

// The width of a third of the screen is provisional; setDataSource sets the real one before the
// button is shown with data.
AttachRecommendButton* ZQAttachRecommendCell::getAttachBtnWithTag(int tag) {
  auto* button = new AttachRecommendButton(QRectF(0, 0, screenWidth() / 3, kHeight));
  button->setTag(tag);
  button->setHidden(true);
  auto* tap = new ui::TapGestureRecognizer(button);
  tap->addTarget([this](ui::GestureRecognizer* recognizer) { onTapGestureEvent(recognizer); });
  button->addGestureRecognizer(tap);
  return button;
}

// Every path sets the visibility of all buttons and separators, so a reused row shows nothing left
// from a longer list. Widths come from the screen, not the cell.
void ZQAttachRecommendCell::setDataSource(const ZQList<ZQEntity>& list) {
  if (list.isEmpty()) {
    for (ui::View* v : {m_separatorV_1, m_separatorV_2, static_cast<ui::View*>(m_leftBtn),
                        static_cast<ui::View*>(m_midBtn), static_cast<ui::View*>(m_rightBtn), m_topLineV}) {
      v->setHidden(true);
    }
    return;
  }
  m_topLineV->setHidden(false);
  m_dataSouce = list;
  const double W = screenWidth();
  qint64 n = list.size();
  // A blank entity stands in for a null entry, so the code below can read fields without checks.
  // The stored list keeps the null itself, and a tap would report it as such.
  const std::shared_ptr<ZQEntity> first = list.first() ? list.first() : std::make_shared<ZQEntity>();
  // Makes a new blank on each call for a null entry, so a value written through it is dropped; for
  // a real entry the write reaches the shared entity.
  auto at = [&list](qint64 i) { return list.at(i) ? list.at(i) : std::make_shared<ZQEntity>(); };

  // The first entity alone decides on this layout, which shows at most two links with icons; the
  // second one's type is not looked at.
  if (first->et_type == ZQRoutePersonCentre) {
    m_rightBtn->setHidden(true);
    m_separatorV_2->setHidden(true);
    if (n == 1) {
      // "name | description", made once: the entity keeps it, so showing it again does not
      // add the name a second time. Without a description there is nothing to join.
      const QString lead = QStringLiteral("%1 |").arg(first->et_name);
      // With the name "Ann" and the description "Writer" the first showing stores "Ann | Writer";
      // the next finds "Ann |" in it and leaves it alone.
      if (!first->et_desc.isNull() && !first->et_desc.contains(lead)) {
        // Passing both texts to one arg() call fills them in a single pass, so a "%2" inside the
        // name is not itself replaced.
        first->et_desc = QStringLiteral("%1 | %2").arg(first->et_name, first->et_desc);
      }
    } else {
      // Further entries are dropped here. The button displays et_desc, so the name is copied over
      // it, which changes the entity for everyone who shares it.
      n = 2;
      first->et_desc = first->et_name;
      at(1)->et_desc = at(1)->et_name;
    }
    m_leftBtn->setHidden(false);
    m_midBtn->setHidden(n < 2);
    m_separatorV_1->setHidden(n < 2);
    m_leftBtn->setButtonDataSource(first, AttachRecommendButton::kStyleIcon);
    // The full width for one link, half for two. The frame is set before layoutIfNeeded because
    // the button centres its content within its own bounds.
    m_leftBtn->setFrame(QRectF(0, 0, W / double(n), kHeight));
    m_leftBtn->layoutIfNeeded();
    if (n >= 2) {
      m_midBtn->setButtonDataSource(at(1), AttachRecommendButton::kStyleIcon);
      m_midBtn->setFrame(QRectF(W / 2, 0, W / 2, kHeight));
      m_midBtn->layoutIfNeeded();
      m_separatorV_1->setFrame(QRectF(W / 2, kSeparatorY, ZQTools::lineWidthBaseDevice(), kSeparatorHeight));
    }
    return;
  }

  // A lone link gets the arrow; two or three are plain text, and entries after the third are not
  // shown.
  if (n == 1) {
    m_leftBtn->setButtonDataSource(first, AttachRecommendButton::kStyleArrow);
  } else {
    m_leftBtn->setButtonDataSource(first, AttachRecommendButton::kStyleText);
    n = qMin<qint64>(n, 3);
  }
  m_leftBtn->setHidden(false);
  m_midBtn->setHidden(n < 2);
  m_separatorV_1->setHidden(n < 2);
  m_rightBtn->setHidden(n < 3);
  m_separatorV_2->setHidden(n < 3);
  // Equal columns: on a 375 pt screen three links are 125 wide and start at 0, 125 and 250, with
  // the separators at 125 and 250.
  const double w = W / double(n);
  m_leftBtn->setFrame(QRectF(0, 0, w, kHeight));
  m_leftBtn->layoutIfNeeded();
  if (n >= 2) {
    m_midBtn->setButtonDataSource(at(1), AttachRecommendButton::kStyleText);
    m_midBtn->setFrame(QRectF(w, 0, w, kHeight));
    m_midBtn->layoutIfNeeded();
    m_separatorV_1->setFrame(QRectF(w, kSeparatorY, ZQTools::lineWidthBaseDevice(), kSeparatorHeight));
  }
  if (n >= 3) {
    m_rightBtn->setButtonDataSource(at(2), AttachRecommendButton::kStyleText);
    m_rightBtn->setFrame(QRectF(2 * w, 0, w, kHeight));
    m_rightBtn->layoutIfNeeded();
    m_separatorV_2->setFrame(QRectF(2 * w, kSeparatorY, ZQTools::lineWidthBaseDevice(), kSeparatorHeight));
  }
}

void ZQAttachRecommendCell::onTapGestureEvent(ui::GestureRecognizer* recognizer) {
  ZQAttachRecommendCellDelegate* receiver = m_delegate.get();
  const ui::View* button = recognizer ? recognizer->view() : nullptr;
  if (!receiver || !button) return;
  const qint64 index = button->tag() - kLeftTag;
  // Guards the lookup against a tag outside the stored list; such a tap is ignored.
  if (index < 0 || index >= m_dataSouce.size()) return;
  receiver->touchAttachRecommendEntity(this, m_dataSouce.at(index));
}

}  // namespace zq
