#pragma once
// The one-line row of a pinned post above a group's post list: the "top" mark, the post's
// text cut at the tail, and a hairline at the bottom. The host gives it a height of 50.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQListenerGroupDynamic;

class ZQLGTopCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kHeight = 50;
  explicit ZQLGTopCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                       QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupDynamic>& dynamic() const { return m_dynamic; }
  void setDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic);

  ui::Label* titleLable() const { return m_titleLable; }
  ui::ImageView* topImage() const { return m_topImage; }
  ui::View* line() const { return m_line; }
  // The separator's height: the device hairline.
  double lineHeight() const;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenerGroupDynamic> m_dynamic;
  QPointer<ui::Label> m_titleLable;
  QPointer<ui::ImageView> m_topImage;
  QPointer<ui::View> m_line;
};

}  // namespace zq
