#pragma once
// A row for one book given as a key-value object ("name", "announcer", "hot"): the name,
// then one line with the announcer and the play count side by side, and a "more" arrow at
// the right edge. Display type 0 is the book-detail layout; other types build no views.
#include "platform/ui/TableViewCell.h"

#include <QVariantMap>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBooklistOneDetailCell : public ui::TableViewCell {
 public:
  explicit ZQBooklistOneDetailCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   qint64 displayType = 0, QObject* parent = nullptr);
  ~ZQBooklistOneDetailCell() override;

  // Shows a book; the very object already shown is ignored, even with changed contents.
  void setBookdetailUrlInfo(const std::shared_ptr<QVariantMap>& info);
  const std::shared_ptr<QVariantMap>& bookdetailUrlInfo() const { return m_bookdetailUrlInfo; }
  // Puts the top line on the cell itself (not the content view), or takes it off.
  void showTopSeparatorLine(bool show);

  qint64 displayType() const { return m_displayType; }
  void setDisplayType(qint64 type) { m_displayType = type; }
  ui::Label* bookTitleLabel() const { return m_bookTitleLabel; }
  ui::Label* broadcasterLabel() const { return m_broadcasterLabel; }
  ui::Label* popularityLabel() const { return m_popularityLabel; }
  ui::ImageView* moreImageView() const { return m_moreImageView; }
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }

  // The content view takes the frame first.
  void setFrame(const QRectF& frame) override;

  // One element, read as a button.
  bool isAccessibilityElement() const override;
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  void initForDisplayBookDetail();

  qint64 m_displayType = 0;
  std::shared_ptr<QVariantMap> m_bookdetailUrlInfo;
  ui::Label* m_bookTitleLabel = nullptr;
  ui::Label* m_broadcasterLabel = nullptr;
  ui::Label* m_popularityLabel = nullptr;
  ui::ImageView* m_moreImageView = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
