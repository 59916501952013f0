/*
 * Builds a row from image views and labels that are all made in the constructor and placed by
 * constants. Filling the row later touches just one image and one label.
 */
#include "social/ui/collections/ZQListenCollectionListCell.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQListenCollectionListCell::ZQListenCollectionListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  ui::View* content = contentView();
  m_image = new ui::ImageView;
  // The image spans 10 to 70 both ways, so the texts starting at 80 keep a gap of 10 from it.
  m_image->setFrame(QRectF(10, 10, 60, 60));
  m_title = new ui::Label;
  m_title->setFrame(QRectF(80, 14, 200, 18));
  m_title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_itemsCount = new ui::Label;
  m_itemsCount->setFrame(QRectF(80, 40, 80, 14));
  m_collectedCount = new ui::Label;
  m_collectedCount->setFrame(QRectF(160, 40, 80, 14));
  m_updateTime = new ui::Label;
  m_updateTime->setFrame(QRectF(80, 58, 160, 14));
  m_into = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  // The casts give the braced list a single element type; with ImageView and Label pointers mixed,
  // the loop would not compile.
  for (ui::View* v : {static_cast<ui::View*>(m_image), static_cast<ui::View*>(m_title),
                      static_cast<ui::View*>(m_itemsCount), static_cast<ui::View*>(m_collectedCount),
                      static_cast<ui::View*>(m_updateTime), static_cast<ui::View*>(m_into)}) {
    content->addSubview(v);
  }
}

// The argument is never read, so null is fine, and repeated calls give the same row.
void ZQListenCollectionListCell::setCellData(const void*) {
  m_image->setImage(ui::ImageStore::named(QStringLiteral("vip_special_icon")));
  m_title->setText(QStringLiteral("听单名"));
}

}  // namespace zq
