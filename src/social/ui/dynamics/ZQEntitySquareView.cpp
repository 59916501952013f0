/*
 * Draws one item as a cover above a one-line name and turns a tap on the square into a delegate
 * call. Drawing and keeping the item are separate steps: setupEntityData only draws, so the caller
 * also has to call setEntityData for the delegate to find the item behind a tap.
 */
#include "social/ui/dynamics/ZQEntitySquareView.h"

#include "base/ImageWebCache.h"
#include "models/ZQBook.h"
#include "models/ZQProgramme.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQSocialStyle.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

ZQEntitySquareView::ZQEntitySquareView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerCommonArt();
  const double w = frame.width();
  setBackgroundColor(style::kWhite);
  layer().setBorderWidth(0.5);
  layer().setBorderColor(style::kSeparator);
  m_entityCover = new ui::ImageView;
  // For a width of 100 the cover is 94 by 94 and the name runs from y 104 to 118, so the frame has
  // to be higher than it is wide.
  m_entityCover->setFrame(QRectF(3, 3, w - 6, w - 6));
  m_entityCover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_entityCover->setClipsToBounds(true);
  addSubview(m_entityCover);
  m_entityName = new ui::Label;
  m_entityName->setFrame(QRectF(5, w + 4, w - 8, 14));
  m_entityName->setBackgroundColor(style::kClear);
  m_entityName->setTextColor(style::social::kEntityName);
  m_entityName->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_entityName->setNumberOfLines(1);
  addSubview(m_entityName);
  auto* tap = new ui::TapGestureRecognizer;
  QPointer<ZQEntitySquareView> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->tapEntitySquareView();
  });
  addGestureRecognizer(tap);
}

void ZQEntitySquareView::setupEntityData(const std::shared_ptr<ZQBaseModel>& item) {
  // Both stay empty for a null item or another model type, so a square used again loses its former
  // name.
  QString name, cover;
  if (auto* programme = dynamic_cast<ZQProgramme*>(item.get())) {
    name = programme->name;
    cover = programme->cover;
  } else if (auto* book = dynamic_cast<ZQBook*>(item.get())) {
    name = book->name;
    cover = book->cover();
  }
  m_entityName->setText(name);
  zq_setImageWithURL(m_entityCover, cover, ui::ImageStore::named(QStringLiteral("square_loading")));
}

void ZQEntitySquareView::tapEntitySquareView() {
  if (m_delegate && m_delegateOwner) m_delegate->didTouchEntityFinish(this);
}

}  // namespace zq
