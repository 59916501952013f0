/*
 * Stacks two full-size pictures in one control, each with its own caption, and shows exactly one
 * of them according to the type. Both are built once in the constructor; a later change of type
 * flips their hidden flags and loads no picture again.
 */
#include "social/ui/groups/ZQLGJoinButton.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
ui::Label* lgJoinButtonLabel(const QString& text, const QRectF& frame) {
  auto* l = new ui::Label;
  l->setFrame(frame);
  l->setText(text);
  l->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  l->setBackgroundColor(style::kClear);
  l->setTextColor(style::kWhite);
  l->setTextAlignment(ui::TextAlignment::Center);
  return l;
}
}  // namespace

ZQLGJoinButton::ZQLGJoinButton(const QRectF& frame, quint64 type, QObject* parent) : ui::Control(parent) {
  registerGroupsArt();
  setFrame(frame);
  m_type = type;
  const double w = frame.width(), h = frame.height();
  auto* join = new ui::ImageView(ui::ImageStore::named(QStringLiteral("lg_join")));
  join->setFrame(QRectF(0, 0, w, h));
  // On a button 90 wide this caption runs from x 30 to 90, which leaves the left third of the
  // picture uncovered.
  join->addSubview(lgJoinButtonLabel(QStringLiteral("听友会"), QRectF(w / 3, 0, 2 * w / 3, h)));
  addSubview(join);
  m_joinImage = join;
  auto* quit = new ui::ImageView(ui::ImageStore::named(QStringLiteral("lg_join2")));
  quit->setFrame(QRectF(0, 0, w, h));
  quit->addSubview(lgJoinButtonLabel(QStringLiteral("已加入"), QRectF(0, 0, w, h)));
  addSubview(quit);
  m_quitImage = quit;
  // setType dereferences both pictures, so it can run only after they have been created and
  // stored.
  setType(type);
}

void ZQLGJoinButton::setType(quint64 type) {
  m_type = type;
  m_joinImage->setHidden(type != 0);
  m_quitImage->setHidden(type == 0);
}

ui::ImageView* ZQLGJoinButton::joinImage() const { return qobject_cast<ui::ImageView*>(m_joinImage.data()); }
ui::ImageView* ZQLGJoinButton::quitImage() const { return qobject_cast<ui::ImageView*>(m_quitImage.data()); }

}  // namespace zq
