#pragma once
// One privilege of the verification page: its icon, its title and its description, the
// view's height fitted to the description.
#include "platform/ui/View.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQAnnounerVerifyItemView : public ui::View {
  Q_OBJECT
 public:
  ZQAnnounerVerifyItemView(const QRectF& frame, const QString& title, const ui::Image& icon, const QString& detail,
                           QObject* parent = nullptr);

  const QString& detail() const { return m_detail; }
  ui::Label* titleLabel() const { return m_title; }
  ui::ImageView* iconView() const { return m_icon; }
  ui::Label* detailLabel() const { return m_detailLabel; }

  // The height of `detail` in the description's font and width (wrapped by characters).
  static double detailHeight(const QString& detail, double width);
  // Keeps the origin and width; the height becomes the description's plus 27.
  void layoutSubviews() override;

 private:
  QString m_detail;
  ui::Label* m_title = nullptr;
  ui::ImageView* m_icon = nullptr;
  ui::Label* m_detailLabel = nullptr;
};

}  // namespace zq
