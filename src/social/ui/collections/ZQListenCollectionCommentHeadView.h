#pragma once
// The header of a listen collection's comment page: cover, name, creator and one line of
// update time, item count and collectors.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQListenCollectionDetail;

class ZQListenCollectionCommentHeadView : public ui::View {
 public:
  static constexpr double kHeight = 110;
  explicit ZQListenCollectionCommentHeadView(QObject* parent = nullptr);

  void setUpDataWithDetailInfo(const ZQListenCollectionDetail& detail);
  // The placeholder of the cover: the own default collection has its own picture.
  static QString placeholderNameFor(const ZQListenCollectionDetail& detail);
  static QString infoText(const ZQListenCollectionDetail& detail);

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::Label* nameLabel() const { return m_nameLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ui::Label* infoLabel() const { return m_infoLabel; }
  QString placeholderName() const { return m_placeholderName; }

  void layoutSubviews() override;

 private:
  ui::ImageView* m_coverImage = nullptr;
  ui::Label* m_nameLabel = nullptr;
  ui::Label* m_authorLabel = nullptr;
  ui::Label* m_infoLabel = nullptr;
  QString m_placeholderName;
};

}  // namespace zq
